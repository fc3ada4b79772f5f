/*
 * Publishes a stored level: publishLevel turns its tiles into a scrambled JSON string, shortens
 * the author's name to the byte limit and sends both with the user id. levelLocalId_ stays behind
 * to tell the delegate which level an answer belongs to. A reply counts as published only when it
 * passes the success test and has a non-empty "level_id". With a delegate set, other outcomes lead
 * to didNotPublishLevel, and a 4xx status on the failure path adds didRefuseLevel.
 */
#include "Online/Requests/LevelPublishHttpModel.h"

#include "Online/ServerLevelRecord.h"

#include "engine/JsonText.h"
#include "engine/Random.h"

namespace {

// A missing member, one of another type or a record that is not an object reads 0, so "row": "3"
// gives 0. The type test is needed because GetInt may only be called on an int.
int integerOr0(const rapidjson::Value& record, const char* name) {
    if (!record.IsObject()) {
        return 0;
    }
    const auto member = record.FindMember(name);
    return member != record.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

// A predefined rotation is passed on exactly as stored; otherwise the drawn number is multiplied
// by 90, so a draw of 2 gives 180.
int startRotation(const rapidjson::Value& tile) {
    if (tile.IsObject()) {
        const auto fixed = tile.FindMember("rotationPredefined");
        if (fixed != tile.MemberEnd() && fixed->value.IsInt()) {
            return fixed->value.GetInt();
        }
    }
    return 90 * engine::Random::shared().randomInt(0, 3);
}

} // namespace

LevelPublishHttpModel* LevelPublishHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelPublishHttpModel(), true);
}

std::string LevelPublishHttpModel::scrambledLevelString(const rapidjson::Value& level) {
    rapidjson::Document scrambled;
    const bool hasData = level.IsObject() && level.HasMember("data");
    if (hasData) {
        scrambled.SetObject();
        // The tiles are built with the allocator of the document that will own them, so their
        // memory lives as long as it does.
        auto& allocator = scrambled.GetAllocator();
        rapidjson::Value data(rapidjson::kArrayType);
        const rapidjson::Value& tiles = level["data"];
        // The array test sits in the loop condition: "data" of another type gives an empty array,
        // and Size is not called on it.
        for (rapidjson::SizeType i = 0; tiles.IsArray() && i < tiles.Size(); ++i) {
            const rapidjson::Value& tile = tiles[i];
            rapidjson::Value out(rapidjson::kObjectType);
            out.AddMember("type", integerOr0(tile, "type"), allocator);
            out.AddMember("row", integerOr0(tile, "row"), allocator);
            out.AddMember("column", integerOr0(tile, "column"), allocator);
            // The author's rotation moves to "correctRotation" and the start takes its place: a
            // tile with "lastRotation" 90 and "rotationPredefined" 180 goes out as 180, with 90 as
            // the correct one.
            out.AddMember("lastRotation", startRotation(tile), allocator);
            out.AddMember("correctRotation", integerOr0(tile, "lastRotation"), allocator);
            data.PushBack(out, allocator);
        }
        scrambled.AddMember("data", data, allocator);
        scrambled.AddMember("staticColor", integerOr0(level, "staticColor"), allocator);
    }
    return engine::JsonText::compact(scrambled);
}

std::string LevelPublishHttpModel::getParams() {
    return bodyWithLocalId(
        {{"user_id", userId_}, {"level_string", levelString_}, {"fullname", fullName_}});
}

void LevelPublishHttpModel::publishLevel(const rapidjson::Value& level, const std::string& userId,
                                         const std::string& localLevelId,
                                         const std::string& fullName) {
    // Scrambled once here and not in getParams, so building the body again for the same publish
    // gives the same start rotations.
    levelString_ = scrambledLevelString(level);
    userId_ = userId;
    levelLocalId_ = localLevelId;
    fullName_ = publishedName(fullName);
    send();
}

// With 201 bytes whose last two form one character, end starts at 200 on a continuation byte,
// steps back to the lead byte at 199, and the result has 199 bytes. The early return for short
// names guarantees that the byte at the limit exists.
std::string LevelPublishHttpModel::publishedName(const std::string& fullName) {
    if (fullName.size() <= MAX_NAME_BYTES) {
        return fullName;
    }
    size_t end = MAX_NAME_BYTES;
    // Back to the first byte of the character the limit cuts into.
    while (end > 0 && (static_cast<unsigned char>(fullName[end]) & 0xC0) == 0x80) {
        --end;
    }
    return fullName.substr(0, end);
}

SPHTTPModel::InputsRestorer LevelPublishHttpModel::captureInputs() {
    // Only the local id is saved, as it is the one publish input that the reply handlers read.
    return [this, localId = levelLocalId_] { levelLocalId_ = localId; };
}

void LevelPublishHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    const auto levelId = isResponseStateSuccess(data)
                             ? ServerLevelRecord::string(getResponseDocument(), "level_id")
                             : std::nullopt;
    if (!levelId || levelId->empty()) {
        logFailure();
        if (publishDelegate_ != nullptr) {
            publishDelegate_->didNotPublishLevel(this, levelLocalId_);
        }
        return;
    }
    if (publishDelegate_ != nullptr) {
        publishDelegate_->didPublishLevelSuccessfully(this, levelLocalId_, *levelId);
    }
}

void LevelPublishHttpModel::didNotReceiveDataFrom(SPHTTPModel* model, const char* message) {
    LumLoopHttpModel::didNotReceiveDataFrom(model, message);
    if (publishDelegate_ == nullptr) {
        return;
    }
    // Told before the refusal: the delegate may let go of the request when it hears of it.
    const long status = getResponseCode();
    // A 404 counts as refused; a 500 does not, nor does a status below 400.
    const bool refused = status >= 400 && status < 500;
    // The pointer and the id are copied first because the request may be gone after
    // didNotPublishLevel; no member may be touched from then on.
    LevelPublishHttpDelegate* delegate = publishDelegate_;
    const std::string localId = levelLocalId_;
    delegate->didNotPublishLevel(this, localId);
    if (refused) {
        delegate->didRefuseLevel(localId);
    }
}
