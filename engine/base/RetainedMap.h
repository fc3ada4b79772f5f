#pragma once

#include "engine/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {

// Objects by name, each retained while the map holds it. Its owner empties it with
// `clear` (the caches do so when the director resets), never at program exit, when the
// renderer their textures belong to may be gone.
template <class T> class RetainedMap {
public:
    // Keeps `object` under `name`, releasing the one it replaces; null is ignored.
    void put(const std::string& name, T* object) {
        if (object != nullptr) {
            assignRetained(objects_[name], object);
        }
    }

    T* get(const std::string& name) const {
        auto found = objects_.find(name);
        return found == objects_.end() ? nullptr : found->second;
    }

    void erase(const std::string& name) {
        auto found = objects_.find(name);
        if (found != objects_.end()) {
            found->second->release();
            objects_.erase(found);
        }
    }

    // Releases the objects nobody but the map holds that `chosen` picks.
    template <class Choice> void eraseUnshared(Choice chosen) {
        std::erase_if(objects_, [&chosen](const auto& entry) {
            if (entry.second->getReferenceCount() > 1 || !chosen(*entry.second)) {
                return false;
            }
            entry.second->release();
            return true;
        });
    }

    void clear() {
        for (auto& [name, object] : objects_) {
            object->release();
        }
        objects_.clear();
    }

    size_t size() const { return objects_.size(); }

private:
    std::unordered_map<std::string, T*> objects_;
};

} // namespace engine
