/*
 * Holds the latest fetch reply as one member of a JSON file and turns it into a response object on
 * request. Loading makes sure the member exists, and saveFetch() swaps in a new reply only after
 * it has parsed.
 */
#include "Promotion/AODCache.h"

#include "engine/JsonParse.h"

namespace {

constexpr const char* FETCH_MEMBER = "aod_fetch";

} // namespace

AODCache::AODCache(const std::string& fileName) : AODDataModel(fileName) {
    // The base constructor cannot reach this class's preload(), so it is called here to add the
    // member.
    preload();
}

void AODCache::preload() {
    AODDataModel::preload();
    rapidjson::Document& document = getDocument();
    if (!document.HasMember(FETCH_MEMBER)) {
        document.AddMember(rapidjson::StringRef(FETCH_MEMBER),
                           rapidjson::Value(rapidjson::kObjectType), getAllocator());
        save();
    }
}

void AODCache::saveFetch(const std::string* text) {
    if (text == nullptr) {
        return;
    }
    // Parsing into reply_ first keeps the stored decision untouched when the text is bad.
    if (engine::parseJson(reply_, *text).IsError() || !reply_.IsObject()) {
        return;
    }
    rapidjson::Document& document = getDocument();
    document.RemoveMember(FETCH_MEMBER);
    // Copied with the document's allocator, because the next parse reuses reply_.
    rapidjson::Value copy(reply_, getAllocator());
    document.AddMember(rapidjson::StringRef(FETCH_MEMBER), copy, getAllocator());
    save();
}

// The pointer leads into the document and lasts only until the next preload() or saveFetch().
const rapidjson::Value* AODCache::storedFetch() {
    rapidjson::Document& document = getDocument();
    const auto member = document.FindMember(FETCH_MEMBER);
    if (member == document.MemberEnd() || !member->value.IsObject()) {
        return nullptr;
    }
    return &member->value;
}

std::string AODCache::getFetchPromoId() {
    const rapidjson::Value* fetch = storedFetch();
    return fetch == nullptr ? std::string() : aoday::AOD_FetchResponse::fromJson(*fetch).promo_id;
}

aoday::AOD_FetchResponse AODCache::getLastFetchResponse() {
    printData();
    const rapidjson::Value* fetch = storedFetch();
    return fetch == nullptr ? aoday::AOD_FetchResponse()
                            : aoday::AOD_FetchResponse::fromJson(*fetch);
}
