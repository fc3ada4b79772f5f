/*
 * Plays the part of Facebook from a local JSON file, with no network involved. `init` and `login`
 * read the file into `identity_`, and the sign-in state and granted permissions decide what the
 * other calls may answer. The sign-in is mirrored in the settings store, so that `init` can resume
 * it at the next launch. Results go through `deliver`, which queues them for the main thread, so a
 * caller never gets its callback while still inside the call. Whenever `loggedIn_` is true,
 * `identity_` holds a value, and several methods dereference it on that ground.
 */
#include "DesktopFacebookService.h"

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/WallClock.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <sstream>

namespace {

constexpr size_t MAX_ID_LENGTH = 64;
constexpr size_t MAX_NAME_LENGTH = 256;
constexpr size_t MAX_FRIENDS = 5000;
constexpr const char* NOT_SIGNED_IN = "not signed in to Facebook";
constexpr const char* FRIENDS_PERMISSION = "user_friends";
// Both `login` and `init` filter against this set, so a name removed here is also dropped from a
// sign-in kept earlier.
const std::set<std::string> OFFERED_PERMISSIONS = {"public_profile", FRIENDS_PERMISSION, "email"};

// Facebook ids are digits; letters, '_' and '-' are let through for hand-made identities.
bool isUsableId(const rapidjson::Value& value) {
    if (!value.IsString() || value.GetStringLength() == 0 ||
        value.GetStringLength() > MAX_ID_LENGTH) {
        return false;
    }
    for (const char* c = value.GetString(); *c != '\0'; ++c) {
        const bool allowed = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') ||
                             (*c >= 'A' && *c <= 'Z') || *c == '_' || *c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// A missing member, one that is not a string and one longer than the limit all read as empty, so a
// bad name never rejects the whole user. The value passed in must be a JSON object.
std::string text(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString() ||
        member->value.GetStringLength() > MAX_NAME_LENGTH) {
        return "";
    }
    return member->value.GetString();
}

// Only the id is required. Without a "name", the first and last names are joined: "Ana" and "Lima"
// give "Ana Lima", and "Ana" alone stays "Ana".
std::optional<FacebookUser> userFrom(const rapidjson::Value& object) {
    if (!object.IsObject() || !object.HasMember("id") || !isUsableId(object["id"])) {
        return std::nullopt;
    }
    FacebookUser user;
    user.id = object["id"].GetString();
    user.firstName = text(object, "first_name");
    user.lastName = text(object, "last_name");
    user.name = text(object, "name");
    if (user.name.empty()) {
        user.name = user.firstName + (user.lastName.empty() ? "" : " " + user.lastName);
    }
    // Anything but a literal true, including a missing member, counts as not installed, and
    // `fetchFriends` then leaves that friend out.
    const auto installed = object.FindMember("installed");
    user.isInstalled =
        installed != object.MemberEnd() && installed->value.IsBool() && installed->value.GetBool();
    return user;
}

std::string errorReply(const char* message) {
    rapidjson::Document reply(rapidjson::kObjectType);
    rapidjson::Value error(rapidjson::kObjectType);
    // The reply refers to the message without copying it, which holds because the text is produced
    // before this function returns.
    error.AddMember("message", rapidjson::StringRef(message), reply.GetAllocator());
    reply.AddMember("error", error, reply.GetAllocator());
    return engine::JsonText::compact(reply);
}

// Empty parts are dropped, so "name,,last_name" gives two names and an empty string gives none.
// Spaces are kept as part of a name.
std::vector<std::string> splitFields(const std::string& fields) {
    std::vector<std::string> names;
    std::stringstream stream(fields);
    std::string name;
    while (std::getline(stream, name, ',')) {
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// FileUtils takes a relative name for a resource; a path given to us is a file path.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // An empty path stays empty, because `identityPath` takes that as the sign to use the writable
    // directory.
    return path.empty() || error ? path : absolute.lexically_normal().string();
}

} // namespace

DesktopFacebookService::DesktopFacebookService(const std::string& identityPath)
    : identityPath_(absolutePath(identityPath)), invitations_(INVITATIONS_FILE) {}

std::string DesktopFacebookService::identityPath() const {
    return identityPath_.empty()
               ? engine::FileUtils::getInstance().getWritablePath() + IDENTITY_FILE
               : identityPath_;
}

void DesktopFacebookService::init() {
    identity_ = readIdentity();
    engine::log("facebook: %s", identity_ ? "an identity is configured" : "no identity configured");
    // As on a phone, a sign-in lasts until LOG OUT, for the identity it was made with.
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // A kept sign-in counts only for the same id. If the file is gone or names someone else, the
    // player starts signed out, but the stored keys stay, so restoring the file resumes the
    // sign-in at a later launch.
    if (identity_ && settings.getStringForKey(SESSION_KEY) == identity_->user.id) {
        loggedIn_ = true;
        for (const std::string& permission :
             splitFields(settings.getStringForKey(PERMISSIONS_KEY))) {
            if (OFFERED_PERMISSIONS.count(permission) != 0) {
                granted_.insert(permission);
            }
        }
    }
}

// Writes the current state, so it must run after `loggedIn_` and `granted_` are updated. The
// permissions become one comma-separated text in the set's sorted order, such as
// "email,public_profile", which `init` splits again.
void DesktopFacebookService::keepSession() const {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    if (!loggedIn_) {
        settings.deleteValueForKey(SESSION_KEY);
        settings.deleteValueForKey(PERMISSIONS_KEY);
    } else {
        std::string permissions;
        for (const std::string& permission : granted_) {
            permissions += (permissions.empty() ? "" : ",") + permission;
        }
        settings.setStringForKey(SESSION_KEY, identity_->user.id);
        settings.setStringForKey(PERMISSIONS_KEY, permissions);
    }
    settings.flush();
}

std::optional<DesktopFacebookService::Identity> DesktopFacebookService::readIdentity() const {
    const std::string path = identityPath();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        return std::nullopt;
    }
    const std::string content = files.getStringFromFile(path);
    rapidjson::Document document;
    const bool parsed = !engine::parseJson(document, content).IsError();
    // `userFrom` also rejects a document that is not an object, so the member lookup for "friends"
    // below is valid once a user came back.
    std::optional<FacebookUser> user = parsed ? userFrom(document) : std::nullopt;
    if (!user) {
        engine::log("facebook: the identity file is not a JSON object with a usable \"id\"");
        return std::nullopt;
    }
    Identity identity{*user, {}};
    const auto friends = document.FindMember("friends");
    if (friends != document.MemberEnd() && friends->value.IsArray()) {
        for (const rapidjson::Value& entry : friends->value.GetArray()) {
            // The limit counts accepted friends; entries without a usable id are skipped and do
            // not use it up.
            if (identity.friends.size() >= MAX_FRIENDS) {
                break;
            }
            if (std::optional<FacebookUser> friendUser = userFrom(entry)) {
                identity.friends.push_back(*friendUser);
            }
        }
    }
    return identity;
}

void DesktopFacebookService::deliver(std::function<void(FacebookListener&)> delivery) {
    std::weak_ptr<bool> alive = alive_;
    engine::mainThreadQueue().post([this, alive, delivery = std::move(delivery)] {
        // The order matters: `alive` must be tested before `listener_`, because `this` no longer
        // points to an object once the service is gone.
        if (alive.expired() || listener_ == nullptr) {
            return;
        }
        delivery(*listener_);
    });
}

std::string DesktopFacebookService::getUserID() const {
    return loggedIn_ && identity_ ? identity_->user.id : "";
}

void DesktopFacebookService::login(const std::vector<std::string>& permissions) {
    // Read again on each sign-in, so a file added or edited since the launch is picked up. A
    // failed attempt also ends an earlier sign-in and removes its stored keys.
    identity_ = readIdentity();
    loggedIn_ = identity_.has_value();
    granted_.clear();
    if (!loggedIn_) {
        keepSession();
        const std::string error = "No Facebook identity is configured: put " +
                                  std::string(IDENTITY_FILE) +
                                  " into the data folder or pass --facebook-identity FILE";
        deliver([error](FacebookListener& listener) { listener.onLogin(false, error); });
        return;
    }
    std::string refused;
    // Asking for "email" and "user_photos" grants the first and puts the second into `refused`.
    // The sign-in still succeeds.
    for (const std::string& permission : permissions) {
        if (OFFERED_PERMISSIONS.count(permission) != 0) {
            granted_.insert(permission);
        } else {
            refused += (refused.empty() ? "" : ",") + permission;
        }
    }
    keepSession();
    // A copy, because `identity_` may be read anew before the delivery runs.
    const FacebookUser user = identity_->user;
    // One delivery makes all the calls, so the listener hears of the sign-in first, then the user,
    // then any refusal.
    deliver([user, refused](FacebookListener& listener) {
        listener.onLogin(true, "");
        listener.onGetUserInfo(user);
        if (!refused.empty()) {
            listener.onPermission(false, "not granted on the desktop: " + refused);
        }
    });
}

// `identity_` stays loaded, so the other methods must go by `loggedIn_`. The listener is not told.
void DesktopFacebookService::logout() {
    loggedIn_ = false;
    granted_.clear();
    friends_.clear();
    keepSession();
}

// Call it only while signed in. The id is part of every reply, and unknown fields are left out:
// "first_name,picture" gives the id and the first name. Asking for "id" adds no second one, since
// it matches none of the names below.
std::string DesktopFacebookService::meReply(const Parameters& parameters) const {
    rapidjson::Document reply(rapidjson::kObjectType);
    auto& allocator = reply.GetAllocator();
    const FacebookUser& user = identity_->user;
    reply.AddMember("id", rapidjson::Value(user.id.c_str(), allocator), allocator);
    const auto fields = parameters.find("fields");
    for (const std::string& field :
         splitFields(fields != parameters.end() ? fields->second : "name")) {
        const std::string* value = field == "first_name"  ? &user.firstName
                                   : field == "last_name" ? &user.lastName
                                   : field == "name"      ? &user.name
                                                          : nullptr;
        if (value != nullptr) {
            reply.AddMember(rapidjson::Value(field.c_str(), allocator),
                            rapidjson::Value(value->c_str(), allocator), allocator);
        }
    }
    return engine::JsonText::compact(reply);
}

void DesktopFacebookService::api(const std::string& path, const std::string& method,
                                 const Parameters& parameters, const std::string& tag) {
    std::string reply;
    if (!loggedIn_) {
        // Failures take the same `onAPI` route as answers, so a listener must look for an "error"
        // object in the reply. The path must match exactly: "/me?fields=name" is refused, as
        // fields belong in the parameters.
        reply = errorReply(NOT_SIGNED_IN);
    } else if (path == "/me" && method == "GET") {
        reply = meReply(parameters);
    } else {
        reply = errorReply("this request is not offered on the desktop");
    }
    deliver([tag, reply](FacebookListener& listener) { listener.onAPI(tag, reply); });
}

void DesktopFacebookService::fetchFriends() {
    if (!loggedIn_) {
        deliver([](FacebookListener& listener) { listener.onFetchFriends(false, NOT_SIGNED_IN); });
        return;
    }
    if (granted_.count(FRIENDS_PERMISSION) == 0) {
        deliver([](FacebookListener& listener) {
            listener.onFetchFriends(false, "the user_friends permission was not granted");
        });
        return;
    }
    // The list is rebuilt before the delivery is queued, so `getFriends` is already up to date
    // when `onFetchFriends` arrives. It comes from the identity last read, not from a new look at
    // the file; the refusals above leave the old list alone.
    friends_.clear();
    for (const FacebookUser& user : identity_->friends) {
        if (user.isInstalled) {
            friends_.push_back(user);
        }
    }
    deliver([](FacebookListener& listener) { listener.onFetchFriends(true, ""); });
}

void DesktopFacebookService::inviteFriends(const std::string& appLinkUrl,
                                           const std::string& previewImageUrl) {
    if (!loggedIn_) {
        deliver([](FacebookListener& listener) {
            listener.onInviteFriendsResult(false, NOT_SIGNED_IN);
        });
        return;
    }
    rapidjson::Document line(rapidjson::kObjectType);
    auto& allocator = line.GetAllocator();
    line.AddMember("time", engine::WallClock::now(), allocator);
    line.AddMember("appLink", rapidjson::Value(appLinkUrl.c_str(), allocator), allocator);
    line.AddMember("previewImage", rapidjson::Value(previewImageUrl.c_str(), allocator), allocator);
    // The line is written during the call and only the outcome is deferred, so `recorded` tells
    // whether the append worked, not whether anyone was invited.
    const bool recorded = invitations_.append(line);
    deliver([recorded](FacebookListener& listener) {
        listener.onInviteFriendsResult(recorded, recorded ? "invitation recorded"
                                                          : "the invitation could not be recorded");
    });
}
