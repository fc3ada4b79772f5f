/*
 * Drives a real server process over HTTP and compares statuses, reply texts and stored state with
 * what the game's protocol calls for. Most tests use a fixture that starts a server without seeded
 * levels, publish what they need and then run a table of requests through expectCases. The rows of
 * a table run in order against the same server, so a row may depend on the ones before it. Other
 * tests run the server executable with command-line options, stop or restart the process, or write
 * to a raw socket where an ordinary client would hide the steps.
 */
#include "ServerTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using lumora_testing::LumoraServerProcess;
using lumora_testing::ServerReply;

namespace {

// One request and its expected answer. The function is the name sent to the server, and what
// labels the row in failure messages.
struct Case {
    const char* what;
    std::string function;
    std::string body;
    int status;
    std::string expected; // a piece of the reply
};

// Sends the rows in list order and leaves their effects in the database. An ASSERT in here ends
// this helper but not the test that called it, which goes on with its later checks.
void expectCases(const LumoraServerProcess& server, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const ServerReply reply = server.call(c.function, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        // A plain text search, so an expected piece that spans several members also fixes their
        // order and spacing.
        EXPECT_NE(reply.body.find(c.expected), std::string::npos) << c.what << ": " << reply.body;
        const rapidjson::Document document = parseReply(reply.body);
        ASSERT_TRUE(document.IsObject()) << c.what;
        // Whatever the reason for a refusal, the reply stays a JSON object with sucess 0 and an
        // error text. The spelling sucess is the protocol's; correcting it here would break the
        // match.
        if (c.status != 200) {
            EXPECT_EQ(document["sucess"].GetInt(), 0) << c.what;
            EXPECT_TRUE(document["error"].IsString()) << c.what;
        }
    }
}

// Encodes the three values, so quotes, markup and control characters reach the server as data and
// do not break the form apart.
std::string publishBody(const std::string& userId, const std::string& level,
                        const std::string& name = "Ann B") {
    return "user_id=" + formValue(userId) + "&level_string=" + formValue(level) +
           "&fullname=" + formValue(name) + "&user_local_id=9";
}

// Publishes the square level and returns its id, or an empty string if the reply carries none.
std::string publish(const LumoraServerProcess& server, const std::string& userId,
                    const std::string& name = "Ann B") {
    const ServerReply reply =
        server.call("loop_publish_level", publishBody(userId, squareLevel(), name));
    const rapidjson::Document document = parseReply(reply.body);
    return document.IsObject() && document.HasMember("level_id") ? document["level_id"].GetString()
                                                                 : "";
}

// With no seeded levels, tests can count on exact results, such as an empty list or a single level
// to choose from.
LumoraServerProcess::Options withoutSeed() {
    LumoraServerProcess::Options options;
    options.seed = false;
    return options;
}

// gtest builds a new fixture object for every test, so each one gets its own server process and
// cannot see levels published by another.
class ServerProtocol : public ::testing::Test {
protected:
    ServerProtocol() : server(withoutSeed()) {}
    LumoraServerProcess server;
};

} // namespace

TEST_F(ServerProtocol, PublishStoresOnlyLevelObjects) {
    // This value alone fills 1 MB, so together with the keys before it the body is over the limit
    // and must get 413.
    const std::string big(1024 * 1024, 'a');
    // An empty name is accepted, while a line break in a name is refused. The reply must name the
    // cause, so a row cannot pass by being refused for some other reason.
    expectCases(
        server,
        {
            {"a level", "loop_publish_level", publishBody("a1", squareLevel()), 200,
             "\"level_id\":\""},
            {"no name", "loop_publish_level", publishBody("a1", squareLevel(), ""), 200,
             "level_id"},
            {"null level", "loop_publish_level", publishBody("a1", "null"), 400,
             "not a JSON object"},
            {"bad tile", "loop_publish_level",
             publishBody("a1", R"({"data":[{"type":40,"row":0,"column":0}]})"), 400, "known type"},
            {"no user", "loop_publish_level", "level_string=" + formValue(squareLevel()), 400,
             "user_id"},
            {"control in name", "loop_publish_level", publishBody("a1", squareLevel(), "a\nb"), 400,
             "fullname"},
            {"bad escape", "loop_publish_level", "user_id=a1&level_string=%7G", 400,
             "malformed form encoding"},
            {"over 1 MB", "loop_publish_level", "user_id=a1&fullname=" + big, 413, "over 1 MB"},
            {"unknown function", "loop_publish_everything", publishBody("a1", squareLevel()), 404,
             "unknown function"},
        });
    // Only the two good publishes were stored.
    const rapidjson::Document levels =
        parseReply(server.call("loop_get_levels", "user_id=a1&user_ids=a1&user_local_id=9").body);
    ASSERT_TRUE(levels["levels"].IsArray());
    // Nine publishes were tried above; counting the stored levels shows that the refused ones left
    // nothing behind.
    EXPECT_EQ(levels["levels"].Size(), 2u);
    // A large but allowed level of 99 x 99 tiles goes through the form reader.
    std::string huge = R"({"data":[)";
    // Builds 9801 tiles, with a comma before each but the first. The text is about 310 kB, so it
    // stays under the 1 MB limit even if encoding turned every byte into a three-byte escape.
    for (int row = 0; row < 99; ++row) {
        for (int column = 0; column < 99; ++column) {
            huge += (row || column ? "," : "") + std::string(R"({"type":2,"row":)") +
                    std::to_string(row) + ",\"column\":" + std::to_string(column) + "}";
        }
    }
    huge += "]}";
    EXPECT_TRUE(succeeded(server.call("loop_publish_level", publishBody("a1", huge))));
}

TEST_F(ServerProtocol, GetLevelsReturnsTheAuthorsRecords) {
    const std::string id = publish(server, "a1");
    publish(server, "a2");
    // The loop adds x1 to x500 to x0, which makes 501 ids, and the request must be refused.
    std::string many = "x0";
    for (int i = 1; i <= 500; ++i) {
        many += ",x" + std::to_string(i);
    }
    // The row for one author expects level_id directly followed by user_id. An id with SQL in it
    // is treated as an ordinary id that nobody has, so the answer is 200 with an empty list, while
    // an empty id between commas is an error.
    expectCases(
        server,
        {
            {"one author", "loop_get_levels", "user_id=p&user_ids=a1&user_local_id=9", 200,
             "\"level_id\":\"" + id + "\",\"user_id\":\"a1\""},
            {"two authors", "loop_get_levels", "user_id=p&user_ids=a1,a2", 200,
             "\"user_id\":\"a2\""},
            {"record members", "loop_get_levels", "user_id=p&user_ids=a1", 200,
             "\"fullname\":\"Ann B\",\"liked\":0,\"played\":0,\"is_liked\":0,\"is_favourited\":0,"
             "\"is_completed\":0,\"is_published\":1,\"is_new\":1}"},
            {"nobody's", "loop_get_levels", "user_id=p&user_ids=zz", 200, "\"levels\":[]"},
            {"no ids", "loop_get_levels", "user_id=p&user_ids=", 400, "user_ids"},
            {"empty id", "loop_get_levels", "user_id=p&user_ids=a1,,a2", 400, "user_ids"},
            {"501 ids", "loop_get_levels", "user_id=p&user_ids=" + many, 400, "user_ids"},
            {"no user", "loop_get_levels", "user_ids=a1", 400, "user_id"},
            {"injection", "loop_get_levels", "user_id=p&user_ids=" + formValue("a1') OR 1=1 --"),
             200, "\"levels\":[]"},
        });
}

TEST_F(ServerProtocol, RandomAndSpecificLevels) {
    // Has to come before the first publish, while the database holds no level.
    expectCases(server,
                {{"none at all", "loop_get_random_level", "user_id=p", 200, "no level to play"}});
    // With just these two levels a random pick has a fixed result: leaving out the player's own
    // level leaves the other one.
    const std::string own = publish(server, "p");
    const std::string other = publish(server, "a1");
    // A level counts as the player's own by the user id or by the local id, so q with the local id
    // p is not given p's level either. A level id that is not a number gets 404, like an unknown
    // one, and is not read up to its first non-digit.
    expectCases(server,
                {
                    {"never own", "loop_get_random_level", "user_id=p&user_local_id=9", 200,
                     "\"level_id\":\"" + other + "\""},
                    {"own by local id", "loop_get_random_level", "user_id=q&user_local_id=p", 200,
                     "\"level_id\":\"" + other + "\""},
                    {"no user", "loop_get_random_level", "user_local_id=9", 400, "user_id"},
                    {"specific", "loop_get_specific_level", "level_id=" + own + "&user_local_id=9",
                     200, "\"level_id\":\"" + own + "\""},
                    {"unknown", "loop_get_specific_level", "level_id=999999", 404, "no such level"},
                    {"not a number", "loop_get_specific_level",
                     "level_id=" + formValue(own + " OR 1=1"), 404, "no such level"},
                });
}

TEST_F(ServerProtocol, UpdatesEchoThePlayersValue) {
    const std::string id = publish(server, "a1");
    // Ends the body of most rows below. A row that puts its own user_id in front of it acts as
    // that player on the same level.
    const std::string level = "&level_id=" + id + "&user_local_id=9";
    // The echoed value is the player's own mark and not the level's total: q's like brings back 1
    // although p has liked the level too. show_name belongs to the author, so it is sent with
    // name_update in place of a level id, and q gets 403 for trying it on a1's level.
    expectCases(
        server,
        {
            {"like", "loop_update_level", "liked=1&user_id=p" + level, 200, "\"liked\":1"},
            {"like again", "loop_update_level", "liked=1&user_id=p" + level, 200, "\"liked\":1"},
            {"other likes", "loop_update_level", "liked=1&user_id=q" + level, 200, "\"liked\":1"},
            {"unlike", "loop_update_level", "liked=0&user_id=q" + level, 200, "\"liked\":0"},
            {"play", "loop_update_level", "played=1&user_id=p" + level, 200, "\"played\":1"},
            {"play again", "loop_update_level", "played=1&user_id=p" + level, 200, "\"played\":1"},
            {"favourite", "loop_update_level", "favourited=1&user_id=p" + level, 200,
             "\"favourited\":1"},
            {"hide name", "loop_update_level", "show_name=0&user_id=a1&level_id=name_update", 200,
             "\"show_name\":0"},
            {"name of a level", "loop_update_level", "show_name=1&user_id=q" + level, 403,
             "author"},
            {"value 2", "loop_update_level", "liked=2&user_id=p" + level, 400, "0 or 1"},
            {"two changes", "loop_update_level", "liked=1&played=1&user_id=p" + level, 400,
             "more than one"},
            {"no change", "loop_update_level", "user_id=p" + level, 400, "no change"},
            {"empty body", "loop_update_level", "", 400, "user_id"},
            {"signed out", "loop_update_level",
             "played=1&user_id=&level_id=" + id + "&user_local_id=L", 200, "\"played\":1"},
            {"signed out name", "loop_update_level",
             "show_name=1&user_id=&level_id=name_update&user_local_id=L", 400, "user_id"},
            {"unknown level", "loop_update_level", "liked=1&user_id=p&level_id=424242", 404,
             "no such level"},
            {"name_update takes no like", "loop_update_level",
             "liked=1&user_id=p&level_id=name_update", 400, "show_name"},
        });
    // Asks with p as the local id alone; the marks that p set under the user id must show all the
    // same.
    const rapidjson::Document record = parseReply(
        server.call("loop_get_specific_level", "level_id=" + id + "&user_local_id=p").body);
    const auto& first = record["levels"][0];
    // p's two likes count once and q's like was withdrawn, which leaves 1.
    EXPECT_EQ(first["liked"].GetInt(), 1);
    // p's two plays count once, and the signed-out player L adds the second.
    EXPECT_EQ(first["played"].GetInt(), 2);
    EXPECT_EQ(first["is_liked"].GetInt(), 1);
    EXPECT_EQ(first["is_favourited"].GetInt(), 1);
    EXPECT_EQ(first["is_completed"].GetInt(), 1);
    // A level stops being new for a player who has played it; an untouched one is listed with
    // is_new 1.
    EXPECT_EQ(first["is_new"].GetInt(), 0);
    // The author a1 switched the name off above, so the record carries an empty one.
    EXPECT_STREQ(first["fullname"].GetString(), "");
}

TEST_F(ServerProtocol, DeleteOnlyForTheAuthor) {
    const std::string id = publish(server, "a1");
    // A stranger's attempt gets 403 and must leave the level in place, which the third row checks
    // before the author deletes it. Deleting it again succeeds, so a client may repeat a delete
    // whose reply it lost.
    expectCases(
        server,
        {
            {"someone else", "loop_delete_level", "user_id=p&level_id=" + id, 403, "author"},
            {"no level id", "loop_delete_level", "user_id=a1", 400, "level_id"},
            {"still there", "loop_get_specific_level", "level_id=" + id, 200, "\"level_id\""},
            {"the author", "loop_delete_level", "user_id=a1&level_id=" + id + "&user_local_id=9",
             200, "\"sucess\":1"},
            {"gone", "loop_get_specific_level", "level_id=" + id, 404, "no such level"},
            {"again", "loop_delete_level", "user_id=a1&level_id=" + id, 200, "\"sucess\":1"},
        });
}

TEST_F(ServerProtocol, FavouritesTopFiveAndTimeChallenge) {
    const std::string id = publish(server, "a1");
    server.call("loop_update_level", "favourited=1&user_id=p&level_id=" + id);
    // Copied into a std::string at once, because the text belongs to the temporary document and
    // goes away with it at the end of the statement.
    const std::string topId =
        parseReply(server.call("loop_get_top_level_info", "user_id=p").body)["top_id"].GetString();
    // Every player gets the same top id for the day, signed in or not. The time challenge can
    // contain no level but the one published above.
    expectCases(
        server,
        {
            {"favourites", "loop_get_favourite_levels", "user_id=p&user_local_id=9", 200,
             "\"is_favourited\":1"},
            {"none", "loop_get_favourite_levels", "user_id=q", 200, "\"levels\":[]"},
            {"no user", "loop_get_favourite_levels", "", 400, "user_id"},
            {"top five", "loop_get_top_level", "user_id=p&user_local_id=9", 200,
             "\"top_id\":\"" + topId + "\""},
            {"top five no user", "loop_get_top_level", "", 400, "user_id"},
            {"time challenge", "loop_get_time_challenge", "user_id=p", 200, "\"level_id\":\"" + id},
            {"top id signed out", "loop_get_top_level_info", "user_id=&user_local_id=9", 200,
             "\"top_id\":\"" + topId + "\""},
            {"top id bad id", "loop_get_top_level_info", "user_id=%01", 400, "user_id"},
        });
    // Moves the server's clock on by 86400 seconds, one day, after which a different top five must
    // be on offer.
    server.setClockOffset(86400);
    const std::string nextDay =
        parseReply(server.call("loop_get_top_level_info", "user_local_id=9").body)["top_id"]
            .GetString();
    EXPECT_NE(nextDay, topId);
    EXPECT_EQ(nextDay.size(), 8u);
}

TEST_F(ServerProtocol, ChallengeResults) {
    // The name may be empty, but the e-mail member has to be there. A negative time and a word are
    // both refused with a message that names challenge_result.
    expectCases(server,
                {
                    {"result", "loop_post_challenge_results",
                     "challenge_result=83.250000&user_name=Ann&user_email=ann%40example.org", 200,
                     "\"sucess\":1"},
                    {"no name", "loop_post_challenge_results",
                     "challenge_result=83.250000&user_name=&user_email=ann%40example.org", 200,
                     "\"sucess\":1"},
                    {"no e-mail", "loop_post_challenge_results",
                     "challenge_result=1.0&user_name=Ann", 400, "user_email"},
                    {"not a time", "loop_post_challenge_results",
                     "challenge_result=-1&user_name=&user_email=a%40b", 400, "challenge_result"},
                    {"text time", "loop_post_challenge_results",
                     "challenge_result=fast&user_name=&user_email=a%40b", 400, "challenge_result"},
                });
}

TEST_F(ServerProtocol, PromotionServer) {
    // Starts with an ampersand, which the server has to accept here as the form reader does.
    const std::string fetch = "&user_id=17000000001234&first_launch=1&platform=android";
    // Asked before any promotion is added, so this is the reply for having nothing to show.
    EXPECT_EQ(server.post("/aod_lum/", fetch).body, R"({"ad_show":"0"})");
    server.addPromotion(R"({"promo_id":"7","ad_show":"1","image_url":"http://127.0.0.1/b.png",)"
                        R"("target_url":"http://127.0.0.1/","bg_color":"0,0,0","btn_layout":"yn",)"
                        R"("transition":"1"})");
    const rapidjson::Document promotion = parseReply(server.post("/aod_lum/", fetch).body);
    EXPECT_STREQ(promotion["promo_id"].GetString(), "7");
    EXPECT_STREQ(promotion["ad_show"].GetString(), "1");
    EXPECT_STREQ(promotion["btn_layout"].GetString(), "yn");
    struct Write {
        const char* body;
        int status;
    };
    // The write takes yes or no; another word or an empty body gets 400.
    for (const Write& w : {Write{"action=yes", 200}, Write{"action=no", 200},
                           Write{"action=maybe", 400}, Write{"", 400}}) {
        EXPECT_EQ(server.post("/aod/write/", w.body).status, w.status) << w.body;
    }
    // A promotion is checked before it is stored: a promo_id that is a number, one left out and an
    // unknown member are each refused.
    EXPECT_EQ(server.post("/test/promotion", R"({"promo_id":7})").status, 400);
    EXPECT_EQ(server.post("/test/promotion", R"({"ad_show":"1"})").status, 400);
    EXPECT_EQ(server.post("/test/promotion", R"({"promo_id":"8","colour":"red"})").status, 400);
}

TEST_F(ServerProtocol, InvitationSiteAndPictures) {
    // The name holds markup and an ampersand, so the page shows whether it escapes what players
    // type.
    const std::string id = publish(server, "a1", "<b>Ann & Bo</b>");
    const ServerReply page = server.get("/view/index.php?levelid=" + id);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("&lt;b&gt;Ann &amp; Bo&lt;/b&gt;"), std::string::npos);
    // Searches the whole page, so the page's own markup must not use a plain b element either.
    EXPECT_EQ(page.body.find("<b>"), std::string::npos);
    EXPECT_NE(page.body.find("/view/invitehd.png"), std::string::npos);
    EXPECT_EQ(server.get("/view/index.php?levelid=x").status, 404);
    // A PNG starts with the byte 0x89 and then the letters PNG, hence the three bytes from offset
    // 1.
    EXPECT_EQ(server.get("/view/invitehd.png").body.substr(1, 3), "PNG");
    struct Picture {
        const char* query;
        unsigned width;
        unsigned height;
    };
    // Sizes are held between 16 and 512: height 0 and width 1 give 16 by 16, and 5000 gives 512.
    // With a height that is not a number and no width, the picture is 100 by 100.
    for (const Picture& p :
         {Picture{"height=64&width=48", 48, 64}, Picture{"height=5000&width=5000", 512, 512},
          Picture{"height=0&width=1", 16, 16}, Picture{"height=x", 100, 100}}) {
        const std::string png = server.get(std::string("/12345/picture?") + p.query).body;
        // Reading the height touches bytes 20 to 23, so a shorter reply, such as an error text,
        // must end the test first.
        ASSERT_GT(png.size(), 24u) << p.query;
        // Reads four bytes with the highest first, as PNG stores numbers: 0, 0, 2, 0 gives 512.
        // The width is at offset 16, after the 8-byte signature and the length and type of the
        // first chunk, and the height follows at 20.
        auto word = [&](size_t at) {
            unsigned value = 0;
            for (size_t i = 0; i < 4; ++i) {
                value = value << 8 | static_cast<unsigned char>(png[at + i]);
            }
            return value;
        };
        EXPECT_EQ(word(16), p.width) << p.query;
        EXPECT_EQ(word(20), p.height) << p.query;
    }
    // The picture depends on the id in the path, so two players of the same size setting get
    // different images.
    EXPECT_NE(server.get("/12345/picture?height=32&width=32").body,
              server.get("/54321/picture?height=32&width=32").body);
}

TEST_F(ServerProtocol, LogsCarryNoNamesOrAddresses) {
    publish(server, "a1", "Zed Secretname");
    server.call("loop_post_challenge_results",
                "challenge_result=1.5&user_name=Zed+Secretname&user_email=zed%40secret.example");
    // Stopped before the log is read, so that the log is complete and ends with the line about
    // stopping.
    server.stop();
    const std::string log = server.log();
    EXPECT_NE(log.find("POST /androidv2_loop_publish_level 200"), std::string::npos) << log;
    EXPECT_EQ(log.find("Secretname"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret.example"), std::string::npos) << log;
    EXPECT_NE(log.find("lumora-server: stopped"), std::string::npos) << "a graceful stop";
}

TEST(ServerCommandLine, AddsAPromotionToTheDatabase) {
    LumoraServerProcess server(withoutSeed());
    // Points the executable at the database of the server that is already running.
    const std::string add = std::string(LUMORA_SERVER_EXECUTABLE) + " --database " +
                            server.databaseUrl() + " --add-promotion ";
    // system() returns a wait status, from which WEXITSTATUS takes the exit code. The single
    // quotes keep the shell from touching the JSON.
    EXPECT_EQ(WEXITSTATUS(std::system(
                  (add + "'{\"promo_id\":\"9\",\"ad_show\":\"1\"}' >/dev/null").c_str())),
              0);
    // Without a promo_id the promotion is refused with exit code 2, the code that wrong options
    // get as well.
    EXPECT_EQ(WEXITSTATUS(std::system((add + "'{\"ad_show\":\"1\"}' 2>/dev/null").c_str())), 2);
    // The running server finds the promotion without a restart, though another process added it.
    EXPECT_EQ(server.post("/aod_lum/", "&user_id=1&first_launch=0&platform=android").body,
              R"({"promo_id":"9","ad_show":"1"})");
}

TEST(ServerCommandLine, AnswersOrRefusesItsOptions) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {"--help", 0, "--database URL"},
        {"--version", 0, "lumora-server "},
        {"--listen nowhere", 2, "HOST:PORT"},
        {"--listen 127.0.0.1:70000", 2, "HOST:PORT"},
        {"--threads 0", 2, "--threads"},
        {"--frobnicate", 2, "unknown option"},
        {"--listen 0.0.0.0:0 --test-control", 2, "loopback"},
        {"--database mysql://x --listen 127.0.0.1:0", 1, "sqlite:PATH or postgresql"},
        {"--database sqlite:/nonexistent/folder/x.sqlite", 1, "cannot open"},
    };
    for (const Case& c : cases) {
        // popen hands over standard output only, so the error output is joined to it.
        const std::string command =
            std::string(LUMORA_SERVER_EXECUTABLE) + " " + c.arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        // Reads to the end of the output, which comes when the program exits; pclose then gives
        // its status.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        const int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments << ": " << output;
        EXPECT_NE(output.find(c.output), std::string::npos) << c.arguments << ": " << output;
    }
}

TEST_F(ServerProtocol, RestartKeepsDataAndDropsAreUnhandled) {
    const std::string id = publish(server, "a1");
    // The restarted process has to find the level in the same database.
    server.restart();
    EXPECT_TRUE(succeeded(server.call("loop_get_specific_level", "level_id=" + id)));
    // From here on every request is to be dropped, which the client sees as 503.
    server.setDropFraction(1);
    const ServerReply dropped =
        server.call("loop_update_level", "liked=1&user_id=p&level_id=" + id);
    EXPECT_EQ(dropped.status, 503);
    // Has to be switched off before the level is read, or that request would be dropped too.
    server.setDropFraction(0);
    const rapidjson::Document record =
        parseReply(server.call("loop_get_specific_level", "level_id=" + id).body);
    // A dropped request has no effect: the like was turned away before it was stored.
    EXPECT_EQ(record["levels"][0]["liked"].GetInt(), 0);
}

// A publish whose body is still arriving when SIGTERM comes is answered and kept; only new
// connections are refused. The server's "100 Continue" shows that it has taken the request.
TEST_F(ServerProtocol, AStopLetsARequestInFlightFinish) {
    const std::string body = publishBody("a1", squareLevel());
    const int sock = lumora_testing::connectToLoopback(server.port());
    ASSERT_GE(sock, 0);
    // Asks the server to confirm the headers before the body is sent. That fixes the moment at
    // which the request is under way, with no need for a guessed wait.
    const std::string head = "POST /androidv2_loop_publish_level HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Expect: 100-continue\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n";
    ASSERT_TRUE(sendAll(sock, head));
    std::string reply;
    char buffer[4096];
    // The interim answer can arrive in pieces, so this collects bytes up to the blank line that
    // ends it.
    while (reply.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(sock, buffer, sizeof buffer, 0);
        ASSERT_GT(got, 0) << reply;
        reply.append(buffer, static_cast<size_t>(got));
    }
    EXPECT_EQ(reply.rfind("HTTP/1.1 100", 0), 0u) << reply;
    // Drops the interim answer, so that the final status line stands at the start of the text.
    reply.clear();
    const size_t half = body.size() / 2;
    // The second half is held back until the server is stopping, which keeps the request
    // unfinished meanwhile.
    ASSERT_TRUE(sendAll(sock, body.substr(0, half)));
    // Runs beside the test, which still has to send the rest of the body. Up to the join the
    // checks are EXPECT: an ASSERT would return with the thread still joinable, and destroying it
    // would end the whole program.
    std::thread stopping([this] { server.stop(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool refusing = false;
    // A refused connection shows that the server has acted on the signal. Sending the rest any
    // earlier could let the request finish before the stop began. The deadline keeps the loop from
    // running on if the server never refuses.
    while (!refusing && std::chrono::steady_clock::now() < deadline) {
        const int probe = lumora_testing::connectToLoopback(server.port());
        refusing = probe < 0;
        if (probe >= 0) {
            ::close(probe);
        }
    }
    EXPECT_TRUE(refusing) << "the stopping server still takes new connections";
    EXPECT_TRUE(sendAll(sock, body.substr(half)));
    // Reads until the server closes the connection or an error occurs, so the reply is complete
    // whatever its length.
    for (ssize_t got; (got = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, static_cast<size_t>(got));
    }
    ::close(sock);
    stopping.join();
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    const size_t at = reply.find("\"level_id\":\"");
    ASSERT_NE(at, std::string::npos) << reply;
    // Skips the 12 characters of the search text; the id runs from there to the next quote.
    const size_t start = at + 12;
    const std::string id = reply.substr(start, reply.find('"', start) - start);
    // The answer alone does not prove that the level was kept, so a new process has to find it.
    server.start();
    EXPECT_TRUE(succeeded(server.call("loop_get_specific_level", "level_id=" + id)));
}

// A deleted level's id is never handed out again, not even after a restart, so links and
// stored sets naming it never come to name another player's level.
TEST_F(ServerProtocol, IdsOfDeletedLevelsAreNotReused) {
    publish(server, "a1");
    // The highest id so far, and so the one that a scheme of highest id plus one would hand out
    // again. If the two levels got 1 and 2 and 2 is deleted, the next must be 3.
    const std::string newest = publish(server, "a1");
    ASSERT_TRUE(succeeded(server.call("loop_delete_level", "user_id=a1&level_id=" + newest)));
    const std::string next = publish(server, "a2");
    server.restart();
    // The same again after a restart: the newest level is deleted, and the new process must still
    // not reuse its id.
    ASSERT_TRUE(succeeded(server.call("loop_delete_level", "user_id=a2&level_id=" + next)));
    const std::string after = publish(server, "a3");
    // Compared as numbers, since as text 10 would come before 9.
    EXPECT_GT(std::stoll(next), std::stoll(newest));
    EXPECT_GT(std::stoll(after), std::stoll(next));
    // An old invitation link to the deleted level leads nowhere and does not show a later level.
    EXPECT_EQ(server.get("/view/index.php?levelid=" + newest).status, 404);
}

namespace {

// A like and a play made signed out, then by the same player signed in (the same local id
// and a user id), are that player's one mark, whichever id a later change comes under.
void oneMarkPerPlayerAcrossSignIn(const LumoraServerProcess& server) {
    const std::string id = publish(server, "a1");
    // One change, the value echoed to the player, and the level's totals after it.
    struct Step {
        std::string body;
        std::string echo;
        int liked;
        int played;
    };
    const std::string level = "&level_id=" + id + "&user_local_id=L";
    // The steps switch between an empty user id and U while the local id stays L. The second like
    // therefore leaves the total at 1, and U's unlike removes the mark first made signed out,
    // giving 0. The signed-out like then brings back one mark, which U's repeat does not double.
    const Step steps[] = {
        {"liked=1&user_id=" + level, "\"liked\":1", 1, 0},
        {"liked=1&user_id=U" + level, "\"liked\":1", 1, 0},
        {"played=1&user_id=" + level, "\"played\":1", 1, 1},
        {"played=1&user_id=U" + level, "\"played\":1", 1, 1},
        {"liked=0&user_id=U" + level, "\"liked\":0", 0, 1},
        {"liked=1&user_id=" + level, "\"liked\":1", 1, 1},
        {"liked=1&user_id=U" + level, "\"liked\":1", 1, 1},
    };
    for (const Step& step : steps) {
        const ServerReply reply = server.call("loop_update_level", step.body);
        EXPECT_NE(reply.body.find(step.echo), std::string::npos) << step.body << ": " << reply.body;
        // Read back after every step, so a count that goes wrong and is put right by a later step
        // is still caught.
        const rapidjson::Document record = parseReply(
            server.call("loop_get_specific_level", "level_id=" + id + "&user_local_id=L").body);
        ASSERT_TRUE(record.IsObject()) << step.body;
        EXPECT_EQ(record["levels"][0]["liked"].GetInt(), step.liked) << step.body;
        EXPECT_EQ(record["levels"][0]["played"].GetInt(), step.played) << step.body;
    }
}

} // namespace

TEST_F(ServerProtocol, OneMarkPerPlayerAcrossSignInOnSqlite) {
    oneMarkPerPlayerAcrossSignIn(server);
}

// Runs the same steps on PostgreSQL, since the rule for one mark has to hold on both databases.
TEST(ServerProtocolPostgres, OneMarkPerPlayerAcrossSignIn) {
    LumoraServerProcess::Options options = withoutSeed();
    options.database = freshPostgresDatabase();
    // The temporary server lives until the call returns, long enough for all the steps.
    oneMarkPerPlayerAcrossSignIn(LumoraServerProcess(options));
}

TEST(ServerProcess, SeedsAFreshDatabaseOnce) {
    // Default options, so the server seeds its new database.
    LumoraServerProcess server;
    const rapidjson::Document top = parseReply(server.call("loop_get_top_level", "user_id=p").body);
    ASSERT_TRUE(top["levels"].IsArray());
    EXPECT_EQ(top["levels"].Size(), 5u);
    const rapidjson::Document challenge =
        parseReply(server.call("loop_get_time_challenge", "user_id=p").body);
    EXPECT_EQ(challenge["levels"].Size(), 10u);
    const auto& first = top["levels"][0];
    EXPECT_NE(std::string(first["user_id"].GetString()).find("lumora-fixture-"), std::string::npos);
    server.restart();
    const rapidjson::Document authors =
        parseReply(server.call("loop_get_levels", "user_id=p&user_ids=lumora-fixture-1").body);
    // The second start finds the levels there and adds none; seeding again would have given this
    // author 16 instead of 8.
    EXPECT_EQ(authors["levels"].Size(), 8u);
}
