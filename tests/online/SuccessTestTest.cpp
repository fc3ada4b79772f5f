/*
 * Checks which reply bodies count as a success and what a request leaves in the log. A
 * SuccessProbe sends a request to a route set up beforehand, and its callbacks store either the
 * verdict on the body or the failure message for the test to compare. The route has to exist
 * before start(), and the probe has to stay referenced until answered() returns.
 */
#include "RequestTest.h"

#include <optional>

namespace {

// A game request whose function is the case's name, reporting the success test.
class SuccessProbe : public LumLoopHttpModel {
public:
    explicit SuccessProbe(std::string function) : function_(std::move(function)) {}
    // The request goes to this name with the API prefix, so it must equal the name given to path()
    // when the route was set.
    std::string getFunction() override { return function_; }
    void didReceiveDataFrom(SPHTTPModel*, const char* data) override {
        // Stores the verdict of the inherited check, which is what the parameterised test is
        // about.
        success = isResponseStateSuccess(data);
    }
    void didNotReceiveDataFrom(SPHTTPModel* model, const char* message) override {
        // The base class still handles the failure first, so its logging is part of what the tests
        // capture.
        LumLoopHttpModel::didNotReceiveDataFrom(model, message);
        failure = message;
    }
    void start() { send(); }

    // Empty until a reply arrives. An empty optional differs from one holding false, so a missing
    // callback can't pass for a refused reply.
    std::optional<bool> success;
    std::optional<std::string> failure;

private:
    std::string function_;
};

struct SuccessCase {
    // Serves as the request's function and as the test's name suffix, so it must be unique and
    // made of characters gtest accepts there.
    const char* name;
    const char* reply;
    bool success;
};

class SuccessTest : public RequestTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(SuccessTest, OnlyANonZeroIntegerOrTheTextOneCounts) {
    const SuccessCase& c = GetParam();
    server.route(path(c.name), 200, c.reply);
    // The test owns the reference that comes with `new` and gives it back with release() at the
    // end.
    auto* probe = new SuccessProbe(c.name);
    probe->start();
    ASSERT_TRUE(answered(probe));
    EXPECT_EQ(probe->success, std::optional<bool>(c.success)) << c.reply;
    probe->release();
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SuccessTest,
    ::testing::Values(SuccessCase{"one", R"({"sucess":1})", true},
                      SuccessCase{"textOne", R"({"sucess":"1"})", true},
                      SuccessCase{"two", R"({"sucess":2})", true},
                      SuccessCase{"minusOne", R"({"sucess":-1})", true},
                      SuccessCase{"huge", R"({"sucess":18446744073709551615})", true},
                      SuccessCase{"zero", R"({"sucess":0})", false},
                      SuccessCase{"true", R"({"sucess":true})", false},
                      SuccessCase{"textTrue", R"({"sucess":"true"})", false},
                      SuccessCase{"textZeroOne", R"({"sucess":"01"})", false},
                      SuccessCase{"float", R"({"sucess":1.0})", false},
                      SuccessCase{"null", R"({"sucess":null})", false},
                      SuccessCase{"object", R"({"sucess":{}})", false},
                      SuccessCase{"spelledRight", R"({"success":1})", false},
                      SuccessCase{"bareOne", "1", false}, SuccessCase{"array", "[1]", false},
                      SuccessCase{"empty", "", false}, SuccessCase{"notJson", "sucess=1", false}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The failure message carries the body to the delegate; the log names function and status.
TEST_F(RequestTest, AServerErrorIsAFailureWhoseBodyStaysOutOfTheLog) {
    server.route(path("broken"), 500, "oops Ann ann@example.com");
    auto* probe = new SuccessProbe("broken");
    testing::internal::CaptureStderr();
    probe->start();
    const bool done = answered(probe);
    // The capture ends before the first assertion that can leave the test, so stderr is restored
    // even when no reply came.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(done);
    EXPECT_EQ(probe->failure, "error receiving data, msg : oops Ann ann@example.com");
    EXPECT_FALSE(probe->success.has_value());
    EXPECT_NE(log.find("error broken: status 500"), std::string::npos) << log;
    EXPECT_EQ(log.find("oops"), std::string::npos) << log;
    probe->release();
}

// The body holds a name next to the success flag; the log may show function and status but nothing
// from the body.
TEST_F(RequestTest, ASuccessfulReplyStaysOutOfTheLog) {
    server.route(path("names"), 200, R"({"sucess":1,"fullname":"Ann Secret"})");
    auto* probe = new SuccessProbe("names");
    testing::internal::CaptureStderr();
    probe->start();
    const bool done = answered(probe);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(done);
    EXPECT_EQ(probe->success, std::optional<bool>(true));
    EXPECT_EQ(log.find("Secret"), std::string::npos) << log;
    EXPECT_NE(log.find("androidv2_names: status 200"), std::string::npos) << log;
    probe->release();
}

} // namespace
