#pragma once

#include "Online/Requests/LevelUpdateHttpDelegate.h"
#include "Online/Requests/LevelUpdateParam.h"
#include "Space/Models/SPFileModel.h"

#include <string>
#include <vector>

class LevelUpdateHttpModel;

// The persistent queue of level updates (plays, likes, favourites, the name setting): every
// waiting report is sent every 3 s until the server confirms it or it was sent 16 times.
// A report whose level and counter has a request on its way (from any instance, released
// ones included) waits for that request's answer or time-out.
// Several owners keep their own instance on the one file, so each change is applied to what
// the file holds at that moment; timers and waiting requests stay per instance.
class LevelsRequestsDataModel : public SPFileModel, public LevelUpdateHttpDelegate {
public:
    static constexpr const char* FILE_NAME = "fb_friends_queue_requests";
    static constexpr float PASS_INTERVAL = 3.0f;
    static constexpr int MAX_SENDS = 16;

    explicit LevelsRequestsDataModel(const std::string& fileName = FILE_NAME);
    ~LevelsRequestsDataModel() override;

    void preload() override;
    void didReceiveUpdateLevelDataFrom(LevelUpdateHttpModel* model, int value) override;
    void didReceiveUpdateLevelWrongData(LevelUpdateHttpModel* model) override;

    // Queues a report; one per level, user and parameter: a new value replaces the waiting
    // one and starts its count of sends again.
    void addRequestLevelUpdate(const std::string& userId, const std::string& levelId,
                               LEVEL_UPDATE::PARAM paramType, int value);
    // Position of the element with these ids in the named array; -1 when there is none.
    int levelRequestId(const std::string& userId, const std::string& levelId,
                       const std::string& arrayKey, LEVEL_UPDATE::PARAM paramType);
    // One pass: sends every waiting report once (nothing while offline), but none whose
    // level and counter has a request in flight.
    void checkForRequestQueue(float dt);
    // Stops the timer for good; later passes only by direct calls.
    void stopSchedule();

    size_t getWaitingRequestsCount() const { return waiting_.size(); }

private:
    // The queue as the file holds it now, with its array made sure of.
    rapidjson::Value& reloadQueue();
    void forget(LevelUpdateHttpModel* model);

    std::vector<LevelUpdateHttpModel*> waiting_;
};
