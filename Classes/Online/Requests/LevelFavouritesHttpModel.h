/*
 * Declares a request that pairs one user id with one delegate. getFunction names the server
 * function and getParams supplies the body, while the two data callbacks receive the outcome.
 * Setting the user id through its setter sends nothing; performHttpRequest is the call that does.
 */
#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/LevelFavouritesHttpModelDelegate.h"

#include <string>

// "loop_get_favourite_levels": the player's favourite levels.
class LevelFavouritesHttpModel : public LumLoopHttpModel {
public:
    static LevelFavouritesHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_get_favourite_levels"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override;

    virtual LevelFavouritesHttpModelDelegate* getFavouritesLevelsDelegate() {
        return favouritesLevelsDelegate_;
    }
    virtual void setFavouritesLevelsDelegate(LevelFavouritesHttpModelDelegate* delegate) {
        favouritesLevelsDelegate_ = delegate;
    }
    virtual std::string getUserId() { return userId_; }
    virtual void setUserId(const std::string& id) { userId_ = id; }

    // Sends nothing for an empty user id.
    void performHttpRequest(const std::string& userId);

private:
    // Held as a plain pointer: the setter neither retains nor releases, so whoever sets it must
    // clear it before the delegate is destroyed.
    LevelFavouritesHttpModelDelegate* favouritesLevelsDelegate_ = nullptr;
    std::string userId_;
};
