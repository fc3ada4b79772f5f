/*
 * Counts the owners of an object and deletes it inside the last release, after which the caller's
 * pointer is dead.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

} // namespace engine
