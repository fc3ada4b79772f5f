#pragma once

#include "Space/Models/SPFileModel.h"

#include <string>
#include <utility>
#include <vector>

// Deletions of published levels that the server has not confirmed yet, tried again when the
// player's levels are shown; an entry is dropped after its last retry.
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
    void removeLevel(const std::string& userId, const std::string& levelId);
    // The entries' ids, in order: (level id, user id).
    std::vector<std::pair<std::string, std::string>> getEntries();

private:
    rapidjson::Value& entries() { return document_["levelsToDelete"]; }
    int indexOf(const std::string& userId, const std::string& levelId);
};
