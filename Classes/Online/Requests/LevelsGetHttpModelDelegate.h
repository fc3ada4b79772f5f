#pragma once

class LevelsGetHttpModel;

// Told whether the levels of a list of authors arrived; read them from the request's
// response document.
class LevelsGetHttpModelDelegate {
public:
    virtual ~LevelsGetHttpModelDelegate() = default;
    virtual void didReceiveLevelsDataFrom(LevelsGetHttpModel* /*model*/) {}
    virtual void didNotReceiveLevelsDataFrom(LevelsGetHttpModel* /*model*/) {}
};
