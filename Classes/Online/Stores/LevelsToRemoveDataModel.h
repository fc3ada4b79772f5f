#pragma once

#include "Space/Models/SPFileModel.h"

#include <string>
#include <utility>
#include <vector>

// Deletions of published levels that the server has not confirmed yet, tried again when the
// player's levels are shown; an entry is dropped after its last retry. A deletion is queued
// before it is sent, and a level removed while its publish is on its way is queued under
// its local id, with its board, until the id the server gives it is known. Every use reads
// the file again, so instances on the one file keep each other's entries.
class LevelsToRemoveDataModel : public SPFileModel {
public:
    static constexpr const char* FILE_NAME = "my_levels_to_remove";
    static constexpr int MAX_RETRY = 15;

    explicit LevelsToRemoveDataModel(const std::string& fileName = FILE_NAME);

    void preload() override;
    bool levelExists(const std::string& userId, const std::string& levelId);
    // Whether any entry names this level, whoever owns it.
    bool containsLevel(const std::string& levelId);
    // Records one more failed deletion.
    void addToRemoveLevel(const std::string& userId, const std::string& levelId);
    // Queues a deletion about to be sent (its first failure counts as none); with the level
    // for one that has only a local id yet.
    void queueDeletion(const std::string& userId, const std::string& levelId,
                       const rapidjson::Value* level = nullptr);
    // Gives the entry of a local id the server's id; the entry's user id, empty when none.
    std::string renameLevel(const std::string& localId, const std::string& levelId);
    // The entries still under a local id, for matching with the server's copies.
    rapidjson::Value& entriesArray() {
        preload();
        return entries();
    }
    void removeEntriesOf(const std::string& levelId);
    void removeLevel(const std::string& userId, const std::string& levelId);
    // The entries' ids, in order: (level id, user id).
    std::vector<std::pair<std::string, std::string>> getEntries();

private:
    rapidjson::Value& entries() { return document_["levelsToDelete"]; }
    int indexOf(const std::string& userId, const std::string& levelId);
};
