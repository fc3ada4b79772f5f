/*
 * Reads an XML property list into a tree of values and answers look-ups on that tree. The reader
 * keeps one position that only moves forward: nextTag steps from tag to tag, readValue picks the
 * kind by the tag, and the dictionary and array readers call it again for their contents. A
 * failure returns false up the whole chain, and read() logs it once and gives no value. Scalars
 * stay text until asBool or asNumber converts them.
 */
#include "engine/PropertyList.h"

#include "engine/Log.h"

#include <cstdlib>

namespace engine {

// A small recursive reader of the XML subset that property lists use.
class PropertyListReader {
public:
    explicit PropertyListReader(const std::string& xml) : xml_(xml) {}

    std::optional<PropertyList> read() {
        std::string tag;
        // Searching backwards from position 0 tests only the start of the tag, so attributes such
        // as a version may follow the name.
        if (!nextTag(tag) || tag.rfind("plist", 0) != 0) {
            return fail("no <plist> element");
        }
        PropertyList root;
        if (!nextTag(tag) || !readValue(tag, root, 0)) {
            // error_ is still empty when the text ends where a value should begin, so a general
            // reason stands in.
            return fail(error_.empty() ? "no value" : error_);
        }
        if (!nextTag(tag) || tag != "/plist") {
            return fail("missing </plist>");
        }
        return root;
    }

private:
    // Bounds the recursion and with it the stack. The root has depth 0, so a value at depth 64 is
    // read and one at 65 is refused.
    static constexpr int maxDepth = 64;

    std::optional<PropertyList> fail(const std::string& why) {
        logAt(LogLevel::Error, "malformed property list: %s", why.c_str());
        return std::nullopt;
    }

    // Skips text, declarations and comments; `tag` gets what stands between < and >.
    bool nextTag(std::string& tag) {
        while (true) {
            const size_t open = xml_.find('<', position_);
            if (open == std::string::npos) {
                return false;
            }
            // Tested before ordinary tags because a comment may contain '>', which would otherwise
            // end it too early.
            if (xml_.compare(open, 4, "<!--") == 0) {
                const size_t close = xml_.find("-->", open);
                if (close == std::string::npos) {
                    return false;
                }
                position_ = close + 3;
                continue;
            }
            const size_t close = xml_.find('>', open);
            if (close == std::string::npos) {
                return false;
            }
            position_ = close + 1;
            if (xml_[open + 1] == '?' || xml_[open + 1] == '!') {
                continue;
            }
            // Slashes stay in the tag text, which is how callers tell the forms apart: "dict"
            // opens, "/dict" closes and "dict/" is empty.
            tag = xml_.substr(open + 1, close - open - 1);
            return true;
        }
    }

    // The text up to the closing tag `</name>`, entities decoded.
    bool readText(const std::string& name, std::string& text) {
        // position_ stands right behind the opening tag here. The text is taken untrimmed, and the
        // position ends up behind the closing tag.
        const std::string closing = "</" + name + ">";
        const size_t end = xml_.find(closing, position_);
        if (end == std::string::npos) {
            error_ = "missing " + closing;
            return false;
        }
        text = decodeEntities(xml_.substr(position_, end - position_));
        position_ = end + closing.size();
        return true;
    }

    // Works in one pass, so decoded characters are not decoded again: "&amp;lt;" becomes "&lt;"
    // and not "<". Numeric references and unknown entities are copied unchanged.
    static std::string decodeEntities(const std::string& raw) {
        static const std::pair<const char*, char> named[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string text;
        for (size_t i = 0; i < raw.size(); ++i) {
            bool replaced = false;
            for (const auto& [entity, character] : named) {
                const size_t length = std::char_traits<char>::length(entity);
                if (raw.compare(i, length, entity) == 0) {
                    text += character;
                    // One less than the entity's length, as the loop's own increment adds the last
                    // step.
                    i += length - 1;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) {
                text += raw[i];
            }
        }
        return text;
    }

    bool readValue(const std::string& tag, PropertyList& value, int depth) {
        if (depth > maxDepth) {
            error_ = "nested too deeply";
            return false;
        }
        if (tag == "dict") {
            value.kind_ = PropertyList::Kind::Dictionary;
            return readDictionary(value, depth);
        }
        if (tag == "array") {
            value.kind_ = PropertyList::Kind::Array;
            return readArray(value, depth);
        }
        // An empty container in a single tag has no closing tag. Handing it to the loops below
        // would swallow whatever follows as its contents.
        if (tag == "dict/" || tag == "array/") {
            value.kind_ =
                tag == "dict/" ? PropertyList::Kind::Dictionary : PropertyList::Kind::Array;
            return true;
        }
        if (tag == "true/" || tag == "false/") {
            value.kind_ = PropertyList::Kind::Boolean;
            value.text_ = tag == "true/" ? "true" : "false";
            return true;
        }
        if (tag == "string/") {
            value.kind_ = PropertyList::Kind::String;
            return true;
        }
        if (tag == "string" || tag == "integer" || tag == "real" || tag == "date" ||
            tag == "data") {
            value.kind_ = tag == "integer" ? PropertyList::Kind::Integer
                          : tag == "real"  ? PropertyList::Kind::Real
                                           : PropertyList::Kind::String;
            return readText(tag, value.text_);
        }
        error_ = "unexpected <" + tag + ">";
        return false;
    }

    bool readDictionary(PropertyList& value, int depth) {
        std::string tag;
        while (nextTag(tag)) {
            if (tag == "/dict") {
                return true;
            }
            std::string key;
            if (tag != "key" || !readText("key", key)) {
                // Keeps the more precise reason if readText has already set one.
                error_ = error_.empty() ? "a dictionary member without <key>" : error_;
                return false;
            }
            PropertyList member;
            if (!nextTag(tag) || !readValue(tag, member, depth + 1)) {
                return false;
            }
            // Members keep the order of the document, and a repeated key is stored again rather
            // than replaced.
            value.members_.emplace_back(std::move(key), std::move(member));
        }
        error_ = "missing </dict>";
        return false;
    }

    bool readArray(PropertyList& value, int depth) {
        std::string tag;
        while (nextTag(tag)) {
            // Checked before readValue, which would reject the closing tag as an unexpected value.
            if (tag == "/array") {
                return true;
            }
            PropertyList item;
            if (!readValue(tag, item, depth + 1)) {
                return false;
            }
            value.items_.push_back(std::move(item));
        }
        error_ = "missing </array>";
        return false;
    }

    // A reference and not a copy, so the text must outlive the reader; parse() uses the reader up
    // within one expression.
    const std::string& xml_;
    size_t position_ = 0;
    std::string error_;
};

std::optional<PropertyList> PropertyList::parse(const std::string& xml) {
    return PropertyListReader(xml).read();
}

// Linear search in document order, so the first of several equal keys wins. The pointer refers
// into this value and is valid only while it lives and stays unmodified.
const PropertyList* PropertyList::find(const std::string& key) const {
    for (const auto& member : members_) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

// Accepts "true" or any text that reads as a non-zero number: "1" is true, while "false", "0" and
// an empty text are false.
bool PropertyList::asBool() const {
    return text_ == "true" || asNumber() != 0;
}

// strtod converts the leading number and ignores the rest: "12px" gives 12, and text without a
// number gives 0.
double PropertyList::asNumber() const {
    return std::strtod(text_.c_str(), nullptr);
}

} // namespace engine
