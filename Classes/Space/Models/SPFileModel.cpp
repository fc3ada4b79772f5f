/*
 * Loads a JSON file into one document, lets subclasses repair their members in it and writes the
 * whole document back. With a file name set, loading ends with an object in memory, which the
 * member check relies on. Later changes stay in memory until a save.
 */
#include "Space/Models/SPFileModel.h"

#include "engine/JsonParse.h"

#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/UnreadableFile.h"

SPFileModel::SPFileModel(const std::string& fileName) : fileName_(fileName) {
    // A subclass's override cannot run while its base is being constructed, so a subclass has to
    // load its own members itself.
    SPFileModel::preload();
}

std::string SPFileModel::getFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + fileName_;
}

void SPFileModel::preload() {
    if (fileName_.empty()) {
        engine::log("Yo forgot to set file name");
        return;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = getFilePath();
    if (!files.isFileExist(path)) {
        files.writeStringToFile("{}", path);
    }
    const std::string text = files.getStringFromFile(path);
    // A deeply nested file is refused: it cannot exhaust the stack, nor later the writer's.
    const rapidjson::ParseResult result = engine::parseJson(document_, text);
    if (result.IsError()) {
        engine::log("Assertion failed: SPFileModel::preload cannot parse %s", fileName_.c_str());
    }
    if (result.IsError() || !document_.IsObject()) {
        engine::log("invalida data");
        // The old text has to be set aside now, because the next save overwrites the file.
        engine::UnreadableFile::keep(
            path, text, result.IsError() ? engine::jsonErrorText(result) : "not an object");
        document_.SetObject();
    }
}

bool SPFileModel::ensureMember(const char* name, rapidjson::Type type) {
    const auto found = document_.FindMember(name);
    // rapidjson has separate types for true and false, so this exact comparison suits arrays and
    // objects, not booleans.
    if (found != document_.MemberEnd() && found->value.GetType() == type) {
        return false;
    }
    if (found != document_.MemberEnd()) {
        keepUnreadable(std::string("member \"") + name + "\" has the wrong type");
        // AddMember does not look for duplicates, so the old member has to go first.
        document_.RemoveMember(name);
    }
    // The name is copied into the document's allocator; the caller's text need not outlive the
    // call.
    document_.AddMember(rapidjson::Value(name, getAllocator()), rapidjson::Value(type),
                        getAllocator());
    return true;
}

void SPFileModel::keepUnreadable(const std::string& why) {
    const std::string path = getFilePath();
    // Reads the disk again, so unsaved changes in memory are not part of the kept copy.
    engine::UnreadableFile::keep(path, engine::FileUtils::getInstance().getStringFromFile(path),
                                 why);
}

bool SPFileModel::save() {
    if (fileName_.empty()) {
        engine::log("Yo forgot to set file name");
        return false;
    }
    const bool written = engine::JsonText::writeFile(document_, getFilePath());
    if (written) {
        engine::logAt(engine::LogLevel::Debug, "SPFileModel: %s saved", fileName_.c_str());
    } else {
        engine::logAt(engine::LogLevel::Warning, "SPFileModel: %s not saved, the old file is kept",
                      fileName_.c_str());
    }
    return written;
}

void SPFileModel::printData() {
    if (!document_.IsNull()) {
        save();
    }
}

void SPFileModel::clear() {
    if (!fileName_.empty()) {
        engine::FileUtils::getInstance().writeStringToFile("", getFilePath());
    }
}
