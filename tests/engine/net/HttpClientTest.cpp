/*
 * Sends real requests from an HttpClient to a loopback server and checks what each callback
 * receives. Replies come from the client's worker through the main-thread queue, and a callback
 * runs only when a test drains that queue, so each test has to act as the main loop: send, drain
 * until a condition holds, then compare the response with what the server recorded. Callbacks of
 * requests built by the fixture write to shared state that the assertions read. The cases run from
 * successful transfers through errors, timeouts, cancellation and shutdown to a libcurl that
 * cannot be loaded.
 */
#include "engine/HttpClient.h"
#include "engine/CurlTransport.h"
#include "engine/TaskQueue.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Members are destroyed in reverse order of declaration, so the client goes away while the server
// it may still be talking to exists.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue outlives a single test. A task left over from an earlier one would make
        // waitForPendingReply() return before this test's reply is there.
        engine::mainThreadQueue().drain();
        // "/hang" is deliberately absent from these routes: the tests that use it count on the
        // server taking the request and not answering.
        server.route("/ok", 200, "hello");
        server.route("/fail", 500, "oops");
        server.route("/echo", 200, "{\"sucess\":1}");
        server.route("/big", 200, big);
    }

    // The callback captures `this` and the path, so a reply may only be delivered while the
    // fixture lives. Without further setup the request goes out as a GET.
    std::shared_ptr<HttpRequest> request(const std::string& path, const std::string& tag = "") {
        auto request = HttpRequest::create();
        request->setUrl(server.url(path));
        request->setTag(tag);
        request->setResponseCallback([this, path](const HttpResponse& response) {
            // Paths are appended in the order of delivery, so comparing the whole vector checks
            // order, duplicates and missing replies at once.
            replies.push_back(path);
            last = response;
        });
        return request;
    }

    // Plays the director: drains the main-thread queue until `done` holds, waiting for
    // the worker's real network replies in between (bounded).
    bool drainUntil(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // Draining comes before the check because `done` usually looks at state that only the
            // callbacks change.
            engine::mainThreadQueue().drain();
            if (done()) {
                return true;
            }
            // The limit is looked at after a drain and a check, so a reply that arrived during the
            // last sleep still counts as success.
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Waits without draining, so the reply stays in the queue with its callback not yet run. Tests
    // use this to look at, or cancel, a reply in that state. It returns false after 10 seconds
    // without one.
    bool waitForPendingReply() {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::mainThreadQueue().pending() == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // 300,004 bytes: too many for libcurl to hand over in one piece, and with a zero byte before
    // "end", so a body handled as a C string would lose its tail.
    const std::string big = std::string(300000, 'x') + std::string(1, '\0') + "end";
    LoopbackHttpServer server;
    HttpClient client;
    std::vector<std::string> replies;
    // Empty until a callback has run, which tells "no reply yet" from a reply that reports
    // failure.
    std::optional<HttpResponse> last;
};

} // namespace

TEST_F(HttpClientTest, PostSendsBodyAndHeadersAndDeliversTheReplyWithItsRequest) {
    int owner = 0;
    auto post = request("/echo", "publish");
    post->setMethod(HttpRequest::Method::Post);
    // The explicit length of 21 keeps the zero byte and the "z" after it; without it the string
    // would end after 19 characters.
    post->setBody(std::string("levelid=12&name=a b\0z", 21));
    post->setHeaders({"X-Client: lumora"});
    post->setUserData(&owner);
    client.send(post);
    ASSERT_TRUE(drainUntil([&] { return last.has_value(); }));

    ASSERT_EQ(server.received().size(), 1u);
    const auto received = server.received()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/echo");
    EXPECT_EQ(received.body, std::string("levelid=12&name=a b\0z", 21));
    EXPECT_NE(received.head.find("X-Client: lumora"), std::string::npos);
    // The test sets no content type, so this one is the default that goes with a POST.
    EXPECT_NE(received.head.find("application/x-www-form-urlencoded"), std::string::npos);

    EXPECT_TRUE(last->succeeded);
    EXPECT_EQ(last->statusCode, 200);
    EXPECT_EQ(last->bodyText(), "{\"sucess\":1}");
    EXPECT_EQ(last->errorText, "");
    // The response refers to the very request that was sent, not to a lookalike, so the tag and
    // the user pointer come back with it.
    EXPECT_EQ(last->request, post);
    EXPECT_EQ(last->request->getTag(), "publish");
    EXPECT_EQ(last->request->getUserData(), &owner);
}

TEST_F(HttpClientTest, EmptyPostAndGetAndABigBinaryBody) {
    auto emptyPost = request("/ok");
    emptyPost->setMethod(HttpRequest::Method::Post);
    client.send(emptyPost);
    ASSERT_TRUE(drainUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(server.received()[0].method, "POST");
    // A POST with nothing to send must still state its length, or the server cannot tell that the
    // body is empty.
    EXPECT_NE(server.received()[0].head.find("Content-Length: 0"), std::string::npos);
    EXPECT_EQ(last->bodyText(), "hello");

    client.send(request("/big"));
    // `replies` keeps growing through the test, so the second reply is awaited as a size of 2.
    ASSERT_TRUE(drainUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(server.received()[1].method, "GET");
    EXPECT_EQ(server.received()[1].body, "");
    EXPECT_TRUE(last->succeeded);
    // Comparing std::string objects takes in the length and the bytes after the zero, so a cut or
    // wrongly joined body fails here.
    EXPECT_EQ(last->bodyText(), big);
}

TEST_F(HttpClientTest, ServerErrorKeepsStatusAndBody) {
    bool noReplyHeard = false;
    // The observer is for requests that got no answer at all. A 500 is an answer, so it must stay
    // silent although `succeeded` is false.
    client.setNoReplyObserver([&](const HttpResponse&) { noReplyHeard = true; });
    client.send(request("/fail"));
    ASSERT_TRUE(drainUntil([&] { return last.has_value(); }));
    EXPECT_FALSE(noReplyHeard) << "a reply, though an error";
    EXPECT_FALSE(last->succeeded);
    EXPECT_EQ(last->statusCode, 500);
    EXPECT_EQ(last->bodyText(), "oops");
    EXPECT_FALSE(last->errorText.empty());
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailureWithoutStatus) {
    // Finds a port where nobody listens: binding with port 0 lets the system pick a free one,
    // getsockname() reads it back, and closing the socket leaves it without a listener, so
    // connecting is refused.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    auto refused = HttpRequest::create();
    refused->setUrl("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    refused->setResponseCallback([&](const HttpResponse& response) { last = response; });
    std::vector<std::string> noReplies;
    client.setNoReplyObserver([&](const HttpResponse& response) {
        // The observer runs first, so `last` must still be empty at this point.
        EXPECT_FALSE(last.has_value()) << "heard before the request's own callback";
        noReplies.push_back(response.request->getUrl());
    });
    client.send(refused);
    ASSERT_TRUE(drainUntil([&] { return last.has_value(); }));
    // Equality with a one-element list also proves that the observer was told exactly once.
    EXPECT_EQ(noReplies, std::vector<std::string>{refused->getUrl()});
    EXPECT_FALSE(last->succeeded);
    EXPECT_EQ(last->statusCode, 0);
    EXPECT_TRUE(last->body.empty());
    EXPECT_FALSE(last->errorText.empty());
}

TEST_F(HttpClientTest, SilentServerTimesOutWithTheTransferTimeout) {
    EXPECT_EQ(client.getConnectTimeout(), HttpClient::kDefaultConnectTimeout);
    EXPECT_EQ(client.getTransferTimeout(), HttpClient::kDefaultTransferTimeout);
    // Must be set before sending, and stays well below the 10 seconds that drainUntil() allows.
    client.setTransferTimeout(std::chrono::milliseconds(200));
    client.send(request("/hang"));
    ASSERT_TRUE(drainUntil([&] { return last.has_value(); }));
    EXPECT_FALSE(last->succeeded);
    EXPECT_EQ(last->statusCode, 0);
    EXPECT_NE(last->errorText.find("timed out"), std::string::npos) << last->errorText;
}

TEST_F(HttpClientTest, ReplyWaitsInTheQueueUntilTheDirectorDrainsIt) {
    client.send(request("/hang", "slow"));
    client.send(request("/ok"));
    // "/ok" is answered while "/hang" is still open, so one stalled transfer does not hold up the
    // next.
    ASSERT_TRUE(waitForPendingReply());
    EXPECT_TRUE(replies.empty());
    // Answered but not yet handled: still undelivered, no longer unanswered.
    EXPECT_EQ(client.getUndeliveredCount(), 2u);
    EXPECT_EQ(client.getUnansweredCount(), 1u);
    engine::mainThreadQueue().drain();
    EXPECT_EQ(replies, std::vector<std::string>{"/ok"});
    // Draining delivers "/ok", which lowers the undelivered count from 2 to 1. The unanswered
    // count stays at 1, since "/hang" was the only request in it. Cancelling then takes both to 0.
    EXPECT_EQ(client.getUndeliveredCount(), 1u);
    EXPECT_EQ(client.getUnansweredCount(), 1u);
    client.cancelByTag("slow");
    EXPECT_EQ(client.getUndeliveredCount(), 0u);
    EXPECT_EQ(client.getUnansweredCount(), 0u);
}

TEST_F(HttpClientTest, CancelByTagStopsTransfersAndDropsQueuedReplies) {
    client.send(request("/hang", "images"));
    client.send(request("/hang", "images"));
    client.send(request("/ok", "other"));
    // All three must have reached the server first; otherwise the cancel could hit requests that
    // had not started, and no transfer would be seen to stop.
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_TRUE(drainUntil([&] { return replies.size() == 1; }));
    client.cancelByTag("images");
    EXPECT_TRUE(server.waitForAbandoned(2)) << "the cancelled transfers were not stopped";

    // A reply already waiting in the queue is dropped too.
    client.send(request("/fail", "late"));
    // Waiting without a drain leaves the "/fail" reply in the queue, so the cancel below has to
    // remove it from there.
    ASSERT_TRUE(waitForPendingReply());
    client.cancelByTag("late");
    // This later request shows that the client still works after a cancel, and gives the test
    // something to wait for. A "/fail" that slipped through would show up in the comparison below.
    client.send(request("/ok", "after"));
    ASSERT_TRUE(drainUntil([&] { return replies.size() == 2; }));
    engine::mainThreadQueue().drain();
    EXPECT_EQ(replies, (std::vector<std::string>{"/ok", "/ok"}));
}

TEST_F(HttpClientTest, ShutdownJoinsAtOnceAndDeliversNothingMore) {
    {
        // Leaving the block destroys the client with both transfers open. The server must then see
        // both connections dropped, and the drain after it must run no callback.
        HttpClient shortLived;
        shortLived.send(request("/hang"));
        shortLived.send(request("/hang"));
        ASSERT_TRUE(server.waitForRequests(2));
    }
    EXPECT_TRUE(server.waitForAbandoned(2));
    engine::mainThreadQueue().drain();
    EXPECT_TRUE(replies.empty());

    client.shutdown();
    // A request sent after shutdown() is expected to bring no callback, not even one reporting
    // failure.
    client.send(request("/ok"));
    engine::mainThreadQueue().drain();
    EXPECT_TRUE(replies.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/", "not an address"}) {
        // Without the reset the previous address's answer would satisfy the wait at once, and the
        // checks would look at the wrong response.
        last.reset();
        auto other = HttpRequest::create();
        other->setUrl(address);
        other->setResponseCallback([&](const HttpResponse& response) { last = response; });
        client.send(other);
        ASSERT_TRUE(drainUntil([&] { return last.has_value(); })) << address;
        EXPECT_FALSE(last->succeeded) << address;
        EXPECT_TRUE(last->body.empty()) << address;
        EXPECT_FALSE(last->errorText.empty()) << address;
    }
}

// libcurl loads on the worker; a system without it answers every request, sent before or
// after the worker found out, with the reason, and still stops at once.
TEST_F(HttpClientTest, WithoutTheLibraryEveryRequestFailsWithTheReason) {
    if (engine::library::kLinkedDirectly) {
        GTEST_SKIP() << "libcurl is linked with the program";
    }
    HttpClient withoutCurl(engine::mainThreadQueue(),
                           std::make_unique<engine::CurlTransport>("liblumora-no-such-curl.so.4"));
    withoutCurl.send(request("/ok"));
    ASSERT_TRUE(drainUntil([&] { return replies.size() == 1; }));
    // Sent only after the first failure came back, so by now the worker knows that the library is
    // missing. The first request covers the other order.
    withoutCurl.send(request("/echo"));
    ASSERT_TRUE(drainUntil([&] { return replies.size() == 2; }));
    EXPECT_FALSE(last->succeeded);
    EXPECT_EQ(last->statusCode, 0);
    EXPECT_NE(last->errorText.find("liblumora-no-such-curl.so.4"), std::string::npos)
        << last->errorText;
    // The failures come from the client itself: nothing was sent to the server.
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(withoutCurl.getUndeliveredCount(), 0u);
    withoutCurl.shutdown();
}
