// A downloaded banner picture: its header is read and only a PNG or JPEG within the size
// limits is decoded.
#include "FuzzSupport.h"
#include "Promotion/AODImage.h"
#include "SdlErrorBuffer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const std::vector<unsigned char> bytes(data, data + size);
    std::unique_ptr<engine::Image> picture = AODImage::decode(bytes);
    if (picture != nullptr &&
        (picture->getWidth() > AODImage::MAX_SIDE || picture->getHeight() > AODImage::MAX_SIDE)) {
        std::abort();
    }
    return 0;
}
