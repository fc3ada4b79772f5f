/*
 * Keeps a list of results in a JSON file and, in a dynamic store, works as an upload queue over
 * it. A pass (upateRequest) compares the stored list with uploads_ and posts what has no upload
 * under way; the server's confirmation arrives through the delegate call and erases the stored
 * result. uploads_ holds one reference to each upload from the pass that makes it until
 * releaseAnswered or the destructor gives it up. The timer is started by setIsDynamic, not by
 * setDynamic, which sets the flag alone.
 */
#include "Challenge/TimeChallengeDataModel.h"

#include "Online/Connectivity.h"
#include "Online/Requests/SendTimeChallengeHttpModel.h"

#include "engine/Director.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr const char* RESULTS = "results";
constexpr const char* UPLOAD_TIMER = "tcchallenge_upload";

using Result = std::tuple<std::string, std::string, std::string>;

// Gives an empty string for a missing member or one that is not text, so a damaged entry can still
// be compared and posted.
std::string textMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return {};
    }
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return {};
    }
    return {member->value.GetString(), member->value.GetStringLength()};
}

// Time, name and e-mail of a stored result.
Result resultOf(const rapidjson::Value& entry) {
    // Both overloads must fill the tuple in the same order, since stored results and uploads are
    // matched by comparing these tuples.
    return {textMember(entry, "time"), textMember(entry, "name"), textMember(entry, "email")};
}

Result resultOf(SendTimeChallengeHttpModel* request) {
    return {request->getTime(), request->getName(), request->getEmail()};
}

} // namespace

TimeChallengeDataModel* TimeChallengeDataModel::create(const std::string& fileName) {
    auto* model = new TimeChallengeDataModel(fileName);
    return engine::autoreleasedOrNull(model, true);
}

TimeChallengeDataModel::TimeChallengeDataModel(const std::string& fileName)
    : SPFileModel(fileName) {
    preload();
}

TimeChallengeDataModel::~TimeChallengeDataModel() {
    // The timer's lambda and the uploads' delegate both point at this object, so both ties are cut
    // before it goes.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    for (SendTimeChallengeHttpModel* upload : uploads_) {
        upload->setTimeChallengeSendDelegate(nullptr);
        upload->release();
    }
}

void TimeChallengeDataModel::preload() {
    SPFileModel::preload();
    // results() indexes this member without a check, so the array has to exist before anything
    // else is called.
    if (ensureMember(RESULTS, rapidjson::kArrayType)) {
        SPFileModel::save();
    }
}

rapidjson::Value& TimeChallengeDataModel::results() {
    return document_[RESULTS];
}

void TimeChallengeDataModel::save(const std::string& time, const std::string& name,
                                  const std::string& email) {
    auto& allocator = getAllocator();
    rapidjson::Value entry(rapidjson::kObjectType);
    // The strings are copied with the document's allocator because the entry outlives the
    // arguments.
    entry.AddMember("name", rapidjson::Value(name.c_str(), name.size(), allocator), allocator);
    entry.AddMember("email", rapidjson::Value(email.c_str(), email.size(), allocator), allocator);
    entry.AddMember("time", rapidjson::Value(time.c_str(), time.size(), allocator), allocator);
    results().PushBack(entry, allocator);
    // Written before the upload starts, so a result is still in the file if the program ends
    // before the reply.
    SPFileModel::save();
    if (dynamic_) {
        upateRequest();
    }
}

void TimeChallengeDataModel::setIsDynamic(bool dynamic) {
    dynamic_ = dynamic;
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    if (!dynamic) {
        scheduler.unschedule(UPLOAD_TIMER, this);
        return;
    }
    scheduler.schedule([this](float) { upateRequest(); }, this, UPLOAD_SECONDS, false,
                       UPLOAD_TIMER);
    upateRequest();
}

void TimeChallengeDataModel::erase(const std::string& time, const std::string& name,
                                   const std::string& email) {
    // A store that is not dynamic ignores removal, which is how it keeps its results for good.
    if (!dynamic_) {
        return;
    }
    rapidjson::Value& list = results();
    const Result wanted{time, name, email};
    for (auto entry = list.Begin(); entry != list.End(); ++entry) {
        if (resultOf(*entry) == wanted) {
            // Erase invalidates the iterator, so the loop must end here. Of two equal results one
            // stays, waiting for its own confirmation.
            list.Erase(entry);
            SPFileModel::save();
            return;
        }
    }
}

void TimeChallengeDataModel::releaseAnswered() {
    std::erase_if(uploads_, [](SendTimeChallengeHttpModel* upload) {
        // Nothing pending means the exchange is over, whatever its outcome. A result that was not
        // confirmed is still stored, so the next pass posts it again.
        if (upload->getPendingCount() > 0) {
            return false;
        }
        upload->setTimeChallengeSendDelegate(nullptr);
        upload->release();
        return true;
    });
}

size_t TimeChallengeDataModel::getWaitingCount() {
    releaseAnswered();
    return uploads_.size();
}

void TimeChallengeDataModel::upateRequest() {
    releaseAnswered();
    const rapidjson::Value& list = results();
    if (list.Empty() || !Connectivity::isInternetConnection()) {
        return;
    }
    // Results already on their way, each matched by one stored result at most.
    std::vector<Result> waiting;
    for (SendTimeChallengeHttpModel* upload : uploads_) {
        waiting.push_back(resultOf(upload));
    }
    // Each match is struck from the waiting list, so duplicates are counted properly: with A, A, B
    // stored and one A under way, the first A is skipped and the second A and B are posted.
    for (const auto& entry : list.GetArray()) {
        const Result result = resultOf(entry);
        const auto sent = std::find(waiting.begin(), waiting.end(), result);
        if (sent != waiting.end()) {
            waiting.erase(sent);
            continue;
        }
        SendTimeChallengeHttpModel* upload = SendTimeChallengeHttpModel::create();
        // Paired with the release in releaseAnswered or in the destructor.
        upload->retain();
        uploads_.push_back(upload);
        upload->setTimeChallengeSendDelegate(this);
        upload->performHttpRequest(std::get<0>(result), std::get<1>(result), std::get<2>(result));
    }
}

void TimeChallengeDataModel::didReceiveResultsDataFrom(SendTimeChallengeHttpModel* request) {
    // Only the stored result goes here; the upload itself stays in uploads_ until a later
    // releaseAnswered, so it is not freed in the middle of its own callback.
    const auto [time, name, email] = resultOf(request);
    erase(time, name, email);
}
