/*
 * Sends promotion requests to a loopback HTTP server and checks both directions: the form body
 * that arrives there, and what the delegate hears about the reply. A route has to be set before
 * the request that needs it. Replies are handled on the main-thread queue, so a test pumps that
 * queue until the request object reports a response, and looks at the results afterwards. The
 * request objects are reference counted, and one test drops its object early on purpose.
 */
#include "PromotionFiles.h"
#include "ReplyWait.h"
#include "support/LoopbackHttpServer.h"

#include "Promotion/AODHTTPFetch.h"
#include "Promotion/AODHTTPFetchDelegate.h"
#include "Promotion/AODHTTPUserAction.h"

#include "engine/AutoreleasePool.h"

#include <optional>

namespace {

// Keeps what the callbacks deliver, so tests can examine it after the wait. Nothing received
// together with zero failures means that neither callback ran.
struct RecordingFetchDelegate : AODHTTPFetchDelegate {
    void didReceiveFetch(AODHTTPFetch*, aoday::AOD_FetchRequest request,
                         aoday::AOD_FetchResponse response, const std::string* text) override {
        received.emplace(request, response, *text);
    }
    void didNotReceiveFetch(AODHTTPFetch*) override { ++failures; }

    struct Received {
        // optional::emplace constructs with parentheses, which a plain aggregate accepts only from
        // C++20 on, hence the explicit constructor.
        Received(aoday::AOD_FetchRequest r, aoday::AOD_FetchResponse p, std::string t)
            : request(std::move(r)), response(std::move(p)), text(std::move(t)) {}
        aoday::AOD_FetchRequest request;
        aoday::AOD_FetchResponse response;
        std::string text;
    };
    std::optional<Received> received;
    int failures = 0;
};

// Holds a reference of its own for the length of a scope, so the object outlives a drain of the
// autorelease pool while a test still waits on it.
template <class T> struct Held {
    explicit Held(T* object) : model(object) { model->retain(); }
    ~Held() {
        if (model != nullptr) {
            model->release();
        }
    }
    T* operator->() const { return model; }
    T* model;
};

class AODHTTPFetchTest : public PromotionFilesTest {
protected:
    void SetUp() override {
        PromotionFilesTest::SetUp();
        // The queue is shared by the process. Work left over from an earlier test would otherwise
        // run during this test's waits.
        engine::mainThreadQueue().drain();
    }

    // Sends one fetch and waits until its reply has been handled.
    void fetch(const aoday::AOD_FetchRequest& request = {"170000000012345", "android"}) {
        Held<AODHTTPFetch> fetch(AODHTTPFetch::create());
        fetch->setServerAddress(server.url(""));
        fetch->setFetchDelegate(&delegate);
        fetch->performHttpRequest(request);
        // The response flag is also set for failed requests, so this wait ends for a 500 as it
        // does for a 200. A failed ASSERT leaves only this helper, and the calling test carries
        // on.
        ASSERT_TRUE(drainUntil([&] { return fetch->getDidGetResponse(); }));
    }

    // Needs at least one request to have arrived, as back() on an empty list is undefined.
    std::string lastBody() { return server.received().back().body; }

    LoopbackHttpServer server;
    RecordingFetchDelegate delegate;
};

TEST_F(AODHTTPFetchTest, OnlyTheFirstFetchOfAnInstallationSaysFirstLaunch) {
    server.route("/aod_lum/", 200, "{}");
    fetch();
    EXPECT_EQ(lastBody(), "&user_id=170000000012345&first_launch=1&platform=android");
    EXPECT_EQ(server.received().back().method, "POST");
    // The stored flag means that the first launch has already been announced, so true makes later
    // requests say first_launch=0.
    EXPECT_TRUE(engine::SettingsStore::getInstance().getBoolForKey("aod_first_launch"));
    fetch();
    EXPECT_EQ(lastBody(), "&user_id=170000000012345&first_launch=0&platform=android");
    // Answered once even when that request fails.
    engine::SettingsStore::getInstance().setBoolForKey("aod_first_launch", false);
    server.route("/aod_lum/", 500, "");
    // The request that says first_launch=1 is answered with 500 here. The next one still says 0,
    // so the flag does not depend on success.
    fetch();
    server.route("/aod_lum/", 200, "{}");
    fetch();
    EXPECT_EQ(lastBody(), "&user_id=170000000012345&first_launch=0&platform=android");
}

TEST_F(AODHTTPFetchTest, FormValuesArePercentEncodedInTheirPlaces) {
    server.route("/aod_lum/", 200, "{}");
    // Unencoded, this user id would add a second first_launch field to the form. Encoding turns
    // the space into +, & into %26 and = into %3D, so the text stays inside its own value.
    fetch({"1 2&first_launch=1", "and/roid?=%"});
    EXPECT_EQ(lastBody(),
              "&user_id=1+2%26first_launch%3D1&first_launch=1&platform=and%2Froid%3F%3D%25");
}

TEST_F(AODHTTPFetchTest, AnObjectReplyReachesTheDelegateWithTheRequestAndTheRecord) {
    const std::string reply = R"({"promo_id":"7","ad_show":"1","image_url":"http://h/b.png"})";
    server.route("/aod_lum/", 200, reply);
    fetch({"42", "android"});
    // The following lines dereference the optional, so the test must stop here if nothing arrived.
    ASSERT_TRUE(delegate.received.has_value());
    EXPECT_EQ(delegate.received->request.userId, "42");
    EXPECT_EQ(delegate.received->request.platform, "android");
    EXPECT_EQ(delegate.received->response.promo_id, "7");
    EXPECT_EQ(delegate.received->response.image_url, "http://h/b.png");
    EXPECT_EQ(delegate.received->text, reply);
    EXPECT_EQ(delegate.failures, 0);
}

TEST_F(AODHTTPFetchTest, RepliesThatAreNotObjectsReachNobodyAndFailuresAreReported) {
    // The status decides: a 200 whose body is not a JSON object calls neither callback, while 500,
    // 404 and 302 count as one failure whatever the body holds.
    const struct {
        int status;
        std::string body;
        int failures;
    } cases[] = {
        {200, "ok", 0},   {200, "[]", 0},      {200, "7", 0},
        {200, "", 0},     {200, "{\"a\":", 0}, {200, std::string(100000, '['), 0},
        {500, "oops", 1}, {404, "", 1},        {302, "", 1},
    };
    for (const auto& c : cases) {
        // Clears the record and the counter, so a row cannot pass or fail on the previous one's
        // result.
        delegate = {};
        server.route("/aod_lum/", c.status, c.body);
        fetch();
        EXPECT_FALSE(delegate.received.has_value()) << c.status << " " << c.body.substr(0, 9);
        EXPECT_EQ(delegate.failures, c.failures) << c.status << " " << c.body.substr(0, 9);
    }
}

TEST_F(AODHTTPFetchTest, AFetchGoneBeforeItsReplyHearsNothing) {
    server.route("/aod_lum/", 200, R"({"promo_id":"7"})");
    AODHTTPFetch* fetch = AODHTTPFetch::create();
    fetch->retain();
    fetch->setServerAddress(server.url(""));
    fetch->setFetchDelegate(&delegate);
    fetch->performHttpRequest({"1", "android"});
    fetch->release();
    // release() gives back the reference taken above and the drain gives back the pool's, so the
    // fetch is gone while its request is still under way.
    engine::AutoreleasePool::shared().drain();
    // The server answers in turn, so the first reply is on its way before the second fetch.
    ASSERT_TRUE(server.waitForRequests(1));
    // A delegate of its own keeps the second reply apart from anything the first might deliver.
    RecordingFetchDelegate later;
    Held<AODHTTPFetch> second(AODHTTPFetch::create());
    second->setServerAddress(server.url(""));
    second->setFetchDelegate(&later);
    second->performHttpRequest({"2", "android"});
    ASSERT_TRUE(drainUntil([&] { return second->getDidGetResponse(); }));
    EXPECT_TRUE(later.received.has_value());
    // The second reply has been handled by now, so a delivery from the earlier request would have
    // shown up here.
    EXPECT_FALSE(delegate.received.has_value());
}

TEST_F(AODHTTPFetchTest, TheChoiceIsReportedAsYesOrNoAndNothingElse) {
    server.route("/aod/write/", 200, "whatever");
    const struct {
        HTTP_USER_ACTION::SELECT select;
        const char* body;
    } cases[] = {{HTTP_USER_ACTION::YES, "action=yes"}, {HTTP_USER_ACTION::NO, "action=no"}};
    for (const auto& c : cases) {
        Held<AODHTTPUserAction> report(AODHTTPUserAction::create());
        // This base address ends in a slash, unlike the one used for fetches, and the path must
        // still arrive as /aod/write/ without a doubled slash.
        report->setServerAddress(server.url("/"));
        report->performHttpPost(c.select);
        ASSERT_TRUE(drainUntil([&] { return report->getDidGetResponse(); }));
        EXPECT_EQ(server.received().back().path, "/aod/write/");
        EXPECT_EQ(server.received().back().body, c.body);
    }
}

} // namespace
