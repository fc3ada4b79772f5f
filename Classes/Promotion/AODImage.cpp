#include "Promotion/AODImage.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"

#include <algorithm>

namespace {

constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

unsigned bigEndian(const std::vector<unsigned char>& bytes, size_t at, size_t count) {
    unsigned value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// Every chunk lies within the data, up to the end chunk: the decoder would otherwise
// spend its time on the length a broken chunk claims.
bool pngChunksFit(const std::vector<unsigned char>& bytes) {
    size_t at = sizeof PNG_SIGNATURE;
    while (at + 12 <= bytes.size()) {
        const size_t length = bigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        if (bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' &&
            bytes[at + 7] == 'D') {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

bool readPngSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    // The signature, then the header chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin())) {
        return false;
    }
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
        return false;
    }
    const unsigned w = bigEndian(bytes, 16, 4);
    const unsigned h = bigEndian(bytes, 20, 4);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return pngChunksFit(bytes);
}

bool isFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpegSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return false;
    }
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF) {
            return false;
        }
        const unsigned char marker = bytes[at + 1];
        at += 2;
        if (marker == 0xFF) {
            --at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) {
            return false;
        }
        const size_t length = bigEndian(bytes, at, 2);
        if (length < 2 || at + length > bytes.size()) {
            return false;
        }
        if (isFrameMarker(marker)) {
            if (length < 7) {
                return false;
            }
            height = static_cast<int>(bigEndian(bytes, at + 3, 2));
            width = static_cast<int>(bigEndian(bytes, at + 5, 2));
            return true;
        }
        at += length;
    }
    return false;
}

bool withinSide(int side) {
    return side > 0 && side <= AODImage::MAX_SIDE;
}

} // namespace

AODImage& AODImage::getInstance() {
    static AODImage instance;
    return instance;
}

bool AODImage::readPictureSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

std::unique_ptr<engine::Image> AODImage::decode(const std::vector<unsigned char>& bytes) {
    if (bytes.size() > MAX_BYTES) {
        engine::log("AOD: banner picture refused: %zu bytes", bytes.size());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!readPictureSize(bytes, width, height)) {
        engine::log("AOD: banner picture refused: not a PNG or JPEG picture");
        return nullptr;
    }
    if (!withinSide(width) || !withinSide(height)) {
        engine::log("AOD: banner picture refused: %d x %d pixels", width, height);
        return nullptr;
    }
    std::unique_ptr<engine::Image> picture = engine::Image::fromMemory(bytes.data(), bytes.size());
    if (picture == nullptr || !withinSide(picture->getWidth()) ||
        !withinSide(picture->getHeight())) {
        engine::log("AOD: banner picture could not be decoded");
        return nullptr;
    }
    return picture;
}

void AODImage::loadImageFromURL(const std::string& pathOrUrl, bool isLocalFile, Loaded loaded) {
    if (isLocalFile) {
        loaded(decode(engine::FileUtils::getInstance().getDataFromFile(pathOrUrl)));
        return;
    }
    auto request = engine::HttpRequest::create();
    request->setUrl(pathOrUrl);
    request->setMethod(engine::HttpRequest::Method::Get);
    request->setResponseCallback(
        [this, loaded = std::move(loaded)](const engine::HttpResponse& response) {
            std::erase(pending_, response.request);
            if (!response.succeeded) {
                engine::log("AOD: banner picture download failed (%ld)", response.statusCode);
                return;
            }
            loaded(decode(std::vector<unsigned char>(response.body.begin(), response.body.end())));
        });
    pending_.push_back(request);
    engine::HttpClient::getInstance().send(request);
}

void AODImage::cancelLoads() {
    for (const auto& request : pending_) {
        request->setResponseCallback(nullptr);
    }
    pending_.clear();
}
