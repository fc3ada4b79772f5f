/*
 * Declares a delete request that keeps the two ids it was given, using them for the body and again
 * when it reports the outcome. A second `deleteLevel` on the same model replaces them.
 */
#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelDeleteHttpDelegate.h"

#include <string>

// "loop_delete_level": deletes one of the player's published levels.
class LevelDeleteHttpModel : public LumLoopHttpModel {
public:
    static LevelDeleteHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_delete_level"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    virtual LevelDeleteHttpDelegate* getDeleteLevelDelegate() { return deleteLevelDelegate_; }
    virtual void setDeleteLevelDelegate(LevelDeleteHttpDelegate* delegate) {
        deleteLevelDelegate_ = delegate;
    }

    // The ids of the last `deleteLevel` that had both; a call refused for an empty id leaves them
    // unchanged.
    std::string getUserId() const { return userId_; }
    std::string getLevelId() const { return levelId_; }

    // Sends nothing unless both ids are non-empty.
    void deleteLevel(const std::string& userId, const std::string& levelId);

protected:
    // Returns a function that sets both ids back to their values at the time of this call; a new
    // input field must be added to it too.
    InputsRestorer captureInputs() override;

private:
    // Not owned; while it is null the outcome is not reported.
    LevelDeleteHttpDelegate* deleteLevelDelegate_ = nullptr;
    std::string userId_;
    std::string levelId_;
};
