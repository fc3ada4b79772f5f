#pragma once

#include "Online/Requests/LevelsGetTopFiveHttpModelDelegate.h"
#include "Space/Models/SPFileModel.h"

#include <string>

class LevelCreatedItem;
class LevelsGetTopFiveHttpModel;

// The day's top five or the time challenge's levels (the file name decides which), which of
// them the player has passed today, and the days whose gift was collected.
class LevelsTopFiveDataModel : public SPFileModel, public LevelsGetTopFiveHttpModelDelegate {
public:
    static constexpr const char* TOP_FIVE_FILE = "top5levelscache";
    static constexpr const char* TIME_CHALLENGE_FILE = "timeChallengeData";

    explicit LevelsTopFiveDataModel(const std::string& fileName = TOP_FIVE_FILE);
    ~LevelsTopFiveDataModel() override;

    void preload() override;
    void didReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel* model) override;
    void didNotReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel* model) override;

    // Made on first use; the owner sends it with the player's user id.
    virtual LevelsGetTopFiveHttpModel* getTopFiveRequestModel();
    virtual bool getDidFetchLevels() const { return didFetchLevels_; }
    virtual void setDidFetchLevels(bool value) { didFetchLevels_ = value; }
    virtual bool getDidFetchButWithErrors() const { return didFetchButWithErrors_; }
    virtual void setDidFetchButWithErrors(bool value) { didFetchButWithErrors_ = value; }
    virtual std::string getTodayDayId() const { return todayDayId_; }
    virtual void setTodayDayId(const std::string& value) { todayDayId_ = value; }
    virtual int getCurrentLoadedLevelIndex() const { return currentLoadedLevelIndex_; }
    virtual void setCurrentLoadedLevelIndex(int value) { currentLoadedLevelIndex_ = value; }

    bool isTimeChallengeData() const;
    bool didDownloadTimeChallengeData();
    int getTodayLevelsCount();
    // A new item with one reference for the caller, its place i + 1; null when there is no
    // usable level at i.
    LevelCreatedItem* getLevel(int index);
    int getNexNotPassedtLevelIndex();
    bool isLevelCompleted(const std::string& levelId, const std::string& userId,
                          const std::string& day);
    void savePlayedToday(const std::string& levelId, const std::string& userId);
    bool containsDay(const std::string& day);
    int getPassedLevelsCount();
    bool allLevelsCompleted();
    bool isTodayLevelAvailable(int index, const std::string& userId);
    bool didCollectTodayGift();
    void receiveTodayGift();
    int getLevelAfter(int a, int b);

private:
    const rapidjson::Value* todayLevels();
    rapidjson::Value& passedLevels() { return document_["topfivepassedlevels"]; }

    LevelsGetTopFiveHttpModel* requestModel_ = nullptr;
    bool didFetchLevels_ = false;
    bool didFetchButWithErrors_ = false;
    std::string todayDayId_;
    int currentLoadedLevelIndex_ = 0;
};
