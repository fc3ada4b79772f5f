#pragma once

#include "engine/Image.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HttpRequest;
}

// Gets the banner picture from a file or over HTTP. Only PNG and JPEG pictures of at most
// MAX_BYTES and MAX_SIDE pixels a side are decoded; anything else reaches the callback as
// null, and is logged.
class AODImage {
public:
    using Loaded = std::function<void(std::unique_ptr<engine::Image> picture)>;

    static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_SIDE = 1024;

    static AODImage& getInstance();

    // A local file is read and decoded at once. An address is fetched with GET; the callback
    // runs when the transfer succeeds and never when it fails.
    void loadImageFromURL(const std::string& pathOrUrl, bool isLocalFile, Loaded loaded);
    // Downloads still under way will not reach their callbacks.
    void cancelLoads();
    size_t getLoadingCount() const { return pending_.size(); }

    static std::unique_ptr<engine::Image> decode(const std::vector<unsigned char>& bytes);
    // Width and height from a PNG or JPEG header; false for any other kind of data, and for
    // a PNG whose chunks do not fit in it.
    static bool readPictureSize(const std::vector<unsigned char>& bytes, int& width, int& height);

private:
    AODImage() = default;

    std::vector<std::shared_ptr<engine::HttpRequest>> pending_;
};
