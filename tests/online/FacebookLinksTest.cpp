#include "Online/FacebookLinks.h"

#include "Online/DeploymentConfig.h"

#include <gtest/gtest.h>

namespace {

class FacebookLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentConfig& config = DeploymentConfig::getInstance();
        config.set(DeploymentConfig::FACEBOOK_GRAPH_HOST, "http://127.0.0.1:8080/");
        config.set(DeploymentConfig::INVITATION_SITE, "https://lumoraloop.example");
    }
    void TearDown() override { DeploymentConfig::getInstance().load(); }
};

struct LinkCase {
    const char* id;
    const char* picture;
    const char* invitation;
};

class FacebookLinkCaseTest : public FacebookLinksTest,
                             public ::testing::WithParamInterface<LinkCase> {};

// An id from outside stays one path segment or one query value, whatever it holds.
TEST_P(FacebookLinkCaseTest, IdsAreEncodedAsOnePieceOfTheAddress) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(FacebookLinks::profilePictureUrl(c.id, 120, 90), c.picture);
    EXPECT_EQ(FacebookLinks::invitationLink(c.id), c.invitation);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, FacebookLinkCaseTest,
    ::testing::Values(
        LinkCase{"1001", "http://127.0.0.1:8080/1001/picture?height=120&width=90",
                 "https://lumoraloop.example/view/index.php?levelid=1001"},
        LinkCase{"../admin?x=1#",
                 "http://127.0.0.1:8080/..%2Fadmin%3Fx%3D1%23/picture?height=120&width=90",
                 "https://lumoraloop.example/view/index.php?levelid=..%2Fadmin%3Fx%3D1%23"},
        LinkCase{"7&levelid=8", "http://127.0.0.1:8080/7%26levelid%3D8/picture?height=120&width=90",
                 "https://lumoraloop.example/view/index.php?levelid=7%26levelid%3D8"}));

TEST_F(FacebookLinksTest, ThePreviewImageIsOnTheInvitationSite) {
    EXPECT_EQ(FacebookLinks::invitationPreviewImage(),
              "https://lumoraloop.example/view/invitehd.png");
}

} // namespace
