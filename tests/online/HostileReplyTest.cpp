#include "RequestTest.h"

#include "engine/HttpClient.h"

#include <map>
#include <memory>

namespace {

// What each request tells its delegate when a reply is unusable; publish, the top-five id
// and the time-challenge result stay silent and retry on their owners' schedules.
const std::map<std::string, std::vector<std::string>> FAILURE_EVENTS = {
    {"levels", {"levels failed"}},
    {"random", {"level failed"}},
    {"specific", {"level failed"}},
    {"publish", {}},
    {"update", {"update wrong"}},
    {"showName", {"update wrong"}},
    {"delete", {"not deleted 10 L1"}},
    {"favourites", {"favourites failed"}},
    {"topFive", {"top five failed"}},
    {"timeChallengeLevels", {"top five failed"}},
    {"topId", {}},
    {"timeChallengeResult", {}},
};

enum class Answer { Reply, Raw, Never };

struct HostileCase {
    const char* name;
    Answer answer;
    int status;
    std::string body;
};

class HostileReplyTest : public RequestTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    void TearDown() override {
        engine::HttpClient::getInstance().setTransferTimeout(
            engine::HttpClient::kDefaultTransferTimeout);
        RequestTest::TearDown();
    }

    void answerEveryFunction(const HostileCase& c) {
        for (const RequestKind& kind : everyRequestKind()) {
            const std::string route = path(kind.function);
            switch (c.answer) {
            case Answer::Reply:
                server.route(route, c.status, c.body);
                break;
            case Answer::Raw:
                server.routeRaw(route, c.body);
                break;
            case Answer::Never:
                server.hang(route);
                break;
            }
        }
    }
};

// Every request class at once against the same hostile reply: each hears its failure (or
// stays silent), nothing crashes and nothing waits beyond the engine's time-out.
TEST_P(HostileReplyTest, EveryRequestReportsAFailureAndNothingElse) {
    const HostileCase& c = GetParam();
    answerEveryFunction(c);
    if (c.answer == Answer::Never) {
        engine::HttpClient::getInstance().setTransferTimeout(std::chrono::milliseconds(300));
    }
    struct Sent {
        const RequestKind* kind;
        std::unique_ptr<RecordingDelegates> delegates;
        std::unique_ptr<Held<LumLoopHttpModel>> model;
    };
    const std::vector<RequestKind> kinds = everyRequestKind();
    std::vector<Sent> sent;
    for (const RequestKind& kind : kinds) {
        auto recorded = std::make_unique<RecordingDelegates>();
        auto model = std::make_unique<Held<LumLoopHttpModel>>(kind.send(*recorded));
        sent.push_back({&kind, std::move(recorded), std::move(model)});
    }
    testing::internal::CaptureStderr();
    const bool allAnswered = drainUntil([&] {
        return std::all_of(sent.begin(), sent.end(),
                           [](const Sent& s) { return (*s.model)->getDidGetResponse(); });
    });
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(allAnswered);
    for (const Sent& s : sent) {
        EXPECT_EQ(s.delegates->events, FAILURE_EVENTS.at(s.kind->name)) << s.kind->name;
    }
}

std::string tenMegabytes() {
    return R"({"sucess":1,"levels":[)" + std::string(10u << 20, ' ') + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HostileReplyTest,
    ::testing::Values(
        HostileCase{"serverError", Answer::Reply, 500, R"({"sucess":1,"levels":[]} oops)"},
        HostileCase{"notJson", Answer::Reply, 200, "<html><body>It works!</body></html>"},
        HostileCase{"wrongTypes", Answer::Reply, 200,
                    R"({"sucess":[1],"levels":"L1","level_id":5,"top_id":7,"liked":"7",)"
                    R"("played":{},"favourited":null,"show_name":[],"fullname":3})"},
        HostileCase{"tenMegabytes", Answer::Reply, 200, tenMegabytes()},
        HostileCase{"empty", Answer::Reply, 200, ""},
        HostileCase{"closedMidReply", Answer::Raw, 0,
                    "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n"
                    R"({"sucess":1,"levels":[{"level_id":"L1","level_string":")"},
        HostileCase{"notHttp", Answer::Raw, 0, "SSH-2.0-OpenSSH\r\n\r\n"},
        HostileCase{"neverAnswers", Answer::Never, 0, ""}),
    [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
