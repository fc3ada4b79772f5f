// The "aod_cache" file as a launch finds it: loaded, its promotion id and decision read, and
// a new decision stored over it.
#include "FuzzSupport.h"
#include "Promotion/AODCache.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    fuzzing::writeDataFile("aod_cache", fuzzing::text(data, size));
    auto* cache = new AODCache("aod_cache");
    cache->getFetchPromoId();
    cache->getLastFetchResponse();
    const std::string reply = R"({"promo_id":"9","ad_show":"1"})";
    cache->saveFetch(&reply);
    if (cache->getFetchPromoId() != "9") {
        std::abort();
    }
    cache->release();
    return 0;
}
