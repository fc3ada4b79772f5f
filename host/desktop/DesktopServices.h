#pragma once

#include <string>

// How the desktop forms of the outside services behave.
struct DesktopServiceOptions {
    // The Facebook identity file; empty: "facebook_identity.json" in the writable directory.
    std::string facebookIdentityFile;
    // Whether interstitial advertisements are offered.
    bool interstitialAvailable = false;
};

// Installs the desktop forms of analytics, the host activity, Facebook, interstitials and
// the play-games service for the game to find.
void installDesktopServices(const DesktopServiceOptions& options);
// Removes them again (tests).
void uninstallDesktopServices();
