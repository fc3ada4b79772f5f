/*
 * Sends a fetch request built from the stored request info and hands the parsed reply to the fetch
 * delegate. The object acts as its own model delegate, so transport results arrive in the two
 * receive methods at the end.
 */
#include "Promotion/AODHTTPFetch.h"

#include "Promotion/AODHTTPFetchDelegate.h"

#include "engine/FormEncoding.h"
#include "engine/SettingsStore.h"

namespace {

constexpr const char* FIRST_LAUNCH_KEY = "aod_first_launch";

} // namespace

AODHTTPFetch* AODHTTPFetch::create() {
    auto* fetch = new AODHTTPFetch();
    return engine::autoreleasedOrNull(fetch, true);
}

bool AODHTTPFetch::firstLaunch() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // The stored flag means that a first launch was already reported, so true here gives false.
    if (settings.getBoolForKey(FIRST_LAUNCH_KEY, false)) {
        return false;
    }
    settings.setBoolForKey(FIRST_LAUNCH_KEY, true);
    settings.flush();
    return true;
}

std::string AODHTTPFetch::getParams() {
    // Asking uses up the first launch: the first body built carries 1 and later ones 0.
    const bool first = firstLaunch();
    std::string body;
    body += "&user_id=" + engine::FormEncoding::formValue(requestInfo_.userId);
    body += std::string("&first_launch=") + (first ? "1" : "0");
    body += "&platform=" + engine::FormEncoding::formValue(requestInfo_.platform);
    return body;
}

std::string AODHTTPFetch::getUrl() {
    return getServerAddress() + "/aod_lum/";
}

void AODHTTPFetch::performHttpRequest(aoday::AOD_FetchRequest request) {
    // Stored before the request starts, because getParams() builds the body from it.
    requestInfo_ = std::move(request);
    performDataRequest();
}

void AODHTTPFetch::didReceiveDataFrom(AODHTTPModel*, const std::string* text) {
    const rapidjson::Document& reply = getResponseDocument();
    if (!reply.IsObject()) {
        return;
    }
    const aoday::AOD_FetchResponse response = aoday::AOD_FetchResponse::fromJson(reply);
    if (fetchDelegate_ != nullptr) {
        // The raw text goes along in the form AODCache::saveFetch() takes. This call comes last
        // because the delegate may let the object go.
        fetchDelegate_->didReceiveFetch(this, requestInfo_, response, text);
    }
}

void AODHTTPFetch::didNotReceiveDataFrom(AODHTTPModel*, const std::string&) {
    if (fetchDelegate_ != nullptr) {
        fetchDelegate_->didNotReceiveFetch(this);
    }
}
