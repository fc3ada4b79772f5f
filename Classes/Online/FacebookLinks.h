#pragma once

#include <string>

// The addresses built around Facebook: profile pictures on the graph host and the
// invitation page of a level with its preview image, both from the deployment settings.
// Ids from outside are percent-encoded, so they cannot change the address's path or query.
class FacebookLinks {
public:
    // "/<id>/picture?height=<h>&width=<w>" on the graph host.
    static std::string profilePictureUrl(const std::string& userId, int height, int width);
    // "/view/index.php?levelid=<id>" on the invitation site.
    static std::string invitationLink(const std::string& levelId);
    // "/view/invitehd.png" on the invitation site.
    static std::string invitationPreviewImage();
};
