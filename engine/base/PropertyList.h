#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A value of an XML property list: dictionary, array, string, integer, real or boolean.
// Dates and data stay as their text.
class PropertyList {
public:
    enum class Kind { Dictionary, Array, String, Integer, Real, Boolean };

    // Null (with a log line) when the text is not a well-formed property list.
    static std::optional<PropertyList> parse(const std::string& xml);

    Kind getKind() const { return kind_; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }
    // Member of a dictionary, or null when absent (or this is no dictionary).
    const PropertyList* find(const std::string& key) const;
    const std::vector<std::pair<std::string, PropertyList>>& getMembers() const { return members_; }
    const std::vector<PropertyList>& getItems() const { return items_; }
    // The text of strings, the digits of numbers, "true"/"false" of booleans.
    const std::string& getText() const { return text_; }
    bool asBool() const;
    double asNumber() const;

private:
    friend class PropertyListReader;

    Kind kind_ = Kind::String;
    std::string text_;
    std::vector<std::pair<std::string, PropertyList>> members_;
    std::vector<PropertyList> items_;
};

} // namespace engine
