/*
 * Passes results from the host activity to whatever handler is stored in the matching global slot.
 * A handler stays in its slot after it has run, so it hears later calls too until someone replaces
 * it.
 */
#include "Shell/NativeCallbacks.h"

#include <string>

std::function<void(bool)> shareCallback;
std::function<void(const char*)> lastcallBack;
std::function<void(const char*, const char*)> lastcallBackKey;
std::function<void(const char*, int)> callBackForHeyzap;

namespace {

std::string copied(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// Handlers may replace their own slot while they run, so each call works on a copy.
template <class Handler, class... Arguments>
void deliver(const Handler& slot, Arguments&&... arguments) {
    if (slot) {
        const Handler handler = slot;
        handler(std::forward<Arguments>(arguments)...);
    }
}

} // namespace

void onShareDidFinish(bool completed) {
    deliver(shareCallback, completed);
}

void nativeReturnName(const char* name) {
    // A null text arrives as an empty string. The copy lives only until this function returns, so
    // a handler must copy what it wants to keep.
    const std::string value = copied(name);
    deliver(lastcallBack, value.c_str());
}

void nativeReturnName2(const char* first, const char* second) {
    const std::string one = copied(first);
    const std::string two = copied(second);
    deliver(lastcallBackKey, one.c_str(), two.c_str());
}

void heyzapVideoCompleted(const char* name, int amount) {
    const std::string value = copied(name);
    deliver(callBackForHeyzap, value.c_str(), amount);
}
