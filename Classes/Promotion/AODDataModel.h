#pragma once

#include "Space/Models/SPFileModel.h"

#include <string>

// A JSON document mirrored whole in one file of the writable directory, as the toolkit's
// stores keep theirs. After loading the document is always an object; a missing, empty or
// malformed file loads as an empty one.
class AODDataModel : public SPFileModel {
public:
    explicit AODDataModel(const std::string& fileName) : SPFileModel(fileName) {}
};
