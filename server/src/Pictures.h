#pragma once

#include <string>

namespace lumora_server {

// Stand-in profile picture of a user id: a ring on a colour drawn from the id, the same
// every time. The size is clamped to 16-512 pixels each way.
std::string avatarPng(const std::string& userId, int width, int height);

// The invitation's preview picture.
std::string invitationPng();

// RGBA pixels, row by row, as a PNG file.
std::string encodePng(const std::string& rgba, int width, int height);

} // namespace lumora_server
