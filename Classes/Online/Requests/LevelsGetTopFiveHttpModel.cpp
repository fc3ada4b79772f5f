/*
 * Fetches one of two level lists for a user, with the same body and reply handling for both. The
 * time-challenge flag changes only the server function. The delegate is told whether a "levels"
 * array came and gets the model, not the records.
 */
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"

#include "Online/ServerLevelRecord.h"

LevelsGetTopFiveHttpModel* LevelsGetTopFiveHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelsGetTopFiveHttpModel(), true);
}

std::string LevelsGetTopFiveHttpModel::getParams() {
    return bodyWithLocalId({{"user_id", userId_}});
}

std::string LevelsGetTopFiveHttpModel::getFunction() {
    // The flag is read whenever the name is asked for, so set it before performHttpRequest.
    return isTimeChallenge_ ? "loop_get_time_challenge" : "loop_get_top_level";
}

void LevelsGetTopFiveHttpModel::performHttpRequest(const std::string& userId) {
    // An empty id leaves the former userId_ in place.
    if (userId.empty()) {
        return;
    }
    userId_ = userId;
    send();
}

void LevelsGetTopFiveHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    if (topFiveLevelsDelegate_ == nullptr) {
        return;
    }
    // An empty array passes this test too.
    if (isResponseStateSuccess(data) && ServerLevelRecord::levels(getResponseDocument())) {
        topFiveLevelsDelegate_->didReceiveLevelsDataFrom(this);
    } else {
        topFiveLevelsDelegate_->didNotReceiveLevelsDataFrom(this);
    }
}

void LevelsGetTopFiveHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/,
                                                      const char* /*message*/) {
    logFailure();
    if (topFiveLevelsDelegate_ != nullptr) {
        topFiveLevelsDelegate_->didNotReceiveLevelsDataFrom(this);
    }
}
