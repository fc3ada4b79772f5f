#include "Online/LevelCreatedItem.h"
#include "Online/ServerLevelRecord.h"
#include "Space/Models/SPFileModel.h"

#include "engine/FileUtils.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int LEVELS = 100;
constexpr int SIDE = 8;

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// A published level of SIDE x SIDE tiles, as its level string.
std::string levelString(engine::Random& random) {
    rapidjson::Document level(rapidjson::kObjectType);
    auto& allocator = level.GetAllocator();
    rapidjson::Value data(rapidjson::kArrayType);
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            rapidjson::Value tile(rapidjson::kObjectType);
            tile.AddMember("type", random.randomInt(0, 4), allocator);
            tile.AddMember("row", row, allocator);
            tile.AddMember("column", column, allocator);
            tile.AddMember("lastRotation", 90 * random.randomInt(0, 3), allocator);
            tile.AddMember("correctRotation", 90 * random.randomInt(0, 3), allocator);
            data.PushBack(tile, allocator);
        }
    }
    level.AddMember("data", data, allocator);
    level.AddMember("staticColor", random.randomInt(1, 9), allocator);
    return compact(level);
}

// The level strings as the server stores them: made once, like published levels.
const std::vector<std::string>& storedLevelStrings() {
    static const std::vector<std::string> strings = [] {
        engine::Random random(11);
        std::vector<std::string> made;
        for (int i = 0; i < LEVELS; ++i) {
            made.push_back(levelString(random));
        }
        return made;
    }();
    return strings;
}

// The records of a "levels" array, as the server sends them and the stores keep them.
void addLevelRecords(rapidjson::Document& document, const std::string& member) {
    engine::Random random(13);
    auto& allocator = document.GetAllocator();
    rapidjson::Value levels(rapidjson::kArrayType);
    for (int i = 0; i < LEVELS; ++i) {
        rapidjson::Value record(rapidjson::kObjectType);
        const std::string id = std::to_string(100000 + i);
        record.AddMember("level_id", rapidjson::Value(id.c_str(), allocator), allocator);
        record.AddMember("user_id", rapidjson::Value("1000123456789", allocator), allocator);
        const std::string& level = storedLevelStrings()[static_cast<size_t>(i)];
        record.AddMember("level_string",
                         rapidjson::Value(level.c_str(),
                                          static_cast<rapidjson::SizeType>(level.size()),
                                          allocator),
                         allocator);
        record.AddMember("fullname", rapidjson::Value("Ann Lee", allocator), allocator);
        for (const char* counter : {"liked", "played", "is_liked", "is_favourited", "is_completed",
                                    "is_published", "is_new"}) {
            record.AddMember(rapidjson::StringRef(counter), random.randomInt(0, 1), allocator);
        }
        levels.PushBack(record, allocator);
    }
    document.AddMember(rapidjson::Value(member.c_str(), allocator), levels, allocator);
}

// Written straight from the stored records, as a server streams its reply.
std::string levelsReply() {
    engine::Random random(13);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("sucess");
    writer.Int(1);
    writer.Key("levels");
    writer.StartArray();
    for (int i = 0; i < LEVELS; ++i) {
        const std::string& level = storedLevelStrings()[static_cast<size_t>(i)];
        writer.StartObject();
        writer.Key("level_id");
        writer.String(std::to_string(100000 + i).c_str());
        writer.Key("user_id");
        writer.String("1000123456789");
        writer.Key("level_string");
        writer.String(level.c_str(), static_cast<rapidjson::SizeType>(level.size()));
        writer.Key("fullname");
        writer.String("Ann Lee");
        for (const char* counter : {"liked", "played", "is_liked", "is_favourited", "is_completed",
                                    "is_published", "is_new"}) {
            writer.Key(counter);
            writer.Int(random.randomInt(0, 1));
        }
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

// Reads a reply as a store does: parse, then one level item per record.
int readLevelsReply(const std::string& text) {
    rapidjson::Document reply;
    reply.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    const rapidjson::Value* levels = ServerLevelRecord::levels(reply);
    int usable = 0;
    for (const rapidjson::Value& record : levels->GetArray()) {
        LevelCreatedItem item;
        usable += item.setData(record) && item.getLevel() != nullptr ? 1 : 0;
    }
    return usable;
}

// The server's side and ours: the reply is written from the stored records, then read into
// level items.
void BM_LevelsReply100Levels8x8BuildAndParse(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = levelsReply();
        benchmark::DoNotOptimize(readLevelsReply(text));
    }
    state.counters["replyBytes"] = static_cast<double>(levelsReply().size());
}
BENCHMARK(BM_LevelsReply100Levels8x8BuildAndParse)->Unit(benchmark::kMillisecond);

void BM_LevelsReply100Levels8x8Parse(benchmark::State& state) {
    const std::string text = levelsReply();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readLevelsReply(text));
    }
}
BENCHMARK(BM_LevelsReply100Levels8x8Parse)->Unit(benchmark::kMillisecond);

// A store of 100 levels written crash-safely (temporary file, fsync, rename, folder fsync)
// into a folder of the system's temporary directory.
void BM_SPFileModelSave100Levels8x8(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    engine::FileUtils::getInstance().setWritablePath(folder);
    auto* store = new SPFileModel("created_my_levels");
    addLevelRecords(store->getDocument(), "levels");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->save());
    }
    state.counters["fileBytes"] =
        static_cast<double>(std::filesystem::file_size(store->getFilePath()));
    store->release();
    engine::FileUtils::getInstance().setWritablePath("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SPFileModelSave100Levels8x8)->Unit(benchmark::kMillisecond);

} // namespace
