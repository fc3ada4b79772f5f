#include "engine/CurlLibrary.h"

#include <thread>

namespace engine {

library::Release CurlLibrary::release() const {
    const unsigned number = curl_version_info(CURLVERSION_NOW)->version_num;
    return {static_cast<int>(number >> 16), static_cast<int>((number >> 8) & 0xff),
            static_cast<int>(number & 0xff)};
}

std::string CurlLibrary::start() const {
    // The TLS library keeps state for the thread that starts it until that thread ends: a
    // thread of its own starts it, so that the state never outlives the library's own exit.
    CURLcode started = CURLE_FAILED_INIT;
    std::thread([&] { started = curl_global_init(CURL_GLOBAL_DEFAULT); }).join();
    return started == CURLE_OK ? "" : "did not initialise";
}

CURLcode CurlLibrary::limitToHttp(CURL* easy, library::Release as) const {
#if LIBCURL_VERSION_NUM >= 0x075500
    if (as >= kProtocolNames) {
        const CURLcode limited = setOption<CURLOPT_PROTOCOLS_STR>(easy, "http,https");
        return limited != CURLE_OK ? limited
                                   : setOption<CURLOPT_REDIR_PROTOCOLS_STR>(easy, "http,https");
    }
// Older releases have only the option newer headers call deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    const long protocols = CURLPROTO_HTTP | CURLPROTO_HTTPS;
    const CURLcode limited = setOption<CURLOPT_PROTOCOLS>(easy, protocols);
    return limited != CURLE_OK ? limited : setOption<CURLOPT_REDIR_PROTOCOLS>(easy, protocols);
#if LIBCURL_VERSION_NUM >= 0x075500
#pragma GCC diagnostic pop
#endif
}

const CurlLibrary* CurlLibrary::load(const std::string& file, std::string& error) {
    return library::loadOnce<CurlLibrary>(file, error);
}

std::string CurlLibrary::defaultFile() {
    return library::fileFor(kFileVariable, kFile);
}

} // namespace engine
