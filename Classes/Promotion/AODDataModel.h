#pragma once

#include "engine/Ref.h"

#include <rapidjson/document.h>

#include <string>

// A JSON document mirrored whole in one file of the writable directory. After loading the
// document is always an object; a missing, empty or malformed file loads as an empty one.
class AODDataModel : public engine::Ref {
public:
    explicit AODDataModel(const std::string& fileName);
    ~AODDataModel() override = default;

    virtual void preload();
    virtual std::string getFileName() const { return fileName_; }
    virtual std::string getFilePath() const;

    // Both replace the file crash-safely and log its name, never its content.
    void save();
    void printData();
    // Empties the file; the document in memory stays.
    void clear();
    rapidjson::Document::AllocatorType& getAllocator() { return document_.GetAllocator(); }
    rapidjson::Document& getDocument() { return document_; }

private:
    void write(const char* action);

    rapidjson::Document document_;
    std::string fileName_;
};
