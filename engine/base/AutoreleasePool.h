#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference of every autoreleased object until `drain`; the director drains
// it at the end of every frame. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases every object added before this call; objects autoreleased while
    // draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
