/*
 * Builds the small HTML page for an invitation from a level id given as text. The id is parsed and
 * looked up; the result is either status 200 with the level and its author or status 404 with a
 * fixed sentence. Values from the store go through escapeHtml before page puts them into the
 * markup.
 */
#include "InvitationPage.h"

#include "TextRules.h"

namespace lumora_server {

namespace {

// Works in one pass, so the ampersand of a replacement is not escaped again: a < b & c becomes a
// &lt; b &amp; c.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Inserts both arguments as they are, so callers escape them first. The title also lands inside a
// double-quoted attribute, which is why quotes need escaping too.
std::string page(const std::string& title, const std::string& line) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title><meta property=\"og:title\" content=\"" + title +
           "\"><meta property=\"og:image\" content=\"/view/invitehd.png\"></head>\n<body><h1>" +
           title + "</h1><p>" + line +
           "</p><p><img src=\"/view/invitehd.png\" alt=\"Lumora Loop\" width=\"600\" "
           "height=\"315\"></p><p>Open it in Lumora Loop to play.</p></body></html>\n";
}

} // namespace

HtmlPage invitationPage(LevelStore& store, const std::string& levelIdText) {
    const auto id = levelIdFrom(levelIdText);
    // A blank player will do, as the page shows none of the player's marks.
    const auto record = id ? store.level(*id, Player{}) : std::nullopt;
    if (!record) {
        return {404, page("Lumora Loop", "This puzzle is no longer here.")};
    }
    const std::string author =
        record->fullname.empty() ? "a Lumora Loop player" : escapeHtml(record->fullname);
    return {200, page("Lumora Loop puzzle " + escapeHtml(record->levelId),
                      "A puzzle by " + author + ".")};
}

} // namespace lumora_server
