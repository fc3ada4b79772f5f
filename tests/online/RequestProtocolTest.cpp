/*
 * Drives the online request models against a test server and checks both directions: the method,
 * path and form body that go out, and what the delegates hear when a reply comes back. Most cases
 * are rows in tables that feed parameterized tests; a row names a request kind, kindNamed() looks
 * it up, and its send function creates the model and starts the request. Reply tests route a
 * canned answer first, then send, then compare the events the delegates recorded. Separate tests
 * cover model reuse, input guards and the scrambling of a level before it is published.
 */
#include "RequestTest.h"

#include "Online/UserInfo.h"

#include "engine/Random.h"

#include <algorithm>
#include <set>

namespace {

// The pairs of a form body in order, with the values decoded.
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    // Reverses form encoding one character at a time. A percent sign without two characters after
    // it is copied as it stands, but two characters that do not start with a hex digit would make
    // std::stoi throw.
    auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                // The two hex digits become one byte: "%2C" is 0x2C, a comma, so "11%2C12" decodes
                // to "11,12".
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                // Skips the two digits; the loop's own increment then moves past the last of them.
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        // The last pair has no '&' after it, so it runs to the end of the body.
        end = end == std::string::npos ? body.size() : end;
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        // The key is left undecoded. A piece without '=' comes back as both key and value, because
        // npos + 1 wraps to 0 and the second substr starts at the beginning.
        pairs.emplace_back(pair.substr(0, equals), decode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

// The list is static so that the returned reference outlives the call. The name has to be one that
// everyRequestKind() lists, since the search result is dereferenced directly.
const RequestKind& kindNamed(const std::string& name) {
    static const std::vector<RequestKind> kinds = everyRequestKind();
    return *std::find_if(kinds.begin(), kinds.end(),
                         [&](const RequestKind& kind) { return kind.name == name; });
}

// One row of the outgoing table. The kind is both the lookup key for kindNamed() and the suffix of
// the generated test name, so it must be unique here and made of characters GoogleTest accepts in
// names.
struct EnvelopeCase {
    const char* kind;
    // Expected pairs; "ID" stands for the local user id, "*" for a value checked elsewhere.
    std::vector<std::pair<std::string, std::string>> fields;
};

class EnvelopeTest : public RequestTest, public ::testing::WithParamInterface<EnvelopeCase> {};

// Sends one request of the given kind and compares the whole decoded body as an ordered list, so a
// missing, extra or reordered field fails just like a wrong value.
TEST_P(EnvelopeTest, PostsTheFunctionWithItsFieldsInOrderAsAForm) {
    const EnvelopeCase& c = GetParam();
    const RequestKind& kind = kindNamed(c.kind);
    Held model(kind.send(delegates));
    // Fatal on failure, because front() on the next line needs at least one received request.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto received = server.received().front();

    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, path(kind.function));
    EXPECT_NE(received.head.find("Content-Type: application/x-www-form-urlencoded"),
              std::string::npos);
    // The parameter is const, so the placeholders are replaced in a copy. The local user id is
    // fetched here, while the test runs, because the table holds fixed text.
    auto expected = c.fields;
    for (auto& [key, value] : expected) {
        value = value == "ID" ? gameplugin::UserInfo::getLocalUserId() : value;
    }
    auto fields = decodeForm(received.body);
    // Stops at the shorter list to stay in range; a difference in length is still caught by the
    // comparison below.
    for (size_t i = 0; i < fields.size() && i < expected.size(); ++i) {
        // Overwrites the received value with the same marker, so for such a field just the key and
        // its position are compared.
        if (expected[i].second == "*") {
            fields[i].second = "*";
        }
    }
    EXPECT_EQ(fields, expected) << received.body;
}

// The id list travels as a single field, 11 and 12 joined by a comma. Every kind here ends with
// the local user id except timeChallengeResult, which sends the result with a name and an email
// instead.
INSTANTIATE_TEST_SUITE_P(
    Requests, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"levels", {{"user_id", "10"}, {"user_ids", "11,12"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"random", {{"user_id", "10"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"specific", {{"level_id", "L1"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"publish",
                     {{"user_id", "10"},
                      {"level_string", "*"},
                      {"fullname", "Ann"},
                      {"user_local_id", "ID"}}},
        EnvelopeCase{
            "update",
            {{"liked", "1"}, {"user_id", "10"}, {"level_id", "L1"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"showName",
                     {{"show_name", "0"},
                      {"user_id", "10"},
                      {"level_id", "name_update"},
                      {"user_local_id", "ID"}}},
        EnvelopeCase{"delete", {{"user_id", "10"}, {"level_id", "L1"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"favourites", {{"user_id", "10"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"topFive", {{"user_id", "10"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"timeChallengeLevels", {{"user_id", "10"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"topId", {{"user_id", "10"}, {"user_local_id", "ID"}}},
        EnvelopeCase{"timeChallengeResult",
                     {{"challenge_result", "12.5"},
                      {"user_name", "Ann"},
                      {"user_email", "ann@example.com"}}}),
    [](const auto& instance) { return std::string(instance.param.kind); });

// Values that would split or inject fields go out percent-encoded; plain ones as they are.
TEST_F(RequestTest, FormValuesArePercentEncoded) {
    Held result(SendTimeChallengeHttpModel::create());
    result->performHttpRequest("12.5", "Ann & Bob=1%", "a+b@example.com");
    Held empty(SendTimeChallengeHttpModel::create());
    empty->performHttpRequest("9", "", "x");
    ASSERT_TRUE(server.waitForRequests(2));
    std::vector<std::string> bodies;
    for (const auto& received : server.received()) {
        bodies.push_back(received.body);
    }
    // The two requests come from separate models, so the test does not rely on their arrival
    // order. Sorted, "challenge_result=12.5" comes before "challenge_result=9" because '1' is less
    // than '9'.
    std::sort(bodies.begin(), bodies.end());
    // A space becomes '+', which is why a real '+' has to go out as %2B. The '&', '=', '%' and '@'
    // become %26, %3D, %25 and %40.
    EXPECT_EQ(bodies[0], "challenge_result=12.5&user_name=Ann+%26+Bob%3D1%25&user_email=a%2Bb%40"
                         "example.com");
    // An empty value keeps its key and equals sign rather than dropping the field.
    EXPECT_EQ(bodies[1], "challenge_result=9&user_name=&user_email=x");
}

// A call that the model should turn down. The function returns the model so that the test can
// inspect it after the call.
struct GuardCase {
    const char* name;
    std::function<SPHTTPModel*()> send;
};

class GuardTest : public RequestTest, public ::testing::WithParamInterface<GuardCase> {};

// The guard is observed through the pending count, which must be zero as soon as the send function
// returns.
TEST_P(GuardTest, SendsNothingAndTellsNoOne) {
    SPHTTPModel* model = GetParam().send();
    EXPECT_EQ(model->getPendingCount(), 0u);
}

// Each row blanks one argument and fills in any other, so a request that is held back can be put
// down to that one argument. The levels and delete models need two inputs and therefore have two
// rows each.
INSTANTIATE_TEST_SUITE_P(Guards, GuardTest,
                         ::testing::Values(GuardCase{"levelsWithoutIds",
                                                     [] {
                                                         auto* m = LevelsGetHttpModel::create();
                                                         m->performHttpRequest({}, "10");
                                                         return m;
                                                     }},
                                           GuardCase{"levelsWithoutUser",
                                                     [] {
                                                         auto* m = LevelsGetHttpModel::create();
                                                         m->performHttpRequest({"11"}, "");
                                                         return m;
                                                     }},
                                           GuardCase{"randomWithoutUser",
                                                     [] {
                                                         auto* m =
                                                             LevelGetRandomHttpModel::create();
                                                         m->performHttpRequest("");
                                                         return m;
                                                     }},
                                           GuardCase{"specificWithoutLevel",
                                                     [] {
                                                         auto* m =
                                                             LevelGetRandomHttpModel::create();
                                                         m->performHttpRequestLevel("");
                                                         return m;
                                                     }},
                                           GuardCase{"deleteWithoutUser",
                                                     [] {
                                                         auto* m = LevelDeleteHttpModel::create();
                                                         m->deleteLevel("", "L1");
                                                         return m;
                                                     }},
                                           GuardCase{"deleteWithoutLevel",
                                                     [] {
                                                         auto* m = LevelDeleteHttpModel::create();
                                                         m->deleteLevel("10", "");
                                                         return m;
                                                     }},
                                           GuardCase{"favouritesWithoutUser",
                                                     [] {
                                                         auto* m =
                                                             LevelFavouritesHttpModel::create();
                                                         m->performHttpRequest("");
                                                         return m;
                                                     }},
                                           GuardCase{"topFiveWithoutUser",
                                                     [] {
                                                         auto* m =
                                                             LevelsGetTopFiveHttpModel::create();
                                                         m->performHttpRequest("");
                                                         return m;
                                                     }}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(RequestTest, AnEmptyIdListIsClearedBeforeTheGuard) {
    Held levels(LevelsGetHttpModel::create());
    // Leaves an old id in the model. If the guard returned before the new list was stored, "old"
    // would still be there after the call.
    levels->setUserIds({"old"});
    levels->performHttpRequest({}, "10");
    EXPECT_TRUE(levels->getUserIds().empty());
}

// Unlike the guarded calls above, these requests still go out: both NONE and the out-of-list value
// 9 lead to a POST with an empty body.
TEST_F(RequestTest, UpdateWithoutAKnownParameterPostsNoBody) {
    Held update(LevelUpdateHttpModel::create());
    update->performHttpRequest("L1", "10", LEVEL_UPDATE::NONE, 1);
    update->performHttpRequest("L1", "10", static_cast<LEVEL_UPDATE::PARAM>(9), 1);
    ASSERT_TRUE(server.waitForRequests(2));
    for (const auto& received : server.received()) {
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.body, "");
    }
}

// One model serves both request types in turn. Each call must clear the id that the other type
// uses, otherwise the model would still hold L1 during the random request or user 10 during the
// second specific one.
TEST_F(RequestTest, RandomAndSpecificLevelClearTheOtherId) {
    Held model(LevelGetRandomHttpModel::create());
    model->performHttpRequestLevel("L1");
    model->performHttpRequest("10");
    EXPECT_EQ(model->getLevelId(), "");
    EXPECT_EQ(model->getFunction(), "loop_get_random_level");
    model->performHttpRequestLevel("L2");
    EXPECT_EQ(model->getUserId(), "");
    EXPECT_EQ(model->getFunction(), "loop_get_specific_level");
    ASSERT_TRUE(server.waitForRequests(3));
    // A multiset ignores arrival order but keeps duplicates; a plain set would merge the two
    // specific-level requests into one.
    std::multiset<std::string> paths;
    for (const auto& received : server.received()) {
        paths.insert(received.path);
    }
    EXPECT_EQ(paths, (std::multiset<std::string>{path("loop_get_random_level"),
                                                 path("loop_get_specific_level"),
                                                 path("loop_get_specific_level")}));
}

// One row of the reply table. Several rows may share a kind, so the test name comes from the
// separate name field. The reply is a bare pointer, so its text must live until the test has run.
// An empty event list means the delegates must hear nothing.
struct ReplyCase {
    const char* name;
    const char* kind;
    const char* reply;
    std::vector<std::string> events;
};

class ReplyTest : public RequestTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTest, ReachesTheTypedDelegateAsTheFunctionAsks) {
    const ReplyCase& c = GetParam();
    const RequestKind& kind = kindNamed(c.kind);
    // The route has to be in place before the request is sent, or the server could answer without
    // the canned reply.
    server.route(path(kind.function), 200, c.reply);
    Held model(kind.send(delegates));
    // Must hold before the events are compared: a row that expects silence would otherwise pass
    // merely because the reply had not been handled yet.
    ASSERT_TRUE(answered(model.get()));
    EXPECT_EQ(delegates.events, c.events);
}

// A level is JSON carried inside a JSON string. The raw literal keeps the backslashes, so parsing
// the outer reply yields {"data":[...],"staticColor":3}, which is then parsed again.
const char* const LEVEL = R"({\"data\":[{\"type\":1,\"column\":0,\"row\":0}],\"staticColor\":3})";

// Builds a successful reply with two levels, L8 and L9. The arguments are pasted between quotes
// unchanged, so any quotes inside them must already be escaped.
std::string levelsReply(const std::string& firstLevelString, const std::string& secondLevelString) {
    return R"({"sucess":1,"levels":[{"level_id":"L8","level_string":")" + firstLevelString +
           R"("},{"level_id":"L9","level_string":")" + secondLevelString + R"("}]})";
}

// These strings live at namespace scope because the table below stores their c_str() pointers.
const std::string goodFirst = levelsReply(LEVEL, LEVEL);
// In this and the next three replies the first level is unusable: empty text, an array instead of
// an object, data that is a number, and text that does not parse. L9 stays good each time, so the
// expected "level failed" shows that a bad first level is not skipped in favour of the second.
const std::string emptyFirst = levelsReply("", LEVEL);
const std::string arrayFirst = levelsReply("[1,2]", LEVEL);
const std::string noDataFirst = levelsReply(R"({\"data\":5})", LEVEL);
const std::string notJsonFirst = levelsReply("{data", LEVEL);

// Failure is not reported alike: levels, topFive, random, specific, update and delete tell the
// delegate, while publish, topId and timeChallengeResult stay silent. Types matter too. An update
// needs a non-negative number under "liked", so 7 and 0 pass but -1 and "7" do not; publish and
// topId want their id as text. Favourites accepts "1" as success, and topId reports even without
// the success key. The key is spelled "sucess" in the replies and must stay so here.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTest,
    ::testing::Values(
        ReplyCase{"levelsOk", "levels", R"({"sucess":1,"levels":[]})", {"levels ok"}},
        ReplyCase{"levelsNotSuccess", "levels", R"({"sucess":0,"levels":[]})", {"levels failed"}},
        ReplyCase{"levelsNotAnArray", "levels", R"({"sucess":1,"levels":{}})", {"levels failed"}},
        ReplyCase{"favouritesOk", "favourites", R"({"sucess":"1","levels":[]})", {"favourites ok"}},
        ReplyCase{"topFiveNoLevels", "topFive", R"({"sucess":1})", {"top five failed"}},
        ReplyCase{"randomFirstGood", "random", goodFirst.c_str(), {"level L8"}},
        ReplyCase{"randomFirstEmpty", "random", emptyFirst.c_str(), {"level failed"}},
        ReplyCase{"randomFirstArray", "specific", arrayFirst.c_str(), {"level failed"}},
        ReplyCase{"randomFirstNoData", "random", noDataFirst.c_str(), {"level failed"}},
        ReplyCase{"randomFirstNotJson", "random", notJsonFirst.c_str(), {"level failed"}},
        ReplyCase{"randomNoLevels", "random", R"({"sucess":1,"levels":[]})", {"level failed"}},
        ReplyCase{"randomNotSuccess", "random", R"({"sucess":0,"levels":[]})", {"level failed"}},
        ReplyCase{
            "publishOk", "publish", R"({"sucess":1,"level_id":"99"})", {"published local1 as 99"}},
        ReplyCase{"publishEmptyId", "publish", R"({"sucess":1,"level_id":""})", {}},
        ReplyCase{"publishNumberId", "publish", R"({"sucess":1,"level_id":99})", {}},
        ReplyCase{"publishNotSuccess", "publish", R"({"sucess":0,"level_id":"99"})", {}},
        ReplyCase{"updateLiked", "update", R"({"sucess":1,"liked":7})", {"updated 7"}},
        ReplyCase{"updateZero", "update", R"({"sucess":1,"liked":0})", {"updated 0"}},
        ReplyCase{"updateNegative", "update", R"({"sucess":1,"liked":-1})", {"update wrong"}},
        ReplyCase{"updateText", "update", R"({"sucess":1,"liked":"7"})", {"update wrong"}},
        ReplyCase{"updateOtherCounter", "update", R"({"sucess":1,"played":7})", {"update wrong"}},
        ReplyCase{"updateNotSuccess", "update", R"({"sucess":0,"liked":7})", {"update wrong"}},
        ReplyCase{"showName", "showName", R"({"sucess":1,"show_name":0})", {"update wrong"}},
        ReplyCase{"deleteOk", "delete", R"({"sucess":1})", {"deleted 10 L1"}},
        ReplyCase{"deleteNotSuccess", "delete", R"({"sucess":0})", {"not deleted 10 L1"}},
        ReplyCase{"topIdOk", "topId", R"({"top_id":"T7"})", {"top id T7"}},
        ReplyCase{"topIdNumber", "topId", R"({"sucess":1,"top_id":7})", {}},
        ReplyCase{
            "resultConfirmed", "timeChallengeResult", R"({"sucess":1})", {"result confirmed"}},
        ReplyCase{"resultRefused", "timeChallengeResult", R"({"sucess":0})", {}},
        ReplyCase{"resultNoSucess", "timeChallengeResult", R"({"ok":1})", {}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(RequestTest, TheRandomLevelsItemCarriesTheRecordAndAPlayableLevel) {
    // The first literal is wrapped in std::string so that the pieces can be joined with '+'. The
    // reply mixes numbers, text and a null to cover how each is read into the item.
    server.route(path("loop_get_random_level"), 200,
                 std::string(R"({"sucess":1,"levels":[{"level_id":"L8","user_id":"77",)") +
                     R"("fullname":"Ann","liked":4,"played":null,"is_liked":1,"level_string":")" +
                     LEVEL + R"("}]})");
    Held model(kindNamed("random").send(delegates));
    ASSERT_TRUE(answered(model.get()));
    ASSERT_EQ(delegates.items.size(), 1u);
    LevelCreatedItem* item = delegates.items[0];
    // One reference must remain once the reply is handled; a higher count would point to an extra
    // retain along the way.
    EXPECT_EQ(item->getReferenceCount(), 1u);
    EXPECT_EQ(item->getUserId(), "77");
    EXPECT_EQ(item->getUserFullName(), "Ann");
    EXPECT_EQ(item->getLikedCount(), 4);
    // The reply has null for "played", which reads as zero.
    EXPECT_EQ(item->getPlayedCount(), 0);
    EXPECT_EQ(item->getIsLiked(), 1);
    // Fatal on failure, because the following checks dereference the level. They expect the single
    // tile and the color 3 from LEVEL.
    ASSERT_NE(item->getLevel(), nullptr);
    EXPECT_EQ(item->getLevel()->getTilesCount(), 1);
    EXPECT_EQ(item->getLevel()->getLevelColor(), 3);
}

// Two deletes in flight on one model: each reply reports the ids of its own request.
TEST_F(RequestTest, AReusedModelAnswersEachReplyWithItsOwnInputs) {
    server.route(path("loop_delete_level"), 200, R"({"sucess":1})");
    Held model(LevelDeleteHttpModel::create());
    model->setDeleteLevelDelegate(&delegates);
    // Both requests start before any reply is awaited. If the ids were read from the model when a
    // reply arrives, both events would name B.
    model->deleteLevel("10", "A");
    model->deleteLevel("10", "B");
    ASSERT_TRUE(drainUntil([&] { return delegates.events.size() == 2; }));
    // The replies may come back in either order, so the events are sorted before they are
    // compared.
    std::sort(delegates.events.begin(), delegates.events.end());
    EXPECT_EQ(delegates.events, (std::vector<std::string>{"deleted 10 A", "deleted 10 B"}));
}

TEST_F(RequestTest, PublishingScramblesStartsButKeepsFixedOnesAndTheAuthorsSolution) {
    rapidjson::Document level;
    // Four tiles, each for one rule: a normal tile, one with a predefined rotation, one without a
    // lastRotation and one without a type as well. The extra "name" must not reach the published
    // text.
    level.Parse(R"({"data":[{"type":1,"column":0,"row":0,"lastRotation":90},)"
                R"({"type":3,"column":1,"row":0,"lastRotation":270,"rotationPredefined":180},)"
                R"({"type":0,"column":2,"row":0},{"column":3,"row":0}],)"
                R"("staticColor":4,"name":"secret"})");
    // Seeds the shared generator and a private twin alike, so the test can predict the draws.
    // Nothing may draw from the shared one between here and the call under test.
    engine::Random::shared().seed(7);
    engine::Random same(7);
    // Three draws serve four tiles, because the tile with a predefined rotation takes none; a draw
    // for it would shift the values of the third and fourth. Each draw counts quarter turns, so a
    // 2 gives 180.
    const int first = 90 * same.randomInt(0, 3);
    const int third = 90 * same.randomInt(0, 3);
    const int fourth = 90 * same.randomInt(0, 3);
    // The author's lastRotation moves to correctRotation, and lastRotation becomes the starting
    // angle. The second tile thus starts at its predefined 180 with 270 as the solution. A missing
    // rotation or type is written as 0, and row comes before column whatever the input order.
    EXPECT_EQ(LevelPublishHttpModel::scrambledLevelString(level),
              R"({"data":[{"type":1,"row":0,"column":0,"lastRotation":)" + std::to_string(first) +
                  R"(,"correctRotation":90},{"type":3,"row":0,"column":1,"lastRotation":180,)"
                  R"("correctRotation":270},{"type":0,"row":0,"column":2,"lastRotation":)" +
                  std::to_string(third) +
                  R"(,"correctRotation":0},{"type":0,"row":0,"column":3,"lastRotation":)" +
                  std::to_string(fourth) + R"(,"correctRotation":0}],"staticColor":4})");

    // Without a data array the result is the JSON text "null", not an empty level or an empty
    // string.
    rapidjson::Document noData;
    noData.Parse(R"({"staticColor":4})");
    EXPECT_EQ(LevelPublishHttpModel::scrambledLevelString(noData), "null");
}

} // namespace
