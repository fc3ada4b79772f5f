#include "engine/Image.h"

#include "engine/ImageLibrary.h"
#include "engine/ImageSurface.h"
#include "engine/Log.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// An SDL stream that appends everything written to a byte vector.
SDL_RWops* openVectorWriter(std::vector<uint8_t>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* target = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const uint8_t*>(data);
        target->insert(target->end(), first, first + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// The picture library; null when it cannot load, which the log says once rather than for
// every picture.
const ImageLibrary* pictureLibrary() {
    std::string error;
    const ImageLibrary* image = ImageLibrary::get(error);
    static std::once_flag said;
    if (image == nullptr) {
        std::call_once(said, [&] { logAt(LogLevel::Error, "no pictures: %s", error.c_str()); });
    }
    return image;
}

} // namespace

struct Image::Surface {
    explicit Surface(SDL_Surface* surface) : sdl(surface) {}
    ~Surface() { SDL_FreeSurface(sdl); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SDL_Surface* const sdl;
};

Image::Image(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}
Image::Image(Image&& other) noexcept = default;
Image& Image::operator=(Image&& other) noexcept = default;
Image::~Image() = default;

SDL_Surface* ImageSurface::of(const Image& image) {
    return image.surface_->sdl;
}

std::unique_ptr<Image> Image::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        logAt(LogLevel::Error, "cannot create a %dx%d picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return std::unique_ptr<Image>(new Image(std::make_unique<Image::Surface>(surface)));
}

std::unique_ptr<Image> Image::fromFile(const std::string& path) {
    const ImageLibrary* image = pictureLibrary();
    if (image == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = image->IMG_Load(path.c_str());
    if (surface == nullptr) {
        logAt(LogLevel::Error, "cannot decode picture %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    return ImageSurface::adopt(surface);
}

std::unique_ptr<Image> Image::fromMemory(const void* data, size_t size) {
    // Bytes in memory come from outside: only the two web formats reach a decoder. Left to
    // guess, SDL2_image would hand anything that mentions "<svg" to its SVG reader.
    static constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto startsWith = [&](const unsigned char* signature, size_t length) {
        return size >= length && std::memcmp(bytes, signature, length) == 0;
    };
    const bool png = startsWith(PNG_SIGNATURE, sizeof PNG_SIGNATURE);
    if (!png && !startsWith(JPEG_SIGNATURE, sizeof JPEG_SIGNATURE)) {
        logAt(LogLevel::Error, "cannot decode picture of %zu bytes: neither PNG nor JPEG", size);
        return nullptr;
    }
    const ImageLibrary* image = pictureLibrary();
    if (image == nullptr) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = nullptr;
    if (stream != nullptr) {
        surface = png ? image->IMG_LoadPNG_RW(stream) : image->IMG_LoadJPG_RW(stream);
        SDL_RWclose(stream);
    }
    if (surface == nullptr) {
        logAt(LogLevel::Error, "cannot decode picture of %zu bytes: %s", size, SDL_GetError());
        return nullptr;
    }
    return ImageSurface::adopt(surface);
}

std::unique_ptr<Image> ImageSurface::adopt(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (converted == nullptr) {
            logAt(LogLevel::Error, "cannot convert picture to RGBA: %s", SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return std::unique_ptr<Image>(new Image(std::make_unique<Image::Surface>(surface)));
}

int Image::getWidth() const {
    return surface_->sdl->w;
}

int Image::getHeight() const {
    return surface_->sdl->h;
}

uint8_t* Image::pixelAddress(int x, int y) const {
    return static_cast<uint8_t*>(surface_->sdl->pixels) + y * surface_->sdl->pitch + x * 4;
}

Image::Pixel Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= getWidth() || y >= getHeight()) {
        return {};
    }
    const uint8_t* bytes = pixelAddress(x, y);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

void Image::setPixel(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= getWidth() || y >= getHeight()) {
        return;
    }
    uint8_t* bytes = pixelAddress(x, y);
    bytes[0] = pixel.r;
    bytes[1] = pixel.g;
    bytes[2] = pixel.b;
    bytes[3] = pixel.a;
}

std::vector<uint8_t> Image::encodePng(bool withAlpha) const {
    const ImageLibrary* image = pictureLibrary();
    if (image == nullptr) {
        return {};
    }
    SDL_Surface* const surface = surface_->sdl;
    SDL_Surface* source = surface;
    if (!withAlpha) {
        source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        if (source == nullptr) {
            logAt(LogLevel::Error, "cannot drop the alpha channel: %s", SDL_GetError());
            return {};
        }
    }
    std::vector<uint8_t> bytes;
    SDL_RWops* stream = openVectorWriter(bytes);
    const bool saved = stream != nullptr && image->IMG_SavePNG_RW(source, stream, 1) == 0;
    if (source != surface) {
        SDL_FreeSurface(source);
    }
    if (!saved) {
        logAt(LogLevel::Error, "cannot encode PNG: %s", SDL_GetError());
        return {};
    }
    return bytes;
}

} // namespace engine
