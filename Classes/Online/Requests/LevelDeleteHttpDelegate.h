#pragma once

#include <string>

class LevelDeleteHttpModel;

// Told whether the server deleted a level, with the user id and the level id sent.
class LevelDeleteHttpDelegate {
public:
    virtual ~LevelDeleteHttpDelegate() = default;
    virtual void didDeleteLevelSuccessfully(LevelDeleteHttpModel* /*model*/, std::string /*userId*/,
                                            std::string /*levelId*/) {}
    virtual void didNotDeleteLevel(LevelDeleteHttpModel* /*model*/, std::string /*userId*/,
                                   std::string /*levelId*/) {}
};
