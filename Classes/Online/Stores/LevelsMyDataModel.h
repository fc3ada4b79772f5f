#pragma once

#include "Online/Requests/LevelDeleteHttpDelegate.h"
#include "Online/Requests/LevelPublishHttpDelegate.h"
#include "Online/Requests/LevelUpdateParam.h"
#include "Online/Requests/LevelsGetHttpModelDelegate.h"
#include "Online/Stores/LevelsCreatedModel.h"

#include <set>
#include <string>
#include <vector>

class LevelDeleteHttpModel;
class LevelPublishHttpModel;
class LevelsGetHttpModel;
class LevelsRequestsDataModel;
class LevelsToRemoveDataModel;

// The levels the player drew: kept in a file, published once the player is signed in,
// deleted here and on the server (with retries), and merged with the server's copies.
// Replies outlive the store: a publish or deletion still on its way when the store goes is
// answered to the stores alive then, or to the files. A publish in flight is marked in the
// file ("publish_pending"), so after a kill the next merge takes the server's copy of it as
// the same level; local ids are never given twice.
class LevelsMyDataModel : public LevelsCreatedModel,
                          public LevelPublishHttpDelegate,
                          public LevelDeleteHttpDelegate,
                          public LevelsGetHttpModelDelegate {
public:
    static constexpr const char* FILE_NAME = "created_my_levels";

    explicit LevelsMyDataModel(const std::string& fileName = FILE_NAME);
    ~LevelsMyDataModel() override;

    void preload() override;
    int getLevelsCount() override;
    // Newest first; null beyond the end and for a stored level without a usable board.
    LevelCreatedItem* getLevelItemAtIndex(int index) override;

    void didPublishLevelSuccessfully(LevelPublishHttpModel* model, std::string localLevelId,
                                     std::string levelId) override;
    void didNotPublishLevel(LevelPublishHttpModel* model, std::string localLevelId) override;
    void didRefuseLevel(std::string localLevelId) override;
    void didDeleteLevelSuccessfully(LevelDeleteHttpModel* model, std::string userId,
                                    std::string levelId) override;
    void didNotDeleteLevel(LevelDeleteHttpModel* model, std::string userId,
                           std::string levelId) override;
    void didReceiveLevelsDataFrom(LevelsGetHttpModel* model) override;
    void didNotReceiveLevelsDataFrom(LevelsGetHttpModel* model) override;

    virtual LevelsToRemoveDataModel* getLevelsToRemoveModel();
    virtual LevelsGetHttpModel* getLevelsGetHttpModel();

    // File order, oldest first.
    LevelCreatedItem* getLevelItemAt(int index);
    int getLevelIndex(const std::string& levelId);
    // Stores a level object drawn in the composer under a new local id.
    void saveLevel(const rapidjson::Value& level);
    void removeLevelAtIndex(int index);
    void publishNotPublishedLevels();
    void unpublishRemovedLevels();
    void removeLevelBackend(const std::string& levelId, const std::string& userId);
    // Keeps only the levels that were never published (the server keeps the others).
    void removePublishedLevels();

    static constexpr const char* LEVELS_KEY = "levels";

    // A publish answered, or failed, whoever sent it: applied to every store alive on the
    // file, or to the files when there is none.
    static void publishAnswered(const std::string& fileName, const std::string& localId,
                                const std::string& levelId);
    static void publishFailed(const std::string& fileName, const std::string& localId);

private:
    rapidjson::Value& levels() { return document_[LEVELS_KEY]; }
    LevelCreatedItem* itemForElement(int fileIndex);
    std::string newLocalId();
    bool isPublishing(const std::string& localId) const;
    bool isDeleting(const std::string& levelId);
    void takePublishAnswer(const std::string& localId, const std::string& levelId);
    void dropPublishing(const std::string& localId);
    void mergeServerLevel(const rapidjson::Value& record);
    bool adoptPublishedCopy(const rapidjson::Value& record, const std::string& levelId,
                            const rapidjson::Value& published);
    bool renameRemovedCopy(const std::string& levelId, const rapidjson::Value& published);
    bool awaitsItsPublishReply(const rapidjson::Value& published);
    void settleUnansweredPublishes();
    template <class T> static void dropAnswered(std::vector<T*>& models);

    LevelsToRemoveDataModel* removalQueue_ = nullptr;
    std::vector<LevelDeleteHttpModel*> deleteRequests_;
    std::vector<LevelPublishHttpModel*> publishRequests_;
    // Levels deleted while this store lives: a late server list must not bring them back.
    std::set<std::string> deletedIds_;
    // Whether the server's list was merged: publishes a killed game left unanswered are
    // settled by it.
    bool merged_ = false;
};
