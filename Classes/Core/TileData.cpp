/*
 * Reads a tile's type and address from a JSON record, putting a fallback in place of what is
 * missing or malformed. hasValidAddress is the separate check that tells a real address from such
 * a fallback.
 */
#include "Core/TileData.h"

namespace {

int intMember(const rapidjson::Value& record, const char* name, int fallback) {
    if (!record.IsObject()) {
        return fallback;
    }
    const auto member = record.FindMember(name);
    if (member == record.MemberEnd() || !member->value.IsInt()) {
        return fallback;
    }
    return member->value.GetInt();
}

bool isAddressPart(const rapidjson::Value& record, const char* name) {
    const int missing = -1;
    // The fallback -1 lies below the allowed range, so a missing member fails the same test as a
    // negative one.
    const int value = intMember(record, name, missing);
    return value >= 0 && value <= TileData::MAX_ADDRESS;
}

} // namespace

TileData::TileData(const rapidjson::Value& record) : record_(record) {}

LOOP_TILE TileData::getType() const {
    const int type = intMember(record_, "type", LOOP_TILE_EMPTY);
    return isTableTileType(type) ? static_cast<LOOP_TILE>(type) : LOOP_TILE_EMPTY;
}

ColumnRow TileData::getColumnAndRow() const {
    return {intMember(record_, "column", 0), intMember(record_, "row", 0)};
}

bool TileData::hasValidAddress(const rapidjson::Value& record) {
    return isAddressPart(record, "column") && isAddressPart(record, "row");
}
