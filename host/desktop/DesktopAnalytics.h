#pragma once

#include "JsonLinesFile.h"
#include "Shell/AnalyticsBackend.h"

// Analytics on the desktop: every session change, screen and event becomes one line of
// "analytics.jsonl" in the writable directory and a debug line of the log.
class DesktopAnalytics : public AnalyticsBackend {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    DesktopAnalytics() : file_(FILE_NAME) {}

    void startSession(Tracker tracker) override;
    void stopSession(Tracker tracker) override;
    void logScreen(const std::string& name) override;
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override;

private:
    void session(const char* kind, Tracker tracker);

    JsonLinesFile file_;
};
