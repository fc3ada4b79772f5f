#include "Online/Stores/LevelsRequestsDataModel.h"

#include "Online/Connectivity.h"
#include "Online/Requests/LevelUpdateHttpModel.h"

#include "engine/Director.h"
#include "engine/Log.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

constexpr const char* QUEUE_KEY = "requestsUpdate";
constexpr const char* TIMER_KEY = "LevelsRequestsDataModel.pass";

struct Report {
    std::string levelId;
    std::string userId;
    int paramType = 0;
    int status = 0;
};

// An element with all four members of their types; false for one that is never sent.
bool readReport(const rapidjson::Value& element, Report& report) {
    if (!element.IsObject()) {
        return false;
    }
    const auto levelId = element.FindMember("level_id");
    const auto userId = element.FindMember("user_id");
    const auto paramType = element.FindMember("paramType");
    const auto status = element.FindMember("status");
    const auto end = element.MemberEnd();
    if (levelId == end || !levelId->value.IsString() || userId == end ||
        !userId->value.IsString() || paramType == end || !paramType->value.IsInt() ||
        status == end || !status->value.IsInt()) {
        return false;
    }
    report = {levelId->value.GetString(), userId->value.GetString(), paramType->value.GetInt(),
              status->value.GetInt()};
    return true;
}

using ReportKey = std::tuple<std::string, std::string, int>;

ReportKey keyOf(LevelUpdateHttpModel* model) {
    return {model->getUserId(), model->getLevelId(), static_cast<int>(model->getParamType())};
}

// The reports on their way, over every instance: a level's counter has at most one request
// in flight, so a newer value can never reach the server before an older one.
std::set<ReportKey>& inFlight() {
    static std::set<ReportKey> reports;
    return reports;
}

// The queues alive now: a value that waited for an answer heard by a released queue is sent
// by one of them.
std::vector<LevelsRequestsDataModel*>& liveQueues() {
    static std::vector<LevelsRequestsDataModel*> queues;
    return queues;
}

// Keeps the requests of a released queue until their replies end them, so their reports
// count as in flight until then.
class OrphanedUpdates : public LevelUpdateHttpDelegate {
public:
    // Never destroyed: requests still out when the process ends stay reachable, and no
    // reply can meet a destroyed holder.
    static OrphanedUpdates& shared() {
        static OrphanedUpdates& orphans = *new OrphanedUpdates;
        return orphans;
    }
    void adopt(LevelUpdateHttpModel* model) {
        model->setLevelUpdateDelegate(this);
        models_.push_back(model);
    }
    void didReceiveUpdateLevelDataFrom(LevelUpdateHttpModel* model, int) override {
        end(model);
        if (!liveQueues().empty()) {
            liveQueues().front()->checkForRequestQueue(0);
        }
    }
    void didReceiveUpdateLevelWrongData(LevelUpdateHttpModel* model) override { end(model); }

private:
    void end(LevelUpdateHttpModel* model) {
        std::erase(models_, model);
        inFlight().erase(keyOf(model));
        model->setLevelUpdateDelegate(nullptr);
        model->autorelease();
    }

    std::vector<LevelUpdateHttpModel*> models_;
};

bool matches(const rapidjson::Value& element, const std::string& userId, const std::string& levelId,
             int paramType) {
    Report report;
    return readReport(element, report) && report.userId == userId && report.levelId == levelId &&
           report.paramType == paramType;
}

} // namespace

LevelsRequestsDataModel::LevelsRequestsDataModel(const std::string& fileName)
    : SPFileModel(fileName) {
    LevelsRequestsDataModel::preload();
    liveQueues().push_back(this);
    engine::Director::getInstance().getScheduler().schedule(
        [this](float dt) { checkForRequestQueue(dt); }, this, PASS_INTERVAL, false, TIMER_KEY);
}

LevelsRequestsDataModel::~LevelsRequestsDataModel() {
    stopSchedule();
    std::erase(liveQueues(), this);
    for (LevelUpdateHttpModel* model : waiting_) {
        OrphanedUpdates::shared().adopt(model);
    }
}

void LevelsRequestsDataModel::preload() {
    SPFileModel::preload();
    if (ensureMember(QUEUE_KEY, rapidjson::kArrayType)) {
        save();
    }
}

rapidjson::Value& LevelsRequestsDataModel::reloadQueue() {
    preload();
    return document_[QUEUE_KEY];
}

int LevelsRequestsDataModel::levelRequestId(const std::string& userId, const std::string& levelId,
                                            const std::string& arrayKey,
                                            LEVEL_UPDATE::PARAM paramType) {
    const auto array = document_.FindMember(arrayKey.c_str());
    if (array == document_.MemberEnd() || !array->value.IsArray()) {
        return -1;
    }
    for (rapidjson::SizeType i = 0; i < array->value.Size(); ++i) {
        if (matches(array->value[i], userId, levelId, paramType)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void LevelsRequestsDataModel::addRequestLevelUpdate(const std::string& userId,
                                                    const std::string& levelId,
                                                    LEVEL_UPDATE::PARAM paramType, int value) {
    rapidjson::Value& queue = reloadQueue();
    const int index = levelRequestId(userId, levelId, QUEUE_KEY, paramType);
    if (index < 0) {
        rapidjson::Value element(rapidjson::kObjectType);
        auto& allocator = getAllocator();
        element.AddMember("level_id", rapidjson::Value(levelId.c_str(), allocator), allocator);
        element.AddMember("user_id", rapidjson::Value(userId.c_str(), allocator), allocator);
        element.AddMember("paramType", static_cast<int>(paramType), allocator);
        element.AddMember("status", value, allocator);
        element.AddMember("retry", 0, allocator);
        queue.PushBack(element, allocator);
    } else {
        rapidjson::Value& element = queue[static_cast<rapidjson::SizeType>(index)];
        if (element["status"].GetInt() != value) {
            // A changed value is a new report: it gets its own full count of sends.
            element["status"] = value;
            element.RemoveMember("retry");
            element.AddMember("retry", 0, getAllocator());
        }
    }
    save();
}

void LevelsRequestsDataModel::checkForRequestQueue(float /*dt*/) {
    rapidjson::Value& queue = reloadQueue();
    if (queue.Empty() || !Connectivity::isInternetConnection()) {
        return;
    }
    std::vector<Report> toSend;
    bool changed = false;
    for (rapidjson::SizeType i = 0; i < queue.Size(); ++i) {
        Report report;
        if (!readReport(queue[i], report) ||
            inFlight().count({report.userId, report.levelId, report.paramType}) > 0) {
            continue;
        }
        rapidjson::Value& element = queue[i];
        const auto retry = element.FindMember("retry");
        if (retry != element.MemberEnd() && retry->value.IsInt() &&
            retry->value.GetInt() >= MAX_SENDS) {
            // Sent its last time on an earlier pass: dropped, and the rest waits a pass.
            queue.Erase(queue.Begin() + i);
            changed = true;
            break;
        }
        if (retry == element.MemberEnd()) {
            element.AddMember("retry", 1, getAllocator());
        } else if (retry->value.IsInt()) {
            retry->value.SetInt(retry->value.GetInt() + 1);
        }
        changed = true;
        toSend.push_back(report);
    }
    if (changed) {
        save();
    }
    for (const Report& report : toSend) {
        LevelUpdateHttpModel* model = LevelUpdateHttpModel::create();
        model->retain();
        model->setLevelUpdateDelegate(this);
        waiting_.push_back(model);
        inFlight().insert({report.userId, report.levelId, report.paramType});
        model->performHttpRequest(report.levelId, report.userId,
                                  static_cast<LEVEL_UPDATE::PARAM>(report.paramType),
                                  report.status);
    }
}

void LevelsRequestsDataModel::stopSchedule() {
    engine::Director::getInstance().getScheduler().unschedule(TIMER_KEY, this);
}

void LevelsRequestsDataModel::didReceiveUpdateLevelDataFrom(LevelUpdateHttpModel* model,
                                                            int value) {
    if (value == model->getParamValue()) {
        rapidjson::Value& queue = reloadQueue();
        const int index = levelRequestId(model->getUserId(), model->getLevelId(), QUEUE_KEY,
                                         model->getParamType());
        // Only the value that was confirmed leaves: a report changed meanwhile waited for
        // this answer and goes at once.
        const bool newerWaits =
            index >= 0 &&
            queue[static_cast<rapidjson::SizeType>(index)]["status"].GetInt() != value;
        if (index >= 0 && !newerWaits) {
            queue.Erase(queue.Begin() + index);
            save();
        }
        forget(model);
        if (newerWaits) {
            checkForRequestQueue(0);
        }
        return;
    }
    forget(model);
}

void LevelsRequestsDataModel::didReceiveUpdateLevelWrongData(LevelUpdateHttpModel* model) {
    forget(model);
}

void LevelsRequestsDataModel::forget(LevelUpdateHttpModel* model) {
    const auto found = std::find(waiting_.begin(), waiting_.end(), model);
    if (found == waiting_.end()) {
        return;
    }
    waiting_.erase(found);
    inFlight().erase(keyOf(model));
    model->setLevelUpdateDelegate(nullptr);
    // The reply is still being handled inside the model: it goes at the end of the frame.
    model->autorelease();
}
