#pragma once

#include "engine/SettingsStore.h"

namespace engine {

// Holds back the settings store's writes for its lifetime: everything changed meanwhile is
// written as one atomic replace when the batch ends. Batches nest.
class SettingsBatch {
public:
    SettingsBatch() { SettingsStore::getInstance().beginBatch(); }
    ~SettingsBatch() { SettingsStore::getInstance().endBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
};

} // namespace engine
