/*
 * Declares a request that serves two lists, switched by a flag that is set separately from the
 * user id. performHttpRequest takes only the id, so the flag keeps its value from one request to
 * the next until it is changed. Both lists report to the same delegate.
 */
#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelsGetTopFiveHttpModelDelegate.h"

#include <string>

// "loop_get_top_level", or "loop_get_time_challenge" while the time-challenge flag is set.
class LevelsGetTopFiveHttpModel : public LumLoopHttpModel {
public:
    static LevelsGetTopFiveHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override;
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    virtual LevelsGetTopFiveHttpModelDelegate* getTopFiveLevelsDelegate() {
        return topFiveLevelsDelegate_;
    }
    virtual void setTopFiveLevelsDelegate(LevelsGetTopFiveHttpModelDelegate* delegate) {
        topFiveLevelsDelegate_ = delegate;
    }
    virtual std::string getUserId() { return userId_; }
    virtual void setUserId(const std::string& id) { userId_ = id; }
    virtual bool get_isTimeChallenge() { return isTimeChallenge_; }
    virtual void set_isTimeChallenge(bool isTimeChallenge) { isTimeChallenge_ = isTimeChallenge; }

    // Sends nothing for an empty user id.
    void performHttpRequest(const std::string& userId);

private:
    // Not owned, and null until set; it must be cleared before the delegate is destroyed.
    LevelsGetTopFiveHttpModelDelegate* topFiveLevelsDelegate_ = nullptr;
    std::string userId_;
    // Starts false, so a new request asks for the top levels.
    bool isTimeChallenge_ = false;
};
