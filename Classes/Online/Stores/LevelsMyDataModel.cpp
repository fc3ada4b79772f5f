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
#include "engine/WallClock.h"

#include <algorithm>

namespace {

bool signedIn() {
    const FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn();
}

std::string facebookId() {
    const FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr ? facebook->getUserID() : "";
}

bool hasBoard(const rapidjson::Value& level) {
    return level.IsObject() && level.HasMember("data") && level["data"].IsArray();
}

int intMember(const rapidjson::Value& object, const char* name, int fallback) {
    return ServerLevelRecord::integer(object, name).value_or(fallback);
}

void setInt(rapidjson::Value& object, const char* name, int value,
            rapidjson::Document::AllocatorType& allocator) {
    const auto member = object.FindMember(name);
    if (member != object.MemberEnd()) {
        member->value.SetInt(value);
    } else {
        object.AddMember(rapidjson::StringRef(name), value, allocator);
    }
}

void setString(rapidjson::Value& object, const char* name, const std::string& value,
               rapidjson::Document::AllocatorType& allocator) {
    object.RemoveMember(name);
    object.AddMember(rapidjson::StringRef(name), rapidjson::Value(value.c_str(), allocator),
                     allocator);
}

} // namespace

LevelsMyDataModel::LevelsMyDataModel(const std::string& fileName) : LevelsCreatedModel(fileName) {
    LevelsMyDataModel::preload();
}

LevelsMyDataModel::~LevelsMyDataModel() {
    for (LevelDeleteHttpModel* model : deleteRequests_) {
        model->setDeleteLevelDelegate(nullptr);
        model->release();
    }
    for (LevelPublishHttpModel* model : publishRequests_) {
        model->setPublishDelegate(nullptr);
        model->release();
    }
    if (removalQueue_ != nullptr) {
        removalQueue_->release();
    }
}

void LevelsMyDataModel::preload() {
    SPFileModel::preload();
    if (!document_.HasMember(LEVELS_KEY) || !document_[LEVELS_KEY].IsArray()) {
        document_.RemoveMember(LEVELS_KEY);
        document_.AddMember(rapidjson::StringRef(LEVELS_KEY),
                            rapidjson::Value(rapidjson::kArrayType), getAllocator());
        save();
    }
    if (signedIn()) {
        listenToFacebook();
        const std::string id = facebookId();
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

LevelCreatedItem* LevelsMyDataModel::getLevelItemAtIndex(int index) {
    return itemForElement(getLevelsCount() - 1 - index);
}

LevelCreatedItem* LevelsMyDataModel::getLevelItemAt(int index) {
    return itemForElement(index);
}

LevelCreatedItem* LevelsMyDataModel::itemForElement(int fileIndex) {
    if (fileIndex < 0 || fileIndex >= getLevelsCount()) {
        return nullptr;
    }
    const rapidjson::Value& element = levels()[static_cast<rapidjson::SizeType>(fileIndex)];
    LevelCreatedItem* item = LevelCreatedItem::create();
    if (!item->setLevelValue(element)) {
        engine::log("Stored level %i has no board", fileIndex);
        return nullptr;
    }
    item->retain();
    item->setData(element);
    item->setIsMyLevel(1);
    item->setLevelIndexNumber(fileIndex);
    return item;
}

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
    // Two levels stored within one second take the next free second.
    for (long seconds = static_cast<long>(engine::WallClock::nowSeconds());; ++seconds) {
        const std::string id = "local" + std::to_string(seconds);
        if (getLevelIndex(id) < 0) {
            return id;
        }
    }
}

void LevelsMyDataModel::saveLevel(const rapidjson::Value& level) {
    auto& allocator = getAllocator();
    rapidjson::Value element(level, allocator);
    if (!element.IsObject()) {
        engine::log("A level to store is not an object");
        return;
    }
    setString(element, "level_id", newLocalId(), allocator);
    for (const char* flag : {"is_published", "is_favourited", "is_liked", "liked", "played"}) {
        setInt(element, flag, 0, allocator);
    }
    levels().PushBack(element, allocator);
    save();
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsCreateModelDidAddLevel(this);
    }
}

void LevelsMyDataModel::removeLevelAtIndex(int index) {
    const int fileIndex = getLevelsCount() - 1 - index;
    if (fileIndex < 0 || fileIndex >= getLevelsCount()) {
        return;
    }
    const rapidjson::Value& element = levels()[static_cast<rapidjson::SizeType>(fileIndex)];
    const auto levelId = ServerLevelRecord::string(element, "level_id");
    if (intMember(element, "is_published", 0) == 1 && levelId && signedIn() &&
        !facebookId().empty()) {
        removeLevelBackend(*levelId, facebookId());
    } else if (intMember(element, "is_published", 0) == 1 && levelId && !signedIn()) {
        // Signed out: the deletion waits for the next sign-in, and meanwhile keeps the
        // server's copy from being merged back. Its owner is known by then if not now.
        const auto owner = ServerLevelRecord::string(element, "user_id");
        getLevelsToRemoveModel()->addToRemoveLevel(owner ? *owner : "", *levelId);
    }
    levels().Erase(levels().Begin() + fileIndex);
    save();
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsCreateModelDidRemoveLevel(this, index);
    }
}

template <class T> void LevelsMyDataModel::dropAnswered(std::vector<T*>& models) {
    std::erase_if(models, [](T* model) {
        if (model->getPendingCount() > 0) {
            return false;
        }
        model->release();
        return true;
    });
}

bool LevelsMyDataModel::isPublishing(const std::string& localId) {
    return std::any_of(
        publishRequests_.begin(), publishRequests_.end(),
        [&](LevelPublishHttpModel* model) { return model->getLevelLocalId() == localId; });
}

bool LevelsMyDataModel::isDeleting(const std::string& levelId) {
    return std::any_of(deleteRequests_.begin(), deleteRequests_.end(),
                       [&](LevelDeleteHttpModel* model) {
                           return model->getPendingCount() > 0 && model->getLevelId() == levelId;
                       });
}

void LevelsMyDataModel::publishNotPublishedLevels() {
    if (!signedIn()) {
        return;
    }
    // A publish whose reply failed is answered too: its level may go again.
    dropAnswered(publishRequests_);
    const std::string userId = facebookId();
    const std::string fullName = getMyFacebookFullName();
    for (const rapidjson::Value& element : levels().GetArray()) {
        const auto localId = ServerLevelRecord::string(element, "level_id");
        if (ServerLevelRecord::integer(element, "is_published") != 0 || !localId ||
            localId->empty() || isPublishing(*localId)) {
            continue;
        }
        if (!hasBoard(element)) {
            engine::log("Stored level %s has no board and is not published", localId->c_str());
            continue;
        }
        LevelPublishHttpModel* model = LevelPublishHttpModel::create();
        model->retain();
        model->setPublishDelegate(this);
        publishRequests_.push_back(model);
        model->publishLevel(element, userId, *localId, fullName);
    }
}

void LevelsMyDataModel::didNotPublishLevel(LevelPublishHttpModel* /*model*/,
                                           std::string localLevelId) {
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsCreatedDidNotPublishLevel(localLevelId);
    }
}

void LevelsMyDataModel::didPublishLevelSuccessfully(LevelPublishHttpModel* model,
                                                    std::string localLevelId, std::string levelId) {
    const auto found = std::find(publishRequests_.begin(), publishRequests_.end(), model);
    if (found != publishRequests_.end()) {
        publishRequests_.erase(found);
        model->setPublishDelegate(nullptr);
        model->autorelease();
    }
    for (rapidjson::Value& element : levels().GetArray()) {
        if (ServerLevelRecord::integer(element, "is_published") == 0 &&
            ServerLevelRecord::string(element, "level_id") == localLevelId) {
            setInt(element, "is_published", 1, getAllocator());
            setString(element, "level_id", levelId, getAllocator());
            if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
                delegate->levelsCreatedDidPublishLevel(localLevelId, levelId);
            }
            save();
            return;
        }
    }
}

void LevelsMyDataModel::removeLevelBackend(const std::string& levelId, const std::string& userId) {
    dropAnswered(deleteRequests_);
    deletedIds_.insert(levelId);
    LevelDeleteHttpModel* model = LevelDeleteHttpModel::create();
    model->retain();
    model->setDeleteLevelDelegate(this);
    deleteRequests_.push_back(model);
    model->deleteLevel(userId, levelId);
}

void LevelsMyDataModel::didDeleteLevelSuccessfully(LevelDeleteHttpModel* /*model*/,
                                                   std::string userId, std::string levelId) {
    getLevelsToRemoveModel()->removeLevel(userId, levelId);
}

void LevelsMyDataModel::didNotDeleteLevel(LevelDeleteHttpModel* /*model*/, std::string userId,
                                          std::string levelId) {
    getLevelsToRemoveModel()->addToRemoveLevel(userId, levelId);
}

void LevelsMyDataModel::unpublishRemovedLevels() {
    if (!signedIn() || facebookId().empty()) {
        return;
    }
    LevelsToRemoveDataModel* queue = getLevelsToRemoveModel();
    for (const auto& [levelId, userId] : queue->getEntries()) {
        if (userId.empty()) {
            // Deleted while signed out: it belongs to the player who signs in.
            queue->removeLevel(userId, levelId);
            queue->addToRemoveLevel(facebookId(), levelId);
        }
        if (!isDeleting(levelId)) {
            removeLevelBackend(levelId, userId.empty() ? facebookId() : userId);
        }
    }
}

void LevelsMyDataModel::removePublishedLevels() {
    rapidjson::Value& list = levels();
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
    if (records == nullptr) {
        return;
    }
    for (rapidjson::SizeType i = records->Size(); i > 0; --i) {
        mergeServerLevel((*records)[i - 1]);
    }
    save();
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsDataDidChange(this);
    }
}

void LevelsMyDataModel::mergeServerLevel(const rapidjson::Value& record) {
    const auto levelId = ServerLevelRecord::string(record, "level_id");
    const auto levelString = ServerLevelRecord::string(record, "level_string");
    if (!levelId || !levelString) {
        return;
    }
    // A level the player deleted stays deleted while the server has not caught up.
    if (deletedIds_.count(*levelId) > 0 || getLevelsToRemoveModel()->containsLevel(*levelId)) {
        return;
    }
    auto& allocator = getAllocator();
    const int index = getLevelIndex(*levelId);
    if (index >= 0) {
        rapidjson::Value& element = levels()[static_cast<rapidjson::SizeType>(index)];
        for (const char* counter : {"is_liked", "liked", "played"}) {
            const auto value = ServerLevelRecord::integer(record, counter);
            const auto member = element.FindMember(counter);
            if (value && member != element.MemberEnd() && member->value.IsInt()) {
                member->value.SetInt(*value);
            }
        }
        return;
    }
    rapidjson::Document parsed;
    if (engine::parseJson(parsed, *levelString).IsError() || !hasBoard(parsed)) {
        return;
    }
    rapidjson::Value element(rapidjson::kObjectType);
    setString(element, "level_id", *levelId, allocator);
    const auto color = parsed.FindMember("staticColor");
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
    element.AddMember("data", rapidjson::Value(parsed["data"], allocator), allocator);
    levels().PushBack(element, allocator);
}

void LevelsMyDataModel::didNotReceiveLevelsDataFrom(LevelsGetHttpModel* /*model*/) {
    if (LevelsMyModelDelegate* delegate = getDataDelegate()) {
        delegate->levelsDataDidChange(this);
    }
}
