/*
 * Sends one changed value of a level and reports the count that the server answers with.
 * paramType_ ties the two halves together: its body key names the value sent, and the same key is
 * looked up in the reply. The type must therefore still be the one that was sent when the reply is
 * read, and captureInputs saves it with the other inputs. A failed request and an unconfirmed
 * reply reach the delegate through the same call.
 */
#include "Online/Requests/LevelUpdateHttpModel.h"

namespace {

// The count that the reply confirms; -1 when it gives none.
int confirmedCount(const rapidjson::Value& reply, LEVEL_UPDATE::PARAM type) {
    // Other types give -1 whatever the reply holds. The test also keeps the null key of an unknown
    // type away from FindMember.
    const bool counted = type == LEVEL_UPDATE::PLAYED || type == LEVEL_UPDATE::FAVOURITED ||
                         type == LEVEL_UPDATE::LIKED;
    if (!counted || !reply.IsObject()) {
        return -1;
    }
    const auto member = reply.FindMember(LEVEL_UPDATE::bodyKeyFor(type));
    // For LIKED, "liked": 12 gives 12, while "liked": "12" or a missing member gives -1.
    return member != reply.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : -1;
}

} // namespace

LevelUpdateHttpModel* LevelUpdateHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelUpdateHttpModel(), true);
}

std::string LevelUpdateHttpModel::getParams() {
    const char* key = LEVEL_UPDATE::bodyKeyFor(paramType_);
    // A type without a key has nothing to name the value by, so the body is left empty before the
    // list is built.
    if (key == nullptr) {
        return "";
    }
    return bodyWithLocalId(
        {{key, std::to_string(paramValue_)}, {"user_id", userId_}, {"level_id", levelId_}});
}

void LevelUpdateHttpModel::performHttpRequest(const std::string& levelId, const std::string& userId,
                                              LEVEL_UPDATE::PARAM paramType, int paramValue) {
    levelId_ = levelId;
    userId_ = userId;
    paramType_ = paramType;
    paramValue_ = paramValue;
    send();
}

SPHTTPModel::InputsRestorer LevelUpdateHttpModel::captureInputs() {
    return [this, levelId = levelId_, userId = userId_, type = paramType_, value = paramValue_] {
        levelId_ = levelId;
        userId_ = userId;
        paramType_ = type;
        paramValue_ = value;
    };
}

void LevelUpdateHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    if (levelUpdateDelegate_ == nullptr) {
        return;
    }
    const int count =
        isResponseStateSuccess(data) ? confirmedCount(getResponseDocument(), paramType_) : -1;
    // Zero is a valid count. A negative number in the reply is treated like a missing one.
    if (count >= 0) {
        levelUpdateDelegate_->didReceiveUpdateLevelDataFrom(this, count);
    } else {
        levelUpdateDelegate_->didReceiveUpdateLevelWrongData(this);
    }
}

void LevelUpdateHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*message*/) {
    logFailure();
    if (levelUpdateDelegate_ != nullptr) {
        levelUpdateDelegate_->didReceiveUpdateLevelWrongData(this);
    }
}
