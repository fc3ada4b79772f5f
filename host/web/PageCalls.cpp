/*
 * Gives the page's JavaScript plain C functions that pass its calls on to the current WebHost.
 * Actions do nothing while there is no host, and the readers then answer with the JSON text
 * "null", so the page can call at any time and parse what it gets.
 */
#include "WebHost.h"

#include "engine/JsonText.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// Quotes and escapes the text as a JSON string. The value only borrows the characters, so it is
// used up within this one expression.
std::string jsonString(const std::string& text) {
    return engine::JsonText::compact(
        rapidjson::Value(rapidjson::StringRef(text.c_str(), text.size())));
}

} // namespace

// What the page's script calls (Module._lumora_...): the back key, the tab's visibility, and
// what tests read of the game. Texts stay valid until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lumora_back() {
    if (WebHost* host = WebHost::getCurrent()) {
        host->backKey();
    }
}

EMSCRIPTEN_KEEPALIVE void lumora_set_hidden(int hidden) {
    if (WebHost* host = WebHost::getCurrent()) {
        host->setHidden(hidden != 0);
    }
}

EMSCRIPTEN_KEEPALIVE const char* lumora_scene_tree() {
    // Static, so the pointer outlives the call. Each reader has a text of its own, so calling one
    // leaves the others' results valid.
    static std::string text;
    WebHost* host = WebHost::getCurrent();
    text = host != nullptr && host->hasStarted() ? host->sceneTreeJson() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumora_solving_taps() {
    static std::string text;
    WebHost* host = WebHost::getCurrent();
    text = host != nullptr && host->hasStarted() ? host->solvingTapsJson() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumora_status() {
    static std::string text;
    WebHost* host = WebHost::getCurrent();
    if (host == nullptr) {
        return "null";
    }
    // Requests are counted only once the game has started, with 0 given until then.
    text = "{\"started\":" + std::string(host->hasStarted() ? "true" : "false") +
           ",\"accelerated\":" + (host->isAccelerated() ? "true" : "false") +
           ",\"frames\":" + std::to_string(host->getFrameCount()) +
           ",\"frameMs\":" + std::to_string(host->getFrameMilliseconds()) +
           ",\"requests\":" + std::to_string(host->hasStarted() ? host->requestsInFlight() : 0) +
           ",\"script\":" + jsonString(host->getScriptState()) + "}";
    return text.c_str();
}
}
