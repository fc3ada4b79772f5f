/*
 * Reads the line-based atlas text into a page name and a list of regions. Bad lines are logged
 * with their number and skipped, while a missing page makes the whole parse fail.
 */
#include "engine/SkeletonAtlas.h"

#include "engine/Log.h"

#include <sstream>

namespace engine {

namespace {

void readRegion(std::istringstream& words, SkeletonAtlas& atlas, int lineNumber) {
    AtlasRegion region;
    std::string rest;
    // Extracting one more word must fail, so a line with extra words is rejected. A region name
    // therefore can't contain spaces.
    if (!(words >> region.name >> region.x >> region.y >> region.width >> region.height) ||
        (words >> rest) || region.x < 0 || region.y < 0 || region.width <= 0 ||
        region.height <= 0) {
        logAt(LogLevel::Warning, "atlas line %d is not a usable region", lineNumber);
        return;
    }
    atlas.regions.push_back(region);
}

} // namespace

std::optional<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text) {
    SkeletonAtlas atlas;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) {
            continue;
        }
        if (keyword == "page") {
            // Takes the rest of the line, so a file name may contain spaces. The trim also removes
            // the '\r' of Windows line ends.
            std::getline(words >> std::ws, atlas.page);
            atlas.page.erase(atlas.page.find_last_not_of(" \t\r") + 1);
        } else if (keyword == "region") {
            readRegion(words, atlas, lineNumber);
        } else {
            logAt(LogLevel::Warning, "atlas line %d: unknown keyword %s", lineNumber,
                  keyword.c_str());
        }
    }
    if (atlas.page.empty()) {
        logAt(LogLevel::Error, "atlas without a page");
        return std::nullopt;
    }
    return atlas;
}

const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
    // The first region wins when names repeat.
    for (const AtlasRegion& region : regions) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

} // namespace engine
