#pragma once

#include "Core/LoopTypes.h"

#include <rapidjson/document.h>

// Read-only view of one tile record of a level; the record stays owned by its document.
class TileData {
public:
    explicit TileData(const rapidjson::Value& record);

    // "type"; a record that is not an object, lacks an integer type or names a type outside
    // the table reads as an empty cell.
    LOOP_TILE getType() const;
    // "column" and "row"; a missing or non-integer member reads as 0.
    ColumnRow getColumnAndRow() const;

    // Whether the record carries an integer "column" and "row" inside the board limits.
    static bool hasValidAddress(const rapidjson::Value& record);

    // Largest column or row a record may name; beyond it the record is malformed.
    static constexpr int MAX_ADDRESS = 99;

private:
    const rapidjson::Value& record_;
};
