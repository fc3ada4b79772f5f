#pragma once

#include "engine/FileUtils.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// The ways a store file is found damaged on a device, for a store whose own member is
// `member` (empty: a store that keeps nothing in its file).
struct DamagedFile {
    const char* name;
    std::string text;
};

inline std::vector<DamagedFile> damagedForms(const std::string& member) {
    const std::string key = "\"" + (member.empty() ? std::string("levels") : member) + "\"";
    const std::string whole = "{" + key + ":[{\"level_id\":\"7\"}]}";
    std::vector<DamagedFile> forms = {
        {"cutByOneByte", whole.substr(0, whole.size() - 1)},
        {"randomBytes", std::string("\x8b\x00\xfe{[\x07\"\xc3(", 9)},
        {"array", "[" + whole + "]"},
        {"number", "42"},
        {"nested", "{" + key + ":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"numberBeyondADouble", "{" + key + ":[{\"zz\":1000000000E301}]}"},
    };
    if (!member.empty()) {
        forms.push_back({"wrongMemberType", "{" + key + ":{\"level_id\":\"7\"}}"});
    }
    return forms;
}

inline std::string dataFileText(const std::string& name) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    return files.getStringFromFile(files.getWritablePath() + name);
}

inline void writeDataFile(const std::string& name, const std::string& text) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.writeStringToFile(text, files.getWritablePath() + name);
}

// Whether the file now holds an object whose member (when named) is an array.
inline bool holdsUsableObject(const std::string& name, const std::string& member) {
    rapidjson::Document file;
    const std::string text = dataFileText(name);
    file.Parse(text.c_str(), text.size());
    return !file.HasParseError() && file.IsObject() &&
           (member.empty() || (file.HasMember(member.c_str()) && file[member.c_str()].IsArray()));
}
