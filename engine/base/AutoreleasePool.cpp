/*
 * Collects objects whose release is put off until drain. An object added twice is released twice.
 */
#include "engine/AutoreleasePool.h"

#include "engine/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Releasing may add objects again; swapping first keeps that from changing the list being
    // walked.
    batch.swap(objects_);
    for (Ref* object : batch) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
