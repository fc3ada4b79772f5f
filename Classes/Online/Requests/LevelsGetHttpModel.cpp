/*
 * Asks for the levels of several authors in one request, with their ids joined into a single
 * field. The reply is only checked for a "levels" array; the delegate gets the model itself and
 * reads the records from there. Without a delegate the reply is not examined at all.
 */
#include "Online/Requests/LevelsGetHttpModel.h"

#include "Online/ServerLevelRecord.h"

LevelsGetHttpModel* LevelsGetHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelsGetHttpModel(), true);
}

std::string LevelsGetHttpModel::getParams() {
    std::string ids;
    for (const std::string& id : userIds_) {
        // The comma depends on the text gathered so far, so "12" and "7" give "12,7" with none at
        // the front.
        ids += (ids.empty() ? "" : ",") + id;
    }
    return bodyWithLocalId({{"user_id", userId_}, {"user_ids", ids}});
}

void LevelsGetHttpModel::performHttpRequest(const std::vector<std::string>& ids,
                                            const std::string& userId) {
    // Cleared before the check: a call that sends nothing leaves the list empty but keeps the
    // former user id.
    userIds_.clear();
    if (userId.empty() || ids.empty()) {
        return;
    }
    userIds_ = ids;
    userId_ = userId;
    send();
}

SPHTTPModel::InputsRestorer LevelsGetHttpModel::captureInputs() {
    return [this, ids = userIds_, id = userId_] {
        userIds_ = ids;
        userId_ = id;
    };
}

void LevelsGetHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    if (fbLevelsDelegate_ == nullptr) {
        return;
    }
    // An empty "levels" array still counts as received, because levels returns null only when
    // there is no array.
    if (isResponseStateSuccess(data) && ServerLevelRecord::levels(getResponseDocument())) {
        fbLevelsDelegate_->didReceiveLevelsDataFrom(this);
    } else {
        fbLevelsDelegate_->didNotReceiveLevelsDataFrom(this);
    }
}

void LevelsGetHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*message*/) {
    logFailure();
    if (fbLevelsDelegate_ != nullptr) {
        fbLevelsDelegate_->didNotReceiveLevelsDataFrom(this);
    }
}
