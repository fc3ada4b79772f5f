#pragma once

class LevelsFavouritesDataModel;

// Told when the favourite levels have arrived.
class LevelsFavouritesDelegate {
public:
    virtual ~LevelsFavouritesDelegate() = default;
    virtual void favouritesLevelsDataDidChange(LevelsFavouritesDataModel* /*model*/) {}
};
