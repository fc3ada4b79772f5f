/*
 * Fetches a single level, either a random one for a user or one named by its id, and hands it on
 * as a LevelCreatedItem. Each entry point clears the other's id, so whichever of userId_ and
 * levelId_ is filled picks both the server function and the body. If the setters fill both, the
 * user id wins. With a delegate set, a reply without a usable first record ends in the same
 * delegate call as a failed request.
 */
#include "Online/Requests/LevelGetRandomHttpModel.h"

#include "Online/LevelCreatedItem.h"
#include "Online/ServerLevelRecord.h"

namespace {

// The first record when it carries a usable level; null otherwise.
LevelCreatedItem* itemFromFirstRecord(const rapidjson::Value& reply) {
    const rapidjson::Value* levels = ServerLevelRecord::levels(reply);
    // The empty check must come before the index below, since RapidJSON does not allow element 0
    // of an empty array.
    if (levels == nullptr || levels->Empty()) {
        return nullptr;
    }
    const rapidjson::Value& first = (*levels)[0];
    const auto levelString = ServerLevelRecord::string(first, "level_string");
    if (!levelString || levelString->empty()) {
        return nullptr;
    }
    auto* item = new LevelCreatedItem();
    if (!item->setData(first)) {
        // The new item's reference is given back here, because the caller gets only null and could
        // not release it.
        item->release();
        return nullptr;
    }
    return item;
}

} // namespace

LevelGetRandomHttpModel* LevelGetRandomHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelGetRandomHttpModel(), true);
}

std::string LevelGetRandomHttpModel::getParams() {
    if (!userId_.empty()) {
        return bodyWithLocalId({{"user_id", userId_}});
    }
    return bodyWithLocalId({{"level_id", levelId_}});
}

std::string LevelGetRandomHttpModel::getFunction() {
    if (!userId_.empty()) {
        return "loop_get_random_level";
    }
    return levelId_.empty() ? "" : "loop_get_specific_level";
}

void LevelGetRandomHttpModel::performHttpRequest(const std::string& userId) {
    // Cleared before the emptiness test, so even a call that sends nothing forgets the earlier
    // level id.
    levelId_.clear();
    userId_ = userId;
    if (!userId_.empty()) {
        send();
    }
}

void LevelGetRandomHttpModel::performHttpRequestLevel(const std::string& levelId) {
    userId_.clear();
    levelId_ = levelId;
    if (!levelId_.empty()) {
        send();
    }
}

SPHTTPModel::InputsRestorer LevelGetRandomHttpModel::captureInputs() {
    // The ids are copied into the closure, so later calls can change the members without altering
    // what it puts back. It holds a bare this and must not run after the model is gone.
    return [this, userId = userId_, levelId = levelId_] {
        userId_ = userId;
        levelId_ = levelId;
    };
}

void LevelGetRandomHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    // Leaving early also avoids creating an item that nobody would take over.
    if (levelDelegate_ == nullptr) {
        return;
    }
    LevelCreatedItem* item =
        isResponseStateSuccess(data) ? itemFromFirstRecord(getResponseDocument()) : nullptr;
    if (item != nullptr) {
        levelDelegate_->didReceiveLevelDataFrom(this, item);
    } else {
        levelDelegate_->didNotReceiveLevelDataFrom(this);
    }
}

void LevelGetRandomHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/,
                                                    const char* /*message*/) {
    logFailure();
    if (levelDelegate_ != nullptr) {
        levelDelegate_->didNotReceiveLevelDataFrom(this);
    }
}
