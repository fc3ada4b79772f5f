/*
 * Turns each call into a host method name and passes it to NativeHelper, keeping only the share
 * handler on this side.
 */
#include "Shell/PlatformManager.h"

#include "Shell/NativeCallbacks.h"
#include "Shell/NativeHelper.h"

void PlatformManager::share(const char* image, const char* text) {
    // The host method takes the text first, the reverse of this method's parameters.
    NativeHelper::callFuncStr("showShareImageWithText", text, image);
}

bool PlatformManager::isInternetConnection() {
    return NativeHelper::getBoolFromFunc("checkForInternetConnection");
}

void PlatformManager::open_facebook() {
    NativeHelper::callFunc("open_facebook");
}

void PlatformManager::open_twitter() {
    NativeHelper::callFunc("open_twitter");
}

void PlatformManager::open_instagram() {
    NativeHelper::callFunc("open_instagram");
}

void PlatformManager::setShareDidFinishCallBack(std::function<void(bool)> callback) {
    shareCallback = std::move(callback);
}
