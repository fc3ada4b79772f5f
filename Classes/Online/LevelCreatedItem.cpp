/*
 * Fills a level item from JSON and tracks whether its level is its own or borrowed. Level text and
 * ready JSON values both end in `adoptLevelDocument`, which drops the former level before it tries
 * to build the new one. While `ownLevel_` is set, `level_` points to the same object; a level from
 * outside is held by `level_` alone.
 */
#include "Online/LevelCreatedItem.h"

#include "engine/JsonParse.h"
#include "engine/Utf8Text.h"

#include "Online/ServerLevelRecord.h"

#include <algorithm>
#include <utility>

namespace {

// Adds in 64 bits, so the sum cannot overflow before it is clamped: 2147483647 + 1 stays
// 2147483647, and 0 - 1 gives 0.
int nonNegativeSum(int count, int delta) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(count) + delta, 0, INT32_MAX));
}

void readString(const rapidjson::Value& record, const char* name, std::string& field) {
    if (auto value = ServerLevelRecord::string(record, name)) {
        field = *value;
    }
}

void readInteger(const rapidjson::Value& record, const char* name, int& field) {
    if (auto value = ServerLevelRecord::integer(record, name)) {
        field = *value;
    }
}

} // namespace

LevelCreatedItem* LevelCreatedItem::create() {
    return engine::autoreleasedOrNull(new LevelCreatedItem(), true);
}

void LevelCreatedItem::setLevel(Level* level) {
    // Handing the item its own level back must not destroy it. Any other pointer, null included,
    // frees the own level, and pointers to it from `getLevel` become invalid.
    if (level != ownLevel_.get()) {
        ownLevel_.reset();
    }
    level_ = level;
}

bool LevelCreatedItem::setLevelString(const std::string& levelString) {
    rapidjson::Document parsed;
    // The parse result is not looked at here; the shape test in `adoptLevelDocument` decides.
    engine::parseJson(parsed, levelString);
    return adoptLevelDocument(parsed);
}

bool LevelCreatedItem::setLevelValue(const rapidjson::Value& level) {
    // A deep copy with its own allocator, because the document is moved into the level, which must
    // not depend on the caller's JSON staying alive.
    rapidjson::Document copy;
    copy.CopyFrom(level, copy.GetAllocator());
    return adoptLevelDocument(copy);
}

bool LevelCreatedItem::adoptLevelDocument(rapidjson::Document& level) {
    // Both are cleared before the test, so a refused document leaves no level instead of the
    // previous one.
    level_ = nullptr;
    ownLevel_.reset();
    // The order matters: `HasMember` needs an object, and `operator[]` needs the member to exist.
    const bool usable = level.IsObject() && level.HasMember("data") && level["data"].IsArray();
    if (usable) {
        // Takes over the document's content, so the caller must not read its document after this
        // call.
        ownLevel_ = std::make_unique<Level>(0, std::move(level));
        level_ = ownLevel_.get();
    }
    return usable;
}

const rapidjson::Value& LevelCreatedItem::getLevelDocument() const {
    // Static, so that the reference returned for an item without its own level stays valid.
    static const rapidjson::Value none;
    return ownLevel_ != nullptr ? ownLevel_->getValue() : none;
}

bool LevelCreatedItem::setData(const rapidjson::Value& record) {
    bool usable = true;
    // Without a "level_string" the present level stays and the result is true. A bad one makes the
    // result false, but the fields below are still filled.
    if (auto levelString = ServerLevelRecord::string(record, "level_string")) {
        usable = setLevelString(*levelString);
    }
    readString(record, "user_id", userId_);
    readString(record, "level_id", levelId_);
    readString(record, "fullname", userFullName_);
    readInteger(record, "is_liked", isLiked_);
    readInteger(record, "is_favourited", isFavourited_);
    readInteger(record, "liked", likedCount_);
    readInteger(record, "played", playedCount_);
    readInteger(record, "is_completed", isCompleted_);
    readInteger(record, "is_published", isPublished_);
    readInteger(record, "is_new", isNew_);
    return usable;
}

void LevelCreatedItem::addLikedCount(int delta) {
    likedCount_ = nonNegativeSum(likedCount_, delta);
}

void LevelCreatedItem::addPlayedCount(int delta) {
    playedCount_ = nonNegativeSum(playedCount_, delta);
}

std::string LevelCreatedItem::getUserNameSurname() const {
    // A single name part is not used alone: with an empty last name the full name is returned,
    // even when the first name is set.
    if (!userFirstName_.empty() && !userLastName_.empty()) {
        return userFirstName_ + " " + userLastName_;
    }
    return userFullName_;
}

std::string LevelCreatedItem::getUserNameSurnameUppercase() const {
    return engine::upperCaseUtf8(getUserNameSurname());
}
