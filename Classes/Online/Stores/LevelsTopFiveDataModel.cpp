/*
 * Serves a set of levels and records the player's progress through it. Time challenge replies are
 * stored in the file and read back from there, while top five levels are read straight from the
 * request model's response, with only passes and gift days written to disk. A top five reply also
 * sets todayDayId_, the key that passes and gifts are matched against, so the progress methods
 * depend on a reply or setTodayDayId() having come first. Fetch results are reported through two
 * flags that the owner reads and resets.
 */
#include "Online/Stores/LevelsTopFiveDataModel.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/ServerLevelRecord.h"

namespace {

constexpr const char* PASSED_KEY = "topfivepassedlevels";
constexpr const char* GIFTS_KEY = "dayGiftReceived";
constexpr const char* CHALLENGE_KEY = "timeChallengeResponse";

} // namespace

LevelsTopFiveDataModel::LevelsTopFiveDataModel(const std::string& fileName)
    : SPFileModel(fileName) {
    LevelsTopFiveDataModel::preload();
}

// The request may be retained elsewhere and outlive this object, so its pointer back here is
// cleared before the reference is given up; a late reply would otherwise reach a destroyed
// delegate.
LevelsTopFiveDataModel::~LevelsTopFiveDataModel() {
    if (requestModel_ != nullptr) {
        requestModel_->setTopFiveLevelsDelegate(nullptr);
        requestModel_->release();
    }
}

void LevelsTopFiveDataModel::preload() {
    SPFileModel::preload();
    const bool addedPassed = ensureMember(PASSED_KEY, rapidjson::kArrayType);
    const bool addedGifts = ensureMember(GIFTS_KEY, rapidjson::kArrayType);
    // Looked up after both ensureMember() calls, because adding a member can move the others in
    // memory and invalidate an iterator.
    const auto stored = document_.FindMember(CHALLENGE_KEY);
    const bool badSet = stored != document_.MemberEnd() && !stored->value.IsObject();
    if (badSet) {
        // Not a reply: kept, and the day's set is asked for again.
        keepUnreadable("member \"timeChallengeResponse\" is not an object");
        document_.RemoveMember(CHALLENGE_KEY);
    }
    if (addedPassed || addedGifts || badSet) {
        save();
    }
}

bool LevelsTopFiveDataModel::isTimeChallengeData() const {
    return getFileName() == TIME_CHALLENGE_FILE;
}

LevelsGetTopFiveHttpModel* LevelsTopFiveDataModel::getTopFiveRequestModel() {
    if (requestModel_ == nullptr) {
        requestModel_ = LevelsGetTopFiveHttpModel::create();
        // This reference is the one the destructor releases; it keeps the request, and the
        // response that todayLevels() reads, alive between calls.
        requestModel_->retain();
        requestModel_->set_isTimeChallenge(isTimeChallengeData());
        requestModel_->setTopFiveLevelsDelegate(this);
    }
    return requestModel_;
}

bool LevelsTopFiveDataModel::didDownloadTimeChallengeData() {
    // A stored set without a playable level is no set: it is asked for again.
    const auto stored = document_.FindMember(CHALLENGE_KEY);
    return isTimeChallengeData() && stored != document_.MemberEnd() &&
           ServerLevelRecord::hasPlayableLevel(stored->value);
}

// The result points into the stored document or the request's response and is not owned by the
// caller, so it must not be used after either is replaced. Null means there is no list; this
// method does not create a request to get one.
const rapidjson::Value* LevelsTopFiveDataModel::todayLevels() {
    if (didDownloadTimeChallengeData()) {
        return ServerLevelRecord::levels(document_[CHALLENGE_KEY]);
    }
    return requestModel_ != nullptr
               ? ServerLevelRecord::levels(requestModel_->getResponseDocument())
               : nullptr;
}

int LevelsTopFiveDataModel::getTodayLevelsCount() {
    const rapidjson::Value* levels = todayLevels();
    return levels != nullptr ? static_cast<int>(levels->Size()) : 0;
}

LevelCreatedItem* LevelsTopFiveDataModel::getLevel(int index) {
    if (index < 0 || index >= getTodayLevelsCount()) {
        return nullptr;
    }
    // The range check also rules out a null list, since getTodayLevelsCount() counts that as 0.
    const rapidjson::Value& record = (*todayLevels())[static_cast<rapidjson::SizeType>(index)];
    const auto levelString = ServerLevelRecord::string(record, "level_string");
    if (!levelString || levelString->empty()) {
        return nullptr;
    }
    LevelCreatedItem* item = LevelCreatedItem::create();
    if (!item->setData(record)) {
        return nullptr;
    }
    // The caller's reference is taken only once setData() has succeeded, so the failure paths
    // above have none to give back.
    item->retain();
    item->setLevelIndexNumber(index);
    item->setLevelTopNumber(index + 1);
    // Changed only on success; a failed load leaves the index of the level loaded before.
    currentLoadedLevelIndex_ = index;
    return item;
}

// Levels are played from the last index down to 0. With five levels and 4 and 3 passed, the result
// is 2; with all five passed it is 4 again. An empty set gives 0, and the time challenge gives its
// last level without looking at passes.
int LevelsTopFiveDataModel::getNexNotPassedtLevelIndex() {
    const int count = getTodayLevelsCount();
    if (count == 0) {
        return 0;
    }
    if (isTimeChallengeData()) {
        return count - 1;
    }
    const rapidjson::Value& levels = *todayLevels();
    // The player's id is the one held by the request model, which is created here if it does not
    // exist yet.
    const std::string userId = getTopFiveRequestModel()->getUserId();
    for (int i = count - 1; i >= 0; --i) {
        const auto levelId =
            ServerLevelRecord::string(levels[static_cast<rapidjson::SizeType>(i)], "level_id");
        if (levelId && !isLevelCompleted(*levelId, userId, todayDayId_)) {
            return i;
        }
    }
    return count - 1;
}

bool LevelsTopFiveDataModel::isLevelCompleted(const std::string& levelId, const std::string& userId,
                                              const std::string& day) {
    for (const rapidjson::Value& entry : passedLevels().GetArray()) {
        // Stored passes use the key "levelid", while server records use "level_id"; the two
        // spellings must not be mixed.
        if (ServerLevelRecord::string(entry, "levelid") == levelId &&
            ServerLevelRecord::string(entry, "userId") == userId &&
            ServerLevelRecord::string(entry, "day") == day) {
            return true;
        }
    }
    return false;
}

void LevelsTopFiveDataModel::savePlayedToday(const std::string& levelId,
                                             const std::string& userId) {
    // Duplicates are refused because getPassedLevelsCount() counts entries, not distinct levels:
    // one level stored twice would bring allLevelsCompleted() closer to true.
    if (todayDayId_.empty() || levelId.empty() || userId.empty() ||
        isLevelCompleted(levelId, userId, todayDayId_)) {
        return;
    }
    auto& allocator = getAllocator();
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("levelid", rapidjson::Value(levelId.c_str(), allocator), allocator);
    entry.AddMember("day", rapidjson::Value(todayDayId_.c_str(), allocator), allocator);
    entry.AddMember("userId", rapidjson::Value(userId.c_str(), allocator), allocator);
    passedLevels().PushBack(entry, allocator);
    save();
}

// Matches the day for any player, unlike getPassedLevelsCount(), which also compares the user id.
bool LevelsTopFiveDataModel::containsDay(const std::string& day) {
    for (const rapidjson::Value& entry : passedLevels().GetArray()) {
        if (ServerLevelRecord::string(entry, "day") == day) {
            return true;
        }
    }
    return false;
}

int LevelsTopFiveDataModel::getPassedLevelsCount() {
    const std::string userId = getTopFiveRequestModel()->getUserId();
    int passed = 0;
    for (const rapidjson::Value& entry : passedLevels().GetArray()) {
        if (ServerLevelRecord::string(entry, "day") == todayDayId_ &&
            ServerLevelRecord::string(entry, "userId") == userId) {
            ++passed;
        }
    }
    return passed;
}

bool LevelsTopFiveDataModel::allLevelsCompleted() {
    const int count = getTodayLevelsCount();
    // Without the check on count, a set not yet loaded would pass as complete, since 0 >= 0.
    return count > 0 && getPassedLevelsCount() >= count;
}

bool LevelsTopFiveDataModel::isTodayLevelAvailable(int index, const std::string& /*userId*/) {
    // Play runs downwards, so everything from the next unpassed index up is open: with five levels
    // and 4 and 3 passed, index 2 is available and 1 is not.
    return getTodayLevelsCount() > 0 && index >= getNexNotPassedtLevelIndex();
}

bool LevelsTopFiveDataModel::didCollectTodayGift() {
    const auto gifts = document_.FindMember(GIFTS_KEY);
    if (todayDayId_.empty() || gifts == document_.MemberEnd() || !gifts->value.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& day : gifts->value.GetArray()) {
        if (day.IsString() && todayDayId_ == day.GetString()) {
            return true;
        }
    }
    return false;
}

void LevelsTopFiveDataModel::receiveTodayGift() {
    const auto gifts = document_.FindMember(GIFTS_KEY);
    if (todayDayId_.empty() || gifts == document_.MemberEnd() || !gifts->value.IsArray()) {
        return;
    }
    // The day is appended without a search for an earlier copy; a repeat would not alter
    // didCollectTodayGift(), which stops at the first match.
    gifts->value.PushBack(rapidjson::Value(todayDayId_.c_str(), getAllocator()), getAllocator());
    save();
}

// Steps b places down from a, jumping to the other end when it leaves the range. With five levels,
// (3, 1) gives 2, (0, 1) gives 4 and (4, -1) gives 0. With no levels a negative result becomes -1,
// for which getLevel() returns null.
int LevelsTopFiveDataModel::getLevelAfter(int a, int b) {
    const int count = getTodayLevelsCount();
    const int index = a - b;
    if (index < 0) {
        return count - 1;
    }
    return index >= count ? 0 : index;
}

void LevelsTopFiveDataModel::didReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel* model) {
    const rapidjson::Value& reply = model->getResponseDocument();
    // An empty set, or one without a playable level, is a failed fetch: asked again later.
    if (!ServerLevelRecord::hasPlayableLevel(reply)) {
        didFetchButWithErrors_ = true;
        return;
    }
    if (isTimeChallengeData()) {
        // AddMember() does not replace a member of the same name, so the old set is removed first;
        // lookups would otherwise keep finding it.
        document_.RemoveMember(CHALLENGE_KEY);
        document_.AddMember(rapidjson::StringRef(CHALLENGE_KEY),
                            rapidjson::Value(reply, getAllocator()), getAllocator());
        save();
        didFetchLevels_ = true;
        return;
    }
    // A reply without "top_id" leaves the day id as it was.
    if (const auto topId = ServerLevelRecord::string(reply, "top_id")) {
        todayDayId_ = *topId;
    }
    // A second fetch on the same day finds that day's passes and keeps them. If none are stored
    // for the day, clearing loses nothing that counts towards it, and the gift days are left
    // alone.
    if (!containsDay(todayDayId_)) {
        // A new day: yesterday's passes no longer count.
        passedLevels().Clear();
        save();
    }
    didFetchLevels_ = true;
}

// A later successful fetch does not clear this flag; only setDidFetchButWithErrors() does.
void LevelsTopFiveDataModel::didNotReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel* /*model*/) {
    didFetchButWithErrors_ = true;
}
