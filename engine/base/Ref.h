#pragma once

namespace engine {

// Reference-counted base of engine objects. A new object holds one reference; `release`
// deletes it when the last one goes. `autorelease` hands that first reference to the
// autorelease pool, which drops it at the end of the frame: an autoreleased object that
// nothing retained by then is deleted.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Finishes a `create` function: autoreleases the object when its initialisation
// succeeded, deletes it and gives null otherwise.
template <class T> T* autoreleasedOrNull(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Retains the new value and releases the old one; safe when both are the same object.
template <class T> void assignRetained(T*& slot, T* value) {
    if (value != nullptr) {
        value->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = value;
}

} // namespace engine
