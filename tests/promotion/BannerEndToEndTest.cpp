/*
 * Plays scripted launches of the headless game against a promotion server started for the test,
 * and judges the banner from outside: by the node trees the script writes, the game's error
 * output, the server's log and the choices in the server's database. A test adds a promotion,
 * launches a script, then reads the written JSON through BannerTree and compares boxes in script
 * points. Script steps run in order, so a tree written after a tap shows what that tap did. The
 * server and the scratch directory last for the whole test, so a second launch meets what the
 * first one left.
 */
#include "support/LumoraProcess.h"
#include "support/LumoraServerProcess.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

// Tap coordinates are in the same points as this width: the picture takes 0.9 * 400 = 360 of them,
// centred on 200.
constexpr float FRAME_WIDTH = 400;
constexpr float FRAME_HEIGHT = 700;

// A rectangle of the node tree: [left, top, width, height] in script points.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    float centreX() const { return left + width / 2; }
    // Tops count downwards here, unlike the engine's own positions, so half the height is added to
    // reach the centre.
    float centreY() const { return top + height / 2; }
};

// Searches depth first, the node itself before its children, and returns the first match or null.
// The result points into the document, which must outlive it. The node must be a JSON object,
// since HasMember may not be called on anything else.
const rapidjson::Value* findType(const rapidjson::Value& node, const std::string& type) {
    if (node.HasMember("type") && node["type"].GetString() == type) {
        return &node;
    }
    if (node.HasMember("children")) {
        for (const auto& child : node["children"].GetArray()) {
            if (const rapidjson::Value* found = findType(child, type)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The banner's parts in a tree the script wrote, by their place in the banner.
struct BannerTree {
    // Owns the memory that banner and every accessor's result point into.
    rapidjson::Document tree;
    const rapidjson::Value* banner = nullptr;

    explicit BannerTree(const std::string& json) {
        tree.Parse(json.c_str());
        // A text that does not parse to an object leaves banner null, the same as a tree without
        // the layer. A test that expects no banner therefore needs another sign that the tree was
        // read.
        banner = tree.IsObject() ? findType(tree, "AODLayer") : nullptr;
    }
    // The layer holds the backdrop and the body; the body holds the picture and the buttons.
    const rapidjson::Value& body() const { return (*banner)["children"][1]; }
    // Found by type, while the buttons go by index: a change in the order of the body's children
    // breaks yes() and no() first.
    const rapidjson::Value& picture() const { return *findType(body(), "AODImageSprite"); }
    const rapidjson::Value& yes() const { return body()["children"][1]; }
    const rapidjson::Value& no() const { return body()["children"][2]; }
    const rapidjson::Value& backdrop() const { return (*banner)["children"][0]; }

    static Box box(const rapidjson::Value& node) {
        const auto& b = node["box"];
        return {b[0].GetFloat(), b[1].GetFloat(), b[2].GetFloat(), b[3].GetFloat()};
    }
    static int opacity(const rapidjson::Value& node) { return node["opacity"].GetInt(); }
};

// The fixture is built anew for each test, so promotions, stored choices and cached pictures do
// not carry over from one test to another.
class BannerEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Straight to the main menu: the tutorial's menu asks for no promotion.
        scratch.write("data/settings.json", R"({"tutorialDone":true})");
    }

    // One launch of the game that plays the script; `out` names its files.
    LumoraRun launch(const std::string& script) {
        // Overwrites the script of an earlier launch but leaves the data directory alone, which is
        // how a second launch in one test gets the first one's cache.
        scratch.write("script.txt", script);
        std::vector<std::string> words = {LUMORA_EXECUTABLE,    "--headless", "--data-dir",
                                          scratch.file("data"), "--script",   "script.txt"};
        // The environment points both of the game's services at the local test server.
        return runProgram(words, scratch.path(),
                          {{"LUMORA_PROMOTION_SERVER", server.promotionBase()},
                           {"LUMORA_API_BASE_ADDRESS", server.apiBase()}});
    }

    std::string file(const std::string& name) { return readWholeFile(scratch.file(name)); }

    // The choices the promotion server has stored, oldest first.
    std::vector<std::string> reportedChoices() {
        sqlite3* database = nullptr;
        std::vector<std::string> choices;
        // Opened read-only, so looking at the choices cannot change or create the server's
        // database. If the open fails, the list stays empty.
        if (sqlite3_open_v2((server.folder() + "/server.sqlite").c_str(), &database,
                            SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(database, "SELECT action FROM promotion_actions ORDER BY id", -1,
                               &query, nullptr);
            // A statement that failed to prepare is null, which skips the loop; finalizing null
            // does nothing.
            while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
                // SQLite's text is valid only until the next step, so it is copied into a string
                // here.
                choices.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            }
            sqlite3_finalize(query);
        }
        // SQLite hands out a connection even when opening fails, so the close stands outside the
        // condition.
        sqlite3_close(database);
        return choices;
    }

    // A promotion whose picture the server draws, 512 x 256 pixels.
    void addPromotion(const std::string& promoId, const std::string& members) {
        // The members are pasted in as raw JSON after image_url, so a non-empty value must begin
        // with a comma, as in ,"btn_layout":"ntop". The 512 by 256 picture is twice as wide as
        // high, which the height checks rely on.
        server.addPromotion(R"({"promo_id":")" + promoId + R"(","ad_show":"1","image_url":")" +
                            server.promotionBase() + "/banner" + promoId +
                            R"(/picture?width=512&height=256")" + members + "}");
    }

    lumora_testing::LumoraServerProcess server;
    ScratchDirectory scratch;
};

TEST_F(BannerEndToEndTest, AnEmptyPromotionTableShowsNoBanner) {
    const LumoraRun run = launch("await MenuLayer 30\n"
                                 "idle 30\n"
                                 "screenshot menu.png\n"
                                 "tree menu.json\n"
                                 "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Shows that the game did ask; without this, a missing banner could also mean that no request
    // was made.
    EXPECT_NE(server.log().find("/aod_lum/"), std::string::npos);
    // The server's answer was heard: it is the cached decision.
    EXPECT_EQ(file("data/aod_cache"), R"({"aod_fetch":{"ad_show":"0"}})");
    const BannerTree menu(file("menu.json"));
    // Needed before the null check below, because an unreadable tree would give a null banner too.
    ASSERT_TRUE(menu.tree.IsObject());
    EXPECT_EQ(menu.banner, nullptr);
    EXPECT_TRUE(reportedChoices().empty());
}

TEST_F(BannerEndToEndTest, ABannerFadesInAndYesOpensThePromotedAddressAndIsReported) {
    addPromotion("7", R"(,"target_url":"https://example.org/promo","bg_color":"0,0,0",)"
                      R"("btn_layout":"yn","transition":"2")");
    // Yes: a quarter of the picture's width left of its centre, on its lower part.
    const LumoraRun run = launch("await AODLayer 30\n"
                                 "tree start.json\n"
                                 "wait 0.3\n"
                                 "tree fading.json\n"
                                 "screenshot fading.png\n"
                                 "wait 1.0\n"
                                 "tree shown.json\n"
                                 "screenshot shown.png\n"
                                 "tap 110 372\n"
                                 "tree after.json\n"
                                 "idle 30\n"
                                 "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const BannerTree start(file("start.json"));
    const BannerTree fading(file("fading.json"));
    const BannerTree shown(file("shown.json"));
    ASSERT_NE(start.banner, nullptr);
    ASSERT_NE(shown.banner, nullptr);
    // Transition 2 is a fade: the picture starts near 0, is about half of 255 after the 0.3 wait,
    // and is full after 1.0 more. The wide tolerances allow for the time that passes around each
    // step.
    EXPECT_LT(BannerTree::opacity(start.picture()), 40);
    EXPECT_NEAR(BannerTree::opacity(fading.picture()), 128, 40);
    // In this transition the buttons are still hidden while the picture is half faded in.
    EXPECT_EQ(BannerTree::opacity(fading.yes()), 0);
    EXPECT_EQ(BannerTree::opacity(shown.picture()), 255);
    EXPECT_EQ(BannerTree::opacity(shown.yes()), 255);
    EXPECT_EQ(BannerTree::opacity(shown.backdrop()), 150);

    const Box picture = BannerTree::box(shown.picture());
    EXPECT_NEAR(picture.width, 0.9f * FRAME_WIDTH, 1);
    // The drawn picture is 2 to 1, so 360 wide means 180 high.
    EXPECT_NEAR(picture.height, picture.width / 2, 1);
    const Box yes = BannerTree::box(shown.yes());
    const Box no = BannerTree::box(shown.no());
    EXPECT_NEAR(yes.centreX(), picture.centreX() - 0.25f * picture.width, 1);
    EXPECT_NEAR(no.centreX(), picture.centreX() + 0.25f * picture.width, 1);
    EXPECT_NEAR(yes.width, 0.25f * picture.width, 1);
    // Ties the layout to the fixed tap in the script: 200 - 0.25 * 360 = 110. If the layout moves,
    // this fails beside the tap that missed.
    EXPECT_NEAR(yes.centreX(), 110, 2);
    EXPECT_NEAR(yes.centreY(), 372, 2);

    EXPECT_NE(run.err.find("Opening address (headless): https://example.org/promo\n"),
              std::string::npos)
        << run.err;
    // The tree is written right after the tap with no wait between, so yes must take the banner
    // away at once, without the fade that no has.
    EXPECT_EQ(BannerTree(file("after.json")).banner, nullptr);
    EXPECT_EQ(reportedChoices(), std::vector<std::string>{"yes"});
}

TEST_F(BannerEndToEndTest, ABannerZoomsInElasticallyAndNoFadesItOutAndIsReported) {
    addPromotion("8", R"(,"target_url":"https://example.org/promo","bg_color":"255,255,255",)"
                      R"("btn_layout":"ny","transition":"1")");
    const LumoraRun run = launch("await AODLayer 30\n"
                                 "tree start.json\n"
                                 "wait 0.2\n"
                                 "tree zooming.json\n"
                                 "screenshot zooming.png\n"
                                 "wait 0.7\n"
                                 "tree shown.json\n"
                                 "screenshot shown.png\n"
                                 "tap 110 372\n"
                                 "wait 0.15\n"
                                 "tree closing.json\n"
                                 "wait 0.3\n"
                                 "tree after.json\n"
                                 "idle 30\n"
                                 "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const BannerTree start(file("start.json"));
    const BannerTree zooming(file("zooming.json"));
    const BannerTree shown(file("shown.json"));
    ASSERT_NE(shown.banner, nullptr);
    // Full size is 360, so the start must be under 72 wide and the overshoot above 367.2.
    const float full = BannerTree::box(shown.picture()).width;
    EXPECT_NEAR(full, 0.9f * FRAME_WIDTH, 1);
    EXPECT_LT(BannerTree::box(start.picture()).width, 0.2f * full);
    // Elastic: past its size on the way in.
    EXPECT_GT(BannerTree::box(zooming.picture()).width, full * 1.02f);
    // Here the buttons are opaque while the picture is still zooming, unlike in the fade.
    EXPECT_EQ(BannerTree::opacity(zooming.yes()), 255);

    const Box picture = BannerTree::box(shown.picture());
    // The "ny" layout swaps the buttons, so the script's tap at 110 lands on no, where the other
    // test hits yes.
    EXPECT_NEAR(BannerTree::box(shown.no()).centreX(), picture.centreX() - 0.25f * full, 1);
    EXPECT_NEAR(BannerTree::box(shown.yes()).centreX(), picture.centreX() + 0.25f * full, 1);

    const BannerTree closing(file("closing.json"));
    ASSERT_NE(closing.banner, nullptr);
    // Halfway through closing, the backdrop is near half of its 150.
    EXPECT_NEAR(BannerTree::opacity(closing.backdrop()), 75, 20);
    EXPECT_EQ(BannerTree(file("after.json")).banner, nullptr);
    // No must not open the address, although the promotion has one.
    EXPECT_EQ(run.err.find("Opening address"), std::string::npos);
    EXPECT_EQ(reportedChoices(), std::vector<std::string>{"no"});
}

TEST_F(BannerEndToEndTest, NoOnTopStandsAloneAndTheNextLaunchReusesThePicture) {
    addPromotion("9", R"(,"target_url":"https://example.org/top","btn_layout":"ntop")");
    const std::string script = "await AODLayer 30\n"
                               "wait 1.3\n"
                               "tree shown.json\n"
                               "screenshot ntop.png\n"
                               "quit\n";
    const LumoraRun first = launch(script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const BannerTree shown(file("shown.json"));
    ASSERT_NE(shown.banner, nullptr);
    const Box picture = BannerTree::box(shown.picture());
    const Box no = BannerTree::box(shown.no());
    EXPECT_FALSE(shown.yes()["visible"].GetBool());
    // Half the usual button width: 0.125 * 360 = 45. Its centre lies on the picture's top edge and
    // right of 200 + 0.3 * 360 = 308.
    EXPECT_NEAR(no.width, 0.125f * picture.width, 1);
    EXPECT_NEAR(no.centreY(), picture.top, 1);
    EXPECT_GT(no.centreX(), picture.centreX() + 0.3f * picture.width);
    const std::string log = server.log();
    // The log names the picture route, never whose picture: the banner's is the only one.
    const size_t download = log.find("GET /{id}/picture 200");
    EXPECT_NE(download, std::string::npos);

    // The same promotion again: the stored picture, no download; a tap on it is yes.
    const LumoraRun second = launch("await AODLayer 30\n"
                                    "wait 1.3\n"
                                    "tap 200 300\n"
                                    "idle 30\n"
                                    "quit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The search starts one past the first launch's entry, so only a further download can match.
    EXPECT_EQ(server.log().find("GET /{id}/picture", download + 1), std::string::npos);
    EXPECT_NE(second.err.find("Opening address (headless): https://example.org/top\n"),
              std::string::npos);
    // The first launch quit without a choice, so the single entry comes from the second launch's
    // tap on the picture.
    EXPECT_EQ(reportedChoices(), std::vector<std::string>{"yes"});
}

} // namespace
