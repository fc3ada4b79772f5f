#pragma once

#include "Community/FetchedLevelPlayMode.h"

#include <string>
#include <utility>

// The level of an app link, fetched by its id; the link is forgotten once the level is here.
class LinkPlayMode : public FetchedLevelPlayMode {
public:
    explicit LinkPlayMode(std::string levelId) : levelId_(std::move(levelId)) {}
    ~LinkPlayMode() override;

    // Players fetching a link's level now.
    static int playersWaiting() { return playersWaiting_; }

    void start() override;
    void reportPlay() override;

protected:
    void show() override;
    void endWaiting() override;
    void requestLevel() override;

private:
    void stopCounting();

    std::string levelId_;
    bool counted_ = false;
    static int playersWaiting_;
};
