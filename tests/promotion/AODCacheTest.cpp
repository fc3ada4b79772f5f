/*
 * Checks the file that keeps the last promotion decision: what a fresh or damaged file turns into,
 * which replies are stored, and whether a stored reply survives a reopening. Tests go through
 * open(), and a second call stands for a later launch, since it builds a new cache from the file
 * on disk. The expected state is then compared with the raw file as well as with the getters. The
 * last test uses a separate process, killed while it saves, to show that the file is whole at that
 * moment.
 */
#include "PromotionFiles.h"

#include "Promotion/AODCache.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AODCacheTest : public PromotionFilesTest {
protected:
    // The cache as a launch opens it; released at the end of the test.
    AODCache& open() {
        // The new cache is constructed before reset() releases the old one, so on a reopening it
        // reads the file while its predecessor still exists.
        cache_.reset(new AODCache("aod_cache"));
        return *cache_;
    }

    // The cache is given back through release(), so the unique_ptr needs this deleter in place of
    // a plain delete.
    struct Release {
        void operator()(AODCache* cache) const { cache->release(); }
    };
    std::unique_ptr<AODCache, Release> cache_;
};

TEST_F(AODCacheTest, ANewCacheFileHoldsAnEmptyDecision) {
    open();
    EXPECT_EQ(readData("aod_cache"), R"({"aod_fetch":{}})");
    EXPECT_EQ(cache_->getFetchPromoId(), "");
    EXPECT_EQ(cache_->getLastFetchResponse().ad_show, "");
}

TEST_F(AODCacheTest, AMissingEmptyOrBrokenFileStartsOverEmpty) {
    // Well-formed JSON nested 100000 levels deep. A parser that recurses for each level could run
    // out of stack here, so the test also shows that opening such a file returns at all.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The contents cover no text, valid JSON of the wrong type, a cut-off object, stray bytes in
    // front, a second value behind, and deep nesting both at the top and inside the expected key.
    for (const std::string& content :
         {std::string(), std::string("[]"), std::string("7"), std::string("{\"aod_fetch\":"),
          std::string("\xff\xfe{}"), std::string("{\"a\":1}{"), deep,
          "{\"aod_fetch\":" + deep + "}"}) {
        data.write("aod_cache", content);
        open();
        EXPECT_EQ(readData("aod_cache"), R"({"aod_fetch":{}})") << content.substr(0, 20);
    }
}

TEST_F(AODCacheTest, KeepsTheWholeReplyAndReadsThePromotionIdOnlyAsAString) {
    // A promo_id that is a number, null or absent reads as an empty string, yet the reply is still
    // stored in full.
    const struct {
        const char* reply;
        const char* promoId;
    } cases[] = {
        {R"({"promo_id":"7","ad_show":"1","image_url":"http://127.0.0.1/b.png","x":[1]})", "7"},
        {R"({"promo_id":7})", ""},
        {R"({"promo_id":null,"ad_show":"1"})", ""},
        {R"({"ad_show":"1"})", ""},
    };
    for (const auto& c : cases) {
        open();
        const std::string reply = c.reply;
        cache_->saveFetch(&reply);
        EXPECT_EQ(cache_->getFetchPromoId(), c.promoId) << c.reply;
        rapidjson::Document stored;
        stored.Parse(readData("aod_cache").c_str());
        rapidjson::Document expected;
        expected.Parse(c.reply);
        // Indexing a rapidjson value that is not an object trips its assertion, so the type is
        // checked first.
        ASSERT_TRUE(stored.IsObject());
        // Comparing parsed values ignores spacing and the order of keys, which a text comparison
        // would not.
        EXPECT_TRUE(stored["aod_fetch"] == expected) << c.reply;
        // A later launch reads the same decision.
        open();
        EXPECT_EQ(cache_->getFetchPromoId(), c.promoId) << c.reply;
    }
}

TEST_F(AODCacheTest, AReplyThatIsNotAnObjectLeavesTheCacheAsItWas) {
    open();
    const std::string first = R"({"promo_id":"3","ad_show":"1"})";
    cache_->saveFetch(&first);
    const std::string before = readData("aod_cache");
    // None of these parses as a JSON object. The file must stay the same to the byte, and the id
    // in memory must remain "3".
    for (const std::string& reply :
         {std::string("ok"), std::string("[]"), std::string("\"7\""), std::string(""),
          std::string("{\"promo_id\":"), std::string(50, '{')}) {
        cache_->saveFetch(&reply);
        EXPECT_EQ(readData("aod_cache"), before) << reply;
        EXPECT_EQ(cache_->getFetchPromoId(), "3");
    }
}

TEST_F(AODCacheTest, ADecisionStoredBeforeTheFileIsRewrittenIsReadBack) {
    open();
    const std::string reply =
        R"({"ad_show":"1","transition":"1","bg_color":"0,0,0","btn_layout":"ntop","target_url":"https://x.example/"})";
    cache_->saveFetch(&reply);
    // The file is spoiled behind the open cache's back, so the values read next can only come from
    // memory.
    data.write("aod_cache", "garbage");
    const aoday::AOD_FetchResponse stored = cache_->getLastFetchResponse();
    EXPECT_EQ(stored.btn_layout, "ntop");
    EXPECT_EQ(stored.target_url, "https://x.example/");
    // Reading the decision writes the file again.
    open();
    // "garbage" would have opened as an empty decision, so finding "1" here proves that the read
    // above restored the file.
    EXPECT_EQ(cache_->getLastFetchResponse().transition, "1");
}

// Version k of a reply: its own promotion id and a length of its own, so a torn file (a mix
// of two versions, or a short one) does not parse as a whole version.
std::string replyVersion(int k) {
    // Version 27, for example, is padded with 200000 + 997 * 27 = 226919 letters 'b'.
    return R"({"promo_id":")" + std::to_string(k) + R"(","pad":")" +
           std::string(200000 + 997 * static_cast<size_t>(k % 50), 'a' + k % 26) + "\"}";
}

TEST_F(AODCacheTest, AKilledWriterLeavesAWholeDecisionNeverATornFile) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        auto* cache = new AODCache("aod_cache");
        // The child saves without end until it is killed. It reports once, after the fourth save,
        // so the parent knows that complete versions have been written before it strikes.
        for (int k = 0;; ++k) {
            const std::string reply = replyVersion(k);
            cache->saveFetch(&reply);
            char done = 'w';
            if (k == 3 && ::write(ready[1], &done, 1) != 1) {
                ::_exit(1);
            }
        }
    }
    ::close(ready[1]);
    // The parent has closed its own writing end, so if the child dies early the read returns 0 and
    // the test fails instead of hanging.
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    rapidjson::Document stored;
    const std::string text = readData("aod_cache");
    stored.Parse(text.c_str(), text.size());
    ASSERT_TRUE(stored.IsObject()) << text.size() << " bytes";
    // The id found in the file tells which version was saved last. That version is rebuilt and
    // compared in full, padding included.
    const int k = std::stoi(stored["aod_fetch"]["promo_id"].GetString());
    rapidjson::Document expected;
    expected.Parse(replyVersion(k).c_str());
    EXPECT_TRUE(stored["aod_fetch"] == expected);
}

} // namespace
