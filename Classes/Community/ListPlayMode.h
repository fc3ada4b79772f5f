#pragma once

#include "Community/CommunityPlayMode.h"

// A level a list screen hands over (the player's own, a friend's, a favourite): played once,
// then back to the list, which hears of the completion and of likes and favourites itself.
class ListPlayMode : public CommunityPlayMode {
public:
    // `completedEvent`: the analytics action of a completion, none when null.
    explicit ListPlayMode(const char* completedEvent = nullptr) : completedEvent_(completedEvent) {}

    void onCompleted() override;

private:
    const char* completedEvent_;
};
