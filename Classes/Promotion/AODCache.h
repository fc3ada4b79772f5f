#pragma once

#include "Promotion/AODDataModel.h"
#include "Promotion/AOD_FetchResponse.h"

#include <string>

// The last promotion decision, kept whole under "aod_fetch" in its file.
class AODCache : public AODDataModel {
public:
    explicit AODCache(const std::string& fileName);

    void preload() override;
    // Replaces the stored decision with a reply text; a text that is not a JSON object
    // leaves the cache as it was.
    void saveFetch(const std::string* text);
    std::string getFetchPromoId();
    // Writes the file once more, then reads the stored decision.
    aoday::AOD_FetchResponse getLastFetchResponse();

private:
    const rapidjson::Value* storedFetch();

    rapidjson::Document reply_;
};
