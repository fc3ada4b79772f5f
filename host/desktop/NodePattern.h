#pragma once

#include <optional>
#include <string>
#include <utility>

// Which node of the scene tree a script's `tapon` means: conditions on the node tree's
// members, written `type=CLASS tag=N name=NAME nth=N text=TEXT` (text last, to the end of
// the line, "\n" for a line break). Only nodes shown on the screen count: every ancestor
// visible and a box of some size.
struct NodePattern {
    std::optional<std::string> type;
    std::optional<int> tag;
    std::optional<std::string> name;
    std::optional<std::string> text;
    // Which of the matching nodes, in drawing order, from 0.
    int nth = 0;
};

// The pattern of the words, or an error text in `error`.
std::optional<NodePattern> parseNodePattern(const std::string& words, std::string& error);

// The middle of the matching node's screen box in the tree's JSON; nothing when none matches.
std::optional<std::pair<float, float>> findNodeCentre(const std::string& treeJson,
                                                      const NodePattern& pattern);
