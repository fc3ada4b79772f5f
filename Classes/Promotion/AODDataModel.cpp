/*
 * Loads a JSON file into document_ and writes it back whole. Whatever the file holds, loading ends
 * with an object, so callers can look up members without checking the root type.
 */
#include "Promotion/AODDataModel.h"

#include "Promotion/AODJsonNesting.h"

#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

AODDataModel::AODDataModel(const std::string& fileName) : fileName_(fileName) {
    document_.SetObject();
    AODDataModel::preload();
}

std::string AODDataModel::getFilePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + fileName_;
}

void AODDataModel::preload() {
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
    // Cleared first so that text rejected by the nesting check cannot leave the previous content
    // in place; the null is then turned into an empty object below.
    document_.SetNull();
    if (aoday::isJsonNestingWithin(text)) {
        // The iterative flag keeps the parser from recursing once per nesting level on the call
        // stack.
        document_.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    }
    if (document_.HasParseError()) {
        engine::log("assertion: AODDataModel::preload could not parse %s", fileName_.c_str());
    }
    if (!document_.IsObject()) {
        engine::log("invalida data");
        document_.SetObject();
    }
}

void AODDataModel::save() {
    write("save");
}

void AODDataModel::printData() {
    write("printData");
}

void AODDataModel::clear() {
    // The document in memory stays as it is until the next preload(), which turns the empty text
    // into an empty object.
    engine::FileUtils::getInstance().writeStringToFile("", getFilePath());
}

void AODDataModel::write(const char* action) {
    engine::JsonText::writeFile(document_, getFilePath());
    engine::logAt(engine::LogLevel::Debug, "AODDataModel::%s %s", action, fileName_.c_str());
}
