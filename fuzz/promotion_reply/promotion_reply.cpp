// The promotion server's reply as the fetch reads it: status 200 with the input as body,
// through the model's reply handling to the decision record and its backdrop colour.
#include "FuzzSupport.h"
#include "Promotion/AODHTTPFetch.h"
#include "Promotion/AODHTTPFetchDelegate.h"

#include "engine/AutoreleasePool.h"
#include "engine/HttpResponse.h"

#include <cstdlib>

namespace {

struct ColourReader : AODHTTPFetchDelegate {
    void didReceiveFetch(AODHTTPFetch*, aoday::AOD_FetchRequest, aoday::AOD_FetchResponse response,
                         const std::string* text) override {
        if (text == nullptr) {
            std::abort();
        }
        const engine::Color3B colour = response.getBg_color();
        // White is also what any malformed colour gives.
        if (response.bg_color.empty() && !(colour == engine::Color3B::WHITE)) {
            std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    ColourReader reader;
    AODHTTPFetch* fetch = AODHTTPFetch::create();
    fetch->retain();
    fetch->setFetchDelegate(&reader);
    engine::HttpResponse response;
    response.statusCode = 200;
    response.succeeded = true;
    response.body.assign(data, data + size);
    fetch->didReceiveData(response);
    fetch->release();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
