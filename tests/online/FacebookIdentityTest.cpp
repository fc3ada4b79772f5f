#include "support/StoresTest.h"

#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/Stores/LevelsFBDataModel.h"

#include "engine/SettingsStore.h"

#include <memory>

namespace {

struct Released {
    void operator()(engine::Ref* object) const { object->release(); }
};
template <class T> using Owned = std::unique_ptr<T, Released>;

struct MeInfoCase {
    const char* name;
    const char* tag;
    const char* reply;
    const char* first;
    const char* last;
};

class MeInfoReplyTest : public ::testing::TestWithParam<MeInfoCase> {
protected:
    OnlineTestEnvironment environment;
};

class SignInRecorder : public LevelsMyModelDelegate {
public:
    void levelsCreatedModelDidLoginToFacebook(bool success) override { told.push_back(success); }
    std::vector<bool> told;
};

struct SignInCase {
    const char* name;
    bool friendsStore;
    bool success;
    // What follows: the alert's title (empty: none), graph requests, friend fetches, and
    // whether the data delegate hears of it.
    const char* alert;
    std::vector<std::string> apiCalls;
    int fetches;
    bool delegateTold;
};

class SignInOutcomeTest : public ::testing::TestWithParam<SignInCase> {
protected:
    OnlineTestEnvironment environment;
};

} // namespace

TEST_P(MeInfoReplyTest, OnlyTheMeInfoReplySetsTheStoredNames) {
    LevelsCreatedModel::setMyFacebookInfo("Old", "Name");
    Owned<LevelsCreatedModel> store(new LevelsCreatedModel("created_test"));
    store->onAPI(GetParam().tag, GetParam().reply);
    // Read back from the file: the names outlive the store and the session.
    engine::SettingsStore::getInstance().reset();
    EXPECT_EQ(LevelsCreatedModel::getMyFacebookFirstName(), GetParam().first);
    EXPECT_EQ(LevelsCreatedModel::getMyFacebookLastName(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MeInfoReplyTest,
    ::testing::Values(
        MeInfoCase{"bothNames", "meInfo", R"({"first_name":"Ann","last_name":"Author"})", "Ann",
                   "Author"},
        MeInfoCase{"withoutLastName", "meInfo", R"({"first_name":"Ann","id":"7"})", "Ann", ""},
        MeInfoCase{"emptyReply", "meInfo", "", "", ""},
        MeInfoCase{"namesNotStrings", "meInfo", R"({"first_name":7,"last_name":["A"]})", "", ""},
        MeInfoCase{"notAnObject", "meInfo", R"(["Ann","Author"])", "", ""},
        MeInfoCase{"unreadable", "meInfo", R"({"first_name":"Ann")", "", ""},
        MeInfoCase{"otherTag", "friendsInfo", R"({"first_name":"Eve","last_name":"Else"})", "Old",
                   "Name"},
        MeInfoCase{"otherTagEmptyReply", "permissions", "", "Old", "Name"},
        MeInfoCase{"noTag", "", R"({"first_name":"Eve"})", "Old", "Name"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_P(SignInOutcomeTest, TheStoreAlertsAndAsksAsItsKindDoes) {
    const SignInCase& row = GetParam();
    auto installed = std::make_unique<FriendlyFacebook>(true, "me");
    FriendlyFacebook& facebook = *installed;
    FacebookService::install(std::move(installed));
    SignInRecorder recorder;
    Owned<LevelsCreatedModel> store(row.friendsStore ? new LevelsFBDataModel("friends_fb_levels")
                                                     : new LevelsCreatedModel("created_test"));
    store->setDataDelegate(&recorder);
    // The friends' store's own fetch at opening is not part of the sign-in.
    engine::mainThreadQueue().drain();
    facebook.fetches = 0;

    ::testing::internal::CaptureStderr();
    store->onLogin(row.success, "denied");
    const std::string logged = ::testing::internal::GetCapturedStderr();
    if (*row.alert != '\0') {
        EXPECT_NE(logged.find("Message box \"" + std::string(row.alert) +
                              "\": " + (row.success ? "" : "denied")),
                  std::string::npos)
            << logged;
    } else {
        EXPECT_EQ(logged.find("Message box"), std::string::npos) << logged;
    }
    EXPECT_EQ(facebook.apiCalls, row.apiCalls);
    EXPECT_EQ(facebook.fetches, row.fetches);
    EXPECT_EQ(recorder.told,
              row.delegateTold ? std::vector<bool>{row.success} : std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInOutcomeTest,
    ::testing::Values(SignInCase{"levelsStoreSuccess",
                                 false,
                                 true,
                                 "",
                                 {"GET /me fields=first_name,last_name meInfo"},
                                 0,
                                 true},
                      SignInCase{"levelsStoreFailure", false, false, "login failed", {}, 0, true},
                      SignInCase{"friendsStoreSuccess", true, true, "login success", {}, 1, false},
                      SignInCase{"friendsStoreFailure", true, false, "login failed", {}, 0, false}),
    [](const auto& instance) { return std::string(instance.param.name); });
