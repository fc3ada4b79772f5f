#include "support/GameTestEnvironment.h"

#include "Online/DeploymentConfig.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class DeploymentConfigTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("LUMORA_API_BASE_ADDRESS"); }

    GameTestEnvironment env;
};

} // namespace

TEST_F(DeploymentConfigTest, FileThenEnvironmentThenFlags) {
    env.resources.write("config.json", R"({"apiBaseAddress":"https://api.example/",
        "facebookPage":"https://social.example/lumora","twitterPage":"ftp://bad.example/",
        "instagramPage":42,"unknown":"https://x.example/"})");
    DeploymentConfig& config = DeploymentConfig::getInstance();
    testing::internal::CaptureStderr();
    config.load();
    EXPECT_EQ(config.get(DeploymentConfig::API_BASE_ADDRESS), "https://api.example/");
    EXPECT_EQ(config.get(DeploymentConfig::FACEBOOK_PAGE), "https://social.example/lumora");
    EXPECT_EQ(config.get(DeploymentConfig::TWITTER_PAGE), "");
    EXPECT_EQ(config.get(DeploymentConfig::INSTAGRAM_PAGE), "");
    EXPECT_EQ(config.get("unknown"), "");

    setenv("LUMORA_API_BASE_ADDRESS", "http://127.0.0.1:8080/", 1);
    config.load();
    EXPECT_EQ(config.get(DeploymentConfig::API_BASE_ADDRESS), "http://127.0.0.1:8080/");
    config.set(DeploymentConfig::API_BASE_ADDRESS, "javascript:alert(1)");
    config.set(DeploymentConfig::API_BASE_ADDRESS, "https://a b.example/");
    EXPECT_EQ(config.get(DeploymentConfig::API_BASE_ADDRESS), "http://127.0.0.1:8080/");
    config.set(DeploymentConfig::API_BASE_ADDRESS, "https://flag.example/");
    EXPECT_EQ(config.get(DeploymentConfig::API_BASE_ADDRESS), "https://flag.example/");
    testing::internal::GetCapturedStderr();
}

TEST_F(DeploymentConfigTest, MissingOrBrokenFileLeavesEverythingEmpty) {
    for (const char* content : {"", "[1]", "{\"apiBaseAddress\":"}) {
        env.resources.write("config.json", content);
        testing::internal::CaptureStderr();
        DeploymentConfig::getInstance().load();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(DeploymentConfig::getInstance().get(DeploymentConfig::API_BASE_ADDRESS), "");
        EXPECT_NE(log.find("config.json"), std::string::npos);
    }
    EXPECT_EQ(DeploymentConfig::environmentNameFor("apiBaseAddress"), "LUMORA_API_BASE_ADDRESS");
    EXPECT_FALSE(DeploymentConfig::isAddress("https://"));
    EXPECT_TRUE(DeploymentConfig::isAddress("https://h"));
}

// The share picture names the site as a player reads it.
TEST(DeploymentSiteName, IsTheHostAlone) {
    const struct {
        const char* address;
        const char* name;
    } cases[] = {{"https://lumoraloop.example", "lumoraloop.example"},
                 {"http://127.0.0.1:8765/", "127.0.0.1"},
                 {"https://user:secret@site.example:443/view/index.php?levelid=1", "site.example"},
                 {"http://[::1]:8080/view", "[::1]"},
                 {"site.example/path", "site.example"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(DeploymentConfig::siteName(c.address), c.name) << c.address;
    }
}

// The packaged file names secure addresses for every setting.
TEST(PackagedDeploymentConfig, EverySettingIsAnHttpsAddress) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string text =
        files.getStringFromFile(std::string(LUMORA_RESOURCE_DIR) + "/config.json");
    rapidjson::Document document;
    document.Parse(text.c_str());
    ASSERT_TRUE(document.IsObject()) << text;
    for (const char* key :
         {DeploymentConfig::API_BASE_ADDRESS, DeploymentConfig::PROMOTION_SERVER,
          DeploymentConfig::INVITATION_SITE, DeploymentConfig::STORE_PAGE,
          DeploymentConfig::FACEBOOK_PAGE, DeploymentConfig::TWITTER_PAGE,
          DeploymentConfig::INSTAGRAM_PAGE, DeploymentConfig::FACEBOOK_GRAPH_HOST}) {
        ASSERT_TRUE(document.HasMember(key) && document[key].IsString()) << key;
        const std::string value = document[key].GetString();
        EXPECT_EQ(value.rfind("https://", 0), 0u) << key;
    }
}
