#pragma once

#include "engine/Ref.h"

#include <rapidjson/document.h>

#include <string>

// The base of the local JSON stores: one JSON document in memory, mirrored whole in one file
// of the writable directory. After loading the document is always an object. Main thread only.
class SPFileModel : public engine::Ref {
public:
    // Loads the file at once, creating it with "{}" when it is missing.
    explicit SPFileModel(const std::string& fileName);
    ~SPFileModel() override = default;

    // Subclasses call the base first, then make sure their own members exist.
    virtual void preload();
    virtual std::string getFileName() const { return fileName_; }
    // The writable directory followed by the file name.
    virtual std::string getFilePath() const;

    // Replaces the file's content crash-safely with the document as compact JSON; a failed
    // write keeps the old file and is logged. False when nothing was written.
    bool save();
    // Like `save`, but nothing happens while the document is null.
    void printData();
    // Empties the file crash-safely; the document in memory stays as it is.
    void clear();

    rapidjson::Document& getDocument() { return document_; }
    rapidjson::Document::AllocatorType& getAllocator() { return document_.GetAllocator(); }

protected:
    rapidjson::Document document_;

private:
    std::string fileName_;
};
