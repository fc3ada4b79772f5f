#include "engine/ImageLibrary.h"

#include "engine/Platform.h"

namespace engine {

namespace {

constexpr const char* LIBRARY_FILE = "libSDL2_image-2.0.so.0";

bool findAll(void* library, ImageLibrary& image) {
    using platform::findFunction;
    return findFunction(library, "IMG_Load", image.load) &&
           findFunction(library, "IMG_LoadPNG_RW", image.loadPng) &&
           findFunction(library, "IMG_LoadJPG_RW", image.loadJpeg) &&
           findFunction(library, "IMG_SavePNG_RW", image.savePng);
}

} // namespace

const ImageLibrary* ImageLibrary::get(std::string& error) {
    return platform::loadFunctionsOnce<ImageLibrary>(LIBRARY_FILE, findAll, "SDL2_image 2.0",
                                                     error);
}

} // namespace engine
