/*
 * Passes analytics calls on to one owned backend, looking it up afresh on each call and doing
 * nothing when there is none. The two trackers start separately, `startTracking` for Google
 * Analytics and `startSession` for Flurry, but stop together.
 */
#include "Shell/AnalitycsManager.h"

using Tracker = AnalyticsBackend::Tracker;

// The static is built on first use, so `install` works however early it is called.
std::unique_ptr<AnalyticsBackend>& AnalitycsManager::slot() {
    static std::unique_ptr<AnalyticsBackend> backend;
    return backend;
}

void AnalitycsManager::install(std::unique_ptr<AnalyticsBackend> backend) {
    // Destroys the former backend, so a pointer from `getBackend` must not be kept across this.
    // Installing null goes back to dropping calls.
    slot() = std::move(backend);
}

AnalyticsBackend* AnalitycsManager::getBackend() {
    return slot().get();
}

void AnalitycsManager::startTracking() {
    if (AnalyticsBackend* backend = getBackend()) {
        backend->startSession(Tracker::GoogleAnalytics);
    }
}

void AnalitycsManager::init() {
    startSession();
}

void AnalitycsManager::stopSession() {
    if (AnalyticsBackend* backend = getBackend()) {
        backend->stopSession(Tracker::GoogleAnalytics);
        backend->stopSession(Tracker::Flurry);
    }
}

void AnalitycsManager::startSession() {
    if (AnalyticsBackend* backend = getBackend()) {
        backend->startSession(Tracker::Flurry);
    }
}

void AnalitycsManager::logScreen(const std::string& name) {
    if (AnalyticsBackend* backend = getBackend()) {
        backend->logScreen(name);
    }
}

void AnalitycsManager::logEvent(const std::string& category, const std::string& action,
                                const std::string& label, int value) {
    if (AnalyticsBackend* backend = getBackend()) {
        backend->logEvent(category, action, label, value);
    }
}
