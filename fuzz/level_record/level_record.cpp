// One level record, as the server hands it out or a store keeps it: read into a level item
// and, as a stored level, scrambled for publishing.
#include "FuzzSupport.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelPublishHttpModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const std::string text(fuzzing::text(data, size));
    rapidjson::Document record;
    record.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (record.HasParseError()) {
        return 0;
    }
    LevelCreatedItem item;
    item.setData(record);
    if (Level* level = item.getLevel()) {
        level->getColumnAndRowSize();
        for (int i = 0; i < level->getTilesCount(); ++i) {
            level->getTileAt(i);
            level->getTileLastRotationAngle(i);
        }
    }
    item.getUserNameSurname();
    LevelPublishHttpModel::scrambledLevelString(record);
    return 0;
}
