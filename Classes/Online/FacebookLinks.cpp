/*
 * Joins a configured host, a fixed path and percent-encoded ids into links. The host is looked up
 * on each call, so a changed setting shows in the next link; when it is unset, the result is just
 * the path.
 */
#include "Online/FacebookLinks.h"

#include "Space/Models/SPUrlEncoding.h"

#include "Online/DeploymentConfig.h"

namespace {

// The setting without a trailing slash, ready for a path.
std::string host(const char* key) {
    std::string address = DeploymentConfig::getInstance().get(key);
    // The setting may end in several slashes, and each path brings its own. The empty test comes
    // first because `back` must not be called on an empty string.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

} // namespace

std::string FacebookLinks::profilePictureUrl(const std::string& userId, int height, int width) {
    return host(DeploymentConfig::FACEBOOK_GRAPH_HOST) + "/" + SPUrlEncoding::component(userId) +
           "/picture?height=" + std::to_string(height) + "&width=" + std::to_string(width);
}

std::string FacebookLinks::invitationLink(const std::string& levelId) {
    return host(DeploymentConfig::INVITATION_SITE) +
           "/view/index.php?levelid=" + SPUrlEncoding::component(levelId);
}

std::string FacebookLinks::invitationPreviewImage() {
    return host(DeploymentConfig::INVITATION_SITE) + "/view/invitehd.png";
}
