#pragma once

class LevelGetRandomHttpModel;
class LevelCreatedItem;

// Told whether a random or a named level arrived.
class LevelsGetRandomHttpModelDelegate {
public:
    virtual ~LevelsGetRandomHttpModelDelegate() = default;
    // The item comes with one reference that the delegate owns and must release.
    virtual void didReceiveLevelDataFrom(LevelGetRandomHttpModel* /*model*/,
                                         LevelCreatedItem* /*item*/) {}
    virtual void didNotReceiveLevelDataFrom(LevelGetRandomHttpModel* /*model*/) {}
};
