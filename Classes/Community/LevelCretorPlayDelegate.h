#pragma once

namespace engine {
class Ref;
}

// Told by the community player, when it goes away, on the card it was opened from.
class LevelCretorPlayDelegate {
public:
    virtual ~LevelCretorPlayDelegate() = default;
    virtual void LevelCreatorPlayLevelIsRemoved(engine::Ref*) {}
};
