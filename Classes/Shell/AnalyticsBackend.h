#pragma once

#include <string>

// Where analytics go; the host installs one (see AnalitycsManager). Main thread only.
class AnalyticsBackend {
public:
    enum class Tracker { GoogleAnalytics, Flurry };

    virtual ~AnalyticsBackend() = default;

    virtual void startSession(Tracker tracker) = 0;
    virtual void stopSession(Tracker tracker) = 0;
    virtual void logScreen(const std::string& name) = 0;
    virtual void logEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) = 0;
};
