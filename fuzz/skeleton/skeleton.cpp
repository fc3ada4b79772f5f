// The logo animation's skeleton file, parsed and then played for a while.
#include "FuzzSupport.h"
#include "engine/SkeletonAnimator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    std::shared_ptr<const engine::SkeletonData> skeleton =
        engine::SkeletonData::parse(std::string(fuzzing::text(data, size)));
    // A text that does not parse gives a null pointer. The run ends here, since the animator is
    // built from the skeleton and the loop below reads its animations.
    if (!skeleton) {
        return 0;
    }
    engine::SkeletonAnimator animator(skeleton);
    animator.setEventListener([](int, const engine::SkeletonEvent&) {});
    int index = 0;
    for (const engine::SkeletonAnimation& animation : skeleton->animations) {
        // The first argument cycles through 0, 1 and 2, so the fourth animation (index 3) is set
        // on 0 again, now with the flag true.
        animator.setAnimation(index % 3, animation.name, index % 2 == 1);
        ++index;
    }
    for (float dt : {0.0f, 0.016f, 0.5f, 3.0f, 100.0f}) {
        animator.update(dt);
        animator.computeBonePoses();
        animator.computeSlotAlphas();
    }
    return 0;
}
