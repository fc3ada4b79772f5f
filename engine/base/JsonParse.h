#pragma once

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <string>
#include <string_view>

namespace engine {

// Deepest nesting of arrays and objects accepted from outside data. The readers and writers
// of a document recurse, so deeper text could exhaust the stack; no file of ours comes near.
constexpr unsigned MAX_JSON_DEPTH = 64;

// Passes a parser's events on to a document, stops the parse once the nesting gets deeper
// than MAX_JSON_DEPTH, and turns number texts into numbers with the standard library's
// correctly rounded conversion: a number read and written back does not drift.
class JsonGuard {
public:
    explicit JsonGuard(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(int64_t value) { return document_.Int64(value); }
    bool Uint64(uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy);
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    // Why the guard stopped the parse.
    rapidjson::ParseErrorCode stopReason() const { return stopReason_; }

private:
    bool enter();

    rapidjson::Document& document_;
    unsigned depth_ = 0;
    rapidjson::ParseErrorCode stopReason_ = rapidjson::kParseErrorNone;
};

// Parses JSON text that comes from outside (files, level strings, replies) into the document
// without recursion, refusing nesting deeper than MAX_JSON_DEPTH (reported as
// kParseErrorTermination). On failure the document is null and the result says where the
// text went wrong.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
rapidjson::ParseResult parseJson(rapidjson::Document& document, std::string_view text) {
    document.SetNull();
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document& target) {
        JsonGuard guard(target);
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        rapidjson::Reader reader;
        constexpr unsigned flags =
            Flags | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
        result = reader.Parse<flags>(input, guard);
        if (result.Code() == rapidjson::kParseErrorTermination) {
            result.Set(guard.stopReason(), result.Offset());
        }
        return !result.IsError();
    };
    document.Populate(generate);
    return result;
}

// "at offset N: reason", for the log.
std::string jsonErrorText(const rapidjson::ParseResult& result);

} // namespace engine
