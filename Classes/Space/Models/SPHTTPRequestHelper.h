#pragma once

#include "engine/HttpResponse.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Texture;
}
class SPURLImage;

// Downloads pictures by address and hands each to the image it was asked for, if that image
// is still registered. Only PNG and JPEG up to 4 MB and 1024 x 1024 pixels are decoded;
// anything else leaves the image's picture as it is. Main thread only.
class SPHTTPRequestHelper : public engine::Ref {
public:
    static constexpr const char* GET_IMAGE_REQUEST_TAG = "GET_IMAGE_REQUEST_TAG";
    static constexpr size_t MAX_PICTURE_BYTES = 4u << 20;
    static constexpr int MAX_PICTURE_SIDE = 1024;

    static SPHTTPRequestHelper* getInstance();
    // Drops the instance and its registrations; replies still on their way find nobody.
    static void destroyInstance();

    // Whether the host has a connection; without one nothing is downloaded. Unset: always.
    void setConnectionTest(std::function<bool()> test) { connectionTest_ = std::move(test); }

    // Registers the image and downloads the picture for it.
    void loadImageFromURL(const std::string& url, const std::string& tag, SPURLImage* image);
    // Downloads a picture that nobody receives.
    void loadImageFromURL(const std::string& url);
    // Takes a reference; an image is registered once.
    void addObject(SPURLImage* image);
    // Releases the image; a reply on its way no longer reaches it.
    void removeObject(SPURLImage* image);
    bool checkResponse(SPURLImage* image) const { return registered_.count(image) != 0; }

    // An autoreleased texture of a PNG or JPEG within the limits, else null (logged).
    static engine::Texture* decodePicture(const std::vector<char>& bytes);

private:
    SPHTTPRequestHelper() = default;
    ~SPHTTPRequestHelper() override;

    static SPHTTPRequestHelper*& instance();
    static void response(const engine::HttpResponse& response, SPURLImage* image,
                         uint64_t registration);
    void send(const std::string& url, const std::string& tag, SPURLImage* image);

    std::function<bool()> connectionTest_;
    // Each registration has its own number, so a reply meant for a removed image never
    // reaches a new one that happens to live at the same address.
    std::map<SPURLImage*, uint64_t> registered_;
    uint64_t nextRegistration_ = 1;
};
