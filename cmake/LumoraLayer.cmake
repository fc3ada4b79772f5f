# Each layer's include root is a folder of the build tree holding links to that layer's own
# folders only, so a header of a layer it does not build on is not found at all.
set(LUMORA_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# lumora_layer(NAME FOLDERS folder... DEPS target...): a static library of every source under
# the folders of Classes/, included as "Folder/X.h". Folders that do not exist yet are
# picked up when their first source appears; a layer without sources makes no target.
function(lumora_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;DEPS")
    set(include_root ${LUMORA_LAYER_ROOT}/${name})
    file(MAKE_DIRECTORY ${include_root})
    set(sources)
    foreach(folder ${LAYER_FOLDERS})
        set(dir ${PROJECT_SOURCE_DIR}/Classes/${folder})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
        list(APPEND sources ${found})
        if(IS_DIRECTORY ${dir})
            file(CREATE_LINK ${dir} ${include_root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    if(NOT sources)
        return()
    endif()
    set(deps)
    foreach(dep ${LAYER_DEPS})
        if(TARGET ${dep})
            list(APPEND deps ${dep})
        endif()
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${deps} PRIVATE lumora_warnings)
endfunction()

# lumora_link_headers(ROOT FOLDER header...): links the headers one by one into the include
# root as "FOLDER/X.h", wherever they are in the source tree. The folder holds only these:
# a header moved elsewhere is not found through a link left from an earlier configure.
function(lumora_link_headers include_root folder)
    file(REMOVE_RECURSE ${include_root}/${folder})
    file(MAKE_DIRECTORY ${include_root}/${folder})
    foreach(header ${ARGN})
        get_filename_component(file ${header} NAME)
        file(CREATE_LINK ${header} ${include_root}/${folder}/${file} SYMBOLIC)
    endforeach()
endfunction()

# lumora_export_headers(TARGET FOLDER header...): the given headers, of a folder shared by
# several targets or of several folders, as "FOLDER/X.h" in the target's include root.
function(lumora_export_headers target folder)
    set(include_root ${LUMORA_LAYER_ROOT}/${target})
    lumora_link_headers(${include_root} ${folder} ${ARGN})
    target_include_directories(${target} PUBLIC ${include_root})
endfunction()
