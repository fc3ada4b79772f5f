/*
 * Supplies what the game's requests share: the address, the local id in the body, the sending and
 * the test of a reply. A subclass names its function, builds its body with `bodyWithLocalId` and
 * calls `send`; the outcome then comes back through the delegate methods it overrides.
 */
#include "Online/LumLoopHttpModel.h"

#include "Online/UserInfo.h"

#include "Online/DeploymentConfig.h"

#include "engine/Log.h"

std::string LumLoopHttpModel::getUrl() {
    return DeploymentConfig::getInstance().get(DeploymentConfig::API_BASE_ADDRESS) +
           FUNCTION_PREFIX + getFunction();
}

void LumLoopHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*message*/) {
    logFailure();
}

void LumLoopHttpModel::logFailure() {
    engine::log("error %s: status %ld", getFunction().c_str(), getResponseCode());
}

bool LumLoopHttpModel::isResponseStateSuccess(const char* data) {
    // The flag is read from the parsed document; `data` only shows that the reply was not empty.
    const rapidjson::Document& reply = getResponseDocument();
    if (data == nullptr || *data == '\0' || !reply.IsObject()) {
        return false;
    }
    const auto sucess = reply.FindMember("sucess");
    if (sucess == reply.MemberEnd()) {
        return false;
    }
    // A boolean true, a fraction such as 1.0 and the string "01" do not count as success, while -1
    // does.
    if (sucess->value.IsInt64()) {
        return sucess->value.GetInt64() != 0;
    }
    if (sucess->value.IsUint64()) {
        return true; // too large for a signed integer, so not 0
    }
    return sucess->value.IsString() && sucess->value.GetStringLength() == 1 &&
           sucess->value.GetString()[0] == '1';
}

std::string LumLoopHttpModel::bodyWithLocalId(SPUrlEncoding::FormFields fields) {
    fields.emplace_back("user_local_id", gameplugin::UserInfo::getLocalUserId());
    return SPUrlEncoding::formBody(fields);
}

void LumLoopHttpModel::send() {
    // The delegate is set before the request starts, so the outcome has a receiver.
    setDelegate(this);
    performDataRequest();
}
