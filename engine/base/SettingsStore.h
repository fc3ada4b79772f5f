#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

// The persistent key-value store: one JSON object in "settings.json" in the writable
// directory. Every change is written at once, crash-safely, so values survive a kill; the
// changes made while a batch is open (`SettingsBatch`) are written together when it closes,
// as one atomic replace, so a kill keeps all of them or none. A failed write is retried by
// the next change or by `flush`. A damaged file is kept as "settings.json.unreadable". When
// the writable directory changes, the next access loads the store found there. Main thread
// only.
class SettingsStore {
public:
    static SettingsStore& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes unsaved changes (after the open batches); true when the file holds every value.
    bool flush();
    // With background writes on, a change is saved by BackgroundFileWriter, whose thread does
    // the syncing: the caller never waits for the disk (the game; off by default).
    void setWritesInBackground(bool background) { background_ = background; }
    // Changes wait in memory until the last open batch ends (see `SettingsBatch`).
    void beginBatch();
    void endBatch();
    // Forgets what is in memory; the next access reads the file again (tests).
    void reset();

    static const char* fileName() { return "settings.json"; }

private:
    SettingsStore() = default;

    const rapidjson::Value* find(const std::string& key);
    void store(const std::string& key, rapidjson::Value& value);
    void changed();
    void keepDamaged(const std::string& path, const std::string& text, const std::string& why);
    void ensureLoaded();
    void load(const std::string& path);

    rapidjson::Document document_;
    std::string loadedPath_;
    bool dirty_ = false;
    int openBatches_ = 0;
    bool background_ = false;
};

} // namespace engine
