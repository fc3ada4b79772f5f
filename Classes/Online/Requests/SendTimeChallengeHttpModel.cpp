/*
 * Uploads a challenge result with a name and an email, and tells the delegate only about a
 * confirmed reply. The three values stay in members after sending, where getParams reads them.
 */
#include "Online/Requests/SendTimeChallengeHttpModel.h"

SendTimeChallengeHttpModel* SendTimeChallengeHttpModel::create() {
    return engine::autoreleasedOrNull(new SendTimeChallengeHttpModel(), true);
}

std::string SendTimeChallengeHttpModel::getParams() {
    // Built with formBody directly, unlike requests that go through bodyWithLocalId.
    return SPUrlEncoding::formBody(
        {{"challenge_result", time_}, {"user_name", name_}, {"user_email", email_}});
}

void SendTimeChallengeHttpModel::performHttpRequest(const std::string& time,
                                                    const std::string& name,
                                                    const std::string& email) {
    time_ = time;
    name_ = name;
    email_ = email;
    send();
}

void SendTimeChallengeHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    // A reply that fails the test is logged even when no delegate is set.
    if (!isResponseStateSuccess(data)) {
        logFailure();
        return;
    }
    if (timeChallengeSendDelegate_ != nullptr) {
        timeChallengeSendDelegate_->didReceiveResultsDataFrom(this);
    }
}
