// Level JSON as the game meets it: a level string, a cached level or a packaged level file.
#include "Core/Level.h"
#include "Core/PuzzleBoard.h"
#include "FuzzSupport.h"
#include "engine/JsonParse.h"

namespace {

// Takes a value of whatever JSON type, so Level has to cope with one that is no level at all.
void readLevel(const rapidjson::Value& value) {
    Level level(0, value);
    const ColumnRow size = level.getColumnAndRowSize();
    level.getTileFor(size);
    level.getLevelColor();
    // One column and one row more than the level reports: a size of 3 by 4 gives a board of 4 by
    // 5.
    PuzzleBoard board(size.column + 1, size.row + 1);
    for (int i = 0; i < level.getTilesCount(); ++i) {
        const std::unique_ptr<TileData> tile = level.getTileAt(i);
        // The board takes quarter turns, so 270 degrees become 3.
        board.place(tile->getColumnAndRow(), tile->getType(),
                    level.getTileLastRotationAngle(i) / 90);
    }
    board.isSolved();
    board.turn({0, 0});
    for (int i = 0; i < level.getTilesCount(); ++i) {
        level.getTileAt(i)->getType();
        level.getTileAt(i)->getColumnAndRow();
        level.isSetCustomRotation(i);
        level.isLocalTileRotation(i);
        level.getTileLastRotationAngle(i);
        level.getTileCorrectRotationAngle(i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    rapidjson::Document document;
    engine::parseJson(document, fuzzing::text(data, size));
    // The parse result is not checked, so whatever a failed parse leaves in the document is read
    // as well.
    readLevel(document);
    if (!document.IsObject()) {
        return 0;
    }
    // Members are tried as levels too, arrays element by element: {"a":[x,y],"b":z} reads the
    // root, x, y and z.
    for (const auto& member : document.GetObject()) {
        if (member.value.IsArray()) {
            for (const rapidjson::Value& level : member.value.GetArray()) {
                readLevel(level);
            }
        } else {
            readLevel(member.value);
        }
    }
    return 0;
}
