#pragma once

#include <string>

class LevelPublishHttpModel;

// Told when the server has taken a published level, with its local and its new server id.
class LevelPublishHttpDelegate {
public:
    virtual ~LevelPublishHttpDelegate() = default;
    virtual void didPublishLevelSuccessfully(LevelPublishHttpModel* /*model*/,
                                             std::string /*localLevelId*/,
                                             std::string /*levelId*/) {}
    // A reply that gave no server id, or none at all.
    virtual void didNotPublishLevel(LevelPublishHttpModel* /*model*/,
                                    std::string /*localLevelId*/) {}
    // After didNotPublishLevel, when the server refused the level for good (a 4xx reply):
    // sending it again changes nothing.
    virtual void didRefuseLevel(std::string /*localLevelId*/) {}
};
