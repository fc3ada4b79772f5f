// The text atlas of the logo animation.
#include "FuzzSupport.h"
#include "engine/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    if (auto atlas = engine::SkeletonAtlas::parse(std::string(fuzzing::text(data, size)))) {
        atlas->findRegion("logo");
    }
    return 0;
}
