#include "ConnectivityProbe.h"

#include <emscripten/fetch.h>

#include <cstring>

// A page may not open sockets: the probe asks the game server's health address instead, and
// any answer, even an error status, means the server is reachable. Status 0 is a network
// failure or a time-out.
bool ConnectivityProbe::connects(const std::string& host, const std::string& port) {
    if (host.empty()) {
        return false;
    }
    const std::string scheme = port == "443" ? "https://" : "http://";
    const bool bracketed = host.find(':') != std::string::npos;
    const std::string address =
        scheme + (bracketed ? "[" + host + "]" : host) + ":" + port + "/health";
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attributes.timeoutMSecs = CONNECT_TIMEOUT_MS;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, address.c_str());
    if (fetch == nullptr) {
        return false;
    }
    const bool answered = fetch->status != 0;
    emscripten_fetch_close(fetch);
    return answered;
}
