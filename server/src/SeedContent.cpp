/*
 * Fills the levels table with 40 generated puzzles, eight for each of five made-up authors. The
 * table must already exist. Sizes, colours and counters are drawn from one generator with a fixed
 * start value, while the creation time is that of the run.
 */
#include "SeedContent.h"

#include "LevelGenerator.h"

#include <array>
#include <ctime>

namespace lumora_server {

namespace {

struct Author {
    const char* userId;
    const char* fullname;
};

constexpr std::array<Author, 5> AUTHORS = {{
    {"lumora-fixture-1", "Mira Quill"},
    {"lumora-fixture-2", "Theo Brandt"},
    {"lumora-fixture-3", "Ines Korsak"},
    {"lumora-fixture-4", "Jun Okafor"},
    {"lumora-fixture-5", "Lale Varga"},
}};

constexpr int LEVELS_PER_AUTHOR = 8;

} // namespace

void insertSeedContent(DatabaseSession& session) {
    // All draws share this generator, so adding, removing or reordering one changes every level
    // after it.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> extra(0, 3);
    std::uniform_int_distribution<int> color(1, 9);
    std::uniform_int_distribution<int> counter(0, 40);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    for (int i = 0; i < LEVELS_PER_AUTHOR; ++i) {
        for (size_t a = 0; a < AUTHORS.size(); ++a) {
            const int columns = 4 + extra(random);
            // Later rounds are taller: i / 3 adds 0 to 2, so rows range from 5 to 10 and columns
            // from 4 to 7.
            const int rows = 5 + extra(random) + i / 3;
            const GeneratedLevel level =
                generateLevel(random, columns, rows, static_cast<int>((a + i) % 3), color(random));
            const std::int64_t played = counter(random) + 10;
            // Likes never exceed four fifths of the plays: 30 plays and a draw of 25 give 15.
            const std::int64_t liked = played * counter(random) / 50;
            session.query("INSERT INTO levels (user_id, level_string, fullname, liked, played,"
                          " tile_count, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7)",
                          {std::string(AUTHORS[a].userId), level.levelString,
                           std::string(AUTHORS[a].fullname), liked, played,
                           std::int64_t{level.tileCount}, now});
        }
    }
}

} // namespace lumora_server
