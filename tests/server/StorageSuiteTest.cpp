/*
 * Checks the rules of the level store on SQLite and on PostgreSQL with the same code. Each rule is
 * a method of the fixture, and the macro at the end turns it into two tests, which call open() for
 * their backend and then the method. open() makes an empty migrated database, moves the clock and
 * builds the store on both, so it has to run before any helper that uses the store. One further
 * test builds an older SQLite schema by hand and skips open().
 */
#include "LevelStore.h"
#include "Migrations.h"
#include "PostgresDatabase.h"
#include "ServerTestSupport.h"
#include "SqliteDatabase.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace lumora_server;

namespace {

enum class Backend { SQLITE, POSTGRESQL };

// The same rules on both backends, each test on a fresh database without seed content.
class StorageSuite : public ::testing::Test {
protected:
    void open(Backend backend) {
        if (backend == Backend::SQLITE) {
            folder = std::filesystem::temp_directory_path() /
                     ("lumora-store-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            // Process ids come round again, so a folder left by an earlier run could hold an old
            // database under this name.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            database = std::make_unique<SqliteDatabase>((folder / "s.sqlite").string(), 4);
        } else {
            database = std::make_unique<PostgresDatabase>(freshPostgresDatabase(), 4);
        }
        migrate(*database, false);
        // Early in a UTC day, so that a test never crosses midnight by itself.
        const std::int64_t real = ServerClock().now();
        // Puts the clock at 01:00 on the day 100 days ahead. With real = 914000 (day 10), the
        // offset is 110 * 86400 + 3600 - 914000 = 8593600, and real plus offset is 9507600, one
        // hour into day 110.
        clock.setOffset((ServerClock::dayOf(real) + 100) * 86400 + 3600 - real);
        store = std::make_unique<LevelStore>(*database, clock);
    }
    // Takes things down in the reverse order of open(): the store works on the database, and the
    // database keeps its file in the folder. On PostgreSQL the folder path stays empty and nothing
    // is removed.
    void TearDown() override {
        store.reset();
        database.reset();
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    // Publishes a level of 4 tiles with the display name "Author " plus the id, so author "a"
    // shows as "Author a".
    std::int64_t publish(const std::string& author) {
        return store->publish(author, squareLevel(), "Author " + author, 4);
    }
    // value() throws when the level doesn't exist, which fails the test at once.
    LevelRecord record(std::int64_t id, const Player& player = {}) {
        return store->level(id, player).value();
    }
    // The clock's lead over the real time is its current offset; a day is added to that, so
    // repeated calls add up.
    void nextDay() { clock.setOffset(clock.now() - ServerClock().now() + 86400); }

    void marksCountOncePerPlayer();
    void randomLevelSkipsOwnAndPlayedFirst();
    void topFiveFollowsYesterday();
    void ownershipAndNames();
    void favouritesAndChallenge();
    void migrationsAreIdempotent();
    void failedWritesLeaveOthersCommitted();

    std::filesystem::path folder;
    std::unique_ptr<Database> database;
    // The store is given this very object and must follow it when nextDay() moves it later, so it
    // is declared before the store and destroyed after it.
    ServerClock clock;
    std::unique_ptr<LevelStore> store;
};

// Runs a table of marks on one level, in order, and after each step compares the returned state
// and both totals. Each row builds on the ones before it, so a row can't be moved or dropped
// alone.
void StorageSuite::marksCountOncePerPlayer() {
    const std::int64_t id = publish("a");
    // `on` is what is asked for, `state` what setMark answers, and the two numbers are the level's
    // totals after the step.
    struct Step {
        Player player;
        Mark mark;
        bool on;
        bool state;
        std::int64_t liked;
        std::int64_t played;
    };
    // Repeating a mark changes nothing: p likes twice and the total stays 1. A play can't be taken
    // back, so switching it off still answers true for p, but false for q, who never played.
    // Favourites move neither total.
    const Step steps[] = {
        {{"p", ""}, Mark::LIKED, true, true, 1, 0},
        {{"p", ""}, Mark::LIKED, true, true, 1, 0},
        {{"q", ""}, Mark::LIKED, true, true, 2, 0},
        {{"q", ""}, Mark::LIKED, false, false, 1, 0},
        {{"q", ""}, Mark::LIKED, false, false, 1, 0},
        {{"p", ""}, Mark::PLAYED, true, true, 1, 1},
        {{"p", ""}, Mark::PLAYED, true, true, 1, 1},
        {{"p", ""}, Mark::PLAYED, false, true, 1, 1},
        {{"q", ""}, Mark::PLAYED, false, false, 1, 1},
        {{"q", ""}, Mark::FAVOURITED, true, true, 1, 1},
        {{"q", ""}, Mark::FAVOURITED, false, false, 1, 1},
        // Signed out, then signed in with the same local id: still one player's mark.
        {{"", "L"}, Mark::LIKED, true, true, 2, 1},
        {{"u", "L"}, Mark::LIKED, true, true, 2, 1},
        {{"u", "L"}, Mark::LIKED, false, false, 1, 1},
        {{"", "L"}, Mark::LIKED, false, false, 1, 1},
        {{"u", "L"}, Mark::LIKED, true, true, 2, 1},
        {{"", "L"}, Mark::PLAYED, true, true, 2, 2},
        {{"u", "L"}, Mark::PLAYED, true, true, 2, 2},
        {{"u", "L"}, Mark::PLAYED, false, true, 2, 2},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(store->setMark(id, step.player, step.mark, step.on), step.state)
            << step.player.userId << "/" << step.player.localId;
        const LevelRecord now = record(id);
        EXPECT_EQ(now.liked, step.liked);
        EXPECT_EQ(now.played, step.played);
    }
    // An unknown level gives an empty result, which differs from a mark that is off.
    EXPECT_FALSE(store->setMark(id + 100, {"p", ""}, Mark::LIKED, true).has_value());
    // The marks were made with "p" as the user id and are found here through the local id. Only q
    // ever set a favourite, and took it back.
    const LevelRecord seen = record(id, {"x", "p"});
    EXPECT_TRUE(seen.isLiked);
    EXPECT_TRUE(seen.isCompleted);
    EXPECT_FALSE(seen.isFavourited);
}

// Unplayed levels by others come first; once they run out, played ones are drawn again, but the
// player's own never are. Own means published under either the user id or the local id.
void StorageSuite::randomLevelSkipsOwnAndPlayedFirst() {
    // The fixed seed starts the generator in the same state on each run.
    std::mt19937_64 random(7);
    const Player player{"p", "local-p"};
    EXPECT_FALSE(store->randomLevel(player, random));
    publish("p");
    publish("local-p");
    EXPECT_FALSE(store->randomLevel(player, random)) << "only the player's own levels";
    const std::int64_t first = publish("a");
    const std::int64_t second = publish("b");
    store->setMark(first, {"p", ""}, Mark::PLAYED, true);
    // `first` is played, so `second` is the only candidate left and each draw must return it.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(store->randomLevel(player, random)->levelId, std::to_string(second));
    }
    // Recorded under the local id, this play must count for the same player. Now both levels are
    // played, and the 40 draws must bring up both of them and nothing else.
    store->setMark(second, {"local-p", ""}, Mark::PLAYED, true);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        seen.insert(store->randomLevel(player, random)->levelId);
    }
    EXPECT_EQ(seen, (std::set<std::string>{std::to_string(first), std::to_string(second)}));
}

// The first request of a day settles that day's set, and marks made on one day rank the next
// day's.
void StorageSuite::topFiveFollowsYesterday() {
    std::vector<std::int64_t> ids;
    // Seven levels, more than a set holds, so being chosen means something.
    for (int i = 0; i < 7; ++i) {
        ids.push_back(publish("a" + std::to_string(i)));
    }
    const DailySet today = store->topFive({});
    ASSERT_EQ(today.levels.size(), 5u);
    // Likes made today rank tomorrow's set, not today's: today's set stays as chosen.
    store->setMark(ids[0], {"p", ""}, Mark::LIKED, true);
    // By tomorrow ids[0] has two likes, ids[1] three plays and ids[2] one play. That gives 4, 3
    // and 1 points, so two likes must outrank three plays.
    store->setMark(ids[0], {"q", ""}, Mark::LIKED, true);
    store->setMark(ids[1], {"p", ""}, Mark::PLAYED, true);
    store->setMark(ids[1], {"q", ""}, Mark::PLAYED, true);
    store->setMark(ids[1], {"r", ""}, Mark::PLAYED, true);
    store->setMark(ids[2], {"p", ""}, Mark::PLAYED, true);
    const DailySet again = store->topFive({});
    EXPECT_EQ(again.topId, today.topId);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(again.levels[i].levelId, today.levels[i].levelId);
    }
    nextDay();
    // Asked as p, so that the records carry p's own marks; p liked ids[0] yesterday.
    const DailySet tomorrow = store->topFive({"p", ""});
    EXPECT_NE(tomorrow.topId, today.topId);
    EXPECT_EQ(tomorrow.topId, store->topId());
    ASSERT_EQ(tomorrow.levels.size(), 5u);
    EXPECT_EQ(tomorrow.levels[0].levelId, std::to_string(ids[0])); // 2 likes: 4 points
    EXPECT_EQ(tomorrow.levels[1].levelId, std::to_string(ids[1])); // 3 plays
    EXPECT_EQ(tomorrow.levels[2].levelId, std::to_string(ids[2])); // 1 play
    EXPECT_TRUE(tomorrow.levels[0].isLiked);
    // A deleted level leaves the day's set.
    EXPECT_EQ(store->deleteLevel(ids[1], "a1"), OwnedChange::DONE);
    // Six levels still exist, but the gap isn't filled: the set shrinks from 5 to 4.
    EXPECT_EQ(store->topFive({}).levels.size(), 4u);
}

// A change by someone else is refused and leaves the level as it was; the author's own change goes
// through. Names can be hidden for one level or for all levels of an author.
void StorageSuite::ownershipAndNames() {
    const std::int64_t id = publish("a");
    const std::int64_t other = publish("a");
    store->setMark(id, {"p", ""}, Mark::LIKED, true);
    EXPECT_EQ(store->setLevelShowsName(id, "p", false), OwnedChange::NOT_THE_AUTHOR);
    EXPECT_EQ(record(id).fullname, "Author a");
    EXPECT_EQ(store->setLevelShowsName(id, "a", false), OwnedChange::DONE);
    // A hidden name reads as an empty string. The second level by the same author keeps its name
    // until the author-wide switch is used.
    EXPECT_EQ(record(id).fullname, "");
    EXPECT_EQ(record(other).fullname, "Author a");
    store->setAuthorShowsName("a", false);
    EXPECT_EQ(record(other).fullname, "");
    store->setAuthorShowsName("a", true);
    EXPECT_EQ(record(other).fullname, "Author a");
    EXPECT_EQ(store->deleteLevel(id, "p"), OwnedChange::NOT_THE_AUTHOR);
    EXPECT_TRUE(store->level(id, {}));
    EXPECT_EQ(store->deleteLevel(id, "a"), OwnedChange::DONE);
    EXPECT_FALSE(store->level(id, {}));
    // The second delete finds nothing, which is reported differently from not being the author.
    EXPECT_EQ(store->deleteLevel(id, "a"), OwnedChange::NO_SUCH_LEVEL);
    // Pasted into a statement, this text would end the quoted value and start a new command. It
    // has to come back unchanged as plain data.
    const std::string hostile = "x'); DROP TABLE levels; --";
    const std::int64_t injected = store->publish(hostile, squareLevel(), hostile, 4);
    EXPECT_EQ(record(injected).userId, hostile);
    // The two are this level and `other`; the first level by "a" was deleted above.
    EXPECT_EQ(store->levelsBy({hostile, "a"}, {}).size(), 2u);
}

void StorageSuite::favouritesAndChallenge() {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 14; ++i) {
        // Tile counts run from 1 to 14 in step with the ids, so the order by size can be checked
        // through the ids alone.
        ids.push_back(store->publish("a", squareLevel(), "", i + 1));
    }
    store->setMark(ids[3], {"p", ""}, Mark::FAVOURITED, true);
    store->setMark(ids[5], {"local", ""}, Mark::FAVOURITED, true);
    // Collects marks made under either of the player's ids. ids[5] comes first; it is both the
    // later mark and the newer level.
    const auto favourites = store->favourites({"p", "local"});
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(favourites[0].levelId, std::to_string(ids[5]));
    EXPECT_TRUE(favourites[1].isFavourited);
    EXPECT_TRUE(store->favourites({"q", ""}).empty());

    const DailySet challenge = store->timeChallenge({});
    // An assertion that stops the test, since front() and back() below need a filled list.
    ASSERT_EQ(challenge.levels.size(), static_cast<size_t>(LevelStore::TIME_CHALLENGE_SIZE));
    std::vector<std::string> chosen;
    for (const LevelRecord& level : challenge.levels) {
        chosen.push_back(level.levelId);
    }
    // Largest first; ids grow with the tile counts here.
    std::vector<std::string> sorted = chosen;
    // Compares as numbers, because as text "9" would rank above "10".
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return std::stoll(a) > std::stoll(b); });
    EXPECT_EQ(chosen, sorted);
    // Asking again on the same day must give the same set; its two ends are compared.
    const DailySet same = store->timeChallenge({});
    EXPECT_EQ(same.levels.front().levelId, chosen.front());
    EXPECT_EQ(same.levels.back().levelId, chosen.back());
}

void StorageSuite::migrationsAreIdempotent() {
    const std::int64_t id = publish("a");
    // open() has already migrated this database, so this is a second run, now with seeding asked
    // for. The published level must survive it.
    migrate(*database, true);
    EXPECT_TRUE(store->level(id, {}));
    EXPECT_EQ(store->levelsBy({"lumora-fixture-1"}, {}).size(), 0u) << "seeds a fresh one only";
    store->addPromotion("3", R"({"promo_id":"3"})");
    store->addPromotion("4", R"({"promo_id":"4"})");
    // Of two promotions, the one added last is current.
    EXPECT_EQ(store->currentPromotion(), R"({"promo_id":"4"})");
}

// Concurrent writers (committed together in groups on SQLite): one that fails is rolled
// back alone, and every other one is committed.
void StorageSuite::failedWritesLeaveOthersCommitted() {
    // The row 0 is there to be collided with: inserting 0 again breaks the primary key.
    database->write([](DatabaseSession& session) {
        session.query("CREATE TABLE probe (value BIGINT PRIMARY KEY)");
        session.query("INSERT INTO probe (value) VALUES (0)");
    });
    // Raised from eight threads at once, hence atomic.
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 1; i <= 25; ++i) {
                // Gives each writer its own range: 1 to 25 for writer 0, 101 to 125 for writer 1,
                // up to 701 to 725. Writers therefore never collide with each other, only with the
                // row 0.
                const std::int64_t value = w * 100 + i;
                try {
                    database->write([&](DatabaseSession& session) {
                        session.query("INSERT INTO probe (value) VALUES ($1)", {value});
                        // On every fifth turn this valid insert succeeds first and the next one
                        // fails, so the value must vanish with its write. Writer 1 thus loses 105,
                        // 110, 115, 120 and 125.
                        if (i % 5 == 0) {
                            session.query("INSERT INTO probe (value) VALUES (0)");
                        }
                    });
                } catch (const DatabaseError&) {
                    ++refused;
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        // The threads use this function's locals by reference, and the rows are complete only when
        // all of them have ended.
        writer.join();
    }
    SqlRows rows;
    database->read([&](DatabaseSession& session) {
        rows = session.query("SELECT value FROM probe ORDER BY value");
    });
    std::vector<std::int64_t> stored;
    for (const SqlRow& row : rows) {
        stored.push_back(std::stoll(*row[0]));
    }
    // Built in ascending order to match the query: 0, then 20 values for each writer, 161 in all.
    std::vector<std::int64_t> expected = {0};
    for (int w = 0; w < 8; ++w) {
        for (int i = 1; i <= 25; ++i) {
            if (i % 5 != 0) {
                expected.push_back(w * 100 + i);
            }
        }
    }
    EXPECT_EQ(stored, expected);
    // Each failed write must reach its own caller as an exception: 5 per writer, 40 together.
    EXPECT_EQ(refused.load(), 8 * 5);
}

} // namespace

// A database made before level ids were kept from reuse: its levels and marks stay, and
// from then on a deleted newest id is never handed out again.
TEST_F(StorageSuite, AnOlderSqliteDatabaseKeepsItsDataAndStopsReusingIds) {
    // Stored in the fixture's field, so that TearDown() removes this folder too.
    folder =
        std::filesystem::temp_directory_path() / ("lumora-store-old-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    database = std::make_unique<SqliteDatabase>((folder / "s.sqlite").string(), 2);
    database->write([](DatabaseSession& session) {
        // The version table claims that steps 1 and 2 were applied. The levels table has a plain
        // INTEGER PRIMARY KEY, for which SQLite normally takes the highest existing id plus one,
        // so a deleted newest id would come back.
        for (const char* sql :
             {"CREATE TABLE schema_version (version INTEGER NOT NULL, applied_at BIGINT NOT NULL)",
              "INSERT INTO schema_version VALUES (1, 0), (2, 0)",
              "CREATE TABLE levels (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL,"
              " level_string TEXT NOT NULL, fullname TEXT NOT NULL,"
              " show_name INTEGER NOT NULL DEFAULT 1, liked BIGINT NOT NULL DEFAULT 0,"
              " played BIGINT NOT NULL DEFAULT 0, tile_count INTEGER NOT NULL,"
              " created_at BIGINT NOT NULL)",
              "CREATE INDEX levels_by_author ON levels (user_id, id)",
              "CREATE TABLE marks (level_id BIGINT NOT NULL REFERENCES levels (id) ON DELETE"
              " CASCADE, user_id TEXT NOT NULL, kind TEXT NOT NULL, day BIGINT NOT NULL,"
              " created_at BIGINT NOT NULL, PRIMARY KEY (level_id, user_id, kind))",
              "CREATE TABLE authors (user_id TEXT PRIMARY KEY, show_name INTEGER NOT NULL)",
              "INSERT INTO levels (id, user_id, level_string, fullname, liked, tile_count,"
              " created_at) VALUES (1, 'a', '{}', 'A', 0, 4, 0), (2, 'b', '{}', 'B', 1, 4, 0)",
              "INSERT INTO marks VALUES (2, 'p', 'liked', 0, 0)"}) {
            session.query(sql);
        }
    });
    // Seeding is asked for, yet the fixture author must have no levels afterwards, because this
    // database isn't a fresh one.
    migrate(*database, true);
    store = std::make_unique<LevelStore>(*database, clock);
    const LevelRecord kept = record(2, {"p", ""});
    EXPECT_EQ(kept.userId, "b");
    EXPECT_EQ(kept.liked, 1);
    EXPECT_TRUE(kept.isLiked);
    EXPECT_EQ(store->levelsBy({"a"}, {}).size(), 1u);
    EXPECT_EQ(store->levelsBy({"lumora-fixture-1"}, {}).size(), 0u) << "no seed in an old one";
    const std::int64_t newest = publish("c");
    EXPECT_EQ(newest, 3);
    EXPECT_EQ(store->deleteLevel(newest, "c"), OwnedChange::DONE);
    // With 3 and 2 gone, only level 1 is left. The highest id plus one would be 2, but the next
    // level must get 4.
    EXPECT_EQ(store->deleteLevel(2, "b"), OwnedChange::DONE);
    EXPECT_EQ(publish("d"), 4);
}

// Makes two tests from one method name: marksCountOncePerPlayer becomes
// marksCountOncePerPlayerOnSqlite and marksCountOncePerPlayerOnPostgres. Each test class derives
// from the fixture, so it can call open() and the protected method directly.
#define STORAGE_CASE(Name)                                                                         \
    TEST_F(StorageSuite, Name##OnSqlite) {                                                         \
        open(Backend::SQLITE);                                                                     \
        Name();                                                                                    \
    }                                                                                              \
    TEST_F(StorageSuite, Name##OnPostgres) {                                                       \
        open(Backend::POSTGRESQL);                                                                 \
        Name();                                                                                    \
    }

// A rule method runs only if it is listed here; one that is declared and defined but left out
// compiles without being tested.
STORAGE_CASE(marksCountOncePerPlayer)
STORAGE_CASE(randomLevelSkipsOwnAndPlayedFirst)
STORAGE_CASE(topFiveFollowsYesterday)
STORAGE_CASE(ownershipAndNames)
STORAGE_CASE(favouritesAndChallenge)
STORAGE_CASE(migrationsAreIdempotent)
STORAGE_CASE(failedWritesLeaveOthersCommitted)
