// One downloaded picture: its declared format and size, then the decoding that the remote
// image loader does within its limits.
#include "FuzzSupport.h"
#include "SdlErrorBuffer.h"

#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/Models/SPPictureHeader.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    SPPictureHeader::read(data, size);
    SPHTTPRequestHelper::decodePicture(std::vector<char>(data, data + size));
    return 0;
}
