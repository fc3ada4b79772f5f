/*
 * Builds RGBA pictures from files, memory or a blank size, gives access to their pixels and writes
 * them out as PNG. Decoding goes through SDL2_image, and every decoded surface passes through
 * ImageSurface::adopt, which converts it to RGBA32; create asks SDL for that format directly. The
 * pixel accessors and the PNG writer rely on this and step four bytes a pixel without looking at
 * the format. Encoding does not use the picture library: encodePng has the rows filtered and
 * deflated with zlib, then wraps the result in PNG chunks.
 */
#include "engine/Image.h"

#include "engine/ImageLibrary.h"
#include "engine/ImageSurface.h"
#include "engine/Log.h"

#include <SDL2/SDL.h>
#include <zlib.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// The picture library; null when it cannot load, which the log says once rather than for
// every picture.
const ImageLibrary* pictureLibrary() {
    // The error text comes back on every call, a remembered failure included, so only the
    // once_flag keeps the log to a single line.
    std::string error;
    const ImageLibrary* image = ImageLibrary::get(error);
    static std::once_flag said;
    if (image == nullptr) {
        std::call_once(said, [&] { logAt(LogLevel::Error, "no pictures: %s", error.c_str()); });
    }
    return image;
}

// Most significant byte first, as PNG stores its integers: 640 (0x280) becomes 00 00 02 80.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Appends length, type, data and checksum. The length counts the data alone while the CRC also
// covers the four type bytes, so `start` is taken after the length is written. With no data, as
// for IEND, the CRC runs over the type only.
void appendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    appendBigEndian(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    appendBigEndian(
        out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

// The rows of the picture, each behind PNG's Sub filter (flat colours turn into runs of
// zeros), deflated one at a time into `packed`: neither the filtered picture nor room for
// its worst case is ever held whole.
bool deflateRows(const SDL_Surface* rgba, int channels, std::vector<uint8_t>& packed) {
    // Zeroed members make zlib use its own allocator.
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
        return false;
    }
    const auto width = static_cast<size_t>(rgba->w);
    // One filter byte, then the pixels: 100 pixels of RGB need 301 bytes. Each row overwrites the
    // last.
    std::vector<uint8_t> row(1 + width * static_cast<size_t>(channels));
    std::vector<uint8_t> out(64 * 1024);
    bool fine = true;
    for (int y = 0; y < rgba->h && fine; ++y) {
        const auto* pixel = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // Filter type 1 is Sub; a decoder reads it at the front of each row.
        row[0] = 1;
        // Starts at zero on every row, since Sub treats the pixel before the first one as zero;
        // the first pixel is therefore stored unchanged.
        uint8_t left[4] = {0, 0, 0, 0};
        for (size_t x = 0; x < width; ++x, pixel += 4) {
            for (int c = 0; c < channels; ++c) {
                // The difference wraps modulo 256, which the decoder undoes: reds 250, 250, 5 are
                // stored as 250, 0, 11. The source always advances four bytes, so with three
                // channels alpha is skipped.
                row[1 + x * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(pixel[c] - left[c]);
                left[c] = pixel[c];
            }
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        // Only the last row finishes the stream, so all rows form one zlib stream.
        const int flush = y + 1 == rgba->h ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        // A full output buffer may mean more is pending, so deflate runs again until it leaves
        // room; by then it has consumed the whole row. A further call with nothing left to do
        // gives Z_BUF_ERROR, which is harmless here.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream, flush);
            packed.insert(packed.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0 && status != Z_STREAM_ERROR);
        // The last row must also reach Z_STREAM_END, or the stream would lack its ending.
        fine = status != Z_STREAM_ERROR && (flush != Z_FINISH || status == Z_STREAM_END);
    }
    // A failed row only ends the loop, so zlib's state is released on this path too.
    deflateEnd(&stream);
    return fine;
}

// Screenshots are big and taken often: zlib's fastest level writes one in a fraction of
// the library encoder's time.
std::vector<uint8_t> encodeRgbaAsPng(const SDL_Surface* rgba, bool withAlpha) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> packed;
    if (!deflateRows(rgba, channels, packed)) {
        // A finished PNG holds at least its signature, so an empty vector can only mean failure.
        return {};
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, static_cast<uint32_t>(rgba->w));
    appendBigEndian(header, static_cast<uint32_t>(rgba->h));
    // 8 bits a channel, colour with or without alpha, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});
    appendChunk(png, "IHDR", header.data(), header.size());
    appendChunk(png, "IDAT", packed.data(), packed.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace

// Sole owner of the SDL surface, which it frees exactly once; a copy would free it twice.
struct Image::Surface {
    explicit Surface(SDL_Surface* surface) : sdl(surface) {}
    ~Surface() { SDL_FreeSurface(sdl); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SDL_Surface* const sdl;
};

Image::Image(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}
// The moves and the destructor are defined here because deleting a Surface needs its complete
// type. A moved-from picture holds no surface, so it may only be assigned to or destroyed.
Image::Image(Image&& other) noexcept = default;
Image& Image::operator=(Image&& other) noexcept = default;
Image::~Image() = default;

// The pointer is borrowed: it is valid while the picture lives, and the caller must not free it.
SDL_Surface* ImageSurface::of(const Image& image) {
    return image.surface_->sdl;
}

std::unique_ptr<Image> Image::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // RGBA32 names a byte order, so red comes first in memory on little-endian and big-endian
    // machines alike.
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
    // The length is compared first, so short or empty data is never read past its end.
    auto startsWith = [&](const unsigned char* signature, size_t length) {
        return size >= length && std::memcmp(bytes, signature, length) == 0;
    };
    const bool png = startsWith(PNG_SIGNATURE, sizeof PNG_SIGNATURE);
    if (!png && !startsWith(JPEG_SIGNATURE, sizeof JPEG_SIGNATURE)) {
        logAt(LogLevel::Error, "cannot decode picture of %zu bytes: neither PNG nor JPEG", size);
        return nullptr;
    }
    // Asked for only after the signature check, so refused bytes do not make the library load.
    const ImageLibrary* image = pictureLibrary();
    if (image == nullptr) {
        return nullptr;
    }
    // The stream reads the caller's bytes in place; they need to last only until the decoder
    // returns.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* surface = nullptr;
    if (stream != nullptr) {
        surface = png ? image->IMG_LoadPNG_RW(stream) : image->IMG_LoadJPG_RW(stream);
        // The decoder leaves the stream open, so it is closed here whether or not decoding worked.
        SDL_RWclose(stream);
    }
    if (surface == nullptr) {
        logAt(LogLevel::Error, "cannot decode picture of %zu bytes: %s", size, SDL_GetError());
        return nullptr;
    }
    return ImageSurface::adopt(surface);
}

// Owns the surface from the call on, even when it fails, so callers must not touch or free it
// afterwards.
std::unique_ptr<Image> ImageSurface::adopt(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the result is checked, so a failed conversion does not leak the source.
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

// Rows are `pitch` bytes apart, which may exceed width * 4: with a pitch of 48, pixel (3, 2)
// starts at byte 2 * 48 + 3 * 4 = 108. Nothing is checked here; callers keep x and y inside.
uint8_t* Image::pixelAddress(int x, int y) const {
    return static_cast<uint8_t*>(surface_->sdl->pixels) + y * surface_->sdl->pitch + x * 4;
}

uint8_t* Image::row(int y) {
    return pixelAddress(0, y);
}

const uint8_t* Image::row(int y) const {
    return pixelAddress(0, y);
}

Image::Pixel Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= getWidth() || y >= getHeight()) {
        return {};
    }
    const uint8_t* bytes = pixelAddress(x, y);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Writes outside the picture are ignored, so drawing may run over an edge.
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
    std::vector<uint8_t> png = encodeRgbaAsPng(surface_->sdl, withAlpha);
    if (png.empty()) {
        logAt(LogLevel::Error, "cannot encode PNG");
    }
    return png;
}

} // namespace engine
