/*
 * Sends the user id, then stores the identifier from the reply and passes it to the delegate. It
 * is stored even when no delegate is set.
 */
#include "Online/Requests/GetTop5PromoHttpModel.h"

#include "Online/ServerLevelRecord.h"

GetTop5PromoHttpModel* GetTop5PromoHttpModel::create() {
    return engine::autoreleasedOrNull(new GetTop5PromoHttpModel(), true);
}

std::string GetTop5PromoHttpModel::getParams() {
    return bodyWithLocalId({{"user_id", userId_}});
}

void GetTop5PromoHttpModel::performHttpRequest(const std::string& userId) {
    userId_ = userId;
    send();
}

void GetTop5PromoHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* /*data*/) {
    // The success flag is not consulted here: a reply without a "top_id" string leaves `promoId_`
    // as it was and calls nobody.
    const auto topId = ServerLevelRecord::string(getResponseDocument(), "top_id");
    if (!topId) {
        return;
    }
    promoId_ = *topId;
    if (topFivePromoDelegate_ != nullptr) {
        topFivePromoDelegate_->didReceiveLevelsDataFrom(this, promoId_);
    }
}
