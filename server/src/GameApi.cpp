/*
 * Answers the game's API calls: call() finds the handler by function name in a table of member
 * pointers and runs it on the decoded form. A handler checks its fields, asks store_ for the data
 * or the change, and wraps the outcome with the reply builders at the top. Failed checks return
 * early with an error reply, so the order of checks decides which error a client sees. The
 * generator in getRandomLevel() is kept per thread.
 */
#include "GameApi.h"

#include "LevelString.h"
#include "TextRules.h"

#include <cmath>
#include <cstdlib>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sstream>

namespace lumora_server {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The message in getLevels() spells this number out, so the two must change together.
constexpr size_t MAX_AUTHORS = 500;

void putString(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    // The length is passed along, so a zero byte inside the value does not cut it short.
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void putInt(Writer& writer, const char* key, std::int64_t value) {
    writer.Key(key);
    writer.Int64(value);
}

void putRecord(Writer& writer, const LevelRecord& record) {
    writer.StartObject();
    putString(writer, "level_id", record.levelId);
    putString(writer, "user_id", record.userId);
    putString(writer, "level_string", record.levelString);
    putString(writer, "fullname", record.fullname);
    putInt(writer, "liked", record.liked);
    putInt(writer, "played", record.played);
    putInt(writer, "is_liked", record.isLiked);
    putInt(writer, "is_favourited", record.isFavourited);
    putInt(writer, "is_completed", record.isCompleted);
    putInt(writer, "is_published", 1);
    // Derived, not stored: a completed level goes out with is_completed 1 and is_new 0.
    putInt(writer, "is_new", !record.isCompleted);
    writer.EndObject();
}

// {"sucess":1, "levels":[...], then "top_id" when given}
ApiReply levelsReply(const std::vector<LevelRecord>& records, const std::string& topId = "") {
    rapidjson::StringBuffer text;
    Writer writer(text);
    writer.StartObject();
    putInt(writer, "sucess", 1);
    writer.Key("levels");
    writer.StartArray();
    for (const LevelRecord& record : records) {
        putRecord(writer, record);
    }
    writer.EndArray();
    // An empty id leaves the member out altogether instead of sending "".
    if (!topId.empty()) {
        putString(writer, "top_id", topId);
    }
    writer.EndObject();
    return {200, text.GetString()};
}

// {"sucess":1} with one more member written by `put`, when given.
template <class Put> ApiReply success(Put put) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    putInt(writer, "sucess", 1);
    // `put` writes into the open object, so it must add whole pairs of key and value, or nothing.
    put(writer);
    writer.EndObject();
    return {200, buffer.GetString()};
}

ApiReply success() {
    return success([](Writer&) {});
}

ApiReply successWithText(const char* key, const std::string& value) {
    return success([&](Writer& writer) { putString(writer, key, value); });
}

ApiReply successWithNumber(const char* key, std::int64_t value) {
    return success([&](Writer& writer) { putInt(writer, key, value); });
}

ApiReply badRequest(const std::string& message) {
    return ApiReply::failure(400, message);
}

Player playerOf(const FormBody& form) {
    // A field that was not sent reads as "", so either id can be empty here.
    return {form.get("user_id"), form.get("user_local_id")};
}

// The player's ids must be user ids when not empty; "user_id" must be given when `required`.
std::optional<ApiReply> checkPlayer(const FormBody& form, bool required) {
    // The result is the reply to send back, or nullopt when the ids pass; callers return at once
    // when it holds a value.
    if (required && form.get("user_id").empty()) {
        return badRequest("user_id is missing");
    }
    for (const char* key : {"user_id", "user_local_id"}) {
        if (!form.get(key).empty() && !isUserId(form.get(key))) {
            return badRequest(std::string(key) + " is not a user id");
        }
    }
    return std::nullopt;
}

// Splits at commas and refuses the whole list on one bad id. A comma at the very end adds no empty
// id, since getline() finds nothing after it; an empty text yields no ids and is refused below.
std::optional<std::vector<std::string>> splitAuthors(const std::string& text) {
    std::vector<std::string> authors;
    std::stringstream stream(text);
    for (std::string id; std::getline(stream, id, ',');) {
        // The size is tested before the push, so 500 ids pass and the 501st refuses the list.
        if (!isUserId(id) || authors.size() == MAX_AUTHORS) {
            return std::nullopt;
        }
        authors.push_back(id);
    }
    if (authors.empty()) {
        return std::nullopt;
    }
    return authors;
}

bool isChallengeTime(const std::string& text) {
    // Allowing digits and points alone keeps out forms that strtod() would take, such as "-5",
    // "1e9", "inf" or a leading blank.
    if (text.empty() || text.size() > 32 ||
        text.find_first_not_of("0123456789.") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be the number: "12.5" passes, but for "1.2.3" strtod() stops after "1.2"
    // and leaves `end` short of the end.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

} // namespace

// Used by both knows() and call(), so a new function needs one entry here to be known and
// callable. An unknown name gives null.
GameApi::Handler GameApi::handlerOf(const std::string& function) {
    static const std::pair<const char*, Handler> FUNCTIONS[] = {
        {"loop_get_levels", &GameApi::getLevels},
        {"loop_get_random_level", &GameApi::getRandomLevel},
        {"loop_get_specific_level", &GameApi::getSpecificLevel},
        {"loop_publish_level", &GameApi::publishLevel},
        {"loop_update_level", &GameApi::updateLevel},
        {"loop_delete_level", &GameApi::deleteLevel},
        {"loop_get_favourite_levels", &GameApi::getFavouriteLevels},
        {"loop_get_top_level", &GameApi::getTopLevel},
        {"loop_get_time_challenge", &GameApi::getTimeChallenge},
        {"loop_get_top_level_info", &GameApi::getTopLevelInfo},
        {"loop_post_challenge_results", &GameApi::postChallengeResults},
    };
    for (const auto& [name, handler] : FUNCTIONS) {
        if (function == name) {
            return handler;
        }
    }
    return nullptr;
}

bool GameApi::knows(const std::string& function) const {
    return handlerOf(function) != nullptr;
}

ApiReply GameApi::call(const std::string& function, const FormBody& form) {
    const Handler handler = handlerOf(function);
    if (handler == nullptr) {
        return ApiReply::failure(404, "unknown function");
    }
    return (this->*handler)(form);
}

ApiReply GameApi::getLevels(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    const auto authors = splitAuthors(form.get("user_ids"));
    if (!authors) {
        return badRequest("user_ids is not a list of 1 to 500 user ids");
    }
    return levelsReply(store_.levelsBy(*authors, playerOf(form)));
}

ApiReply GameApi::getRandomLevel(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    // Each thread seeds its own generator on its first call, so requests on several threads need
    // no lock for it.
    thread_local std::mt19937_64 random{std::random_device{}()};
    const auto record = store_.randomLevel(playerOf(form), random);
    if (!record) {
        // Having nothing to play is sent with HTTP status 200 and "sucess" 0, while
        // getSpecificLevel() answers 404 for a missing level.
        return ApiReply::failure(200, "no level to play");
    }
    return levelsReply({*record});
}

ApiReply GameApi::getSpecificLevel(const FormBody& form) {
    if (auto problem = checkPlayer(form, false)) {
        return *problem;
    }
    const auto id = levelIdFrom(form.get("level_id"));
    // An id that cannot be read never reaches the store and gets the same 404 as a level that does
    // not exist.
    const auto record = id ? store_.level(*id, playerOf(form)) : std::nullopt;
    if (!record) {
        return ApiReply::failure(404, "no such level");
    }
    return levelsReply({*record});
}

ApiReply GameApi::publishLevel(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    if (!isCleanText(form.get("fullname"), 200)) {
        return badRequest("fullname is not a name of at most 200 bytes");
    }
    std::string error;
    const auto level = checkLevelString(form.get("level_string"), error);
    if (!level) {
        return badRequest(error);
    }
    // Stores the compact text and tile count that the check produced, not the level string as
    // sent.
    const std::int64_t id = store_.publish(form.get("user_id"), level->compactText,
                                           form.get("fullname"), level->tileCount);
    // Sent as a string, the same form that putRecord() gives "level_id".
    return successWithText("level_id", std::to_string(id));
}

ApiReply GameApi::updateLevel(const FormBody& form) {
    // A signed-out player reports with an empty "user_id"; its local id stands in for marks.
    if (auto problem = checkPlayer(form, false)) {
        return *problem;
    }
    // checkPlayer() lets both ids be empty in this mode, so the need for at least one is tested
    // here.
    if (form.get("user_id").empty() && form.get("user_local_id").empty()) {
        return badRequest("user_id is missing");
    }
    static const std::pair<const char*, Mark> MARKS[] = {
        {"played", Mark::PLAYED}, {"favourited", Mark::FAVOURITED}, {"liked", Mark::LIKED}};
    const char* key = nullptr;
    // Presence counts, not the value: "played=0" together with "liked=1" is two changes and is
    // refused. Afterwards `key` names the single change.
    for (const char* candidate : {"played", "favourited", "liked", "show_name"}) {
        if (form.has(candidate)) {
            if (key != nullptr) {
                return badRequest("more than one change in one update");
            }
            key = candidate;
        }
    }
    if (key == nullptr) {
        return badRequest("no change given: played, favourited, liked or show_name");
    }
    const std::string& value = form.get(key);
    if (value != "0" && value != "1") {
        return badRequest(std::string(key) + " must be 0 or 1");
    }
    const bool on = value == "1";
    const bool isNameSetting = std::string(key) == "show_name";
    // The name settings below are stored under "user_id", so a local id alone is not enough for
    // them.
    if (isNameSetting && form.get("user_id").empty()) {
        return badRequest("user_id is missing");
    }
    const std::string& levelText = form.get("level_id");
    // This word in place of a level id means the author's setting as a whole, so it is handled
    // before the text is read as an id.
    if (levelText == "name_update") {
        if (!isNameSetting) {
            return badRequest("name_update takes show_name only");
        }
        store_.setAuthorShowsName(form.get("user_id"), on);
        return successWithNumber("show_name", on);
    }
    const auto levelId = levelIdFrom(levelText);
    if (!levelId) {
        return ApiReply::failure(404, "no such level");
    }
    if (isNameSetting) {
        switch (store_.setLevelShowsName(*levelId, form.get("user_id"), on)) {
        case OwnedChange::DONE:
            return successWithNumber("show_name", on);
        case OwnedChange::NO_SUCH_LEVEL:
            return ApiReply::failure(404, "no such level");
        case OwnedChange::NOT_THE_AUTHOR:
            return ApiReply::failure(403, "only the author can change the name setting");
        }
    }
    // Reached for the marks, since show_name is answered above; "liked" finds Mark::LIKED here.
    for (const auto& [name, mark] : MARKS) {
        if (std::string(key) == name) {
            const auto state = store_.setMark(*levelId, playerOf(form), mark, on);
            if (!state) {
                return ApiReply::failure(404, "no such level");
            }
            // Reports the state that the store returned rather than echoing the value sent.
            return successWithNumber(name, *state ? 1 : 0);
        }
    }
    // The three mark names are all in MARKS, so they return inside the loop. A name added to the
    // candidates without an entry there would end up here.
    return badRequest("no change given");
}

ApiReply GameApi::deleteLevel(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    const auto levelId = levelIdFrom(form.get("level_id"));
    // Refused on its own, so that an unreadable id is not answered with success like a level
    // already gone.
    if (!levelId) {
        return badRequest("level_id is not a level id");
    }
    // A level that is gone already counts as deleted, so a repeated delete ends.
    if (store_.deleteLevel(*levelId, form.get("user_id")) == OwnedChange::NOT_THE_AUTHOR) {
        return ApiReply::failure(403, "only the author can delete a level");
    }
    return success();
}

ApiReply GameApi::getFavouriteLevels(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    return levelsReply(store_.favourites(playerOf(form)));
}

ApiReply GameApi::getTopLevel(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    const DailySet set = store_.topFive(playerOf(form));
    // The levels and the top id come from the same set, so one reply carries both.
    return levelsReply(set.levels, set.topId);
}

ApiReply GameApi::getTimeChallenge(const FormBody& form) {
    if (auto problem = checkPlayer(form, true)) {
        return *problem;
    }
    const DailySet set = store_.timeChallenge(playerOf(form));
    return levelsReply(set.levels, set.topId);
}

ApiReply GameApi::getTopLevelInfo(const FormBody& form) {
    // The answer does not depend on the player, but ids that are sent must still be well formed.
    if (auto problem = checkPlayer(form, false)) {
        return *problem;
    }
    return successWithText("top_id", store_.topId());
}

ApiReply GameApi::postChallengeResults(const FormBody& form) {
    // No player ids are read here: a result is saved under the name and e-mail address sent with
    // it.
    const std::string& result = form.get("challenge_result");
    if (!isChallengeTime(result)) {
        return badRequest("challenge_result is not a time in seconds");
    }
    const std::string& email = form.get("user_email");
    if (email.empty() || !isCleanText(email, 254)) {
        return badRequest("user_email is missing or too long");
    }
    if (!isCleanText(form.get("user_name"), 200)) {
        return badRequest("user_name is not a name of at most 200 bytes");
    }
    // The time goes to the store as the text received; the number parsed in isChallengeTime()
    // served the check alone.
    store_.saveChallengeResult(result, form.get("user_name"), email);
    return success();
}

} // namespace lumora_server
