#pragma once

#include <string>

class LevelsCreatedModel;

// Told when a store of player-made levels changes or the player signs in.
class LevelsMyModelDelegate {
public:
    virtual ~LevelsMyModelDelegate() = default;
    virtual void levelsDataDidChange(LevelsCreatedModel* /*model*/) {}
    virtual void levelsCreateModelDidAddLevel(LevelsCreatedModel* /*model*/) {}
    virtual void levelsCreateModelDidRemoveLevel(LevelsCreatedModel* /*model*/, int /*position*/) {}
    virtual void levelsCreatedModelDidLoginToFacebook(bool /*success*/) {}
    virtual void levelsCreatedDidPublishLevel(std::string /*localId*/, std::string /*levelId*/) {}
    virtual void levelsCreatedDidNotPublishLevel(std::string /*localId*/) {}
};
