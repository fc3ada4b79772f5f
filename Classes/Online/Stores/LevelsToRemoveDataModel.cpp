/*
 * Keeps a persistent queue of level deletions as a JSON array, each entry added here holding a
 * level id, a user id and a retry count. The changing calls share one path: preload() loads the
 * document, the entry is looked up, the array is altered and save() writes it back. Nothing is
 * saved when nothing changed. Since public calls load again, an index or reference into the array
 * must not be kept from one call to the next.
 */
#include "Online/Stores/LevelsToRemoveDataModel.h"

#include "Online/ServerLevelRecord.h"

namespace {

constexpr const char* ENTRIES_KEY = "levelsToDelete";

} // namespace

LevelsToRemoveDataModel::LevelsToRemoveDataModel(const std::string& fileName)
    : SPFileModel(fileName) {
    // Virtual calls made in a constructor stop at this class, so an override in a subclass would
    // not run here; the qualified name makes that plain.
    LevelsToRemoveDataModel::preload();
}

void LevelsToRemoveDataModel::preload() {
    SPFileModel::preload();
    // entries() indexes the member directly, which RapidJSON asserts on when the name is absent,
    // so the array must exist before any other method runs.
    if (ensureMember(ENTRIES_KEY, rapidjson::kArrayType)) {
        save();
    }
}

// Gives the position of the first entry matching both ids, or -1. It does not load the document
// itself, so callers run preload() first, and the index holds only until the array changes.
int LevelsToRemoveDataModel::indexOf(const std::string& userId, const std::string& levelId) {
    const rapidjson::Value& list = entries();
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (ServerLevelRecord::string(list[i], "level_id") == levelId &&
            ServerLevelRecord::string(list[i], "user_id") == userId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool LevelsToRemoveDataModel::levelExists(const std::string& userId, const std::string& levelId) {
    preload();
    return indexOf(userId, levelId) >= 0;
}

bool LevelsToRemoveDataModel::containsLevel(const std::string& levelId) {
    // getEntries() loads the file and leaves out entries lacking either id, so an entry without a
    // user id is not found here.
    for (const auto& entry : getEntries()) {
        if (entry.first == levelId) {
            return true;
        }
    }
    return false;
}

void LevelsToRemoveDataModel::addToRemoveLevel(const std::string& userId,
                                               const std::string& levelId) {
    preload();
    auto& allocator = getAllocator();
    // The count after the nth failure is n - 1, whether the entry was queued with -1 or is created
    // here with 0. With MAX_RETRY at 15, the 16th failure stores 15 and the 17th erases the entry.
    const int index = indexOf(userId, levelId);
    if (index < 0) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("level_id", rapidjson::Value(levelId.c_str(), allocator), allocator);
        entry.AddMember("user_id", rapidjson::Value(userId.c_str(), allocator), allocator);
        entry.AddMember("retry", 0, allocator);
        entries().PushBack(entry, allocator);
        save();
        return;
    }
    rapidjson::Value& entry = entries()[static_cast<rapidjson::SizeType>(index)];
    const auto retry = entry.FindMember("retry");
    // An entry without a count is taken as having failed once already, so it goes on from 1.
    if (retry == entry.MemberEnd()) {
        entry.AddMember("retry", 1, allocator);
    } else if (!retry->value.IsInt()) {
        return;
    } else if (retry->value.GetInt() < MAX_RETRY) {
        retry->value.SetInt(retry->value.GetInt() + 1);
    } else {
        entries().Erase(entries().Begin() + index);
    }
    save();
}

void LevelsToRemoveDataModel::queueDeletion(const std::string& userId, const std::string& levelId,
                                            const rapidjson::Value* level) {
    preload();
    // Queuing the same pair again keeps the existing entry, so its retry count does not start
    // over.
    if (indexOf(userId, levelId) >= 0) {
        return;
    }
    auto& allocator = getAllocator();
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("level_id", rapidjson::Value(levelId.c_str(), allocator), allocator);
    entry.AddMember("user_id", rapidjson::Value(userId.c_str(), allocator), allocator);
    // The attempt under way is the first one: its failure brings the count to 0.
    entry.AddMember("retry", -1, allocator);
    if (level != nullptr && level->IsObject()) {
        for (const char* name : {"data", "staticColor"}) {
            const auto member = level->FindMember(name);
            if (member != level->MemberEnd()) {
                // The value is deep-copied because the level may belong to another document. The
                // name is only referenced, which works because both names are string literals that
                // live as long as the program.
                entry.AddMember(rapidjson::StringRef(name),
                                rapidjson::Value(member->value, allocator), allocator);
            }
        }
    }
    entries().PushBack(entry, allocator);
    save();
}

std::string LevelsToRemoveDataModel::renameLevel(const std::string& localId,
                                                 const std::string& levelId) {
    preload();
    for (rapidjson::Value& entry : entries().GetArray()) {
        const auto userId = ServerLevelRecord::string(entry, "user_id");
        if (ServerLevelRecord::string(entry, "level_id") == localId && userId) {
            // Passing the allocator makes SetString() copy the text, so the entry does not depend
            // on the caller's string. Only the first matching entry with a user id is renamed.
            entry["level_id"].SetString(levelId.c_str(), getAllocator());
            save();
            return *userId;
        }
    }
    return "";
}

void LevelsToRemoveDataModel::removeEntriesOf(const std::string& levelId) {
    preload();
    rapidjson::Value& list = entries();
    const rapidjson::SizeType before = list.Size();
    // Walks backwards so that an erase shifts only entries already checked. The index is unsigned,
    // so i stays one above it: with matches at 1 and 2 of three entries, i = 3 erases 2, i = 2
    // erases 1, and i = 1 checks 0.
    for (rapidjson::SizeType i = list.Size(); i > 0; --i) {
        if (ServerLevelRecord::string(list[i - 1], "level_id") == levelId) {
            list.Erase(list.Begin() + (i - 1));
        }
    }
    if (list.Size() != before) {
        save();
    }
}

void LevelsToRemoveDataModel::removeLevel(const std::string& userId, const std::string& levelId) {
    preload();
    const int index = indexOf(userId, levelId);
    if (index >= 0) {
        entries().Erase(entries().Begin() + index);
        save();
    }
}

// Returns copies, so a caller can remove entries while walking the result. Entries lacking an id
// are skipped, so positions here may differ from those in the array.
std::vector<std::pair<std::string, std::string>> LevelsToRemoveDataModel::getEntries() {
    preload();
    std::vector<std::pair<std::string, std::string>> found;
    for (const rapidjson::Value& entry : entries().GetArray()) {
        auto levelId = ServerLevelRecord::string(entry, "level_id");
        auto userId = ServerLevelRecord::string(entry, "user_id");
        if (levelId && userId) {
            found.emplace_back(*levelId, *userId);
        }
    }
    return found;
}
