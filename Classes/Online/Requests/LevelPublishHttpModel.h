#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelPublishHttpDelegate.h"

#include <rapidjson/document.h>

#include <string>

// "loop_publish_level": sends a stored level, scrambled, under the author's id and name.
// Failures are logged; the owner retries on its own schedule, and hears of a refusal for good.
class LevelPublishHttpModel : public LumLoopHttpModel {
public:
    static LevelPublishHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_publish_level"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;
    // The longest author name the server takes, in bytes.
    static constexpr size_t MAX_NAME_BYTES = 200;
    // The name cut to MAX_NAME_BYTES at a character boundary of its UTF-8.
    static std::string publishedName(const std::string& fullName);

    virtual std::string getLevelLocalId() { return levelLocalId_; }
    virtual void setLevelLocalId(const std::string& id) { levelLocalId_ = id; }
    virtual LevelPublishHttpDelegate* getPublishDelegate() { return publishDelegate_; }
    virtual void setPublishDelegate(LevelPublishHttpDelegate* delegate) {
        publishDelegate_ = delegate;
    }

    void publishLevel(const rapidjson::Value& level, const std::string& userId,
                      const std::string& localLevelId, const std::string& fullName);

    // The level as other players get it: per tile "type", "row", "column", a start
    // "lastRotation" ("rotationPredefined" when the tile has one, else a random quarter turn
    // from the engine's generator) and the author's "lastRotation" as "correctRotation";
    // then "staticColor". A level without "data" gives "null".
    static std::string scrambledLevelString(const rapidjson::Value& level);

protected:
    InputsRestorer captureInputs() override;

private:
    LevelPublishHttpDelegate* publishDelegate_ = nullptr;
    std::string levelLocalId_;
    std::string userId_;
    std::string levelString_;
    std::string fullName_;
};
