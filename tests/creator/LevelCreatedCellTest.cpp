/*
 * Checks which parts of a level card are visible in each of its states, and how the card draws,
 * lays out and reacts to taps. A test gets its card from showCard, which fills an item, puts a
 * cell in the scene and runs the test's own hooks before and after the content is drawn. partsOf
 * then maps names to the cell's nodes, so expectations can be written as sets of names. The STATES
 * table feeds one parameterised test, while the remaining tests build their own cases on the same
 * fixture.
 */
#include "support/LoopbackHttpServer.h"
#include "support/ToolkitTestSupport.h"

#include "Board/BoardMini.h"
#include "Creator/LevelCreatedCell.h"
#include "Online/DeploymentConfig.h"
#include "Online/LevelCreatedItem.h"
#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/Models/SPURLImage.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TaskQueue.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A 2 x 2 loop of corners, scrambled, in colour 6.
const char* const LEVEL = R"({"staticColor": 6, "data": [
    {"type": 1, "column": 0, "row": 0, "lastRotation": 0, "correctRotation": 180},
    {"type": 1, "column": 1, "row": 0, "lastRotation": 90, "correctRotation": 270},
    {"type": 1, "column": 0, "row": 1, "lastRotation": 180, "correctRotation": 90},
    {"type": 1, "column": 1, "row": 1, "lastRotation": 270, "correctRotation": 0}]})";

// Side of the square cell in every test. Sizes expected below derive from it: the board's width is
// 0.75 * 0.7 * 360 = 189.
constexpr float CELL = 360;

using CardSetup = std::function<void(LevelCreatedItem*, LevelCreatedCell*)>;

// One row of the STATES table: what to do to a card and which parts must then be visible. showCard
// runs the two hooks on either side of drawing the content.
struct CardState {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    std::string name;
    // Runs before the item reaches the cell, so whatever it sets on the item is already there at
    // the first drawing.
    CardSetup beforeShowing;
    // The optional buttons the screen asks the card for.
    std::set<std::string> requested;
    // Runs after updateContent. A nullptr in the table makes an empty function, which showCard
    // skips.
    CardSetup afterShowing;
    // The complete set of visible parts: a part that shows without being listed fails the test
    // just like a missing one.
    std::set<std::string> shown;
};

// Lets GoogleTest print a failing row by its name; without it the parameter would be printed as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const CardState& state) {
    return out << state.name;
}

// The like and play counters, expected together on unselected level cards. Selected cards list
// "play" and "like" in their place.
const std::set<std::string> COUNTERS = {"likedIcon", "likedLabel", "playedIcon", "playedLabel"};

// The first set is taken by value, so the merge changes a copy and COUNTERS can be passed again
// and again. Names present in both sets appear once.
std::set<std::string> with(std::set<std::string> parts, const std::set<std::string>& more) {
    parts.insert(more.begin(), more.end());
    return parts;
}

// Sets nothing but an author's id and leaves the own-level flag alone. The rows that start here
// expect "photo", unlike those that call setIsMyLevel.
void friendsLevel(LevelCreatedItem* item, LevelCreatedCell*) {
    item->setUserId("4242");
}

// The rows copy COUNTERS while the table is being initialised, so COUNTERS has to stay defined
// above it in this file.
const CardState STATES[] = {
    {"CreateLevelCard",
     [](LevelCreatedItem* item, LevelCreatedCell*) { item->setIsCreateLevel(1); },
     {},
     [](LevelCreatedItem*, LevelCreatedCell* cell) { cell->setActive(true); },
     {"card", "grid", "create"}},
    {"OwnLevelNeverShowsPhotoOrNewMark",
     [](LevelCreatedItem* item, LevelCreatedCell*) {
         // The new mark and the author's id are set as well, so their absence from the expected
         // set can only come from the own-level flag.
         item->setIsMyLevel(1);
         item->setIsNew(1);
         item->setUserId("4242");
     },
     {},
     nullptr,
     with({"card", "grid", "board"}, COUNTERS)},
    {"FriendsNewLevel",
     [](LevelCreatedItem* item, LevelCreatedCell* cell) {
         friendsLevel(item, cell);
         item->setIsNew(1);
     },
     {},
     nullptr,
     with({"card", "grid", "board", "isNew", "photo"}, COUNTERS)},
    {"FriendsLevelSeenBefore",
     friendsLevel,
     {},
     nullptr,
     with({"card", "grid", "board", "photo"}, COUNTERS)},
    {"SelectedShowsPlayAndLikeInsteadOfCounters",
     friendsLevel,
     {},
     [](LevelCreatedItem*, LevelCreatedCell* cell) { cell->setActive(true); },
     {"card", "grid", "board", "photo", "overlay", "play", "like"}},
    {"SelectedOnMyPuzzlesHasDeleteAndShare",
     [](LevelCreatedItem* item, LevelCreatedCell*) { item->setIsMyLevel(1); },
     {"delete", "share"},
     [](LevelCreatedItem*, LevelCreatedCell* cell) { cell->setActive(true); },
     {"card", "grid", "board", "overlay", "play", "like", "delete", "share"}},
    {"SelectedOnFavouritesHasRemoveAndShare",
     friendsLevel,
     {"remove", "share"},
     [](LevelCreatedItem*, LevelCreatedCell* cell) { cell->setActive(true); },
     {"card", "grid", "board", "photo", "overlay", "play", "like", "remove", "share"}},
    {"ConfirmingDeleteAsksYesOrNo",
     [](LevelCreatedItem* item, LevelCreatedCell*) { item->setIsMyLevel(1); },
     {"delete", "share"},
     [](LevelCreatedItem*, LevelCreatedCell* cell) {
         // The confirmation opens on a card that is already selected. The overlay stays, but play,
         // like, delete and share give way to the question and its two answers.
         cell->setActive(true);
         cell->setConfirmDeleteActive(true);
     },
     {"card", "grid", "board", "overlay", "question", "yes", "no"}},
    {"DeselectingClosesTheConfirmation",
     friendsLevel,
     {"remove", "share"},
     [](LevelCreatedItem*, LevelCreatedCell* cell) {
         // The order matters: the confirmation must be open when the card is deselected. The
         // expected set is that of an unselected friend's level, with neither overlay nor question
         // and with the counters back.
         cell->setActive(true);
         cell->setConfirmUnfavouriteActive(true);
         cell->setActive(false);
     },
     with({"card", "grid", "board", "photo"}, COUNTERS)},
};

// A node's own flag says nothing about its parents, so the walk goes up to the root and one hidden
// ancestor is enough for false. Opacity and position are not considered, and a null node gives
// true because the loop never runs.
bool shownWithAncestors(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Every part by name; a part asked for here for the first time starts as the state says.
std::map<std::string, engine::Node*> partsOf(LevelCreatedCell* cell,
                                             const std::set<std::string>& requested) {
    // These getters are called on each use, whatever the state, so hidden parts are in the map
    // too.
    std::map<std::string, engine::Node*> parts = {
        {"card", cell->getGridBackground()},   {"grid", cell->getGrid()},
        {"board", cell->getBoard()},           {"create", cell->getCreateLevelButton()},
        {"overlay", cell->getActiveOverlay()}, {"play", cell->getPlayButton()},
        {"like", cell->getLikeButton()},       {"yes", cell->getYesButton()},
        {"no", cell->getNoButton()},           {"question", cell->getDeleteConfirmLabel()},
        {"likedIcon", cell->getLikedIcon()},   {"likedLabel", cell->getLikedLabel()},
        {"playedIcon", cell->getPlayedIcon()}, {"playedLabel", cell->getPlayedLabel()},
        {"isNew", cell->getIsNewIcon()},       {"photo", cell->getUserPhoto()}};
    // Kept as functions so that a button nobody requested is not asked for; merely calling its
    // getter could change what the card holds.
    const std::map<std::string, std::function<engine::Node*()>> optional = {
        {"delete", [cell] { return cell->getDeleteButton(); }},
        {"share", [cell] { return cell->getShareButton(); }},
        {"remove", [cell] { return cell->getRemoveButton(); }}};
    // at() throws on a name missing from the table above, so a misspelt request stops the test
    // instead of adding a null part.
    for (const std::string& name : requested) {
        parts[name] = optional.at(name)();
    }
    return parts;
}

// Fixture shared by the table-driven test and the single ones. Cards are added to the toolkit's
// scene, centred on the screen.
class LevelCreatedCellTest : public ToolkitTest {
protected:
    // The request helper is a shared instance, so it is destroyed after each test, once the base
    // has torn down, and the next test does not inherit it.
    void TearDown() override {
        ToolkitTest::TearDown();
        SPHTTPRequestHelper::destroyInstance();
    }

    // Order is the point here: default level and counts, cell into the scene, the before hook, the
    // optional buttons, the content, the after hook. The before hook may therefore override any
    // default, such as the 12 likes, or hide the cell before anything is drawn. Either hook may be
    // empty.
    LevelCreatedCell* showCard(const CardSetup& before, const std::set<std::string>& requested,
                               const CardSetup& after) {
        shownItem = LevelCreatedItem::create();
        shownItem->setLevelString(LEVEL);
        shownItem->setLikedCount(12);
        shownItem->setPlayedCount(345);
        LevelCreatedCell* cell = LevelCreatedCell::create();
        cell->setTextureRect(engine::Rect(0, 0, CELL, CELL));
        cell->setPosition(screenWidth() / 2, screenHeight() / 2);
        scene->addChild(cell);
        if (before) {
            before(shownItem, cell);
        }
        // The returned map is dropped; the call is made so that the requested buttons are asked
        // for before the level info arrives.
        partsOf(cell, requested);
        cell->setLevelInfo(shownItem);
        cell->updateContent();
        if (after) {
            after(shownItem, cell);
        }
        return cell;
    }

    // The item of the latest showCard call; a test that shows several cards replaces it each time.
    LevelCreatedItem* shownItem = nullptr;
};

class CardStateTest : public LevelCreatedCellTest,
                      public ::testing::WithParamInterface<CardState> {};

// Collects the names of the visible parts and compares the whole set, so one run reports both
// missing and surplus parts.
TEST_P(CardStateTest, ShowsExactlyTheStatesParts) {
    const CardState& state = GetParam();
    LevelCreatedCell* cell = showCard(state.beforeShowing, state.requested, state.afterShowing);
    std::set<std::string> shown;
    for (const auto& [name, part] : partsOf(cell, state.requested)) {
        if (shownWithAncestors(part)) {
            shown.insert(name);
        }
    }
    EXPECT_EQ(shown, state.shown);
}

INSTANTIATE_TEST_SUITE_P(States, CardStateTest, ::testing::ValuesIn(STATES),
                         [](const auto& test) { return test.param.name; });

// Colour 6 gives the orange card, and colour 0 the blue one. A card without a level is expected to
// be as blue as colour 0.
TEST_F(LevelCreatedCellTest, CardTakesTheLevelsColourAndItsCounts) {
    struct Colour {
        const char* level;
        engine::Color3B card;
    };
    for (const Colour& colour : {Colour{LEVEL, {255, 152, 29}},
                                 Colour{R"({"staticColor": 0, "data": []})", {58, 108, 216}},
                                 Colour{nullptr, {58, 108, 216}}}) {
        LevelCreatedCell* cell = showCard(
            [&](LevelCreatedItem* item, LevelCreatedCell*) {
                // showCard has already set LEVEL, so the hook overwrites it or, for the null case,
                // takes the level away.
                if (colour.level != nullptr) {
                    item->setLevelString(colour.level);
                } else {
                    item->setLevel(nullptr);
                }
                item->setIsLiked(1);
            },
            {}, nullptr);
        EXPECT_EQ(cell->getGridBackground()->getColor(), colour.card);
        EXPECT_EQ(cell->getLikedLabel()->getString(), "12");
        EXPECT_EQ(cell->getPlayedLabel()->getString(), "345");
        EXPECT_EQ(cell->getLikedIcon()->getColor(), engine::Color3B(157, 255, 72));
        EXPECT_EQ(cell->getLikeButton()->getColor(), engine::Color3B(157, 255, 72));
        // Changes the cell directly, after it was drawn from a liked item, so the button must go
        // from green to white without another updateContent.
        cell->setIsLiked(0);
        EXPECT_EQ(cell->getLikeButton()->getColor(), engine::Color3B::WHITE);
        // Keeps cards of earlier rounds from piling up in the scene.
        cell->removeFromParent();
    }
}

TEST_F(LevelCreatedCellTest, ACompletedLevelShowsItsSolution) {
    for (int completed : {0, 1}) {
        LevelCreatedCell* cell = showCard(
            [&](LevelCreatedItem* item, LevelCreatedCell*) { item->setIsCompleted(completed); }, {},
            nullptr);
        std::vector<float> rotations;
        for (engine::Sprite* tile : cell->getBoard()->getTileSprites()) {
            rotations.push_back(tile->getRotation());
        }
        // Tiles come in the order of the level's data, so these lists are its correctRotation and
        // lastRotation columns. The first corner, for example, stands at 180 when solved and at 0
        // when scrambled.
        const std::vector<float> solved = {180, 270, 90, 0};
        const std::vector<float> scrambled = {0, 90, 180, 270};
        EXPECT_EQ(rotations, completed ? solved : scrambled);
        // 0.75 of the card, which is 0.7 of the cell.
        EXPECT_FLOAT_EQ(cell->getBoard()->getContentSize().width, 0.75f * 0.7f * CELL);
        cell->removeFromParent();
    }
}

// A long list hides the cards out of view; they draw their text and board when shown, and
// let them go when hidden again.
TEST_F(LevelCreatedCellTest, AHiddenCardDrawsItsCountersAndBoardWhenShown) {
    LevelCreatedCell* cell = showCard(
        [](LevelCreatedItem* item, LevelCreatedCell* card) {
            // Hidden before setLevelInfo and updateContent run, so both meet an invisible card and
            // must leave the text and tiles out.
            card->setVisible(false);
            item->setIsCompleted(1);
        },
        {}, nullptr);
    EXPECT_TRUE(cell->getBoard()->getTileSprites().empty());
    EXPECT_EQ(cell->getPlayedLabel()->getString(), "");
    // Set while hidden: the cell must remember 13 over the item's 12 and write it on showing,
    // while the played count still comes from the item.
    cell->setLikedCount(13);
    cell->setVisible(true);
    EXPECT_EQ(cell->getLikedLabel()->getString(), "13");
    EXPECT_EQ(cell->getPlayedLabel()->getString(), "345");
    // Stops the test if there are no tiles, since the next line indexes the first one.
    ASSERT_EQ(cell->getBoard()->getTileSprites().size(), 4u);
    EXPECT_EQ(cell->getBoard()->getTileSprites()[0]->getRotation(), 180) << "solved";

    cell->setVisible(false);
    EXPECT_TRUE(cell->getBoard()->getTileSprites().empty());
    EXPECT_EQ(cell->getLikedLabel()->getString(), "");
    EXPECT_EQ(cell->getPlayedLabel()->getString(), "");
    // The second round shows that hiding drops the drawn text but not the values: 13 survives from
    // before, and 7 replaces 345.
    cell->setPlayedCount(7);
    cell->setVisible(true);
    EXPECT_EQ(cell->getLikedLabel()->getString(), "13");
    EXPECT_EQ(cell->getPlayedLabel()->getString(), "7");
    ASSERT_EQ(cell->getBoard()->getTileSprites().size(), 4u);
    EXPECT_EQ(cell->getBoard()->getTileSprites()[0]->getRotation(), 180) << "still solved";
}

// Uses counts of ten and nine digits to make the labels as wide as they are likely to get. Hidden
// parts are measured too, as visibility is not asked about.
TEST_F(LevelCreatedCellTest, EveryPartStaysOnTheCellAndCountersNeverMeet) {
    LevelCreatedCell* cell = showCard(
        [](LevelCreatedItem* item, LevelCreatedCell*) {
            item->setUserId("4242");
            item->setIsNew(1);
            item->setLikedCount(1234567890);
            item->setPlayedCount(987654321);
        },
        {}, nullptr);
    // This box is in the coordinates of the cell's parent, the scene, and is compared with world
    // boxes as it stands.
    const engine::Rect cellBox = cell->getBoundingBox();
    for (const auto& [name, part] : partsOf(cell, {"delete", "share"})) {
        const engine::Rect box =
            part->getParent()->getNodeToWorldTransform().apply(part->getBoundingBox());
        // Two opposite corners inside an upright rectangle put the whole box inside it.
        EXPECT_TRUE(cellBox.containsPoint(box.origin) &&
                    cellBox.containsPoint({box.getMaxX(), box.getMaxY()}))
            << name;
    }
    const auto worldBox = [](engine::Node* node) {
        return node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
    };
    const engine::Rect played = worldBox(cell->getPlayedLabel());
    const engine::Rect likedIcon = worldBox(cell->getLikedIcon());
    // From left to right the order is played label, liked icon, liked label, with a gap required
    // between neighbours.
    EXPECT_LT(played.getMaxX(), likedIcon.getMinX());
    EXPECT_LT(likedIcon.getMaxX(), worldBox(cell->getLikedLabel()).getMinX());
}

TEST_F(LevelCreatedCellTest, APartBouncesOnATapAndRefusesTapsMeanwhile) {
    LevelCreatedCell* cell = showCard(
        nullptr, {}, [](LevelCreatedItem*, LevelCreatedCell* card) { card->setActive(true); });
    engine::Sprite* play = cell->getPlayButton();
    cell->setInteligentOnFocus(play);
    EXPECT_EQ(play->getOpacity(), 100);
    cell->setInteligentLostFocus(play);
    EXPECT_EQ(play->getOpacity(), 255);

    // The size at rest, taken before the first tap, so the end of the bounce can be compared with
    // it.
    const float scale = play->getScaleX();
    EXPECT_TRUE(cell->setInteligentOnDidSelect(play));
    // A few frames in, the part is smaller than at rest and must turn down a second tap; once the
    // bounce is over it takes taps again.
    driver.step(3);
    EXPECT_LT(play->getScaleX(), scale);
    EXPECT_FALSE(cell->setInteligentOnDidSelect(play)) << "still bouncing";
    driver.advance(0.15f);
    EXPECT_FLOAT_EQ(play->getScaleX(), scale);
    EXPECT_TRUE(cell->setInteligentOnDidSelect(play));

    EXPECT_TRUE(cell->setInteligentOnDidSelect(cell->getGridBackground()));
    EXPECT_TRUE(cell->setInteligentOnDidSelect(cell->getGridBackground()))
        << "the card never waits";
}

TEST_F(LevelCreatedCellTest, TheCreateLevelCardBouncesToo) {
    LevelCreatedCell* cell = showCard(
        [](LevelCreatedItem* item, LevelCreatedCell*) { item->setIsCreateLevel(1); }, {}, nullptr);
    // On this card the background acts as a button, so its second tap is refused, whereas a level
    // card's background accepts two in a row.
    EXPECT_TRUE(cell->setInteligentOnDidSelect(cell->getGridBackground()));
    EXPECT_FALSE(cell->setInteligentOnDidSelect(cell->getGridBackground()));
}

// An 8 x 8 picture with one red pixel, encoded in memory. The string is built from iterators
// because PNG data contains zero bytes, which would cut a C string short.
std::string pngBytes() {
    auto image = engine::Image::create(8, 8);
    image->setPixel(0, 0, {255, 0, 0, 255});
    const std::vector<uint8_t> bytes = image->encodePng(true);
    return std::string(bytes.begin(), bytes.end());
}

// The author's photo comes from the profile pictures' host at the photo's size in pixels;
// the default picture stays until it arrives, and for good when it never does.
TEST_F(LevelCreatedCellTest, TheAuthorsPhotoReplacesTheDefaultWhenItArrives) {
    LoopbackHttpServer server;
    DeploymentConfig::getInstance().set(DeploymentConfig::FACEBOOK_GRAPH_HOST, server.url(""));
    const std::string wanted = "/4242/picture?height=79&width=79";
    // Both replies use the same path, so the second round replaces the route of the first.
    for (int status : {404, 200}) {
        server.route(wanted, status, pngBytes());
        LevelCreatedCell* cell =
            showCard([](LevelCreatedItem* item, LevelCreatedCell*) { item->setUserId("4242"); }, {},
                     nullptr);
        SPURLImage* photo = cell->getUserPhoto();
        // Texture and width are noted before loading, to tell the default picture from the loaded
        // one and to check that the size on screen stays put.
        engine::Texture* before = photo->getTexture();
        const float shownWidth = photo->getBoundingBox().size.width;
        cell->tryToLoadFacebookUserImage();
        // One server serves both rounds and its count keeps growing, hence one request after the
        // first round and two after the second.
        ASSERT_TRUE(server.waitForRequests(status == 404 ? 1 : 2));
        EXPECT_EQ(server.received().back().path, wanted);
        // The reply reaches the main thread's queue once the transfer is over.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The reply is handled only when this thread drains the queue. The loop ends as soon as
        // something has run, or after ten seconds so that a lost reply fails the checks below
        // instead of hanging.
        while (engine::mainThreadQueue().drain() == 0 &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
        }
        EXPECT_EQ(photo->isLoaded(), status == 200);
        EXPECT_EQ(photo->getTexture() != before, status == 200);
        // The width must hold after the 200 as well, although the new picture is only 8 pixels
        // wide.
        EXPECT_FLOAT_EQ(photo->getBoundingBox().size.width, shownWidth);
        cell->removeFromParent();
    }
    // Loads the settings again so that later tests do not look for this server.
    DeploymentConfig::getInstance().load();
}

} // namespace
