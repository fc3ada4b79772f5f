#pragma once

#include <functional>

// The game's calls into the host activity: sharing, the connectivity test and the game's
// social pages.
class PlatformManager {
public:
    // Shares a picture file with a text; completion comes through `onShareDidFinish`.
    static void share(const char* image, const char* text);
    static bool isInternetConnection();
    static void open_facebook();
    static void open_twitter();
    static void open_instagram();
    // Replaces the share completion handler.
    static void setShareDidFinishCallBack(std::function<void(bool)> callback);
};
