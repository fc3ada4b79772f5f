#pragma once

#include "Core/LoopTypes.h"
#include "Core/TileData.h"

#include <functional>
#include <memory>
#include <rapidjson/document.h>
#include <string>
#include <vector>

// Read-only form of one level JSON object. It holds a document of its own, so it stays valid
// whatever happens to the document it was read from. Records without an integer "column"
// and "row" are skipped (and logged) when the level is made, so record indices count the
// usable records only.
class Level {
public:
    // Told of an analytics event (category, action, label); the game wires it to its
    // analytics forwarder.
    using EventReporter = std::function<void(const std::string& category, const std::string& action,
                                             const std::string& label)>;
    static void setEventReporter(EventReporter reporter);

    // The number is the index the level was served under, used in messages only. The value is
    // copied.
    Level(int number, const rapidjson::Value& value);
    Level(int number, rapidjson::Document&& document);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    int getNumber() const { return number_; }
    const rapidjson::Value& getValue() const { return document_; }

    // The "data" array as stored (an empty array when missing).
    const rapidjson::Value& getLevelTiles() const;
    int getTilesCount() const;
    // The i-th usable record; a null value when out of range.
    const rapidjson::Value& getTileValueAt(int i) const;
    // A view of the i-th usable record; null when out of range.
    std::unique_ptr<TileData> getTileAt(int i) const;
    // The first record at the address, in record order; null when there is none.
    std::unique_ptr<TileData> getTileFor(ColumnRow address) const;
    // The largest column and the largest row among the records, each from 0.
    ColumnRow getColumnAndRowSize() const;

    bool isSetCustomRotation(int i) const;
    bool isLocalTileRotation(int i) const;
    // "rotationPredefined" when an integer, else "lastRotation", else 0; a turn that is negative
    // or not a multiple of 90 reads as the nearest quarter turn in [0, 360).
    int getTileLastRotationAngle(int i) const;
    // "correctRotation" (0 when absent), read like the start rotation.
    int getTileCorrectRotationAngle(int i) const;

    // "staticColor" when 0 to 9, else 2.
    int getLevelColor() const;
    void logLevelData() const;

    // A rotation in degrees as a tile may take it: 0 to 360 in quarter turns kept as they are,
    // anything else turned into the nearest quarter turn in [0, 360); not a number reads as 0.
    static int readRotation(const rapidjson::Value& value);

private:
    bool hasMember(int i, const char* name) const;
    void indexRecords();

    int number_;
    // A level's records take a few kilobytes, and lists hold hundreds of levels: small chunks
    // instead of the 64 KB a document's own pool starts with.
    rapidjson::MemoryPoolAllocator<> pool_{4096};
    rapidjson::Document document_{&pool_};
    std::vector<const rapidjson::Value*> records_;
    ColumnRow largest_;
    // Per cell of the (largest + 1) grid, row-major: the first usable record there, or -1.
    std::vector<int> firstRecordAt_;
};
