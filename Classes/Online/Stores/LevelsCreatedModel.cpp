/*
 * Backs the lists of player-made levels with two sources: the reply of a level request and a copy
 * of the last good list kept in the JSON document. Derived stores pass their request to
 * countServedLevels and servedLevelItem, which both go through servedLevels to pick the source.
 * keepFetchedLevels refreshes the copy and clears the failure flag, so it has to run when a reply
 * arrives and before anybody reads the list again. Facebook callbacks arrive through the listener
 * methods, and the player's names end up in the shared settings, where the static getters read
 * them.
 */
#include "Online/Stores/LevelsCreatedModel.h"

#include "Core/LevelsDirector.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/ServerLevelRecord.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"
#include "Space/Models/SPHTTPModel.h"

#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/SettingsStore.h"

namespace {

// Gives "" for a value that is not an object, a missing member and a member of another type, so
// callers need no checks of their own.
std::string stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return "";
    }
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString()
                                                                    : "";
}

} // namespace

LevelsCreatedModel::LevelsCreatedModel(const std::string& fileName) : SPFileModel(fileName) {}

LevelsCreatedModel::~LevelsCreatedModel() {
    FacebookService* facebook = FacebookService::getInstance();
    // Another store may have become the listener since, so the service is detached only if it
    // still points here.
    if (facebook != nullptr && facebook->getListener() == this) {
        facebook->setListener(nullptr);
    }
    if (levelsRequest_ != nullptr) {
        // The delegate is cleared before the reference is given up, because the request can
        // outlive this store if something else still holds it.
        levelsRequest_->setFbLevelsDelegate(nullptr);
        levelsRequest_->release();
    }
    if (updateQueue_ != nullptr) {
        updateQueue_->stopSchedule();
        updateQueue_->release();
    }
}

// The delegate counts on the first call only; later calls return the same request and ignore the
// argument. The retain made here is paired with the release in the destructor.
LevelsGetHttpModel* LevelsCreatedModel::levelsRequest(LevelsGetHttpModelDelegate* delegate) {
    if (levelsRequest_ == nullptr) {
        levelsRequest_ = LevelsGetHttpModel::create();
        levelsRequest_->retain();
        levelsRequest_->setFbLevelsDelegate(delegate);
    }
    return levelsRequest_;
}

LevelsRequestsDataModel* LevelsCreatedModel::getLevelsRequestsDataModel() {
    if (updateQueue_ == nullptr) {
        // The reference that comes with new belongs to this store and is given back in the
        // destructor.
        updateQueue_ = new LevelsRequestsDataModel();
    }
    return updateQueue_;
}

void LevelsCreatedModel::updateDataLevelStatus(const std::string& levelId,
                                               LEVEL_UPDATE::PARAM param, int value) {
    getLevelsRequestsDataModel()->addRequestLevelUpdate(gameplugin::UserInfo::getUserId(), levelId,
                                                        param, value);
}

void LevelsCreatedModel::listenToFacebook() {
    if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->setListener(this);
    }
}

LevelCreatedItem* LevelsCreatedModel::getLevelItemAtIndex(int /*index*/) {
    LevelCreatedItem* item = LevelCreatedItem::create();
    item->retain();
    item->setLevelValue(LevelsDirector::getInstance().getRandomLevelForIndex(0));
    return item;
}

namespace {
constexpr const char* KEPT_LEVELS = "levels";
} // namespace

const rapidjson::Value* LevelsCreatedModel::servedLevels(SPHTTPModel* request) {
    // The failure flag is looked at first, so after a failed fetch the kept list is served even if
    // the request holds a reply. The pointer returned leads into the document or the reply and
    // must not be held across a change to either.
    if (fetchFailed_) {
        auto kept = document_.FindMember(KEPT_LEVELS);
        return kept != document_.MemberEnd() && kept->value.IsArray() ? &kept->value : nullptr;
    }
    if (request == nullptr || !request->getDidGetResponse()) {
        return nullptr;
    }
    return ServerLevelRecord::levels(request->getResponseDocument());
}

int LevelsCreatedModel::countServedLevels(SPHTTPModel* request) {
    const rapidjson::Value* levels = servedLevels(request);
    return levels != nullptr ? static_cast<int>(levels->Size()) : 0;
}

// Can give null for an index below countServedLevels, since the count includes records whose board
// turns out unusable. With three records and a bad second one the count is 3 and index 1 gives
// null.
LevelCreatedItem* LevelsCreatedModel::servedLevelItem(SPHTTPModel* request, int index) {
    const rapidjson::Value* levels = servedLevels(request);
    if (levels == nullptr || index < 0 || index >= static_cast<int>(levels->Size())) {
        return nullptr;
    }
    const rapidjson::Value& record = (*levels)[static_cast<unsigned>(index)];
    LevelCreatedItem* item = LevelCreatedItem::create();
    if (!item->setData(record) || item->getLevel() == nullptr) {
        engine::log("Level record %i has no usable board", index);
        return nullptr;
    }
    // Retained only after the checks above, so the null returns leave no reference for anyone to
    // give back.
    item->retain();
    item->setLevelIndexNumber(index);
    return item;
}

void LevelsCreatedModel::keepFetchedLevels(SPHTTPModel* request) {
    const rapidjson::Value* levels = ServerLevelRecord::levels(request->getResponseDocument());
    if (levels == nullptr) {
        return;
    }
    // Cleared only when the reply really holds levels; one without them leaves both the flag and
    // the kept list as they were.
    fetchFailed_ = false;
    if (!document_.IsObject()) {
        document_.SetObject();
    }
    // A deep copy in this document's allocator, because the levels found above belong to the
    // reply. AddMember then moves it in, and removing the old member first avoids two members of
    // the same name.
    rapidjson::Value copy(*levels, document_.GetAllocator());
    document_.RemoveMember(KEPT_LEVELS);
    document_.AddMember(rapidjson::StringRef(KEPT_LEVELS), copy, document_.GetAllocator());
    save();
}

void LevelsCreatedModel::onGetMyFriends() {
    if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->fetchFriends();
    }
}

void LevelsCreatedModel::checkFaceBookStatus() {
    engine::log("Facebook permissions checked");
}

void LevelsCreatedModel::onLogin(bool isLogin, const std::string& error) {
    if (isLogin) {
        if (FacebookService* facebook = FacebookService::getInstance()) {
            // The reply comes back to onAPI under the same tag, which is how it is told from
            // replies to other calls.
            facebook->api("/me", "GET", {{"fields", "first_name,last_name"}}, ME_INFO_TAG);
        }
    } else {
        engine::MessageBox::show(error, "login failed");
    }
    // Told of success and failure alike. On success the names may not be stored yet, as they come
    // with the reply to the request above.
    if (dataDelegate_ != nullptr) {
        dataDelegate_->levelsCreatedModelDidLoginToFacebook(isLogin);
    }
}

void LevelsCreatedModel::onAPI(const std::string& tag, const std::string& jsonData) {
    if (tag != ME_INFO_TAG) {
        return;
    }
    // An empty reply leaves this document null, and stringMember then yields "" for both names,
    // which overwrites the stored ones.
    rapidjson::Document reply;
    if (!jsonData.empty()) {
        engine::parseJson(reply, jsonData);
    }
    setMyFacebookInfo(stringMember(reply, "first_name"), stringMember(reply, "last_name"));
}

void LevelsCreatedModel::onPermission(bool isLogin, const std::string& /*error*/) {
    engine::log("Facebook permission %s", isLogin ? "granted" : "refused");
}

void LevelsCreatedModel::onFetchFriends(bool ok, const std::string& /*message*/) {
    size_t friends = 0;
    if (FacebookService* facebook = FacebookService::getInstance()) {
        friends = facebook->getFriends().size();
    }
    // Counts only: friends' names and ids are personal data.
    engine::log("Facebook friends fetched: %s, %zu friends", ok ? "yes" : "no", friends);
    engine::MessageBox::show("", "fetch friends");
}

void LevelsCreatedModel::onRequestInvitableFriends(const std::string& /*friendsJson*/) {
    engine::log("Facebook invitable friends received");
}

void LevelsCreatedModel::onInviteFriendsWithInviteIdsResult(bool ok,
                                                            const std::string& /*message*/) {
    engine::log("Facebook invitation by ids: %s", ok ? "sent" : "not sent");
}

void LevelsCreatedModel::onInviteFriendsResult(bool ok, const std::string& /*message*/) {
    engine::log("Facebook invitation: %s", ok ? "sent" : "not sent");
}

void LevelsCreatedModel::onGetUserInfo(const FacebookUser& user) {
    setMyFacebookInfo(user.firstName, user.lastName);
}

// The names live in the settings and not in a store, so every store reads the same pair.
void LevelsCreatedModel::setMyFacebookInfo(const std::string& firstName,
                                           const std::string& lastName) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.setStringForKey(FIRST_NAME_KEY, firstName);
    settings.setStringForKey(LAST_NAME_KEY, lastName);
    settings.flush();
}

std::string LevelsCreatedModel::getMyFacebookFirstName() {
    return engine::SettingsStore::getInstance().getStringForKey(FIRST_NAME_KEY, "");
}

std::string LevelsCreatedModel::getMyFacebookLastName() {
    return engine::SettingsStore::getInstance().getStringForKey(LAST_NAME_KEY, "");
}

std::string LevelsCreatedModel::getMyFacebookFullName() {
    // The space is added even when a name is missing: "Ann" and "" give "Ann ", and two empty
    // names give " ".
    return getMyFacebookFirstName() + " " + getMyFacebookLastName();
}
