#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A rectangle of the atlas picture in pixels, top-left origin.
struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// The text atlas of a skeleton: "page FILE" names the picture (relative to the atlas),
// "region NAME X Y W H" lines its rectangles, '#' starts a comment.
struct SkeletonAtlas {
    std::string page;
    std::vector<AtlasRegion> regions;

    // Null (with a log line) without a page; malformed region lines are skipped.
    static std::optional<SkeletonAtlas> parse(const std::string& text);
    const AtlasRegion* findRegion(const std::string& name) const;
};

} // namespace engine
