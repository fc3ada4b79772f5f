# The browser build (emcmake, scripts/web): the engine, the game's layers and host/web, linked
# against the libraries scripts/web-deps builds for wasm, by file: emscripten's -l names would
# switch to its own downloaded ports. The resources come from a desktop build's resource tree.
set(LUMORA_WEB_DEPS "" CACHE PATH "The prefix scripts/web-deps built the browser's libraries into")
set(LUMORA_WEB_RESOURCES "" CACHE PATH "A built resource folder to pack for the browser")
if(NOT IS_DIRECTORY "${LUMORA_WEB_DEPS}/lib" OR NOT IS_DIRECTORY "${LUMORA_WEB_RESOURCES}")
    message(FATAL_ERROR "the browser build needs LUMORA_WEB_DEPS and LUMORA_WEB_RESOURCES")
endif()

# The game's threads run as browser workers sharing the wasm memory.
add_compile_options(-pthread)
add_link_options(-pthread)
find_package(Threads REQUIRED)

function(lumora_web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(files)
    foreach(library ${ARGN})
        list(APPEND files ${LUMORA_WEB_DEPS}/lib/lib${library}.a)
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${LUMORA_WEB_DEPS}/include;${LUMORA_WEB_DEPS}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
lumora_web_library(PkgConfig::SDL2 SDL2)
lumora_web_library(PkgConfig::SDL2_IMAGE SDL2_image png16 z)
lumora_web_library(PkgConfig::SDL2_TTF SDL2_ttf harfbuzz freetype z)
lumora_web_library(PkgConfig::SDL2_MIXER SDL2_mixer vorbisfile vorbis ogg)
lumora_web_library(PkgConfig::UTF8PROC utf8proc)
set_property(TARGET PkgConfig::UTF8PROC APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
lumora_web_library(ZLIB::ZLIB z)
# A page loads no shared libraries: the add-ons are linked in, and HTTP is the page's fetch.
set(LUMORA_LINK_LIBRARIES_DIRECTLY ON)
set(LUMORA_HTTP_BACKEND fetch)
set(SDL2_ADDONS_INCLUDE_DIRS ${LUMORA_WEB_DEPS}/include)

# rapidjson is headers only: a folder of its own keeps the host's other headers out of sight.
set(RAPIDJSON_INCLUDE_DIRS ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${RAPIDJSON_INCLUDE_DIRS})
file(CREATE_LINK /usr/include/rapidjson ${RAPIDJSON_INCLUDE_DIRS}/rapidjson SYMBOLIC)
# clang's C++20 finds rapidjson's comparison operators ambiguous when reversed.
add_compile_options(-Wno-ambiguous-reversed-operator)

set(LUMORA_RESOURCE_DIR ${LUMORA_WEB_RESOURCES})
set(ENGINE_DEFAULT_RESOURCE_DIR /resources)

include(cmake/LumoraLayer.cmake)
add_subdirectory(engine)
add_subdirectory(Classes)
add_subdirectory(host/web)
