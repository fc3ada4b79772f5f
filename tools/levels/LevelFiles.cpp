/*
 * Streams boards into compact JSON through a RapidJSON writer over a string buffer. The board
 * writers share one envelope: beginLevel opens the object and its "data" array, records follow,
 * and endLevel closes the array and adds "staticColor", so the calls must keep that order. The
 * tutorial is turned back from its drawn solution, replayed tap by tap against the solver's check
 * and then written as an ordinary level with rotations.
 */
#include "LevelFiles.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace leveltools {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeRecord(Writer& writer, int type, ColumnRow cell, const int* rotation) {
    writer.StartObject();
    writer.Key("type");
    writer.Int(type);
    writer.Key("column");
    writer.Int(cell.column);
    writer.Key("row");
    writer.Int(cell.row);
    if (rotation != nullptr) {
        writer.Key("lastRotation");
        writer.Int(*rotation);
    }
    writer.EndObject();
}

void beginLevel(Writer& writer) {
    writer.StartObject();
    writer.Key("data");
    writer.StartArray();
}

void endLevel(Writer& writer, int color) {
    writer.EndArray();
    writer.Key("staticColor");
    writer.Int(color);
    writer.EndObject();
}

} // namespace

// startRotations is indexed by board cell, not by written record, so it needs an entry for empty
// cells too.
std::string levelJson(const PuzzleBoard& grid, int color, const std::vector<int>* startRotations) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    beginLevel(writer);
    for (int index = 0; index < grid.cellCount(); ++index) {
        if (grid.getCells()[index].type != LOOP_TILE_EMPTY) {
            writeRecord(writer, grid.getCells()[index].type, grid.addressOf(index),
                        startRotations ? &(*startRotations)[index] : nullptr);
        }
    }
    endLevel(writer, color);
    return buffer.GetString();
}

std::string paletteJson(const std::vector<std::vector<int>>& rows) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    beginLevel(writer);
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].size(); ++column) {
            // A type's place in the lists becomes its address, so the rows may differ in length.
            writeRecord(writer, rows[row][column],
                        {static_cast<int>(column), static_cast<int>(row)}, nullptr);
        }
    }
    endLevel(writer, 2);
    return buffer.GetString();
}

std::string emptyLevelJson(int columns, int rows) {
    PuzzleBoard grid(columns, rows);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    beginLevel(writer);
    for (int index = 0; index < grid.cellCount(); ++index) {
        writeRecord(writer, LOOP_TILE_EMPTY, grid.addressOf(index), nullptr);
    }
    endLevel(writer, 2);
    return buffer.GetString();
}

std::optional<std::string> tutorialJson(const TutorialRecipe& tutorial, std::string* error) {
    const PuzzleBoard& grid = tutorial.design.grid;
    // The bounds test comes first so that cellAt is not asked for an address outside the board.
    if (!grid.contains(tutorial.marked) || grid.cellAt(tutorial.marked).type == LOOP_TILE_EMPTY) {
        *error = "the tutorial's marked cell holds no tile";
        return std::nullopt;
    }
    const int marked = grid.indexOf(tutorial.marked);
    std::vector<int> rotations = tutorial.design.drawnRotations;
    // Adding 360 first keeps the result from going negative: drawn at 90 with 2 taps gives (90 +
    // 360 - 180) % 360 = 270.
    rotations[marked] = (rotations[marked] + 360 - 90 * tutorial.taps) % 360;
    std::vector<int> tapped = rotations;
    for (int tap = 0; tap <= tutorial.taps; ++tap) {
        tapped[marked] = rotations[marked] + 90 * tap;
        // The board must be unsolved before the last tap and solved on it. A tile that looks the
        // same after a half turn fails with 2 taps, because tap 0 is already solved.
        if (isSolvedWith(grid, tapped) != (tap == tutorial.taps)) {
            *error = "the tutorial is solved after " + std::to_string(tap) + " taps, not " +
                     std::to_string(tutorial.taps);
            return std::nullopt;
        }
    }
    return levelJson(grid, tutorial.color, &rotations);
}

std::string levelsArrayJson(const std::vector<ChosenLevel>& levels) {
    std::string text = "[\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        text += levelJson(levels[i].design.grid, levels[i].color);
        // The last level gets no comma, and an empty list still gives valid JSON.
        text += i + 1 < levels.size() ? ",\n" : "\n";
    }
    return text + "]";
}

} // namespace leveltools
