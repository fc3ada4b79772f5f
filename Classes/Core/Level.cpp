/*
 * Holds one level's JSON and answers questions about its tile records without changing them. Both
 * constructors copy the JSON into document_ and then run indexRecords, which gathers pointers to
 * the usable records, the largest address and a grid for lookups by address. The accessors read
 * these, so document_ must stay untouched after construction or the pointers would dangle. Missing
 * or mistyped members read as defaults.
 */
#include "Core/Level.h"

#include "engine/JsonText.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int DEFAULT_COLOR = 2;
constexpr int MAX_COLOR = 9;
constexpr int QUARTER_TURN = 90;
constexpr int FULL_TURN = 360;

Level::EventReporter& eventReporter() {
    static Level::EventReporter reporter;
    return reporter;
}

const rapidjson::Value& emptyArray() {
    static const rapidjson::Value empty(rapidjson::kArrayType);
    return empty;
}

const rapidjson::Value& nullValue() {
    static const rapidjson::Value null;
    return null;
}

// FindMember asserts on a value that is not an object, so the type is tested first. Callers can
// then pass the null value of an out-of-range record and simply get no member.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

} // namespace

void Level::setEventReporter(EventReporter reporter) {
    eventReporter() = std::move(reporter);
}

Level::Level(int number, const rapidjson::Value& value) : number_(number) {
    document_.CopyFrom(value, document_.GetAllocator());
    indexRecords();
}

// The content is copied, since its nodes live in the source's allocator and document_ keeps its
// own in pool_. The source is left null.
Level::Level(int number, rapidjson::Document&& document) : number_(number) {
    document_.CopyFrom(document, pool_);
    document.SetNull();
    indexRecords();
}

void Level::indexRecords() {
    const rapidjson::Value& tiles = getLevelTiles();
    for (rapidjson::SizeType i = 0; i < tiles.Size(); ++i) {
        if (TileData::hasValidAddress(tiles[i])) {
            records_.push_back(&tiles[i]);
        } else {
            engine::log("level %i: tile record %u has no usable column and row; skipped", number_,
                        i);
        }
    }
    for (const rapidjson::Value* record : records_) {
        const ColumnRow address = TileData(*record).getColumnAndRow();
        largest_.column = std::max(largest_.column, address.column);
        largest_.row = std::max(largest_.row, address.row);
    }
    const int columns = largest_.column + 1;
    // With a largest column of 3 and a largest row of 2 there are 4 * 3 = 12 cells, and column 1,
    // row 2 is cell 2 * 4 + 1 = 9.
    firstRecordAt_.assign(static_cast<size_t>(columns) * (largest_.row + 1), -1);
    // Runs backwards so that the lowest index is written last and stays: if records 1 and 4 share
    // an address, 1 replaces 4.
    for (int i = getTilesCount() - 1; i >= 0; --i) {
        const ColumnRow address = TileData(*records_[i]).getColumnAndRow();
        firstRecordAt_[static_cast<size_t>(address.row) * columns + address.column] = i;
    }
}

const rapidjson::Value& Level::getLevelTiles() const {
    const rapidjson::Value* data = findMember(document_, "data");
    return data != nullptr && data->IsArray() ? *data : emptyArray();
}

int Level::getTilesCount() const {
    return static_cast<int>(records_.size());
}

const rapidjson::Value& Level::getTileValueAt(int i) const {
    if (i < 0 || i >= getTilesCount()) {
        return nullValue();
    }
    return *records_[i];
}

std::unique_ptr<TileData> Level::getTileAt(int i) const {
    if (i < 0 || i >= getTilesCount()) {
        return nullptr;
    }
    return std::make_unique<TileData>(*records_[i]);
}

// Column and row are checked separately, because a column past the edge could still hit a cell:
// with 4 columns, column 4 of row 0 would read column 0 of row 1.
std::unique_ptr<TileData> Level::getTileFor(ColumnRow address) const {
    if (address.column < 0 || address.column > largest_.column || address.row < 0 ||
        address.row > largest_.row) {
        return nullptr;
    }
    const int index =
        firstRecordAt_[static_cast<size_t>(address.row) * (largest_.column + 1) + address.column];
    return index >= 0 ? getTileAt(index) : nullptr;
}

ColumnRow Level::getColumnAndRowSize() const {
    return largest_;
}

bool Level::hasMember(int i, const char* name) const {
    return findMember(getTileValueAt(i), name) != nullptr;
}

bool Level::isSetCustomRotation(int i) const {
    return hasMember(i, "lastRotation");
}

bool Level::isLocalTileRotation(int i) const {
    return hasMember(i, "lastRotation") && hasMember(i, "correctRotation");
}

int Level::getTileLastRotationAngle(int i) const {
    const rapidjson::Value& record = getTileValueAt(i);
    const rapidjson::Value* predefined = findMember(record, "rotationPredefined");
    if (predefined != nullptr && predefined->IsInt()) {
        return readRotation(*predefined);
    }
    const rapidjson::Value* last = findMember(record, "lastRotation");
    return last != nullptr ? readRotation(*last) : 0;
}

int Level::getTileCorrectRotationAngle(int i) const {
    const rapidjson::Value* correct = findMember(getTileValueAt(i), "correctRotation");
    return correct != nullptr ? readRotation(*correct) : 0;
}

// Whole quarter turns from 0 to 360 return early, which is how the integer 360 stays 360 while 450
// becomes 90.
int Level::readRotation(const rapidjson::Value& value) {
    if (value.IsInt()) {
        const int degrees = value.GetInt();
        if (degrees >= 0 && degrees <= FULL_TURN && degrees % QUARTER_TURN == 0) {
            return degrees;
        }
    }
    if (!value.IsNumber() || !std::isfinite(value.GetDouble())) {
        return 0;
    }
    // The remainder is taken as a double, so a huge number cannot overflow the int. fmod keeps the
    // sign: -90 gives -1, and adding 4 makes it 3, or 270 degrees.
    const double turns = std::fmod(std::round(value.GetDouble() / QUARTER_TURN), 4.0);
    const int quarter = static_cast<int>(turns < 0 ? turns + 4.0 : turns);
    return quarter * QUARTER_TURN;
}

int Level::getLevelColor() const {
    // Only a null document is reported; an object without a usable staticColor gets the default
    // quietly.
    if (document_.IsNull()) {
        if (eventReporter()) {
            eventReporter()("ERROR", "getLevelColor_data_NULL",
                            "Level: " + std::to_string(number_));
        }
        return DEFAULT_COLOR;
    }
    const rapidjson::Value* color = findMember(document_, "staticColor");
    if (color == nullptr || !color->IsInt()) {
        return DEFAULT_COLOR;
    }
    const int value = color->GetInt();
    return value >= 0 && value <= MAX_COLOR ? value : DEFAULT_COLOR;
}

void Level::logLevelData() const {
    engine::log("level %i: %s", number_, engine::JsonText::compact(document_).c_str());
}
