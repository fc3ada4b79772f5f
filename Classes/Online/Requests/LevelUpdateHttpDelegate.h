#pragma once

class LevelUpdateHttpModel;

// Told the server's count after an update, or that the reply did not confirm it.
class LevelUpdateHttpDelegate {
public:
    virtual ~LevelUpdateHttpDelegate() = default;
    virtual void didReceiveUpdateLevelDataFrom(LevelUpdateHttpModel* /*model*/, int /*value*/) {}
    virtual void didReceiveUpdateLevelWrongData(LevelUpdateHttpModel* /*model*/) {}
};
