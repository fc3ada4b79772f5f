#pragma once

#include <rapidjson/document.h>
#include <string>

// Appends one JSON object per line to a file in the writable directory. Each line goes out
// in a single append, so a crash loses at most the line being written; readers skip a line
// that does not parse, and the next record starts on a fresh line after a torn one.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // The file in the current writable directory.
    std::string path() const;
    // False (and logged) when the line could not be written.
    bool append(const rapidjson::Value& object) const;

private:
    std::string fileName_;
};
