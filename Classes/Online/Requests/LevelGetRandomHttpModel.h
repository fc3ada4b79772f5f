#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelsGetRandomHttpModelDelegate.h"

#include <string>

// "loop_get_random_level" for a user id, or "loop_get_specific_level" for a level id.
class LevelGetRandomHttpModel : public LumLoopHttpModel {
public:
    static LevelGetRandomHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override;
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    virtual LevelsGetRandomHttpModelDelegate* getLevelDelegate() { return levelDelegate_; }
    virtual void setLevelDelegate(LevelsGetRandomHttpModelDelegate* delegate) {
        levelDelegate_ = delegate;
    }
    virtual std::string getUserId() { return userId_; }
    virtual void setUserId(const std::string& id) { userId_ = id; }
    virtual std::string getLevelId() { return levelId_; }
    virtual void setLevelId(const std::string& id) { levelId_ = id; }

    // A random level for the player; nothing is sent for an empty user id.
    void performHttpRequest(const std::string& userId);
    // The level with this id; nothing is sent for an empty level id.
    void performHttpRequestLevel(const std::string& levelId);

protected:
    InputsRestorer captureInputs() override;

private:
    LevelsGetRandomHttpModelDelegate* levelDelegate_ = nullptr;
    std::string userId_;
    std::string levelId_;
};
