#pragma once

#include "engine/Ref.h"

#include <rapidjson/document.h>

#include <string>

// The base of the local JSON stores: one JSON document in memory, mirrored whole in one file
// of the writable directory. After loading the document is always an object: a file that
// cannot be read, or whose own members have the wrong type, is kept as "NAME.unreadable"
// before the store starts empty. Main thread only.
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
    // Makes sure the document has the member with a value of that kind (an empty array or
    // object). A member of another kind is replaced, after the file was kept beside it. True
    // when the document changed (the caller saves).
    bool ensureMember(const char* name, rapidjson::Type type);
    // Keeps the file as it is on disk as "NAME.unreadable", logging why.
    void keepUnreadable(const std::string& why);

    rapidjson::Document document_;

private:
    std::string fileName_;
};
