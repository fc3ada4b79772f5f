// A sprite sheet's frame list (an XML property list).
#include "FuzzSupport.h"
#include "engine/SpriteSheetFrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    engine::SpriteSheetFrameList::parse(std::string(fuzzing::text(data, size)));
    return 0;
}
