#pragma once

#include "engine/LibraryTable.h"

#include <curl/curl.h>

#include <string>
#include <type_traits>

namespace engine {

#define LUMORA_CURL_FUNCTIONS(X)                                                                   \
    X(curl_version_info)                                                                           \
    X(curl_global_init)                                                                            \
    X(curl_easy_init)                                                                              \
    X(curl_easy_setopt)                                                                            \
    X(curl_easy_getinfo)                                                                           \
    X(curl_easy_strerror)                                                                          \
    X(curl_easy_cleanup)                                                                           \
    X(curl_slist_append)                                                                           \
    X(curl_slist_free_all)                                                                         \
    X(curl_multi_init)                                                                             \
    X(curl_multi_add_handle)                                                                       \
    X(curl_multi_remove_handle)                                                                    \
    X(curl_multi_perform)                                                                          \
    X(curl_multi_poll)                                                                             \
    X(curl_multi_wakeup)                                                                           \
    X(curl_multi_info_read)                                                                        \
    X(curl_multi_cleanup)

namespace curl_types {

// Whether curl reads an option's value as the given type: the option's number says whether it
// is a long, an object pointer, a function pointer or a curl_off_t.
template <CURLoption option, typename Value> constexpr bool fitsOption() {
    constexpr int kind = option / 10000 * 10000;
    if constexpr (option == CURLOPT_WRITEFUNCTION) {
        return std::is_same_v<Value, curl_write_callback>;
    } else if constexpr (kind == CURLOPTTYPE_LONG) {
        return std::is_same_v<Value, long>;
    } else if constexpr (kind == CURLOPTTYPE_OBJECTPOINT) {
        return std::is_pointer_v<Value> && !std::is_function_v<std::remove_pointer_t<Value>>;
    } else if constexpr (kind == CURLOPTTYPE_FUNCTIONPOINT) {
        return std::is_pointer_v<Value> && std::is_function_v<std::remove_pointer_t<Value>>;
    } else if constexpr (kind == CURLOPTTYPE_OFF_T) {
        return std::is_same_v<Value, curl_off_t>;
    } else {
        return false;
    }
}

// The same for what curl_easy_getinfo writes, from the information's type bits.
template <CURLINFO info, typename Target> constexpr bool fitsInfo() {
    constexpr int kind = info & CURLINFO_TYPEMASK;
    if constexpr (kind == CURLINFO_LONG) {
        return std::is_same_v<Target, long*>;
    } else if constexpr (kind == CURLINFO_STRING) {
        return std::is_same_v<Target, char**> || std::is_same_v<Target, const char**>;
    } else if constexpr (kind == CURLINFO_OFF_T) {
        return std::is_same_v<Target, curl_off_t*>;
    } else {
        return false;
    }
}

} // namespace curl_types

// libcurl's functions. Loaded at run time, the library and the many it needs load on the
// transfer thread when the first client starts, rather than before the game's first frame.
struct CurlLibrary {
    LUMORA_LIBRARY_FUNCTIONS(LUMORA_CURL_FUNCTIONS)

    static constexpr const char* kName = "libcurl";
    static constexpr const char* kFile = "libcurl.so.4";
    static constexpr const char* kFileVariable = "LUMORA_CURL_LIBRARY";
    // curl_multi_wakeup came with 7.68.
    static constexpr library::Release kOldest{7, 68, 0};
    // The first release with CURLOPT_PROTOCOLS_STR; older ones have CURLOPT_PROTOCOLS.
    static constexpr library::Release kProtocolNames{7, 85, 0};
    library::Release release() const;
    // Starts the library once for the process; the reason when it does not start.
    std::string start() const;

    // curl_easy_setopt with the value's type checked against what curl reads.
    template <CURLoption option, typename Value> CURLcode setOption(CURL* easy, Value value) const {
        static_assert(curl_types::fitsOption<option, Value>(), "curl reads another type");
        return curl_easy_setopt(easy, option, value);
    }
    template <CURLINFO info, typename Target> CURLcode getInfo(CURL* easy, Target target) const {
        static_assert(curl_types::fitsInfo<info, Target>(), "curl writes another type");
        return curl_easy_getinfo(easy, info, target);
    }
    // Limits the transfer and its redirections to http and https, with the option the loaded
    // release has; anything but CURLE_OK means the limit is not in place.
    CURLcode limitToHttp(CURL* easy) const { return limitToHttp(easy, release()); }
    CURLcode limitToHttp(CURL* easy, library::Release as) const;

    // The library of that file name (not used when linked directly), loaded and started once
    // for the process; null when it cannot be, with the reason in `error`.
    static const CurlLibrary* load(const std::string& file, std::string& error);
    // The default file, or the one LUMORA_CURL_LIBRARY names.
    static std::string defaultFile();
};

} // namespace engine
