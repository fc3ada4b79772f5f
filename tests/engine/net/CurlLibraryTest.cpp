#include "engine/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::CurlLibrary;
using engine::curl_types::fitsInfo;
using engine::curl_types::fitsOption;

// What curl reads for an option decides the type a call must pass: an int where curl
// reads a long, or a function of another shape, does not compile.
static_assert(fitsOption<CURLOPT_TIMEOUT_MS, long>());
static_assert(!fitsOption<CURLOPT_TIMEOUT_MS, int>());
static_assert(fitsOption<CURLOPT_URL, const char*>());
static_assert(!fitsOption<CURLOPT_URL, long>());
static_assert(fitsOption<CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t>());
static_assert(fitsOption<CURLOPT_WRITEFUNCTION, curl_write_callback>());
static_assert(!fitsOption<CURLOPT_WRITEFUNCTION, int (*)(char*, size_t, size_t, void*)>());
static_assert(!fitsOption<CURLOPT_WRITEDATA, curl_write_callback>());
static_assert(fitsInfo<CURLINFO_RESPONSE_CODE, long*>());
static_assert(!fitsInfo<CURLINFO_RESPONSE_CODE, int*>());

// One transfer to its end through the multi interface, the one the client uses.
CURLcode perform(const CurlLibrary& curl, CURL* easy) {
    CURLM* multi = curl.curl_multi_init();
    curl.curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_FAILED_INIT;
    for (int running = 1; running > 0;) {
        curl.curl_multi_perform(multi, &running);
        curl.curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl.curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            result = message->data.result;
        }
    }
    curl.curl_multi_remove_handle(multi, easy);
    curl.curl_multi_cleanup(multi);
    return result;
}

// Older releases are limited by the bit mask option, newer ones by the names; either way
// anything but http and https is refused, and http is still spoken.
TEST(CurlLibraryTest, BothFormsOfTheProtocolLimitRefuseOtherProtocols) {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::load(CurlLibrary::defaultFile(), error);
    ASSERT_NE(curl, nullptr) << error;
    ASSERT_GE(curl->release(), CurlLibrary::kOldest);
    struct Case {
        const char* address;
        CURLcode result;
    };
    const Case cases[] = {
        {"file:///etc/hostname", CURLE_UNSUPPORTED_PROTOCOL},
        {"dict://127.0.0.1:1/", CURLE_UNSUPPORTED_PROTOCOL},
        {"http://127.0.0.1:1/", CURLE_COULDNT_CONNECT},
    };
    for (const engine::library::Release release :
         {engine::library::Release{7, 84, 0}, CurlLibrary::kProtocolNames}) {
        for (const Case& c : cases) {
            CURL* easy = curl->curl_easy_init();
            ASSERT_EQ(curl->limitToHttp(easy, release), CURLE_OK) << release.text();
            curl->setOption<CURLOPT_URL>(easy, c.address);
            EXPECT_EQ(perform(*curl, easy), c.result) << release.text() << " " << c.address;
            curl->curl_easy_cleanup(easy);
        }
    }
}

} // namespace
