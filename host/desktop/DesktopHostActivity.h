#pragma once

#include "ConnectivityProbe.h"

#include <memory>
#include <string>

// The host activity's methods on the desktop, registered with NativeHelper: sharing into
// the "shared" folder of the writable directory, the connectivity test against the
// configured API host, and the game's social pages in the browser.
class DesktopHostActivity {
public:
    static constexpr const char* SHARED_FOLDER = "shared";

    // Registers the methods; they keep the activity alive until NativeHelper drops them.
    static void install(const std::string& apiAddress);

    explicit DesktopHostActivity(const std::string& apiAddress);

    // Copies the picture and writes the text beside it as "share_N.png" and "share_N.txt";
    // `onShareDidFinish` reports the outcome on the next frame.
    void share(const std::string& text, const std::string& image);
    bool isConnected() { return probe_.isConnected(); }
    void openPage(const char* key);
    ConnectivityProbe& getProbe() { return probe_; }

private:
    ConnectivityProbe probe_;
};
