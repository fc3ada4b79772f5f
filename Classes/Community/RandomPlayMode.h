#pragma once

#include "Community/FetchedLevelPlayMode.h"

#include <string>
#include <utility>

// Global puzzles: a random level of another player, and after it the next one while online.
class RandomPlayMode : public FetchedLevelPlayMode {
public:
    explicit RandomPlayMode(std::string userId) : userId_(std::move(userId)) {}

    void start() override;
    void next() override;
    void onCompleted() override;
    CompleteButtons completeButtons(const LevelCreatedItem& level) const override;
    void reportPlay() override;

protected:
    void show() override;
    void requestLevel() override;

private:
    std::string userId_;
};
