#include "SilentHost.h"
#include "support/ClassicRoad.h"

#include "Core/Level.h"
#include "Core/PuzzleBoard.h"
#include "LevelSolver.h"
#include "support/LumoraServerProcess.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The level creator as two friends meet it: `lumora --headless` in two data folders with two
// Facebook identities that name each other as friends, against a real lumora-server, driven
// by automation scripts. Points are those of a 720 x 1280 screen.
namespace {

using namespace classicroad;
using lumora_testing::LumoraServerProcess;

constexpr const char* ANN_ID = "fb-e2e-ann";
constexpr const char* BOB_ID = "fb-e2e-bob";
// A small classic level whose solution Ann draws.
constexpr int DRAWN_LEVEL = 5;

constexpr const char* LOUNGE = "wait 6\ntap 503 672\nwait 1.5\n";
// The Facebook button of the lounge's bar; the bar turns into the signed-in one.
constexpr const char* SIGN_IN = "tap 360 1200\nwait 2\n";
// The lounge's buttons once signed in.
constexpr const char* MY_PUZZLES = "tap 360 511\n";
constexpr const char* FRIEND_PUZZLES = "tap 158 742\n";
constexpr const char* MY_FAVOURITES = "tap 561 742\n";
constexpr const char* BACK = "tap 57 63\nwait 1\n";
// A list's slide in and its loading from the server; then the authors' photos the cards ask
// for once they show.
constexpr const char* LIST_SHOWN = "wait 1\nsettle\nwait 1\nsettle\nwait 1\nsettle\nwait 0.2\n";
// The show-name switch under the list: on.
constexpr const char* SHOW_MY_NAME = "tap 449 1145\nwait 1\nsettle\n";
// A tap on a card picks it and shows its buttons.
constexpr const char* FIRST_CARD = "tap 180 310\nwait 1\n";
constexpr const char* SECOND_CARD = "tap 540 310\nwait 1\n";
// The composer's slide in.
constexpr const char* COMPOSER_SHOWN = "wait 1.5\n";
constexpr const char* NEXT = "tap 606 1002\nwait 1\n";
// The saved screen's entrance, then a tap beside its buttons.
constexpr const char* LEAVE_SAVED = "wait 0.5\ntap 360 900\n";
// The play button of a picked first card; the player's slide in, its loading step and the
// board's entrance.
constexpr const char* PLAY = "tap 180 307\nsettle\nwait 2.5\n";
// The completion overlay's presentation and its buttons for a signed-in player.
constexpr const char* PRESENTED = "wait 1.5\n";
constexpr const char* FAVOURITE = "tap 360 1152\n";
constexpr const char* LIKE = "tap 540 1152\n";
// A tap on the overlay goes back to the list.
constexpr const char* LEAVE_PLAYER = "tap 360 500\nwait 1.5\nsettle\n";
// The delete button of the picked second card and the yes of its question.
constexpr const char* DELETE_SECOND = "tap 452 220\nwait 0.5\ntap 490 345\nwait 1.5\n";

class CreatorEndToEndTest : public ::testing::Test {
protected:
    CreatorEndToEndTest() {
        introduce("ann", ANN_ID, "Ann", "Lee", BOB_ID, "Bob", "Ray");
        introduce("bob", BOB_ID, "Bob", "Ray", ANN_ID, "Ann", "Lee");
    }

    void introduce(const std::string& who, const char* id, const char* first, const char* last,
                   const char* mate, const char* mateFirst, const char* mateLast) {
        scratch.write(who + "/data/settings.json",
                      R"({"tutorialDone":true,"follow_social_1":true,"follow_social_2":true,)"
                      R"("follow_social_3":true})");
        auto person = [](const char* personId, const char* firstName, const char* lastName) {
            return std::string(R"({"id":")") + personId + R"(","first_name":")" + firstName +
                   R"(","last_name":")" + lastName + R"(","name":")" + firstName + " " + lastName +
                   "\"";
        };
        scratch.write(who + "/data/facebook_identity.json",
                      person(id, first, last) + R"(,"friends":[)" +
                          person(mate, mateFirst, mateLast) + R"(,"installed":true}]})");
    }

    pid_t start(const std::string& who, const std::string& script) {
        scratch.write(who + "/script.txt", script);
        return startProgram({LUMORA_EXECUTABLE, "--headless", "--seed", "7", "--size", "720x1280",
                             "--data-dir", scratch.file(who + "/data"), "--script", "script.txt"},
                            scratch.file(who),
                            {{"LUMORA_API_BASE_ADDRESS", server.apiBase()},
                             {"LUMORA_INVITATION_SITE", server.siteBase()},
                             {"LUMORA_PROMOTION_SERVER", server.promotionBase()},
                             {"LUMORA_FACEBOOK_GRAPH_HOST", server.graphBase()},
                             {"SDL_AUDIODRIVER", "dummy"}});
    }

    GameRun finish(const std::string& who, pid_t game) {
        return gameRunOf(finishProgram(game, scratch.file(who)));
    }

    GameRun play(const std::string& who, const std::string& script) {
        return finish(who, start(who, script));
    }

    // Ann's levels as the asking player sees them.
    rapidjson::Document annsLevels(const char* asker) {
        rapidjson::Document document;
        document.Parse(
            server.call("loop_get_levels", std::string("user_id=") + asker + "&user_ids=" + ANN_ID)
                .body.c_str());
        EXPECT_TRUE(document.IsObject() && document.HasMember("levels"));
        return document;
    }

    // The log names the picture route, never whose picture: every photo fetch counts.
    size_t photoFetches() {
        const std::string log = server.log();
        const std::string fetch = "GET /{id}/picture 200";
        size_t count = 0;
        for (size_t at = log.find(fetch); at != std::string::npos; at = log.find(fetch, at + 1)) {
            ++count;
        }
        return count;
    }

    LumoraServerProcess server;
    ScratchDirectory scratch;
};

bool has(const rapidjson::Value& tree, const NodeTest& test) {
    return findFirst(tree, test) != nullptr;
}

// The cards of the list on the screen, in their order.
std::vector<const rapidjson::Value*> cards(const Tree& tree) {
    return findAll(tree, typed("LevelCreatedCell"));
}

// The turns (in quarters) of the tiles of the screen's first board.
std::vector<int> boardTurns(const Tree& tree) {
    std::vector<int> turns;
    if (const rapidjson::Value* board = findFirst(tree, typed("BoardLayer"))) {
        for (const rapidjson::Value* tile : findAll(*board, typed("LoopTile"))) {
            turns.push_back(static_cast<int>(std::lround((*tile)["rotation"].GetDouble())) / 90 %
                            4);
        }
    }
    return turns;
}

// The taps that draw the level's solution on the composer of the tree: each tile's shape is
// picked in the palette, placed on its cell and turned, by quick taps without a frame
// between, from the palette's turn to the one the level solver found. Empty when the
// composer or the level does not fit.
std::string drawingTaps(const Tree& composer, const rapidjson::Value& level) {
    std::vector<const rapidjson::Value*> boards = findAll(composer, typed("BoardLayer"));
    if (boards.size() != 2) {
        return "";
    }
    std::vector<const rapidjson::Value*> cells = findAll(*boards[0], typed("LoopTile"));
    std::vector<const rapidjson::Value*> palette = findAll(*boards[1], typed("LoopTile"));
    const rapidjson::Document file = levelFile();
    const rapidjson::Value& shapes = file["levelElementsNewShapes"]["data"];
    const rapidjson::Value& editor = file["emptyLevel"]["data"];
    int editorColumns = 0;
    for (const rapidjson::Value& tile : editor.GetArray()) {
        editorColumns = std::max(editorColumns, tile["column"].GetInt() + 1);
    }
    const leveltools::SolveReport solution = leveltools::solveLevelValue(level, 1);
    if (palette.size() != shapes.Size() || cells.size() != editor.Size() ||
        solution.rotations.empty()) {
        return "";
    }
    const PuzzleBoard board = PuzzleBoard::atRest(Level(0, level));
    std::string taps;
    for (int index = 0; index < board.cellCount(); ++index) {
        const ColumnRow address = board.addressOf(index);
        const LOOP_TILE type = board.cellAt(address).type;
        if (type == LOOP_TILE_EMPTY) {
            continue;
        }
        const rapidjson::Value* pick = nullptr;
        for (rapidjson::SizeType i = 0; i < shapes.Size(); ++i) {
            if (shapes[i]["type"].GetInt() == type) {
                pick = palette[i];
            }
        }
        const size_t at = static_cast<size_t>(address.row * editorColumns + address.column);
        if (pick == nullptr || address.column >= editorColumns || at >= cells.size()) {
            return "";
        }
        const int placed = static_cast<int>(std::lround((*pick)["rotation"].GetDouble())) / 90;
        const int turns = ((solution.rotations[index] / 90 - placed) % 4 + 4) % 4;
        taps += tapOn(*pick) + tapOn(*cells[at]);
        for (int k = 0; k < turns; ++k) {
            taps += tapOn(*cells[at]);
        }
    }
    return taps + "wait 0.5\n";
}

// Whether the next button of the composer in the tree is alive (its picture fully shown).
bool nextIsLive(const Tree& composer) {
    const rapidjson::Value* next = findFirst(composer, button(39));
    return next != nullptr && !(*next)["children"].Empty() &&
           (*next)["children"][0]["opacity"].GetInt() == 255;
}

TEST_F(CreatorEndToEndTest, APuzzleIsDrawnPublishedPlayedByAFriendAndDeletedWhileOffline) {
    // Ann's first visit: she signs in, lets her name show and opens the composer.
    GameRun first = play("ann", std::string(LOUNGE) + SIGN_IN + MY_PUZZLES + LIST_SHOWN +
                                    SHOW_MY_NAME + FIRST_CARD + COMPOSER_SHOWN + "tree\n");
    ASSERT_EQ(first.process.exitCode, 0) << first.process.err;
    ASSERT_EQ(first.trees.size(), 1u);
    const rapidjson::Document file = levelFile();
    const rapidjson::Value& level = file["levels"][DRAWN_LEVEL];
    const std::string drawing = drawingTaps(first.trees[0], level);
    ASSERT_FALSE(drawing.empty()) << "the composer shows its board and palette";
    EXPECT_FALSE(nextIsLive(first.trees[0]));

    // She draws the solution, saves it and goes back to her list, which publishes it.
    GameRun drawn = play("ann", std::string(LOUNGE) + SIGN_IN + MY_PUZZLES + LIST_SHOWN +
                                    FIRST_CARD + COMPOSER_SHOWN + drawing + "tree\n" + NEXT +
                                    "tree\n" + LEAVE_SAVED + LIST_SHOWN + "tree\n");
    ASSERT_EQ(drawn.process.exitCode, 0) << drawn.process.err;
    ASSERT_EQ(drawn.trees.size(), 3u);
    EXPECT_TRUE(nextIsLive(drawn.trees[0])) << "every line of the drawing is closed";
    EXPECT_TRUE(has(drawn.trees[1], typed("LevelCreateFinalScreen")));
    EXPECT_TRUE(has(drawn.trees[1], labelled("PUZZLE SAVED!")));
    EXPECT_TRUE(has(drawn.trees[2], typed("LevelsCreateMy")));
    EXPECT_EQ(cards(drawn.trees[2]).size(), 2u) << "the create card and the saved puzzle";
    rapidjson::Document published = annsLevels(BOB_ID);
    ASSERT_EQ(published["levels"].Size(), 1u) << "published once";
    const std::string levelId = published["levels"][0]["level_id"].GetString();
    EXPECT_EQ(std::string(published["levels"][0]["fullname"].GetString()), "Ann Lee");
    rapidjson::Document stored;
    stored.Parse(published["levels"][0]["level_string"].GetString());
    ASSERT_TRUE(stored.IsObject() && stored.HasMember("data"));
    EXPECT_EQ(stored["data"].Size(), level["data"].Size()) << "the tiles of the drawing";

    // Bob finds it among his friend's puzzles with her photo, plays it scrambled, likes and
    // favourites it and finds it among his favourites.
    const size_t photosBefore = photoFetches();
    GameRun played = play("bob", std::string(LOUNGE) + SIGN_IN + FRIEND_PUZZLES + LIST_SHOWN +
                                     "tree\n" + FIRST_CARD + PLAY + "tree\nsolve\n" + PRESENTED +
                                     "tree\n" + LIKE + FAVOURITE + "wait 0.3\ntree\n" +
                                     LEAVE_PLAYER + BACK + MY_FAVOURITES + LIST_SHOWN + "tree\n");
    ASSERT_EQ(played.process.exitCode, 0) << played.process.err;
    ASSERT_EQ(played.trees.size(), 5u);
    const Tree& friends = played.trees[0];
    EXPECT_TRUE(has(friends, labelled("FRIEND PUZZLES")));
    ASSERT_EQ(cards(friends).size(), 1u);
    EXPECT_TRUE(has(*cards(friends)[0], [](const rapidjson::Value& node) {
        return isType(node, "SPURLImage") && node["visible"].GetBool();
    })) << "the card shows its author's photo";
    EXPECT_GE(photoFetches(), photosBefore + 3)
        << "the photo on the friend's card, in the player and on the favourite card";
    const Tree& scrambled = played.trees[1];
    EXPECT_TRUE(has(scrambled, typed("LevelCreatorPlayLevel")));
    EXPECT_TRUE(has(scrambled, labelled("PUZZLE BY\nANN LEE")));
    EXPECT_FALSE(has(scrambled, typed("LevelCompleteLayer")));
    const std::vector<int> before = boardTurns(scrambled);
    const std::vector<int> after = boardTurns(played.trees[2]);
    EXPECT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the board came scrambled";
    EXPECT_TRUE(has(played.trees[2], typed("LevelCompleteLayer")));
    EXPECT_TRUE(has(played.trees[3], button(49))) << "liked";
    EXPECT_TRUE(has(played.trees[3], button(69))) << "favourited";
    const Tree& favourites = played.trees[4];
    EXPECT_TRUE(has(favourites, typed("LevelCreateFavourites")));
    EXPECT_TRUE(has(favourites, labelled("1/100")));
    EXPECT_EQ(cards(favourites).size(), 1u);

    rapidjson::Document seen = annsLevels(BOB_ID);
    ASSERT_EQ(seen["levels"].Size(), 1u);
    const rapidjson::Value& record = seen["levels"][0];
    EXPECT_EQ(record["liked"].GetInt(), 1);
    EXPECT_EQ(record["played"].GetInt(), 1);
    EXPECT_EQ(record["is_liked"].GetInt(), 1);
    EXPECT_EQ(record["is_favourited"].GetInt(), 1);
    EXPECT_EQ(record["is_completed"].GetInt(), 1);
    rapidjson::Document favoured;
    favoured.Parse(
        server.call("loop_get_favourite_levels", std::string("user_id=") + BOB_ID).body.c_str());
    ASSERT_TRUE(favoured.IsObject() && favoured.HasMember("levels"));
    ASSERT_EQ(favoured["levels"].Size(), 1u);
    EXPECT_EQ(std::string(favoured["levels"][0]["level_id"].GetString()), levelId);

    // Ann opens her puzzles again: the card counts Bob's play and like.
    GameRun reloaded =
        play("ann", std::string(LOUNGE) + SIGN_IN + MY_PUZZLES + LIST_SHOWN + "tree\n");
    ASSERT_EQ(reloaded.process.exitCode, 0) << reloaded.process.err;
    ASSERT_EQ(reloaded.trees.size(), 1u);
    std::vector<const rapidjson::Value*> mine = cards(reloaded.trees[0]);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(findAll(*mine[1], labelled("1")).size(), 2u) << "one play and one like";

    // The server stops; a silent stand-in holds its port, so the game still sees a network
    // but no answer. Her list gives up waiting after its loading rounds (32 s of game time)
    // and she deletes the puzzle; the requests fail when the stand-in goes.
    server.stop();
    auto offline = std::make_unique<SilentHost>(server.port());
    ASSERT_TRUE(offline->isListening());
    const std::string deleted = scratch.file("ann/deleted.json");
    pid_t game =
        start("ann", std::string(LOUNGE) + SIGN_IN + MY_PUZZLES + "wait 35\n" + SECOND_CARD +
                         DELETE_SECOND + "tree " + deleted + "\nsettle\nwait 1\ntree\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(deleted) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    offline.reset();
    GameRun deleting = finish("ann", game);
    ASSERT_EQ(deleting.process.exitCode, 0) << deleting.process.err;
    ASSERT_EQ(deleting.trees.size(), 1u);
    EXPECT_EQ(cards(deleting.trees[0]).size(), 1u) << "only the create card is left";
    EXPECT_NE(readWholeFile(scratch.file("ann/data/my_levels_to_remove")).find(levelId),
              std::string::npos)
        << "the deletion waits";
    server.start();
    EXPECT_EQ(annsLevels(ANN_ID)["levels"].Size(), 1u) << "the server still has the puzzle";

    // Back online, her list sends the deletion.
    GameRun back = play("ann", std::string(LOUNGE) + SIGN_IN + MY_PUZZLES + LIST_SHOWN + "tree\n");
    ASSERT_EQ(back.process.exitCode, 0) << back.process.err;
    ASSERT_EQ(back.trees.size(), 1u);
    EXPECT_EQ(cards(back.trees[0]).size(), 1u) << "the merge does not bring it back";
    EXPECT_EQ(annsLevels(ANN_ID)["levels"].Size(), 0u);
    EXPECT_EQ(readWholeFile(scratch.file("ann/data/my_levels_to_remove")).find(levelId),
              std::string::npos);
}

} // namespace
