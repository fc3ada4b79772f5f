#include "Space/Models/SPFileModel.h"

#include "engine/JsonParse.h"

#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

SPFileModel::SPFileModel(const std::string& fileName) : fileName_(fileName) {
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
    const bool unreadable = engine::parseJson(document_, text).IsError();
    if (unreadable) {
        engine::log("Assertion failed: SPFileModel::preload cannot parse %s", fileName_.c_str());
    }
    if (unreadable || !document_.IsObject()) {
        engine::log("invalida data");
        document_.SetObject();
    }
}

bool SPFileModel::save() {
    if (fileName_.empty()) {
        engine::log("Yo forgot to set file name");
        return false;
    }
    const bool written = engine::FileUtils::getInstance().writeStringToFile(
        engine::JsonText::compact(document_), getFilePath());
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
