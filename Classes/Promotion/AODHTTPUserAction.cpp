#include "Promotion/AODHTTPUserAction.h"

AODHTTPUserAction* AODHTTPUserAction::create() {
    auto* action = new AODHTTPUserAction();
    return engine::autoreleasedOrNull(action, true);
}

std::string AODHTTPUserAction::getParams() {
    switch (select_) {
    case HTTP_USER_ACTION::YES:
        return "action=yes";
    case HTTP_USER_ACTION::NO:
        return "action=no";
    default:
        return {};
    }
}

std::string AODHTTPUserAction::getUrl() {
    return getServerAddress() + "/aod/write/";
}

void AODHTTPUserAction::performHttpPost(HTTP_USER_ACTION::SELECT select) {
    select_ = select;
    performDataRequest();
}
