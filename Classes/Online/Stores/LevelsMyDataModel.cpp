/*
 * Keeps the player's own levels in a file, publishes them, deletes them on the server and merges
 * the server's list back in. A level starts under a local id; publishing marks it, and the reply
 * replaces the local id with the server's. Because a reply can come after its store is gone,
 * publishes are tracked for all stores together, and a shared object takes over the requests of a
 * released store. Deletions wait in a removal queue on disk until the server confirms them. After
 * a restart, the server's list decides what became of publishes that were never answered, so
 * marked levels are not sent again before it is merged.
 */
#include "Online/Stores/LevelsMyDataModel.h"

#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelDeleteHttpModel.h"
#include "Online/Requests/LevelPublishHttpModel.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/ServerLevelRecord.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsToRemoveDataModel.h"
#include "Online/UserInfo.h"

#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/WallClock.h"

#include <algorithm>

namespace {

// Set on an element when its publish is sent and removed by the reply. Finding it with no publish
// in flight means the game ended before an answer came.
constexpr const char* PUBLISHING = "publish_pending";
// The last second given out as a local id: a removed level's id is never given again, so a
// late reply that names it cannot reach another level.
constexpr const char* LOCAL_ID_MARK = "myLevelsLocalIdMark";

// Searching backwards from position 0 can match only at the start: "local1700" is local, "17local"
// is not.
bool isLocalId(const std::string& id) {
    return id.rfind("local", 0) == 0;
}

// Every publish sent, by any store, until its reply: a level is never sent twice at once.
struct PublishInFlight {
    // Holds no reference of its own; the store's list, or the object that adopted the request,
    // keeps the model alive.
    LevelPublishHttpModel* model;
    // Copied, since the store that sent the publish may be gone when the reply has to be written
    // to its file.
    std::string fileName;
};

// One list for all stores, so two stores open on the same file see each other's publishes.
std::vector<PublishInFlight>& publishesInFlight() {
    static std::vector<PublishInFlight> publishes;
    return publishes;
}

// Must be asked before endPublish, which erases the entry; without an entry the default file is
// assumed.
std::string fileOfPublish(LevelPublishHttpModel* model) {
    for (const PublishInFlight& publish : publishesInFlight()) {
        if (publish.model == model) {
            return publish.fileName;
        }
    }
    return LevelsMyDataModel::FILE_NAME;
}

// Gives up the reference taken when the publish was sent. Callers first take the model out of
// their own list, so no list is left with a pointer to it.
void endPublish(LevelPublishHttpModel* model) {
    std::erase_if(publishesInFlight(),
                  [model](const PublishInFlight& publish) { return publish.model == model; });
    model->setPublishDelegate(nullptr);
    // The reply is still being handled inside the model: it goes at the end of the frame.
    model->autorelease();
}

// Filled by the constructor and emptied by the destructor; publish replies use it to find the open
// stores of a file.
std::vector<LevelsMyDataModel*>& liveStores() {
    static std::vector<LevelsMyDataModel*> stores;
    return stores;
}

// Each use reads the removal queue's file afresh, so a short-lived instance is safe.
template <class Change> void changeRemovalQueue(Change change) {
    auto* queue = new LevelsToRemoveDataModel();
    change(*queue);
    queue->release();
}

// A change to the levels of a file that no store has open; saved when it changed something.
template <class Change> void changeLevelsFile(const std::string& fileName, Change change) {
    auto* file = new SPFileModel(fileName);
    rapidjson::Document& document = file->getDocument();
    const auto levels = document.FindMember(LevelsMyDataModel::LEVELS_KEY);
    // The change runs only on a real array, and its result decides whether the file is written.
    if (levels != document.MemberEnd() && levels->value.IsArray() &&
        change(levels->value, document.GetAllocator())) {
        file->save();
    }
    file->release();
}

// Keeps the publishes and deletions of released stores until their replies, and applies
// those replies for them.
class OrphanedRequests : public LevelPublishHttpDelegate, public LevelDeleteHttpDelegate {
public:
    static OrphanedRequests& shared() {
        static OrphanedRequests orphans;
        return orphans;
    }

    // The reference passes over from the dying store, so there is no retain here. The entry in
    // publishesInFlight stays, and through it the reply finds the file.
    void adopt(LevelPublishHttpModel* model) {
        model->setPublishDelegate(this);
        publishes_.push_back(model);
    }
    void adopt(LevelDeleteHttpModel* model) {
        model->setDeleteLevelDelegate(this);
        deletions_.push_back(model);
    }

    void didPublishLevelSuccessfully(LevelPublishHttpModel* model, std::string localId,
                                     std::string levelId) override {
        // Read first, because endPublish removes the entry that holds the name.
        const std::string file = fileOfPublish(model);
        std::erase(publishes_, model);
        endPublish(model);
        LevelsMyDataModel::publishAnswered(file, localId, levelId);
    }
    void didNotPublishLevel(LevelPublishHttpModel* model, std::string localId) override {
        const std::string file = fileOfPublish(model);
        std::erase(publishes_, model);
        endPublish(model);
        LevelsMyDataModel::publishFailed(file, localId);
    }
    void didDeleteLevelSuccessfully(LevelDeleteHttpModel* model, std::string userId,
                                    std::string levelId) override {
        changeRemovalQueue(
            [&](LevelsToRemoveDataModel& queue) { queue.removeLevel(userId, levelId); });
        endDeletion(model);
    }
    // The entry is put in the queue so that unpublishRemovedLevels can try the deletion again.
    void didNotDeleteLevel(LevelDeleteHttpModel* model, std::string userId,
                           std::string levelId) override {
        changeRemovalQueue(
            [&](LevelsToRemoveDataModel& queue) { queue.addToRemoveLevel(userId, levelId); });
        endDeletion(model);
    }

private:
    void endDeletion(LevelDeleteHttpModel* model) {
        std::erase(deletions_, model);
        model->setDeleteLevelDelegate(nullptr);
        // Released late, as the model is still in the middle of calling this object.
        model->autorelease();
    }

    std::vector<LevelPublishHttpModel*> publishes_;
    std::vector<LevelDeleteHttpModel*> deletions_;
};

// The element whose publish gave the server's level: the same tiles in the same order, the
// author's rotations as the level's correct ones, the same colour.
bool sameBoard(const rapidjson::Value& local, const rapidjson::Value& published) {
    const auto tiles = [](const rapidjson::Value& level) -> const rapidjson::Value* {
        const auto data = level.IsObject() ? level.FindMember("data") : level.MemberEnd();
        return level.IsObject() && data != level.MemberEnd() && data->value.IsArray() ? &data->value
                                                                                      : nullptr;
    };
    // A missing number counts as 0, so a level without a colour equals one whose colour is 0.
    const auto number = [](const rapidjson::Value& object, const char* name) {
        return ServerLevelRecord::integer(object, name).value_or(0);
    };
    const rapidjson::Value* mine = tiles(local);
    const rapidjson::Value* theirs = tiles(published);
    if (mine == nullptr || theirs == nullptr || mine->Size() != theirs->Size() ||
        number(local, "staticColor") != number(published, "staticColor")) {
        return false;
    }
    // Tiles are compared by position, so the same tiles in another order make a different board.
    for (rapidjson::SizeType i = 0; i < mine->Size(); ++i) {
        const rapidjson::Value& a = (*mine)[i];
        const rapidjson::Value& b = (*theirs)[i];
        for (const char* name : {"type", "row", "column"}) {
            if (number(a, name) != number(b, name)) {
                return false;
            }
        }
        // The two sides use different members: a local lastRotation of 2 matches a published
        // correctRotation of 2, whatever else the published tile says about rotation.
        if (number(a, "lastRotation") != number(b, "correctRotation")) {
            return false;
        }
    }
    return true;
}

bool signedIn() {
    const FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn();
}

std::string facebookId() {
    const FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr ? facebook->getUserID() : "";
}

// Presence is tested before the member is read, because indexing a missing member is an error in
// rapidjson.
bool hasBoard(const rapidjson::Value& level) {
    return level.IsObject() && level.HasMember("data") && level["data"].IsArray();
}

int intMember(const rapidjson::Value& object, const char* name, int fallback) {
    return ServerLevelRecord::integer(object, name).value_or(fallback);
}

// Changes the member in place if it exists. A new one keeps only a pointer to its name, so pass
// string literals or other names that outlive the document.
void setInt(rapidjson::Value& object, const char* name, int value,
            rapidjson::Document::AllocatorType& allocator) {
    const auto member = object.FindMember(name);
    if (member != object.MemberEnd()) {
        member->value.SetInt(value);
    } else {
        object.AddMember(rapidjson::StringRef(name), value, allocator);
    }
}

// Replaces the member instead of editing it. The value is copied into the allocator, but the name
// is only pointed to, as in setInt.
void setString(rapidjson::Value& object, const char* name, const std::string& value,
               rapidjson::Document::AllocatorType& allocator) {
    object.RemoveMember(name);
    object.AddMember(rapidjson::StringRef(name), rapidjson::Value(value.c_str(), allocator),
                     allocator);
}

// Gives the unpublished element of the local id the server's id; false when there is none.
bool adoptServerId(rapidjson::Value& levels, rapidjson::Document::AllocatorType& allocator,
                   const std::string& localId, const std::string& levelId) {
    // An element without is_published does not match, since an empty result is not equal to 0. The
    // flag, the id and the mark change together, so a published level does not keep a stale mark.
    for (rapidjson::Value& element : levels.GetArray()) {
        if (ServerLevelRecord::integer(element, "is_published") == 0 &&
            ServerLevelRecord::string(element, "level_id") == localId) {
            setInt(element, "is_published", 1, allocator);
            setString(element, "level_id", levelId, allocator);
            element.RemoveMember(PUBLISHING);
            return true;
        }
    }
    return false;
}

// Returns true only if a mark was really removed, which tells the caller whether a save is needed.
bool dropMark(rapidjson::Value& levels, const std::string& localId) {
    for (rapidjson::Value& element : levels.GetArray()) {
        if (ServerLevelRecord::string(element, "level_id") == localId && element.IsObject() &&
            element.RemoveMember(PUBLISHING)) {
            return true;
        }
    }
    return false;
}

} // namespace

LevelsMyDataModel::LevelsMyDataModel(const std::string& fileName) : LevelsCreatedModel(fileName) {
    // Registered before preload, so the store can already be found when it starts its requests.
    liveStores().push_back(this);
    LevelsMyDataModel::preload();
}

LevelsMyDataModel::~LevelsMyDataModel() {
    // Taken out first, so that publish replies no longer call a store that is being destroyed.
    std::erase(liveStores(), this);
    // Requests still on their way are answered for this store when their replies come.
    for (LevelDeleteHttpModel* model : deleteRequests_) {
        // An unanswered request is handed over with its reference; an answered one is detached and
        // released here.
        if (model->getPendingCount() > 0) {
            OrphanedRequests::shared().adopt(model);
        } else {
            model->setDeleteLevelDelegate(nullptr);
            model->release();
        }
    }
    for (LevelPublishHttpModel* model : publishRequests_) {
        if (model->getPendingCount() > 0) {
            OrphanedRequests::shared().adopt(model);
        } else {
            // The entry points to a model about to be released, so it must go first.
            std::erase_if(publishesInFlight(), [model](const PublishInFlight& publish) {
                return publish.model == model;
            });
            model->setPublishDelegate(nullptr);
            model->release();
        }
    }
    if (removalQueue_ != nullptr) {
        removalQueue_->release();
    }
}

void LevelsMyDataModel::preload() {
    SPFileModel::preload();
    // The levels member is made sure of straight after loading, because the rest of the class
    // works on it as an array.
    if (ensureMember(LEVELS_KEY, rapidjson::kArrayType)) {
        save();
    }
    if (signedIn()) {
        listenToFacebook();
        const std::string id = facebookId();
        // The player is the one author asked for, and is also passed as the asking user.
        getLevelsGetHttpModel()->performHttpRequest({id}, id);
    }
}

LevelsToRemoveDataModel* LevelsMyDataModel::getLevelsToRemoveModel() {
    if (removalQueue_ == nullptr) {
        removalQueue_ = new LevelsToRemoveDataModel();
    }
    return removalQueue_;
}

LevelsGetHttpModel* LevelsMyDataModel::getLevelsGetHttpModel() {
    return levelsRequest(this);
}

int LevelsMyDataModel::getLevelsCount() {
    return static_cast<int>(levels().Size());
}

// Lists the file backwards, newest first: with 5 levels, index 0 is element 4 and index 4 is
// element 0. Index 5 becomes -1 and gives null.
LevelCreatedItem* LevelsMyDataModel::getLevelItemAtIndex(int index) {
    return itemForElement(getLevelsCount() - 1 - index);
}

// Takes the position in the file, the same number that getLevelIndex returns, and not the reversed
// one of getLevelItemAtIndex.
LevelCreatedItem* LevelsMyDataModel::getLevelItemAt(int index) {
    return itemForElement(index);
}

LevelCreatedItem* LevelsMyDataModel::itemForElement(int fileIndex) {
    if (fileIndex < 0 || fileIndex >= getLevelsCount()) {
        return nullptr;
    }
    const rapidjson::Value& element = levels()[static_cast<rapidjson::SizeType>(fileIndex)];
    LevelCreatedItem* item = LevelCreatedItem::create();
    // Tested before the retain, so an element without a board gives null and leaves no reference
    // behind.
    if (!item->setLevelValue(element)) {
        engine::log("Stored level %i has no board", fileIndex);
        return nullptr;
    }
    item->retain();
    item->setData(element);
    item->setIsMyLevel(1);
    // This is the file position, even for items fetched by their reversed index. It must not be
    // passed to removeLevelAtIndex, which expects the reversed one.
    item->setLevelIndexNumber(fileIndex);
    return item;
}

// Gives the position in the file, or -1 when no element has the id.
int LevelsMyDataModel::getLevelIndex(const std::string& levelId) {
    const rapidjson::Value& list = levels();
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (ServerLevelRecord::string(list[i], "level_id") == levelId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string LevelsMyDataModel::newLocalId() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // Stored as a double, which holds whole seconds exactly.
    const auto mark = static_cast<long long>(settings.getDoubleForKey(LOCAL_ID_MARK, 0));
    // Two levels stored within one second take the next free second.
    for (long long seconds = std::max(engine::WallClock::nowSeconds(), mark + 1);; ++seconds) {
        const std::string id = "local" + std::to_string(seconds);
        // The file is checked as well as the mark, since it may hold an id that the mark does not
        // cover.
        if (getLevelIndex(id) < 0) {
            // On disk before any request can name it.
            settings.setDoubleForKey(LOCAL_ID_MARK, static_cast<double>(seconds));
            settings.flushAndWait();
            return id;
        }
    }
}

void LevelsMyDataModel::saveLevel(const rapidjson::Value& level) {
    auto& allocator = getAllocator();
    // A deep copy, so the caller's level is not changed by the new id and flags.
    rapidjson::Value element(level, allocator);
    if (!element.IsObject()) {
        engine::log("A level to store is not an object");
        return;
    }
    // Replaces whatever id the level came with, so a copy of a published level starts as a
    // separate local one.
    setString(element, "level_id", newLocalId(), allocator);
    // Every stored level carries these as numbers from the start; publishNotPublishedLevels skips
    // an element whose is_published is missing.
    for (const char* flag : {"is_published", "is_favourited", "is_liked", "liked", "played"}) {
        setInt(element, flag, 0, allocator);
    }
    // Appended at the end of the file, which makes it index 0 in the reversed list.
    levels().PushBack(element, allocator);
    save();
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsCreateModelDidAddLevel(this);
    }
}

// Takes the reversed index of getLevelItemAtIndex. What happens on the server depends on the
// level's state: published ones are deleted, those being published are queued, and purely local
// ones just leave the file.
void LevelsMyDataModel::removeLevelAtIndex(int index) {
    const int fileIndex = getLevelsCount() - 1 - index;
    if (fileIndex < 0 || fileIndex >= getLevelsCount()) {
        return;
    }
    // Refers into the array, so it must not be used once the element is erased below.
    const rapidjson::Value& element = levels()[static_cast<rapidjson::SizeType>(fileIndex)];
    const auto levelId = ServerLevelRecord::string(element, "level_id");
    const bool owner = levelId && signedIn() && !facebookId().empty();
    if (owner && intMember(element, "is_published", 0) == 1) {
        removeLevelBackend(*levelId, facebookId());
    } else if (owner && (isPublishing(*levelId) || element.HasMember(PUBLISHING))) {
        // The server may be storing it now: its deletion waits for the id it gets.
        getLevelsToRemoveModel()->queueDeletion(facebookId(), *levelId, &element);
    } else if (intMember(element, "is_published", 0) == 1 && levelId && !signedIn()) {
        // Signed out: the deletion waits for the next sign-in, and meanwhile keeps the
        // server's copy from being merged back. Its owner is known by then if not now.
        const auto author = ServerLevelRecord::string(element, "user_id");
        getLevelsToRemoveModel()->addToRemoveLevel(author ? *author : "", *levelId);
    }
    // Erased only after the deletion is queued, since the queueing still reads the element.
    levels().Erase(levels().Begin() + fileIndex);
    save();
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsCreateModelDidRemoveLevel(this, index);
    }
}

// Releases the requests that have been answered and keeps those still waiting. Each release pairs
// with the retain made when the request was stored.
template <class T> void LevelsMyDataModel::dropAnswered(std::vector<T*>& models) {
    std::erase_if(models, [](T* model) {
        if (model->getPendingCount() > 0) {
            return false;
        }
        model->release();
        return true;
    });
}

// The file name is part of the test, as the list holds the publishes of every store. Publishes
// taken over from a released store count too.
bool LevelsMyDataModel::isPublishing(const std::string& localId) const {
    return std::any_of(publishesInFlight().begin(), publishesInFlight().end(),
                       [&](const PublishInFlight& publish) {
                           return publish.fileName == getFileName() &&
                                  publish.model->getLevelLocalId() == localId &&
                                  publish.model->getPendingCount() > 0;
                       });
}

// Looks at this store's own requests and not at those adopted from released stores.
bool LevelsMyDataModel::isDeleting(const std::string& levelId) {
    return std::any_of(deleteRequests_.begin(), deleteRequests_.end(),
                       [&](LevelDeleteHttpModel* model) {
                           return model->getPendingCount() > 0 && model->getLevelId() == levelId;
                       });
}

// Sends each unpublished level that has an id and a board and is not on its way already. A marked
// one is held back until merged_ is set, because the server may have stored it before the game
// ended, and a second publish would duplicate it.
void LevelsMyDataModel::publishNotPublishedLevels() {
    if (!signedIn()) {
        return;
    }
    const std::string userId = facebookId();
    const std::string fullName = getMyFacebookFullName();
    bool marked = false;
    for (rapidjson::Value& element : levels().GetArray()) {
        const auto localId = ServerLevelRecord::string(element, "level_id");
        // A publish a killed game left unanswered waits for the server's list to tell.
        if (ServerLevelRecord::integer(element, "is_published") != 0 || !localId ||
            localId->empty() || isPublishing(*localId) ||
            (element.HasMember(PUBLISHING) && !merged_)) {
            continue;
        }
        // Skipped before it is marked, so a level without a board does not look like an unanswered
        // publish.
        if (!hasBoard(element)) {
            engine::log("Stored level %s has no board and is not published", localId->c_str());
            continue;
        }
        setInt(element, PUBLISHING, 1, getAllocator());
        marked = true;
        LevelPublishHttpModel* model = LevelPublishHttpModel::create();
        model->retain();
        model->setPublishDelegate(this);
        // Both lists are filled before the request goes out, so the reply handlers can find the
        // model and its file.
        publishRequests_.push_back(model);
        publishesInFlight().push_back({model, getFileName()});
        model->publishLevel(element, userId, *localId, fullName);
    }
    // One save covers all the marks set in the loop.
    if (marked) {
        save();
    }
}

// Passes the refusal on and changes nothing stored.
void LevelsMyDataModel::didRefuseLevel(std::string localLevelId) {
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsCreatedDidNotPublishLevel(localLevelId);
    }
}

void LevelsMyDataModel::didPublishLevelSuccessfully(LevelPublishHttpModel* model,
                                                    std::string localLevelId, std::string levelId) {
    // Removed from the list before endPublish gives up the reference. The ids are passed by value,
    // so they do not depend on the model.
    std::erase(publishRequests_, model);
    endPublish(model);
    // Goes through the static method and not straight to this store, so that other stores open on
    // the same file learn the new id too.
    publishAnswered(getFileName(), localLevelId, levelId);
}

void LevelsMyDataModel::didNotPublishLevel(LevelPublishHttpModel* model, std::string localLevelId) {
    std::erase(publishRequests_, model);
    endPublish(model);
    publishFailed(getFileName(), localLevelId);
}

void LevelsMyDataModel::publishAnswered(const std::string& fileName, const std::string& localId,
                                        const std::string& levelId) {
    bool heard = false;
    // A copy is walked because takePublishAnswer calls delegates, and one that opens a store would
    // change the live list during the loop.
    for (LevelsMyDataModel* store : std::vector<LevelsMyDataModel*>(liveStores())) {
        if (store->getFileName() == fileName) {
            store->takePublishAnswer(localId, levelId);
            heard = true;
        }
    }
    // An open store has already dealt with its file and the removal queue in takePublishAnswer.
    if (heard) {
        return;
    }
    // With no store open the id is written straight to the file, so the next store to open it
    // finds the level published.
    changeLevelsFile(fileName, [&](rapidjson::Value& levels, auto& allocator) {
        return adoptServerId(levels, allocator, localId, levelId);
    });
    // A level removed meanwhile: its deletion is sent with the next visit's retries.
    changeRemovalQueue(
        [&](LevelsToRemoveDataModel& queue) { queue.renameLevel(localId, levelId); });
}

void LevelsMyDataModel::publishFailed(const std::string& fileName, const std::string& localId) {
    bool heard = false;
    for (LevelsMyDataModel* store : liveStores()) {
        if (store->getFileName() == fileName) {
            // Removing the mark leaves the level unpublished, so a later publishNotPublishedLevels
            // sends it again.
            store->dropPublishing(localId);
            heard = true;
        }
    }
    if (!heard) {
        changeLevelsFile(
            fileName, [&](rapidjson::Value& levels, auto&) { return dropMark(levels, localId); });
    }
    // The server took nothing: a deletion waiting for its id has nothing to delete.
    changeRemovalQueue([&](LevelsToRemoveDataModel& queue) { queue.removeEntriesOf(localId); });
}

void LevelsMyDataModel::takePublishAnswer(const std::string& localId, const std::string& levelId) {
    // False when the level was removed while its publish was under way; the queue below then knows
    // it by its local id.
    if (adoptServerId(levels(), getAllocator(), localId, levelId)) {
        if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
            delegate->levelsCreatedDidPublishLevel(localId, levelId);
        }
        save();
    }
    // Gives the owner if a deletion was waiting under the local id, else "". If local100 was
    // removed and the reply names it 57, the entry becomes 57 and that level is deleted now.
    const std::string owner = getLevelsToRemoveModel()->renameLevel(localId, levelId);
    if (!owner.empty()) {
        removeLevelBackend(levelId, owner);
    }
}

void LevelsMyDataModel::dropPublishing(const std::string& localId) {
    if (dropMark(levels(), localId)) {
        save();
    }
}

void LevelsMyDataModel::removeLevelBackend(const std::string& levelId, const std::string& userId) {
    // Answered deletions stay in the list until here or the destructor, because their reply
    // handlers do not release them.
    dropAnswered(deleteRequests_);
    // Remembered for the life of the store, so a server list made before the deletion does not
    // bring the level back even after the queue entry is gone.
    deletedIds_.insert(levelId);
    // On disk before it is sent: it leaves the queue only on the server's answer.
    getLevelsToRemoveModel()->queueDeletion(userId, levelId);
    LevelDeleteHttpModel* model = LevelDeleteHttpModel::create();
    model->retain();
    model->setDeleteLevelDelegate(this);
    // Listed before sending, so isDeleting and the destructor know of the request.
    deleteRequests_.push_back(model);
    model->deleteLevel(userId, levelId);
}

void LevelsMyDataModel::didDeleteLevelSuccessfully(LevelDeleteHttpModel* /*model*/,
                                                   std::string userId, std::string levelId) {
    // The model is not released here, since it is still making this call; dropAnswered does it
    // later.
    getLevelsToRemoveModel()->removeLevel(userId, levelId);
}

void LevelsMyDataModel::didNotDeleteLevel(LevelDeleteHttpModel* /*model*/, std::string userId,
                                          std::string levelId) {
    // Keeps the deletion queued, so that unpublishRemovedLevels can send it again.
    getLevelsToRemoveModel()->addToRemoveLevel(userId, levelId);
}

void LevelsMyDataModel::unpublishRemovedLevels() {
    if (!signedIn() || facebookId().empty()) {
        return;
    }
    LevelsToRemoveDataModel* queue = getLevelsToRemoveModel();
    for (const auto& [levelId, userId] : queue->getEntries()) {
        // A local id means nothing to the server, so such an entry waits until renameLevel gives
        // it the real one. A deletion already on its way is not sent twice.
        if (isLocalId(levelId) || isDeleting(levelId)) {
            continue;
        }
        if (userId.empty()) {
            // Deleted while signed out: it belongs to the player who signs in.
            queue->removeLevel(userId, levelId);
            queue->addToRemoveLevel(facebookId(), levelId);
        }
        removeLevelBackend(levelId, userId.empty() ? facebookId() : userId);
    }
}

// Removes the published levels from the file and leaves those not yet published, which exist
// nowhere else. Nothing is deleted on the server.
void LevelsMyDataModel::removePublishedLevels() {
    rapidjson::Value& list = levels();
    // Runs from the end, so erasing an element does not shift those still to be visited. Counting
    // i down to 1 and using i - 1 keeps the unsigned index from wrapping below 0.
    for (rapidjson::SizeType i = list.Size(); i > 0; --i) {
        if (intMember(list[i - 1], "is_published", 0) == 1) {
            list.Erase(list.Begin() + (i - 1));
        }
    }
    save();
}

void LevelsMyDataModel::didReceiveLevelsDataFrom(LevelsGetHttpModel* model) {
    const rapidjson::Value* records = model->getDidGetResponse()
                                          ? ServerLevelRecord::levels(model->getResponseDocument())
                                          : nullptr;
    // Without a usable list nothing is settled: merged_ stays as it is, and marked levels go on
    // waiting.
    if (records == nullptr) {
        return;
    }
    // Merged from last to first, because new levels are appended and the list is shown backwards.
    // Records A, B, C are stored as C, B, A, so A is shown first, as in the reply.
    for (rapidjson::SizeType i = records->Size(); i > 0; --i) {
        mergeServerLevel((*records)[i - 1]);
    }
    // Must follow the merge, which uses the marks to recognise the player's own levels. Once they
    // are cleared, a level that did reach the server could not be matched.
    settleUnansweredPublishes();
    save();
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsDataDidChange(this);
    }
}

void LevelsMyDataModel::mergeServerLevel(const rapidjson::Value& record) {
    const auto levelId = ServerLevelRecord::string(record, "level_id");
    const auto levelString = ServerLevelRecord::string(record, "level_string");
    // Without an id or a board string the record cannot be matched or stored, so it is dropped.
    if (!levelId || !levelString) {
        return;
    }
    // A level the player deleted stays deleted while the server has not caught up.
    if (deletedIds_.count(*levelId) > 0 || getLevelsToRemoveModel()->containsLevel(*levelId)) {
        return;
    }
    auto& allocator = getAllocator();
    const int index = getLevelIndex(*levelId);
    // The level is known already: its counters are refreshed and its board is left alone.
    if (index >= 0) {
        rapidjson::Value& element = levels()[static_cast<rapidjson::SizeType>(index)];
        for (const char* counter : {"is_liked", "liked", "played"}) {
            const auto value = ServerLevelRecord::integer(record, counter);
            const auto member = element.FindMember(counter);
            // A counter that the record leaves out, or that is not stored as an integer, keeps its
            // old value.
            if (value && member != element.MemberEnd() && member->value.IsInt()) {
                member->value.SetInt(*value);
            }
        }
        return;
    }
    rapidjson::Document parsed;
    // The checks run in this order and stop at the first that holds. A copy can belong to a
    // removed level, to one whose publish went unanswered or to one still being published; only if
    // none fits is it added as a new level.
    if (engine::parseJson(parsed, *levelString).IsError() || !hasBoard(parsed) ||
        renameRemovedCopy(*levelId, parsed) || adoptPublishedCopy(record, *levelId, parsed) ||
        awaitsItsPublishReply(parsed)) {
        return;
    }
    rapidjson::Value element(rapidjson::kObjectType);
    setString(element, "level_id", *levelId, allocator);
    const auto color = parsed.FindMember("staticColor");
    // A missing colour is stored as 0, which agrees with how sameBoard reads a missing one.
    if (color == parsed.MemberEnd()) {
        element.AddMember("staticColor", 0, allocator);
    } else if (color->value.IsInt()) {
        element.AddMember("staticColor", color->value.GetInt(), allocator);
    }
    element.AddMember("is_published", 1, allocator);
    for (const char* counter : {"is_liked", "liked", "played"}) {
        if (const auto value = ServerLevelRecord::integer(record, counter)) {
            element.AddMember(rapidjson::StringRef(counter), *value, allocator);
        }
    }
    // Copied into this document's allocator, because the parsed document ends with this call.
    element.AddMember("data", rapidjson::Value(parsed["data"], allocator), allocator);
    levels().PushBack(element, allocator);
}

void LevelsMyDataModel::didNotReceiveLevelsDataFrom(LevelsGetHttpModel* /*model*/) {
    // The stored levels remain the list to show, so the delegate is called as after a reply and
    // reads them from the file's document.
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsDataDidChange(this);
    }
}

// A level removed while a killed game's publish of it was on its way: the server's copy is
// the level the queued deletion names.
bool LevelsMyDataModel::renameRemovedCopy(const std::string& levelId,
                                          const rapidjson::Value& published) {
    LevelsToRemoveDataModel* removals = getLevelsToRemoveModel();
    for (const rapidjson::Value& entry : removals->entriesArray().GetArray()) {
        const auto localId = ServerLevelRecord::string(entry, "level_id");
        // An entry whose publish is still in flight is left alone, as the reply will rename it.
        if (localId && isLocalId(*localId) && !isPublishing(*localId) &&
            sameBoard(entry, published)) {
            // Renaming changes the entries being walked, so the method returns straight after.
            // Under its new id the entry is no longer local, and unpublishRemovedLevels can send
            // its deletion.
            removals->renameLevel(*localId, levelId);
            deletedIds_.insert(levelId);
            return true;
        }
    }
    return false;
}

// The server's copy of a level whose publish a killed game never heard answered.
bool LevelsMyDataModel::adoptPublishedCopy(const rapidjson::Value& record,
                                           const std::string& levelId,
                                           const rapidjson::Value& published) {
    for (rapidjson::Value& element : levels().GetArray()) {
        const auto localId = ServerLevelRecord::string(element, "level_id");
        // Needs the mark but no publish in flight, which is the state left by a game that ended
        // before the reply.
        if (!element.HasMember(PUBLISHING) || !localId || isPublishing(*localId) ||
            !sameBoard(element, published)) {
            continue;
        }
        // Also clears the mark, so one element takes one copy. If two marked levels have the same
        // board, the first copy goes to the first and the second copy to the other.
        adoptServerId(levels(), getAllocator(), *localId, levelId);
        for (const char* counter : {"is_liked", "liked", "played"}) {
            if (const auto value = ServerLevelRecord::integer(record, counter)) {
                // Adds the counter if the element lacks it, where mergeServerLevel changes only
                // existing ones.
                setInt(element, counter, *value, getAllocator());
            }
        }
        return true;
    }
    return false;
}

// The server's copy of a level whose publish is still on its way: the server took it before
// it made the list, and the publish's reply gives the local level its id.
bool LevelsMyDataModel::awaitsItsPublishReply(const rapidjson::Value& published) {
    for (const rapidjson::Value& element : levels().GetArray()) {
        const auto localId = ServerLevelRecord::string(element, "level_id");
        // Nothing is changed here. True only keeps the copy from being added, which would leave
        // the level in the list twice once the reply arrives.
        if (localId && isPublishing(*localId) && sameBoard(element, published)) {
            return true;
        }
    }
    return false;
}

// After the server's list: marked publishes it did not hold never reached it, and go again.
void LevelsMyDataModel::settleUnansweredPublishes() {
    // From now on publishNotPublishedLevels may send marked levels too, as the list has shown
    // which of them the server holds.
    merged_ = true;
    for (rapidjson::Value& element : levels().GetArray()) {
        const auto localId = ServerLevelRecord::string(element, "level_id");
        // The mark stays on a level whose publish is still in flight, since its reply is yet to
        // come.
        if (element.HasMember(PUBLISHING) && !(localId && isPublishing(*localId))) {
            element.RemoveMember(PUBLISHING);
        }
    }
    for (const auto& [levelId, userId] : getLevelsToRemoveModel()->getEntries()) {
        // A queued deletion still under a local id matched no copy in the list and has no publish
        // under way, so there is nothing on the server to delete.
        if (isLocalId(levelId) && !isPublishing(levelId)) {
            getLevelsToRemoveModel()->removeEntriesOf(levelId);
        }
    }
}
