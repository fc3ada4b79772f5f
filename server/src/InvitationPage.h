#pragma once

#include "LevelStore.h"

#include <string>

namespace lumora_server {

struct HtmlPage {
    int status = 200;
    std::string html;
};

// The page an invitation link opens: the puzzle and its author, with the preview picture.
HtmlPage invitationPage(LevelStore& store, const std::string& levelIdText);

} // namespace lumora_server
