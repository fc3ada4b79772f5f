/*
 * Keeps one JSON object in memory and mirrors it to a file. Getters read through find and setters
 * write through store; both call ensureLoaded first, so the file is read on first use and again
 * when the writable path changes. A change marks the document dirty and flushes it at once, unless
 * a batch is open, in which case the last endBatch writes the whole document.
 */
#include "engine/SettingsStore.h"

#include "engine/BackgroundFileWriter.h"
#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cmath>

namespace engine {

namespace {

// Full precision: a value read and written back must not drift.
constexpr unsigned kParseFlags = rapidjson::kParseNanAndInfFlag;
using SettingsWriter =
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;

// Casting a double outside the int range is undefined behaviour, so the limits are tested before
// the cast. 5000000000 gives INT_MAX, 2.9 is cut to 2, and NaN, which fails every comparison, has
// to be caught first.
int clampedInt(double value, int fallback) {
    if (std::isnan(value)) {
        return fallback;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

void SettingsStore::ensureLoaded() {
    std::string path = FileUtils::getInstance().getWritablePath() + fileName();
    if (path != loadedPath_) {
        load(path);
    }
}

void SettingsStore::load(const std::string& path) {
    // Recorded before reading, so an absent or damaged file is not read again on every access.
    loadedPath_ = path;
    dirty_ = false;
    document_.SetObject();
    std::string text = FileUtils::getInstance().getStringFromFile(path);
    // An empty text means an empty store and is not reported as damage.
    if (text.empty()) {
        return;
    }
    // Parsed into a separate document, so a failure leaves document_ the empty object set above.
    // FindMember and AddMember need an object, which is why another JSON root, such as an array,
    // is refused too.
    rapidjson::Document parsed;
    const rapidjson::ParseResult result = parseJson<kParseFlags>(parsed, text);
    if (result.IsError() || !parsed.IsObject()) {
        keepDamaged(path, text, result.IsError() ? jsonErrorText(result) : "not an object");
        return;
    }
    document_.Swap(parsed);
}

// The damaged file stays beside the new one for diagnosis and repair.
void SettingsStore::keepDamaged(const std::string& path, const std::string& text,
                                const std::string& why) {
    const std::string kept = path + ".unreadable";
    const bool saved = FileUtils::getInstance().writeStringToFile(text, kept);
    logAt(LogLevel::Error, "SettingsStore: %s is damaged (%s), starting empty; %s %s", path.c_str(),
          why.c_str(), saved ? "kept it as" : "could not keep it as", kept.c_str());
}

const rapidjson::Value* SettingsStore::find(const std::string& key) {
    ensureLoaded();
    // StringRef only borrows the key's characters, so a lookup copies nothing.
    auto member = document_.FindMember(rapidjson::StringRef(key.data(), key.size()));
    return member != document_.MemberEnd() ? &member->value : nullptr;
}

void SettingsStore::store(const std::string& key, rapidjson::Value& value) {
    ensureLoaded();
    auto& allocator = document_.GetAllocator();
    auto member = document_.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (member != document_.MemberEnd()) {
        // RapidJSON assignment moves: the caller's value is null afterwards.
        member->value = value;
    } else {
        // The key is copied into the document's allocator because the document outlives the
        // caller's string.
        document_.AddMember(
            rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator),
            value, allocator);
    }
    changed();
}

void SettingsStore::changed() {
    dirty_ = true;
    if (openBatches_ == 0) {
        flush();
    }
}

void SettingsStore::beginBatch() {
    ++openBatches_;
}

void SettingsStore::endBatch() {
    // Only the outermost end writes: two begins count to 2, the first end leaves 1 and the second
    // reaches 0 and flushes. An end without a begin is ignored, so the count never goes negative.
    if (openBatches_ > 0 && --openBatches_ == 0) {
        flush();
    }
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->IsBool()) {
        return value->GetBool();
    }
    // A stored number counts as true unless it is zero; other types, such as strings, give the
    // default.
    return value->IsNumber() ? value->GetDouble() != 0.0 : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->IsInt()) {
        return value->GetInt();
    }
    if (value->IsBool()) {
        return value->GetBool() ? 1 : 0;
    }
    // Reached by fractions and by integers too large for int, which are truncated or clamped
    // rather than replaced by the default.
    return value->IsNumber() ? clampedInt(value->GetDouble(), defaultValue) : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const rapidjson::Value* value = find(key);
    return value != nullptr && value->IsNumber() ? value->GetDouble() : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    const rapidjson::Value* value = find(key);
    if (value == nullptr || !value->IsString()) {
        return defaultValue;
    }
    // The explicit length keeps any NUL characters inside the string.
    return std::string(value->GetString(), value->GetStringLength());
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    rapidjson::Value json(value);
    store(key, json);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    rapidjson::Value json(value);
    store(key, json);
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, static_cast<double>(value));
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    rapidjson::Value json(value);
    store(key, json);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    // Must come before the value is built: loading swaps in another document together with its
    // allocator, and a string allocated from the old one would be left dangling.
    ensureLoaded();
    rapidjson::Value json(value.data(), static_cast<rapidjson::SizeType>(value.size()),
                          document_.GetAllocator());
    store(key, json);
}

bool SettingsStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    // EraseMember returns false for an absent key, so deleting nothing causes no write.
    if (document_.EraseMember(rapidjson::StringRef(key.data(), key.size()))) {
        changed();
    }
}

bool SettingsStore::flush() {
    ensureLoaded();
    if (!dirty_) {
        return true;
    }
    // Inside a batch the changes stay dirty and false tells the caller that they are not written
    // yet.
    if (openBatches_ > 0) {
        return false;
    }
    // The JSON writer escapes control characters, so a NUL inside a value cannot cut the text
    // short when it is passed on as a C string.
    rapidjson::StringBuffer buffer;
    SettingsWriter writer(buffer);
    document_.Accept(writer);
    if (background_) {
        BackgroundFileWriter::getInstance().write(loadedPath_, buffer.GetString());
        dirty_ = false;
        return true;
    }
    // A failed write leaves the store dirty, which makes the next flush try again.
    dirty_ = !FileUtils::getInstance().writeStringToFile(buffer.GetString(), loadedPath_);
    return !dirty_;
}

// Unsaved changes are dropped without a write. The cleared path differs from any real one, which
// forces the next access to load; the count of open batches is kept.
void SettingsStore::reset() {
    document_.SetObject();
    loadedPath_.clear();
    dirty_ = false;
}

} // namespace engine
