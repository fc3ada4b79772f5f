#pragma once

class LevelsFBDataModel;

// Told when the friends' levels have arrived.
class LevelsFBDelegate {
public:
    virtual ~LevelsFBDelegate() = default;
    virtual void FBLevelsDataDidChange(LevelsFBDataModel* /*model*/) {}
};
