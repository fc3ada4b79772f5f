/*
 * Keeps analytics calls in three lists, for sessions, screens and events, so a test can check them
 * afterwards. install() hands ownership to the manager and returns a plain pointer for reading the
 * lists. Order is kept within a list but not between lists.
 */
#pragma once

#include "Shell/AnalitycsManager.h"

#include <string>
#include <vector>

// Installs itself as the analytics backend for one test and keeps what it was sent.
class RecordingAnalytics : public AnalyticsBackend {
public:
    struct Event {
        std::string category, action, label;
        int value;
    };

    // Owned by AnalitycsManager from here on; removed by `uninstall`.
    static RecordingAnalytics* install() {
        // The returned pointer does not own the object, so the lists must be read before
        // uninstall() or another install replaces it.
        auto* backend = new RecordingAnalytics();
        AnalitycsManager::install(std::unique_ptr<AnalyticsBackend>(backend));
        return backend;
    }
    static void uninstall() { AnalitycsManager::install(nullptr); }

    void startSession(Tracker tracker) override { sessions.push_back("start " + name(tracker)); }
    void stopSession(Tracker tracker) override { sessions.push_back("stop " + name(tracker)); }
    void logScreen(const std::string& screen) override { screens.push_back(screen); }
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value) override {
        events.push_back({category, action, label, value});
    }

    // The value is not compared: an event sent with 5 matches just as one sent with 0. Look in
    // events when the number matters.
    bool hasEvent(const std::string& category, const std::string& action,
                  const std::string& label) const {
        for (const Event& event : events) {
            if (event.category == category && event.action == action && event.label == label) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> sessions;
    std::vector<std::string> screens;
    std::vector<Event> events;

private:
    static std::string name(Tracker tracker) {
        return tracker == Tracker::GoogleAnalytics ? "google" : "flurry";
    }
};
