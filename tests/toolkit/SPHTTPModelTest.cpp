/*
 * Sends real requests from SPHTTPModel to a loopback server and checks what the model stores and
 * tells its delegate. Replies arrive on another thread's time but are handed over through the
 * main-thread queue, so nothing reaches a model until a test drains that queue. This lets a test
 * choose between delivering a reply and holding it back while the model is destroyed. AddressModel
 * acts as its own delegate when a test sets it so.
 */
#include "support/LoopbackHttpServer.h"

#include "Space/Models/SPHTTPModel.h"
#include "Space/Models/SPHTTPModelDelegate.h"

#include "engine/TaskQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A model of a loopback address whose body is fixed; what it hears goes into a log that
// outlives it.
class AddressModel : public SPHTTPModel, public SPHTTPModelDelegate {
public:
    // The log is shared with the fixture, so a test can still read it after the model has been
    // released.
    AddressModel(std::string url, std::string body, std::shared_ptr<std::vector<std::string>> heard)
        : url_(std::move(url)), body_(std::move(body)), heard_(std::move(heard)) {}

    std::string getUrl() override { return url_; }
    std::string getParams() override { return body_; }
    void didReceiveDataFrom(SPHTTPModel*, const char* data) override {
        heard_->push_back(std::string("data ") + data);
    }
    void didNotReceiveDataFrom(SPHTTPModel*, const char* message) override {
        heard_->push_back(std::string("failure ") + message);
    }

private:
    std::string url_;
    std::string body_;
    std::shared_ptr<std::vector<std::string>> heard_;
};

class SPHTTPModelTest : public ::testing::Test {
protected:
    // The queue belongs to the whole process, so it is emptied before and after each test to keep
    // tasks of one test from running in the next.
    void SetUp() override {
        engine::mainThreadQueue().drain();
        server.route("/ok", 200, "{\"a\":1}");
        server.route("/fail", 500, "oops");
    }
    void TearDown() override { engine::mainThreadQueue().drain(); }

    // Polls every millisecond for up to ten seconds and returns false on timeout. It does not
    // drain the queue, so replies stay undelivered while it waits.
    bool waitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Drains before each check, so the condition sees the effects of replies that have just been
    // delivered. The ten-second limit of waitFor applies here as well.
    bool drainUntil(const std::function<bool()>& done) {
        return waitFor([&] {
            engine::mainThreadQueue().drain();
            return done();
        });
    }
    // The caller owns the model and has to release it.
    AddressModel* model(const std::string& path, const std::string& body = "") {
        return new AddressModel(server.url(path), body, heard);
    }

    LoopbackHttpServer server;
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
};

TEST_F(SPHTTPModelTest, AReplyIsParsedAndAFailureCarriesItsBody) {
    AddressModel* ok = model("/ok", "a=1");
    ok->setDelegate(ok);
    ok->performDataRequest();
    AddressModel* fail = model("/fail");
    fail->setDelegate(fail);
    fail->performDataRequest();
    // Waiting for both flags keeps either model from being released with its reply still on the
    // way.
    ASSERT_TRUE(drainUntil([&] { return ok->getDidGetResponse() && fail->getDidGetResponse(); }));
    EXPECT_EQ(ok->getResponseDocument()["a"].GetInt(), 1);
    EXPECT_EQ(ok->getResponseCode(), 200);
    EXPECT_EQ(fail->getResponseCode(), 500);
    // The two replies may arrive in either order. Sorting puts the line starting with "data"
    // before the one starting with "failure", so the comparison is stable.
    std::sort(heard->begin(), heard->end());
    EXPECT_EQ(*heard, (std::vector<std::string>{"data {\"a\":1}",
                                                "failure error receiving data, msg : oops"}));
    ok->release();
    fail->release();
}

TEST_F(SPHTTPModelTest, WithoutDelegateTheResponseFlagIsStillSet) {
    AddressModel* silent = model("/ok");
    silent->performDataRequest();
    ASSERT_TRUE(drainUntil([&] { return silent->getDidGetResponse(); }));
    EXPECT_TRUE(heard->empty());
    silent->release();
}

TEST_F(SPHTTPModelTest, AnEmptyBodyIsAPostWithoutBody) {
    AddressModel* empty = model("/ok");
    empty->performDataRequest();
    // The request is sent in the background, so taking the front of the received list has to wait
    // until there is one.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto received = server.received().front();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, "");
    ASSERT_TRUE(drainUntil([&] { return empty->getDidGetResponse(); }));
    empty->release();
}

// Both replies are waiting in the main-thread queue when the model goes; neither may reach
// it (the address sanitizer sees any touch of the freed model).
TEST_F(SPHTTPModelTest, DestroyingAReusedModelSilencesEveryRequestInFlight) {
    AddressModel* reused = model("/ok");
    reused->setDelegate(reused);
    reused->performDataRequest();
    reused->performDataRequest();
    EXPECT_EQ(reused->getPendingCount(), 2u);
    // Uses waitFor and not drainUntil, because both replies must sit in the queue undelivered when
    // the model is released.
    ASSERT_TRUE(waitFor([] { return engine::mainThreadQueue().pending() >= 2; }));
    reused->release();
    // Both queued tasks still run and are counted, yet neither reports anything to the log.
    EXPECT_EQ(engine::mainThreadQueue().drain(), 2u);
    EXPECT_TRUE(heard->empty());
}

// A reply larger than any the game reads is refused without parsing.
TEST_F(SPHTTPModelTest, AnOversizedReplyIsAFailure) {
    // The reply is valid JSON with status 200 and is two bytes over the limit because of the
    // brackets, so its size is the only reason to refuse it.
    server.route("/huge", 200, "[" + std::string(SPHTTPModel::MAX_REPLY_BYTES, ' ') + "]");
    AddressModel* huge = model("/huge");
    huge->setDelegate(huge);
    huge->performDataRequest();
    ASSERT_TRUE(drainUntil([&] { return huge->getDidGetResponse(); }));
    EXPECT_EQ(*heard, (std::vector<std::string>{"failure error receiving data, msg : reply too "
                                                "large"}));
    huge->release();
}

} // namespace
