#include "RequestTest.h"

#include "Online/ServerLevelRecord.h"

#include "support/LumoraServerProcess.h"

#include <algorithm>
#include <memory>

namespace {

// The requests against the real game server: every function's names, keys and reply
// members meet, including values that need percent-encoding.
class LiveServerTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, live.apiBase());
    }

    template <class Model> bool until(Model* model, size_t events) {
        return drainUntil([&] { return delegates.events.size() >= events; }) &&
               model->getDidGetResponse();
    }

    lumora_testing::LumoraServerProcess live;
};

TEST_F(LiveServerTest, APublishedLevelTravelsThroughEveryRequest) {
    const std::string author = "1001";
    const std::string name = "Ann & Bob=1%";
    rapidjson::Document level;
    level.Parse(R"({"data":[{"type":1,"column":0,"row":0,"lastRotation":90},)"
                R"({"type":1,"column":1,"row":0,"lastRotation":180},)"
                R"({"type":1,"column":0,"row":1,"lastRotation":0},)"
                R"({"type":1,"column":1,"row":1,"lastRotation":270}],"staticColor":5})");

    Held publish(LevelPublishHttpModel::create());
    publish->setPublishDelegate(&delegates);
    publish->publishLevel(level, author, "local_1", name);
    ASSERT_TRUE(until(publish.get(), 1)) << live.log();
    const std::string published = delegates.events[0];
    ASSERT_EQ(published.rfind("published local_1 as ", 0), 0u) << published;
    const std::string levelId = published.substr(std::string("published local_1 as ").size());

    Held levels(LevelsGetHttpModel::create());
    levels->setFbLevelsDelegate(&delegates);
    levels->performHttpRequest({author}, author);
    ASSERT_TRUE(until(levels.get(), 2));
    EXPECT_EQ(delegates.events[1], "levels ok");
    const rapidjson::Value* records = ServerLevelRecord::levels(levels->getResponseDocument());
    ASSERT_TRUE(records != nullptr && records->Size() == 1u);
    EXPECT_EQ(ServerLevelRecord::string((*records)[0], "fullname"), name);
    EXPECT_EQ(ServerLevelRecord::string((*records)[0], "level_id"), levelId);

    Held specific(LevelGetRandomHttpModel::create());
    specific->setLevelDelegate(&delegates);
    specific->performHttpRequestLevel(levelId);
    ASSERT_TRUE(until(specific.get(), 3));
    EXPECT_EQ(delegates.events[2], "level " + levelId);
    ASSERT_EQ(delegates.items.size(), 1u);
    Level* played = delegates.items[0]->getLevel();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->getTilesCount(), 4);
    EXPECT_EQ(played->getTileCorrectRotationAngle(1), 180); // the author's solution

    Held update(LevelUpdateHttpModel::create());
    update->setLevelUpdateDelegate(&delegates);
    update->performHttpRequest(levelId, "2002", LEVEL_UPDATE::LIKED, 1);
    ASSERT_TRUE(until(update.get(), 4));
    EXPECT_EQ(delegates.events[3], "updated 1");

    Held remove(LevelDeleteHttpModel::create());
    remove->setDeleteLevelDelegate(&delegates);
    remove->deleteLevel(author, levelId);
    ASSERT_TRUE(until(remove.get(), 5));
    EXPECT_EQ(delegates.events[4], "deleted " + author + " " + levelId);
}

// The seeded server answers the community requests.
TEST_F(LiveServerTest, CommunityRequestsAreAnswered) {
    const std::vector<std::string> expected = {"level",  "top five ok",   "top five ok",
                                               "top id", "favourites ok", "result confirmed"};
    std::vector<std::unique_ptr<RecordingDelegates>> heard;
    std::vector<std::unique_ptr<Held<LumLoopHttpModel>>> models;
    for (const char* name : {"random", "topFive", "timeChallengeLevels", "topId", "favourites",
                             "timeChallengeResult"}) {
        const auto kinds = everyRequestKind();
        const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const RequestKind& k) {
            return k.name == std::string(name);
        });
        heard.push_back(std::make_unique<RecordingDelegates>());
        models.push_back(std::make_unique<Held<LumLoopHttpModel>>(kind->send(*heard.back())));
    }
    ASSERT_TRUE(drainUntil([&] {
        return std::all_of(models.begin(), models.end(),
                           [](const auto& model) { return (*model)->getDidGetResponse(); });
    }));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(heard[i]->events.size(), 1u) << expected[i];
        EXPECT_EQ(heard[i]->events[0].rfind(expected[i], 0), 0u) << heard[i]->events[0];
        EXPECT_NE(heard[i]->events[0], "level failed");
    }
}

} // namespace
