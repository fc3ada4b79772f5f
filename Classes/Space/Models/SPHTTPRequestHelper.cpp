/*
 * Downloads pictures and turns a reply into a texture for the image that asked. An image is
 * retained under a registration number before its request goes out, and the reply brings back the
 * image's address and that number. Both are compared with the current registrations before the
 * address is used, because the image may be gone by then. Size and declared dimensions are checked
 * before the engine decodes anything.
 */
#include "Space/Models/SPHTTPRequestHelper.h"

#include "Space/Models/SPPictureHeader.h"
#include "Space/Models/SPURLImage.h"

#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

// Returns the static pointer by reference, so callers can fill and clear it. A reply reads it here
// and not through getInstance, which would create a new helper.
SPHTTPRequestHelper*& SPHTTPRequestHelper::instance() {
    static SPHTTPRequestHelper* helper = nullptr;
    return helper;
}

SPHTTPRequestHelper* SPHTTPRequestHelper::getInstance() {
    if (instance() == nullptr) {
        instance() = new SPHTTPRequestHelper();
    }
    return instance();
}

void SPHTTPRequestHelper::destroyInstance() {
    if (instance() != nullptr) {
        instance()->release();
        instance() = nullptr;
    }
}

SPHTTPRequestHelper::~SPHTTPRequestHelper() {
    for (const auto& entry : registered_) {
        entry.first->release();
    }
}

void SPHTTPRequestHelper::addObject(SPURLImage* image) {
    // A repeated image keeps its first number and gets no second retain. Numbers start at 1, which
    // leaves 0 for an image that is not registered.
    if (image != nullptr && registered_.emplace(image, nextRegistration_).second) {
        ++nextRegistration_;
        image->retain();
    }
}

void SPHTTPRequestHelper::removeObject(SPURLImage* image) {
    // Releases only what was registered, so an unknown or already removed image is never
    // dereferenced.
    if (registered_.erase(image) != 0) {
        image->release();
    }
}

void SPHTTPRequestHelper::loadImageFromURL(const std::string& url, const std::string& tag,
                                           SPURLImage* image) {
    // Tested before registering, so an image turned away for lack of a connection is not retained.
    if (connectionTest_ && !connectionTest_()) {
        return;
    }
    addObject(image);
    send(url, tag, image);
}

void SPHTTPRequestHelper::loadImageFromURL(const std::string& url) {
    if (connectionTest_ && !connectionTest_()) {
        return;
    }
    send(url, GET_IMAGE_REQUEST_TAG, nullptr);
}

void SPHTTPRequestHelper::send(const std::string& url, const std::string& tag, SPURLImage* image) {
    const auto found = registered_.find(image);
    const uint64_t registration = found != registered_.end() ? found->second : 0;
    auto request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setMethod(engine::HttpRequest::Method::Get);
    request->setTag(tag);
    request->setUserData(image);
    // The helper is not captured, so a reply that comes after destroyInstance finds a null
    // instance and stops.
    request->setResponseCallback([image, registration](const engine::HttpResponse& reply) {
        response(reply, image, registration);
    });
    engine::HttpClient::getInstance().send(std::move(request));
}

void SPHTTPRequestHelper::response(const engine::HttpResponse& reply, SPURLImage* image,
                                   uint64_t registration) {
    if (!reply.succeeded) {
        return;
    }
    engine::Texture* texture = decodePicture(reply.body);
    SPHTTPRequestHelper* helper = instance();
    if (texture == nullptr || image == nullptr || helper == nullptr) {
        return;
    }
    const auto found = helper->registered_.find(image);
    // Suppose an image registered as 1 is removed and a new one at the same address gets 2: the
    // late reply still carries 1 and is dropped.
    if (found != helper->registered_.end() && found->second == registration) {
        image->setTextureFromUrl(texture);
    }
}

engine::Texture* SPHTTPRequestHelper::decodePicture(const std::vector<char>& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto header = SPPictureHeader::read(data, bytes.size());
    // The missing header is tested before its fields are read. A side of 1024 passes, 1025 does
    // not.
    if (bytes.size() > MAX_PICTURE_BYTES || !header || header->width > MAX_PICTURE_SIDE ||
        header->height > MAX_PICTURE_SIDE) {
        engine::log("SPHTTPRequestHelper: a downloaded picture of %zu bytes is not a PNG or JPEG "
                    "within %i x %i pixels; kept the default",
                    bytes.size(), MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
        return nullptr;
    }
    const std::vector<unsigned char> essential =
        SPPictureHeader::withEssentialChunks(data, bytes.size());
    const std::unique_ptr<engine::Image> image =
        engine::Image::fromMemory(essential.data(), essential.size());
    // Checks the sides again, as the first test saw only what the header declares.
    if (!image || image->getWidth() > MAX_PICTURE_SIDE || image->getHeight() > MAX_PICTURE_SIDE) {
        engine::log(
            "SPHTTPRequestHelper: a downloaded picture cannot be decoded; kept the default");
        return nullptr;
    }
    return engine::TextureCache::getInstance().addImage(*image, "");
}
