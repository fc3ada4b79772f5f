/*
 * Turns each analytics call into a JSON object and appends it to one file, with a matching debug
 * line in the log. record() starts the object with its time and kind, the caller adds its own
 * members, and file_.append() writes it. Starting and stopping a session share one path and differ
 * in their kind alone.
 */
#include "DesktopAnalytics.h"

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace {

const char* trackerName(AnalyticsBackend::Tracker tracker) {
    return tracker == AnalyticsBackend::Tracker::GoogleAnalytics ? "google_analytics" : "flurry";
}

// The kind is referenced, not copied, so it must outlive the document; the callers pass string
// literals.
rapidjson::Document record(const char* kind) {
    rapidjson::Document line(rapidjson::kObjectType);
    line.AddMember("time", engine::WallClock::now(), line.GetAllocator());
    line.AddMember("kind", rapidjson::StringRef(kind), line.GetAllocator());
    return line;
}

void addText(rapidjson::Document& line, const char* name, const std::string& text) {
    // The text is copied into the document's allocator, while the name is referenced and must be a
    // literal or live as long.
    line.AddMember(rapidjson::StringRef(name), rapidjson::Value(text.c_str(), line.GetAllocator()),
                   line.GetAllocator());
}

} // namespace

void DesktopAnalytics::session(const char* kind, Tracker tracker) {
    rapidjson::Document line = record(kind);
    // trackerName() returns a literal, so a reference to it stays valid.
    line.AddMember("tracker", rapidjson::StringRef(trackerName(tracker)), line.GetAllocator());
    file_.append(line);
    engine::logAt(engine::LogLevel::Debug, "analytics: %s %s", kind, trackerName(tracker));
}

void DesktopAnalytics::startSession(Tracker tracker) {
    session("session_start", tracker);
}

void DesktopAnalytics::stopSession(Tracker tracker) {
    session("session_stop", tracker);
}

void DesktopAnalytics::logScreen(const std::string& name) {
    rapidjson::Document line = record("screen");
    addText(line, "name", name);
    file_.append(line);
    engine::logAt(engine::LogLevel::Debug, "analytics: screen %s", name.c_str());
}

void DesktopAnalytics::logEvent(const std::string& category, const std::string& action,
                                const std::string& label, int value) {
    rapidjson::Document line = record("event");
    addText(line, "category", category);
    addText(line, "action", action);
    addText(line, "label", label);
    line.AddMember("value", value, line.GetAllocator());
    file_.append(line);
    engine::logAt(engine::LogLevel::Debug, "analytics: event %s %s %s %i", category.c_str(),
                  action.c_str(), label.c_str(), value);
}
