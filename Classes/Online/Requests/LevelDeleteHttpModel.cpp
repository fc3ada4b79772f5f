/*
 * Sends a user id and a level id to have the level deleted, and turns the outcome into one of the
 * delegate's two calls. A refusal in the reply and a failed transfer look the same to the
 * delegate.
 */
#include "Online/Requests/LevelDeleteHttpModel.h"

LevelDeleteHttpModel* LevelDeleteHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelDeleteHttpModel(), true);
}

std::string LevelDeleteHttpModel::getParams() {
    return bodyWithLocalId({{"user_id", userId_}, {"level_id", levelId_}});
}

void LevelDeleteHttpModel::deleteLevel(const std::string& userId, const std::string& levelId) {
    // Returns without telling the delegate, so a caller waiting for an answer must check the ids
    // first.
    if (userId.empty() || levelId.empty()) {
        return;
    }
    userId_ = userId;
    levelId_ = levelId;
    send();
}

SPHTTPModel::InputsRestorer LevelDeleteHttpModel::captureInputs() {
    // Copies the ids by value, so the restorer brings back these two even after a later
    // `deleteLevel` has overwritten the fields. It also holds `this` and must not be run after the
    // model is gone.
    return [this, userId = userId_, levelId = levelId_] {
        userId_ = userId;
        levelId_ = levelId;
    };
}

void LevelDeleteHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    if (deleteLevelDelegate_ == nullptr) {
        return;
    }
    if (isResponseStateSuccess(data)) {
        deleteLevelDelegate_->didDeleteLevelSuccessfully(this, userId_, levelId_);
    } else {
        deleteLevelDelegate_->didNotDeleteLevel(this, userId_, levelId_);
    }
}

void LevelDeleteHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*message*/) {
    // Logged before the delegate test, so the failure is recorded even when nobody listens.
    logFailure();
    if (deleteLevelDelegate_ != nullptr) {
        deleteLevelDelegate_->didNotDeleteLevel(this, userId_, levelId_);
    }
}
