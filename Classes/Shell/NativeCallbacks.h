#pragma once

#include <functional>

// Entry points the host activity calls on the main thread, each feeding one handler slot.
// An empty slot does nothing; strings are copied before a handler sees them.
extern std::function<void(bool)> shareCallback;
extern std::function<void(const char*)> lastcallBack;
extern std::function<void(const char*, const char*)> lastcallBackKey;
extern std::function<void(const char*, int)> callBackForHeyzap;

void onShareDidFinish(bool completed);
void nativeReturnName(const char* name);
void nativeReturnName2(const char* first, const char* second);
void heyzapVideoCompleted(const char* name, int amount);
