#include "engine/CurlLibrary.h"

#include "engine/Platform.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

namespace {

bool findAll(void* library, CurlLibrary& curl) {
    using platform::findFunction;
    return findFunction(library, "curl_global_init", curl.global_init) &&
           findFunction(library, "curl_easy_init", curl.easy_init) &&
           findFunction(library, "curl_easy_setopt", curl.easy_setopt) &&
           findFunction(library, "curl_easy_getinfo", curl.easy_getinfo) &&
           findFunction(library, "curl_easy_strerror", curl.easy_strerror) &&
           findFunction(library, "curl_easy_cleanup", curl.easy_cleanup) &&
           findFunction(library, "curl_slist_append", curl.slist_append) &&
           findFunction(library, "curl_slist_free_all", curl.slist_free_all) &&
           findFunction(library, "curl_multi_init", curl.multi_init) &&
           findFunction(library, "curl_multi_add_handle", curl.multi_add_handle) &&
           findFunction(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
           findFunction(library, "curl_multi_perform", curl.multi_perform) &&
           findFunction(library, "curl_multi_poll", curl.multi_poll) &&
           findFunction(library, "curl_multi_wakeup", curl.multi_wakeup) &&
           findFunction(library, "curl_multi_info_read", curl.multi_info_read) &&
           findFunction(library, "curl_multi_cleanup", curl.multi_cleanup);
}

struct Loaded {
    const CurlLibrary* functions = nullptr;
    std::string error;
};

const CurlLibrary* open(const std::string& file, std::string& error) {
    auto curl = platform::loadFunctions<CurlLibrary>(file, findAll, "libcurl 7.68", error);
    if (curl == nullptr) {
        return nullptr;
    }
    // The TLS library keeps state for the thread that starts it until that thread ends: a
    // thread of its own starts it, so that the state never outlives the library's own exit.
    CURLcode started = CURLE_FAILED_INIT;
    std::thread([&] { started = curl->global_init(CURL_GLOBAL_DEFAULT); }).join();
    if (started != CURLE_OK) {
        error = file + " did not initialise";
        return nullptr;
    }
    // Lives as long as the library, which is never closed.
    return curl.release();
}

} // namespace

const CurlLibrary* CurlLibrary::load(const std::string& file, std::string& error) {
    static std::mutex mutex;
    // Never destroyed: clients may still be working while the process exits.
    static auto& loaded = *new std::map<std::string, Loaded>();
    std::lock_guard<std::mutex> lock(mutex);
    auto found = loaded.find(file);
    if (found == loaded.end()) {
        Loaded library;
        library.functions = open(file, library.error);
        found = loaded.emplace(file, std::move(library)).first;
    }
    error = found->second.error;
    return found->second.functions;
}

} // namespace engine
