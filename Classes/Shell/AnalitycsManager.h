#pragma once

#include "Shell/AnalyticsBackend.h"

#include <memory>
#include <string>

// The game's analytics forwarder. Without an installed backend every call is dropped, as on a
// device whose analytics plugins are missing.
class AnalitycsManager {
public:
    static void install(std::unique_ptr<AnalyticsBackend> backend);
    static AnalyticsBackend* getBackend();

    // Starts the Google Analytics session (at launch, before the plugin kit's other services).
    static void startTracking();
    // Starts the Flurry session.
    static void init();
    // Ends both sessions (going to the background).
    static void stopSession();
    // Starts the Flurry session again (returning to the foreground).
    static void startSession();
    static void logScreen(const std::string& name);
    static void logEvent(const std::string& category, const std::string& action,
                         const std::string& label, int value = 0);

private:
    static std::unique_ptr<AnalyticsBackend>& slot();
};
