#pragma once

class LevelFavouritesHttpModel;

// Told whether the player's favourite levels arrived; read them from the request's
// response document.
class LevelFavouritesHttpModelDelegate {
public:
    virtual ~LevelFavouritesHttpModelDelegate() = default;
    virtual void didReceiveLevelsDataFrom(LevelFavouritesHttpModel* /*model*/) {}
    virtual void didNotReceiveLevelsDataFrom(LevelFavouritesHttpModel* /*model*/) {}
};
