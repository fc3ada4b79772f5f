/*
 * Serves classic levels by position and moves the player's progress keys. getInstance runs
 * preloadCache once, which reads or creates the cache, completes its arrays and loads the two
 * packaged files; the other methods rely on that. A position below the designed count is read from
 * the level file, and a later one maps to a cache entry that is built and saved the first time it
 * is asked for. Progress lives in the settings store, and completing a level also depends on which
 * kind of level was served last.
 */
#include "Core/LevelsDirector.h"

#include "Core/ProgressKeys.h"
#include "Core/RandomTilesLogic.h"

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsBatch.h"
#include "engine/SettingsStore.h"
#include "engine/UnreadableFile.h"

#include <algorithm>
#include <utility>

namespace {

// This key is part of the saved file. With another spelling the levels already stored would not be
// found, and an empty array would take their place.
constexpr const char* CACHED_LEVELS = "ramdomlevels";
// Arrays that ensureCacheArrays guarantees. cachedLevels indexes the first one without a check, so
// it has to stay in this list.
constexpr const char* CACHE_ARRAYS[] = {CACHED_LEVELS, "devStaticCreatedLevels",
                                        "devFinalCreatedLevels", "devRandomCreatedLevels"};
constexpr const char* PRESENT_LEVEL = ProgressKeys::PRESENT_LEVEL;
constexpr const char* LAST_UNLOCKED = ProgressKeys::LAST_UNLOCKED;
constexpr const char* AFTER_RANDOM_COMPLETED = ProgressKeys::AFTER_RANDOM_COMPLETED;
constexpr const char* BEST_COMPLETED = ProgressKeys::BEST_COMPLETED;
// Every fifth classic position beyond the designed levels may hold an after-random level.
constexpr int AFTER_RANDOM_PERIOD = 5;
// Far more classic levels than anyone plays: progress beyond it is damaged data.
constexpr int MAX_REACHABLE_INDEX = 100000;
// These bounds lie within the 0 to 9 that Level::getLevelColor accepts, so a generated colour is
// read back unchanged.
constexpr int FIRST_GENERATED_COLOR = 2;
constexpr int LAST_GENERATED_COLOR = 7;
// Larger than any column or row a board has.
constexpr int NO_SMALLEST_ADDRESS = 100;
constexpr int QUARTER_TURN_DEGREES = 90;

// Separate from the reporter that Level keeps: setting one does not set the other.
Level::EventReporter& directorEventReporter() {
    static Level::EventReporter reporter;
    return reporter;
}

std::unique_ptr<LevelsDirector>& sharedDirector() {
    static std::unique_ptr<LevelsDirector> director;
    return director;
}

const rapidjson::Value& noValue() {
    static const rapidjson::Value null;
    return null;
}

const rapidjson::Value& noArray() {
    static const rapidjson::Value empty(rapidjson::kArrayType);
    return empty;
}

// Both a missing member and a value that is not an object give the shared null, so lookups can be
// chained and the caller needs to test only the type of the result.
const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return noValue();
    }
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? noValue() : found->value;
}

const rapidjson::Value& levelsArray(const rapidjson::Value& file) {
    const rapidjson::Value& levels = member(file, "levels");
    return levels.IsArray() ? levels : noArray();
}

// A file that is missing or malformed becomes an empty object. Its levels then read as an empty
// array with a count of 0, and play continues on generated levels.
void parseResource(rapidjson::Document& document, const char* name) {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(name);
    if (engine::parseJson(document, text).IsError() || !document.IsObject()) {
        engine::log("levels director: \"%s\" is missing or not a JSON object", name);
        document.SetObject();
    }
}

// Replaces the document with an empty one, freeing the memory of the old content.
void renew(rapidjson::Document& document) {
    rapidjson::Document fresh;
    // The local now owns the old content with its allocator, and both are destroyed on return.
    // References into the old content end here.
    document.Swap(fresh);
}

// An absent key reads as 0, so a new player starts at position 0 with nothing beyond it unlocked.
int setting(const char* key) {
    return engine::SettingsStore::getInstance().getIntegerForKey(key, 0);
}

} // namespace

void LevelsDirector::setEventReporter(Level::EventReporter reporter) {
    directorEventReporter() = std::move(reporter);
}

LevelsDirector& LevelsDirector::getInstance() {
    std::unique_ptr<LevelsDirector>& director = sharedDirector();
    if (!director) {
        // Created with new because the constructor is private and std::make_unique could not call
        // it.
        director.reset(new LevelsDirector());
        director->preloadCache();
    }
    return *director;
}

// References from earlier getInstance calls end here. Levels already handed out stay valid, since
// each has its own copy of the data.
void LevelsDirector::destroyInstance() {
    sharedDirector().reset();
}

std::string LevelsDirector::cachePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + cacheFileName();
}

void LevelsDirector::preloadCache() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = cachePath();
    if (!files.isFileExist(path)) {
        createDefaultCache();
    } else {
        readCache(files.getStringFromFile(path));
    }
    // Both branches above leave cache_ an object, which the member lookups and additions in this
    // call need.
    ensureCacheArrays();
    loadLevelFiles();
}

// An unreadable file is kept next to the cache for diagnosis; play goes on with a new cache.
void LevelsDirector::readCache(const std::string& text) {
    const rapidjson::ParseResult result = engine::parseJson(cache_, text);
    if (result.IsError() || !cache_.IsObject()) {
        engine::log("invalida data");
        // The text has to be kept before the new cache is saved, because ensureCacheArrays then
        // writes to the same path.
        engine::UnreadableFile::keep(
            cachePath(), text, result.IsError() ? engine::jsonErrorText(result) : "not an object");
        createDefaultCache();
    }
}

// The empty object. It reaches the disk with the arrays added next, in the one write they
// cause, rather than first on its own.
void LevelsDirector::createDefaultCache() {
    cache_.SetObject();
}

// Adds or resets whatever is missing or not an array, then saves once at the end. A cache that
// already has every array is not written.
void LevelsDirector::ensureCacheArrays() {
    bool changed = false;
    for (const char* name : CACHE_ARRAYS) {
        const auto found = cache_.FindMember(name);
        if (found != cache_.MemberEnd() && found->value.IsArray()) {
            continue;
        }
        if (found != cache_.MemberEnd()) {
            // The file on disk still has the old member at this point; the save below replaces it,
            // so the copy is made first.
            const std::string path = cachePath();
            engine::UnreadableFile::keep(
                path, engine::FileUtils::getInstance().getStringFromFile(path),
                std::string("member \"") + name + "\" is not an array; emptied");
            found->value.SetArray();
        } else {
            // StringRef stores the pointer without copying the text. That holds here because the
            // names are string literals, which outlive the document.
            cache_.AddMember(rapidjson::StringRef(name), rapidjson::Value(rapidjson::kArrayType),
                             cache_.GetAllocator());
        }
        changed = true;
    }
    if (changed) {
        saveChangesToCache();
    }
}

void LevelsDirector::loadLevelFiles() {
    parseResource(levelFile_, "lum_levels.json");
    parseResource(afterRandomFile_, "afterRandom_levels.json");
}

void LevelsDirector::saveChangesToCache() {
    engine::JsonText::writeFile(cache_, cachePath());
}

// operator[] needs the member to exist, which ensureCacheArrays has made sure of.
rapidjson::Value& LevelsDirector::cachedLevels() {
    return cache_[CACHED_LEVELS];
}

const rapidjson::Value& LevelsDirector::staticLevels() const {
    return levelsArray(levelFile_);
}

const rapidjson::Value& LevelsDirector::afterRandomLevels() const {
    return levelsArray(afterRandomFile_);
}

bool LevelsDirector::hasPackagedLevels() const {
    return getStaticLevelCount() > 0 && member(levelFile_, "tutorialLevel").IsObject();
}

int LevelsDirector::getStaticLevelCount() const {
    return static_cast<int>(staticLevels().Size());
}

int LevelsDirector::getStaticLevelAfterRandomCount() const {
    return static_cast<int>(afterRandomLevels().Size());
}

int LevelsDirector::getCachedLevelCount() const {
    return static_cast<int>(cache_[CACHED_LEVELS].Size());
}

// With 100 designed levels, index 99 comes from the level file and index 104 is cache entry 4. If
// the cache holds one entry, entries 1 to 3 are added as null and entry 4 is built; asking for
// index 102 later fills entry 2.
std::unique_ptr<Level> LevelsDirector::levelAtIndex(int index) {
    if (index < 0) {
        engine::log("levels director: level index %i is negative; serving level 0", index);
        index = 0;
    }
    const int designed = getStaticLevelCount();
    if (index < designed) {
        servedStaticAfterRandom_ = false;
        return std::make_unique<Level>(index, staticLevels()[index]);
    }
    const int cacheIndex = index - designed;
    // Positions before this one that were never built (a lost cache) hold null until they are
    // asked for, then get generated levels: one start builds one level, however far the
    // player came, and the designed after-random levels stay for the positions that are
    // played. The cache is saved once, with the served level.
    if (getCachedLevelCount() < cacheIndex) {
        // Reserving once avoids repeated growth, whose outgrown blocks the document's pool
        // allocator would not give back. The extra place is for the level served now.
        cachedLevels().Reserve(static_cast<rapidjson::SizeType>(cacheIndex + 1),
                               cache_.GetAllocator());
        while (getCachedLevelCount() < cacheIndex) {
            cachedLevels().PushBack(rapidjson::Value(), cache_.GetAllocator());
        }
    }
    if (cacheIndex < getCachedLevelCount() && cachedLevels()[cacheIndex].IsNull()) {
        fillCachedLevel(cacheIndex);
    }
    // Slots are the indices 4, 9, 14 and so on, and only while some after-random levels are still
    // uncompleted.
    const bool afterRandomSlot = (index + 1) % AFTER_RANDOM_PERIOD == 0 &&
                                 setting(AFTER_RANDOM_COMPLETED) < getStaticLevelAfterRandomCount();
    // The cache now holds at least cacheIndex entries, so a single append lands exactly at
    // cacheIndex. If the slot's designed level cannot be used, a generated one takes its place, so
    // the entry read below exists in either case.
    if (cacheIndex >= getCachedLevelCount() &&
        !(afterRandomSlot && appendAfterRandomLevel(setting(AFTER_RANDOM_COMPLETED)))) {
        appendGeneratedLevel();
    }
    // completePresentLevel reads this flag, so it has to describe the last level served here.
    servedStaticAfterRandom_ = afterRandomSlot;
    // With 100 designed levels, slot 104 is reported as 104, while position 103 is reported as
    // cache entry 3.
    const int number = afterRandomSlot ? index : cacheIndex;
    const rapidjson::Value& value = cachedLevels()[cacheIndex];
    // An entry that is not an object is reported but still served; Level then finds no tiles in
    // it.
    if (!value.IsObject()) {
        if (directorEventReporter()) {
            directorEventReporter()("LEVEL_GENERATOR_ERROR", "LEVEL_DATA_IS_NULL",
                                    "LEVEL ID: " + std::to_string(number));
        }
    }
    return std::make_unique<Level>(number, value);
}

// False when the entry is gone (already moved to the cache) or is not a level.
bool LevelsDirector::appendAfterRandomLevel(int entry) {
    // The entry number comes from a stored setting, so it is checked against the file. A count
    // above 0 also proves that "levels" is an array, which makes the direct indexing below valid.
    if (entry < 0 || entry >= getStaticLevelAfterRandomCount()) {
        return false;
    }
    rapidjson::Value& levels = afterRandomFile_["levels"];
    rapidjson::Value& level = levels[static_cast<rapidjson::SizeType>(entry)];
    // addRandomLevel leaves a used entry null. If 2 after-random levels are completed, slot 104
    // takes entry 2; slot 109, built in the same run before that level is completed, finds null
    // here and gets a generated level.
    if (!level.IsObject()) {
        return false;
    }
    addRandomLevel(level);
    return true;
}

// Replaces the null in place, so later entries keep their positions. The content is copied into
// the cache's allocator because the next generated level frees the memory it came from.
void LevelsDirector::fillCachedLevel(int cacheIndex) {
    rapidjson::Value& level = getRandomLevelForIndex(getStaticLevelCount() + cacheIndex);
    cachedLevels()[cacheIndex].CopyFrom(level, cache_.GetAllocator());
    level.SetNull();
    saveChangesToCache();
}

void LevelsDirector::appendGeneratedLevel() {
    addRandomLevel(getRandomLevelForIndex(getStaticLevelCount() + getCachedLevelCount()));
}

// Builds the level in generatedLevel_ and returns a reference to it. Renewing the document frees
// the previous level, so results do not pile up in its allocator, but an earlier reference ends
// with it.
rapidjson::Value& LevelsDirector::getRandomLevelForIndex(int /*index*/) {
    RandomTilesLogic generator;
    generator.generateLevel();
    renew(generatedLevel_);
    generatedLevel_.SetObject();
    auto& allocator = generatedLevel_.GetAllocator();
    rapidjson::Value data(rapidjson::kArrayType);
    for (const RandomTile& tile : generator.getTiles()) {
        rapidjson::Value record(rapidjson::kObjectType);
        record.AddMember("type", static_cast<int>(tile.type), allocator);
        record.AddMember("row", tile.address.row, allocator);
        record.AddMember("column", tile.address.column, allocator);
        // Records carry a start rotation but no "correctRotation", so Level::isLocalTileRotation
        // is false for them.
        record.AddMember("lastRotation", tile.rotation, allocator);
        // PushBack moves the record into the array and leaves the local null, which is why each
        // tile gets a new one.
        data.PushBack(record, allocator);
    }
    generatedLevel_.AddMember("data", data, allocator);
    const int color =
        engine::Random::shared().randomInt(FIRST_GENERATED_COLOR, LAST_GENERATED_COLOR);
    generatedLevel_.AddMember("staticColor", color, allocator);
    return generatedLevel_;
}

// Saved at once, so the position keeps this layout after a restart.
void LevelsDirector::addRandomLevel(rapidjson::Value& level) {
    appendToCache(level);
    saveChangesToCache();
}

void LevelsDirector::appendToCache(rapidjson::Value& level) {
    // A deep copy: the source's memory belongs to another document that may be replaced.
    rapidjson::Value copy(level, cache_.GetAllocator());
    cachedLevels().PushBack(copy, cache_.GetAllocator());
    level.SetNull();
}

// A missing member still gives a Level, holding null: it has no tiles, and asking for its colour
// reports an event and returns the default. The -1 some callers pass shows in messages that the
// level has no position.
std::unique_ptr<Level> LevelsDirector::levelFileMember(const char* name, int number) const {
    return std::make_unique<Level>(number, member(levelFile_, name));
}

// The repair has to come first: levelAtIndex adds a null entry for every position it skips, so a
// damaged index in the billions would try to grow the cache that far.
std::unique_ptr<Level> LevelsDirector::presentLevel() {
    return levelAtIndex(repairedPresentIndex());
}

std::unique_ptr<Level> LevelsDirector::getTutorialLevel() {
    return levelFileMember("tutorialLevel", 0);
}

std::unique_ptr<Level> LevelsDirector::getLevelItems() {
    return levelFileMember("levelElements", -1);
}

std::unique_ptr<Level> LevelsDirector::getLevelItemsWitNewShapes() {
    return levelFileMember("levelElementsNewShapes", -1);
}

std::unique_ptr<Level> LevelsDirector::getEmptyLevel() {
    return levelFileMember("emptyLevel", -1);
}

// Text that does not parse is logged, and the caller still gets a Level rather than a null
// pointer.
std::unique_ptr<Level> LevelsDirector::levelFromString(const std::string& text) {
    rapidjson::Document document;
    const rapidjson::ParseResult result = engine::parseJson(document, text);
    if (result.IsError()) {
        engine::log("levels director: level text does not parse %s",
                    engine::jsonErrorText(result).c_str());
    }
    return std::make_unique<Level>(0, std::move(document));
}

// Play moves the present level at most to the last unlocked one, and the best completed level
// never passes it. Keys beyond that, or beyond any reachable progress (the cache then tells how
// far the player came), are damaged data: they are clamped, in one write, and logged.
int LevelsDirector::repairedPresentIndex() {
    const int present = setting(PRESENT_LEVEL);
    const int unlocked = setting(LAST_UNLOCKED);
    const int best = setting(BEST_COMPLETED);
    // Consistent progress returns here without writing anything.
    if (unlocked >= 0 && unlocked <= MAX_REACHABLE_INDEX && present >= 0 && present <= unlocked &&
        best <= unlocked) {
        return present;
    }
    const bool unlockedInReach = unlocked >= 0 && unlocked <= MAX_REACHABLE_INDEX;
    // If unlocked is 500000, with 100 designed and 7 cached levels, reached is 107; a present of
    // 30 and a best of 40 are kept. If unlocked is 8, present 12 and best 20, all three become 8.
    const int reached = unlockedInReach ? unlocked
                                        : std::min(getStaticLevelCount() + getCachedLevelCount(),
                                                   MAX_REACHABLE_INDEX);
    // std::clamp needs its upper bound not to be below 0. Both sources of reached ensure that.
    const int repaired = std::clamp(present, 0, reached);
    engine::logAt(engine::LogLevel::Warning,
                  "levels director: progress out of reach (present %i, unlocked %i, best %i); "
                  "clamped to present %i, unlocked %i, best %i",
                  present, unlocked, best, repaired, reached, std::min(best, reached));
    // The batch has to live until all three keys are set, so that they are written together.
    engine::SettingsBatch repair;
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.setIntegerForKey(LAST_UNLOCKED, reached);
    settings.setIntegerForKey(PRESENT_LEVEL, repaired);
    settings.setIntegerForKey(BEST_COMPLETED, std::min(best, reached));
    return repaired;
}

bool LevelsDirector::canSwitchToPreviousLevel(int steps) const {
    return steps <= setting(PRESENT_LEVEL);
}

// Position 0 can be reached but not passed: from 3, going back 3 steps works and 4 steps changes
// nothing.
void LevelsDirector::switchToPreviousLevel(int steps) {
    const int target = setting(PRESENT_LEVEL) - steps;
    if (target >= 0) {
        engine::SettingsStore::getInstance().setIntegerForKey(PRESENT_LEVEL, target);
    }
}

// The last unlocked level is the limit: with present 5 and unlocked 6, one step is allowed and two
// are not.
bool LevelsDirector::canSwitchToNextLevel(int steps) const {
    return setting(LAST_UNLOCKED) >= setting(PRESENT_LEVEL) + steps;
}

void LevelsDirector::switchToNextLevel(int steps) {
    if (canSwitchToNextLevel(steps)) {
        engine::SettingsStore::getInstance().setIntegerForKey(PRESENT_LEVEL,
                                                              setting(PRESENT_LEVEL) + steps);
    }
}

// Only ever raises the key, so completing an earlier level again does not lock later ones.
void LevelsDirector::unlockNextLevel() {
    const int next = setting(PRESENT_LEVEL) + 1;
    if (setting(LAST_UNLOCKED) < next) {
        engine::SettingsStore::getInstance().setIntegerForKey(LAST_UNLOCKED, next);
    }
}

LevelsDirector::Completion LevelsDirector::completePresentLevel(CompletionOf kind) {
    // One atomic write: a kill keeps all of this step or none of it.
    engine::SettingsBatch progress;
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // Read before anything is written, so the caller sees the progress as it was before this
    // completion.
    const Completion done{setting(PRESENT_LEVEL), setting(BEST_COMPLETED)};
    // A best of 0 can also mean that nothing is completed yet. The second test lets position 0
    // through, where 0 < 0 would not.
    if (done.best < done.present || done.best == 0) {
        const int afterRandomDone = setting(AFTER_RANDOM_COMPLETED);
        // The level after the best one has index best + 1, so this matches the slot rule in
        // levelAtIndex. With 100 designed levels and a best of 103, that index is 104 and 105
        // divides by 5. The served flag confirms that the last level came from such a slot.
        if (kind == CompletionOf::CLASSIC && done.best + 1 >= getStaticLevelCount() &&
            (done.best + 2) % AFTER_RANDOM_PERIOD == 0 &&
            afterRandomDone < getStaticLevelAfterRandomCount() && servedStaticAfterRandom_) {
            settings.setIntegerForKey(AFTER_RANDOM_COMPLETED, afterRandomDone + 1);
        }
        settings.setIntegerForKey(BEST_COMPLETED, done.present);
    }
    // Outside the test for a new best, so completing an earlier classic level again counts too.
    if (kind == CompletionOf::CLASSIC) {
        settings.setIntegerForKey(ProgressKeys::COMPLETED_FOR_SOCIAL,
                                  setting(ProgressKeys::COMPLETED_FOR_SOCIAL) + 1);
    }
    // Unlocking has to come before switching, because switchToNextLevel does not go past the last
    // unlocked level. With both at 7, unlocked becomes 8 and then present follows; the other way
    // round, present would stay at 7.
    unlockNextLevel();
    switchToNextLevel(1);
    return done;
}

// The first pass finds the smallest column and row in use, and the second writes each tile
// relative to them. If the drawing starts at column 2 and row 1, the tile at column 3, row 1 is
// stored as column 1, row 0.
rapidjson::Document& LevelsDirector::writeBoard(const PuzzleBoard& board, int color,
                                                bool withRotations) {
    // The data and string forms all build into boardLevel_, so calling a string form also ends a
    // document reference returned earlier.
    renew(boardLevel_);
    boardLevel_.SetObject();
    auto& allocator = boardLevel_.GetAllocator();
    rapidjson::Value data(rapidjson::kArrayType);
    // On a board with no tiles this start value remains, but then no record is written that would
    // use it.
    int smallestColumn = NO_SMALLEST_ADDRESS;
    int smallestRow = NO_SMALLEST_ADDRESS;
    for (int row = 0; row < board.getRows(); ++row) {
        for (int column = 0; column < board.getColumns(); ++column) {
            if (board.cellAt({column, row}).type != LOOP_TILE_EMPTY) {
                smallestColumn = std::min(smallestColumn, column);
                smallestRow = std::min(smallestRow, row);
            }
        }
    }
    for (int row = 0; row < board.getRows(); ++row) {
        for (int column = 0; column < board.getColumns(); ++column) {
            const PuzzleBoard::Cell& cell = board.cellAt({column, row});
            if (cell.type == LOOP_TILE_EMPTY) {
                continue;
            }
            rapidjson::Value record(rapidjson::kObjectType);
            record.AddMember("type", static_cast<int>(cell.type), allocator);
            record.AddMember("row", row - smallestRow, allocator);
            record.AddMember("column", column - smallestColumn, allocator);
            if (withRotations) {
                // Three quarter turns are stored as 270, the degrees that Level::readRotation
                // expects.
                record.AddMember("lastRotation", cell.quarterTurns * QUARTER_TURN_DEGREES,
                                 allocator);
            }
            data.PushBack(record, allocator);
        }
    }
    boardLevel_.AddMember("data", data, allocator);
    boardLevel_.AddMember("staticColor", color, allocator);
    return boardLevel_;
}

// Without "lastRotation" in the records, Level reads a start angle of 0 for each tile.
rapidjson::Document& LevelsDirector::getLevelDataFrom(const PuzzleBoard& board, int color) {
    return writeBoard(board, color, false);
}

std::string LevelsDirector::getLevelString(const PuzzleBoard& board, int color) {
    return engine::JsonText::compact(writeBoard(board, color, false));
}

rapidjson::Document& LevelsDirector::getLevelDataWithCurrentPosFrom(const PuzzleBoard& board,
                                                                    int color) {
    return writeBoard(board, color, true);
}

// The text is a copy of its own, so it stays valid when the shared document is rebuilt.
std::string LevelsDirector::getLevelStringWithCurrentPosFrom(const PuzzleBoard& board, int color) {
    return engine::JsonText::compact(writeBoard(board, color, true));
}
