/*
 * Finds a node in a JSON dump of the scene tree by a line of conditions and returns the centre of
 * its box. `parseNodePattern` turns the line into a pattern whose set fields must all match.
 * `findNodeCentre` then walks the tree, gathers the visible matches in tree order and picks the
 * one at index `nth`. A bad line is explained in `error`, while a tree without a match just gives
 * an empty result.
 */
#include "NodePattern.h"

#include "NumberText.h"

#include <rapidjson/document.h>

#include <sstream>
#include <vector>

namespace {

std::string withLineBreaks(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash followed by `n` becomes a line break, so the four characters `a\nb` become
        // three. Other backslashes stay, including one at the very end.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Where the word `text=` begins, which takes the rest of the line.
size_t textCondition(const std::string& words) {
    for (size_t at = words.find("text="); at != std::string::npos;
         at = words.find("text=", at + 1)) {
        // The word must start the line or follow a space or tab; the `text=` inside
        // `name=context=1` is passed over.
        if (at == 0 || words[at - 1] == ' ' || words[at - 1] == '\t') {
            return at;
        }
    }
    return std::string::npos;
}

bool readWholeNumber(const std::string& value, int low, int high, int& number) {
    auto parsed = parseWholeNumber(value);
    // The range is checked before the cast, so the value fits an int; on failure `number` keeps
    // its old value.
    if (!parsed || *parsed < low || *parsed > high) {
        return false;
    }
    number = static_cast<int>(*parsed);
    return true;
}

// One `key=value` word; returns an error text or "".
std::string readCondition(const std::string& key, const std::string& value, NodePattern& pattern) {
    // A key given twice is no error: the later value replaces the earlier one.
    if (key == "type") {
        pattern.type = value;
    } else if (key == "name") {
        pattern.name = value;
    } else if (key == "tag") {
        int tag = 0;
        if (!readWholeNumber(value, 0, 1 << 30, tag)) {
            return "tag wants a whole number, not '" + value + "'";
        }
        pattern.tag = tag;
    } else if (key == "nth") {
        if (!readWholeNumber(value, 0, 10000, pattern.nth)) {
            return "nth wants a whole number from 0 to 10000, not '" + value + "'";
        }
    } else {
        return "unknown condition '" + key + "'";
    }
    return "";
}

bool matches(const rapidjson::Value& node, const NodePattern& pattern) {
    auto same = [&node](const char* key, const std::string& wanted) {
        return node.HasMember(key) && node[key].IsString() && wanted == node[key].GetString();
    };
    // An unset field accepts any node. Set ones compare the whole value with case, so `name=play`
    // does not match "Play" or "play2".
    return (!pattern.type || same("type", *pattern.type)) &&
           (!pattern.name || same("name", *pattern.name)) &&
           (!pattern.text || same("text", *pattern.text)) &&
           (!pattern.tag ||
            (node.HasMember("tag") && node["tag"].IsInt() && node["tag"].GetInt() == *pattern.tag));
}

bool shown(const rapidjson::Value& node) {
    return node.HasMember("visible") && node["visible"].IsBool() && node["visible"].GetBool();
}

bool hasArea(const rapidjson::Value& node) {
    if (!node.HasMember("box") || !node["box"].IsArray() || node["box"].Size() != 4) {
        return false;
    }
    const rapidjson::Value& box = node["box"];
    for (const rapidjson::Value& side : box.GetArray()) {
        if (!side.IsNumber()) {
            return false;
        }
    }
    // Entries 2 and 3 are the width and height; a node without both covers no point to tap.
    return box[2].GetDouble() > 0 && box[3].GetDouble() > 0;
}

void collect(const rapidjson::Value& node, const NodePattern& pattern,
             std::vector<const rapidjson::Value*>& found) {
    // A hidden node ends the descent, so its children are not found even if they are marked
    // visible themselves.
    if (!node.IsObject() || !shown(node)) {
        return;
    }
    // A parent is added before its children, which fixes the order that `nth` counts in. A node
    // that fails here still has its children searched.
    if (matches(node, pattern) && hasArea(node)) {
        found.push_back(&node);
    }
    if (node.HasMember("children") && node["children"].IsArray()) {
        for (const rapidjson::Value& child : node["children"].GetArray()) {
            collect(child, pattern, found);
        }
    }
}

} // namespace

std::optional<NodePattern> parseNodePattern(const std::string& words, std::string& error) {
    NodePattern pattern;
    const size_t textAt = textCondition(words);
    const bool textStartsWord = textAt != std::string::npos;
    // The text is cut off before splitting into words, because its value may itself contain spaces
    // and `=`.
    std::istringstream stream(textStartsWord ? words.substr(0, textAt) : words);
    for (std::string word; stream >> word;) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            error = "'" + word + "' is not a condition KEY=VALUE";
            return std::nullopt;
        }
        error = readCondition(word.substr(0, equals), word.substr(equals + 1), pattern);
        if (!error.empty()) {
            return std::nullopt;
        }
    }
    if (textStartsWord) {
        // Skips the five characters of `text=`: from `type=Label text=Play now` the text is "Play
        // now", and any trailing spaces would count too.
        pattern.text = withLineBreaks(words.substr(textAt + 5));
    }
    // `nth` alone is not enough, since it only chooses among the nodes that the other conditions
    // match.
    if (!pattern.type && !pattern.tag && !pattern.name && !pattern.text) {
        error = "tapon needs a condition: type=, tag=, name= or text=";
        return std::nullopt;
    }
    return pattern;
}

std::optional<std::pair<float, float>> findNodeCentre(const std::string& treeJson,
                                                      const NodePattern& pattern) {
    rapidjson::Document tree;
    tree.Parse(treeJson.c_str());
    if (tree.HasParseError()) {
        return std::nullopt;
    }
    // The pointers lead into `tree`, which must stay alive and unchanged while they are used.
    std::vector<const rapidjson::Value*> found;
    collect(tree, pattern, found);
    // `nth` counts from 0, so `nth=2` needs at least three matches.
    if (static_cast<size_t>(pattern.nth) >= found.size()) {
        return std::nullopt;
    }
    const rapidjson::Value& box = (*found[static_cast<size_t>(pattern.nth)])["box"];
    // A box of [100, 40, 60, 20] gives the point (130, 50).
    return std::make_pair(static_cast<float>(box[0].GetDouble() + box[2].GetDouble() / 2),
                          static_cast<float>(box[1].GetDouble() + box[3].GetDouble() / 2));
}
