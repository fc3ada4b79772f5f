#pragma once

#include <string>

class GetTop5PromoHttpModel;

// Told the identifier of the current daily top-five selection.
class TopFivePromoGetHttpModelDelegate {
public:
    virtual ~TopFivePromoGetHttpModelDelegate() = default;
    virtual void didReceiveLevelsDataFrom(GetTop5PromoHttpModel* /*model*/, std::string /*topId*/) {
    }
};
