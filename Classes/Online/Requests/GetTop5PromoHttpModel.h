/*
 * Declares a request that remembers the last identifier received, so it can be read later as well
 * as delivered to a delegate. `performHttpRequest` stores the user id that `getParams` puts in the
 * body, and the reply handler replaces the stored identifier.
 */
#pragma once

#include "Online/LumLoopHttpModel.h"
#include "Online/Requests/TopFivePromoGetHttpModelDelegate.h"

#include <string>

// "loop_get_top_level_info": the identifier of today's top five. Failures are silent; the
// owner keeps what it had.
class GetTop5PromoHttpModel : public LumLoopHttpModel {
public:
    static GetTop5PromoHttpModel* create();

    std::string getParams() override;
    std::string getFunction() override { return "loop_get_top_level_info"; }
    void didReceiveDataFrom(SPHTTPModel* model, const char* data) override;

    virtual TopFivePromoGetHttpModelDelegate* getTopFivePromoDelegate() {
        return topFivePromoDelegate_;
    }
    // The pointer is not owned; set it to null before the delegate is destroyed if a reply may
    // still arrive.
    virtual void setTopFivePromoDelegate(TopFivePromoGetHttpModelDelegate* delegate) {
        topFivePromoDelegate_ = delegate;
    }
    virtual std::string getUserId() { return userId_; }
    virtual void setUserId(const std::string& id) { userId_ = id; }
    virtual std::string getPromoId() { return promoId_; }
    virtual void setPromoId(const std::string& id) { promoId_ = id; }

    // True once a non-empty identifier is stored, by a reply or by the setter; a new request does
    // not clear it.
    bool promoAvailable() { return !promoId_.empty(); }
    void performHttpRequest(const std::string& userId);

private:
    TopFivePromoGetHttpModelDelegate* topFivePromoDelegate_ = nullptr;
    std::string userId_;
    std::string promoId_;
};
