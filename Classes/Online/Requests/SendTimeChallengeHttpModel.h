#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/SendTimeChallengeHttpModelDelegate.h"

#include <string>

// "loop_post_challenge_results": uploads a time-challenge result. Only a reply that passes
// the success test confirms it; anything else is silent and the owner sends again later.
class SendTimeChallengeHttpModel : public LumLoopHttpModel {
public:
    static SendTimeChallengeHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_post_challenge_results"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;

    virtual SendTimeChallengeHttpModelDelegate* getTimeChallengeSendDelegate() {
        return timeChallengeSendDelegate_;
    }
    virtual void setTimeChallengeSendDelegate(SendTimeChallengeHttpModelDelegate* delegate) {
        timeChallengeSendDelegate_ = delegate;
    }
    virtual std::string getTime() { return time_; }
    virtual void setTime(const std::string& time) { time_ = time; }
    virtual std::string getName() { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual std::string getEmail() { return email_; }
    virtual void setEmail(const std::string& email) { email_ = email; }

    // Always sends; the body carries no local id.
    void performHttpRequest(const std::string& time, const std::string& name,
                            const std::string& email);

private:
    SendTimeChallengeHttpModelDelegate* timeChallengeSendDelegate_ = nullptr;
    std::string time_;
    std::string name_;
    std::string email_;
};
