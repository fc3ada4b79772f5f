/*
 * Declares a request that carries a list of author ids beside the id of the user who asks. Both
 * are kept as members so that getParams can build the body from them and captureInputs can save
 * them. The outcome goes to a single delegate.
 */
#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelsGetHttpModelDelegate.h"

#include <string>
#include <vector>

// "loop_get_levels": the levels of the given authors.
class LevelsGetHttpModel : public LumLoopHttpModel {
public:
    static LevelsGetHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_get_levels"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    virtual LevelsGetHttpModelDelegate* getFbLevelsDelegate() { return fbLevelsDelegate_; }
    virtual void setFbLevelsDelegate(LevelsGetHttpModelDelegate* delegate) {
        fbLevelsDelegate_ = delegate;
    }
    // Returns a copy, so changing the result leaves the request as it was; use setUserIds to
    // replace the list.
    virtual std::vector<std::string> getUserIds() { return userIds_; }
    virtual void setUserIds(const std::vector<std::string>& ids) { userIds_ = ids; }
    virtual std::string getUserId() { return userId_; }
    virtual void setUserId(const std::string& id) { userId_ = id; }

    // Sends nothing unless both the user id and the list of ids are non-empty.
    void performHttpRequest(const std::vector<std::string>& ids, const std::string& userId);

protected:
    // Saves both the list and the user id, since the body is built from the pair.
    InputsRestorer captureInputs() override;

private:
    // Not owned: the setter only stores the pointer, which must stay valid while it is set.
    LevelsGetHttpModelDelegate* fbLevelsDelegate_ = nullptr;
    std::vector<std::string> userIds_;
    std::string userId_;
};
