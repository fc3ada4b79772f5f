/*
 * Declares a request with four inputs: level id, user id, parameter type and value.
 * performHttpRequest fills them all and sends, whereas the setters change one at a time and send
 * nothing. getParams builds the body from them, and the type is needed again to read the reply.
 * The delegate then hears either a count or that none was confirmed.
 */
#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelUpdateHttpDelegate.h"
#include "Online/Requests/LevelUpdateParam.h"

#include <string>

// "loop_update_level": changes one counter or flag of a level.
class LevelUpdateHttpModel : public LumLoopHttpModel {
public:
    static LevelUpdateHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_update_level"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    virtual LevelUpdateHttpDelegate* getLevelUpdateDelegate() { return levelUpdateDelegate_; }
    virtual void setLevelUpdateDelegate(LevelUpdateHttpDelegate* delegate) {
        levelUpdateDelegate_ = delegate;
    }
    virtual std::string getUserId() { return userId_; }
    virtual void setUserId(const std::string& id) { userId_ = id; }
    virtual std::string getLevelId() { return levelId_; }
    virtual void setLevelId(const std::string& id) { levelId_ = id; }
    virtual LEVEL_UPDATE::PARAM getParamType() { return paramType_; }
    virtual void setParamType(LEVEL_UPDATE::PARAM type) { paramType_ = type; }
    virtual int getParamValue() { return paramValue_; }
    virtual void setParamValue(int value) { paramValue_ = value; }

    // Always sends; the body is empty for a parameter outside 1 to 4.
    void performHttpRequest(const std::string& levelId, const std::string& userId,
                            LEVEL_UPDATE::PARAM paramType, int paramValue);

protected:
    // Covers all four inputs but not the delegate, so a restored request still reports to
    // whichever delegate is set at that time.
    InputsRestorer captureInputs() override;

private:
    // Not owned, and null until set; without it the outcome is dropped.
    LevelUpdateHttpDelegate* levelUpdateDelegate_ = nullptr;
    std::string userId_;
    std::string levelId_;
    // NONE has no body key, so the body stays empty until a type is set.
    LEVEL_UPDATE::PARAM paramType_ = LEVEL_UPDATE::NONE;
    // The value to send. A count from the server goes to the delegate and is not stored here.
    int paramValue_ = -1;
};
