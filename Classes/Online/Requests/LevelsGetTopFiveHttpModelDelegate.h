#pragma once

class LevelsGetTopFiveHttpModel;

// Told whether the daily top five (or the time challenge's levels) arrived; read them from
// the request's response document.
class LevelsGetTopFiveHttpModelDelegate {
public:
    virtual ~LevelsGetTopFiveHttpModelDelegate() = default;
    virtual void didReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel* /*model*/) {}
    virtual void didNotReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel* /*model*/) {}
};
