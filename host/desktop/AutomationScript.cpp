/*
 * Turns the text of an automation script into a list of checked commands, or into one error that
 * names its line. Each line loses its comment and outer blanks, and its first word is looked up in
 * a grammar table that gives the command's kind and the shape of its arguments. LineReader then
 * checks the arguments and fills the command, and a last check follows the touch from line to
 * line. Helpers report errors as text, where an empty string means success. Nothing is run here,
 * so a mistake on the last line is found before the first command starts.
 */
#include "AutomationScript.h"

#include "NumberText.h"

#include <cctype>
#include <map>
#include <sstream>

namespace {

// Longer runs are typing mistakes, not tests.
constexpr double MAX_WAIT_SECONDS = 3600;
// The error texts below spell out these limits as digits, so a changed limit needs its message
// changed too.
constexpr long long MAX_FRAMES = 1000000;
// Ten days: enough to pass any refill or day change.
constexpr double MAX_CLOCK_SECONDS = 864000;

using Kind = ScriptCommand::Kind;

// The shapes a command's arguments can take. Commands with the same shape share one reader;
// ClockSeconds is apart from Seconds because its limit is ten days and not one hour.
enum class Arguments {
    None,
    Point,
    Pattern,
    Seconds,
    ClockSeconds,
    Count,
    Await,
    Path,
    OptionalPath,
    Text
};

struct Grammar {
    Kind kind;
    Arguments arguments;
};

// The table is built on the first call and shared by later ones. A new command needs a row here
// and a Kind; a new shape also needs a case in LineReader::read.
const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> table = {
        {"tap", {Kind::Tap, Arguments::Point}},
        {"tapon", {Kind::TapOn, Arguments::Pattern}},
        {"press", {Kind::Press, Arguments::Point}},
        {"move", {Kind::Move, Arguments::Point}},
        {"release", {Kind::Release, Arguments::Point}},
        {"back", {Kind::Back, Arguments::None}},
        {"type", {Kind::Type, Arguments::Text}},
        {"enter", {Kind::Enter, Arguments::None}},
        {"wait", {Kind::Wait, Arguments::Seconds}},
        {"clock", {Kind::Clock, Arguments::ClockSeconds}},
        {"frames", {Kind::Frames, Arguments::Count}},
        {"await", {Kind::Await, Arguments::Await}},
        {"idle", {Kind::Idle, Arguments::Seconds}},
        {"screenshot", {Kind::Screenshot, Arguments::Path}},
        {"tree", {Kind::Tree, Arguments::OptionalPath}},
        {"solve", {Kind::Solve, Arguments::None}},
        {"settle", {Kind::Settle, Arguments::None}},
        {"lockstep", {Kind::Lockstep, Arguments::None}},
        {"background", {Kind::Background, Arguments::None}},
        {"foreground", {Kind::Foreground, Arguments::None}},
        {"quit", {Kind::Quit, Arguments::None}},
    };
    return table;
}

// The line without its comment: '#' at the start of a word begins one.
std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word stays, so "screenshot a#1.png" keeps its whole path, while "wait 2 #
        // pause" is cut to "wait 2 ".
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string trimmed(const std::string& text) {
    // The carriage return counts as a blank because getline splits only at the newline, and a file
    // with Windows line ends would otherwise leave one on each last word.
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    // The search from the end cannot fail here, since a character that is not blank was found
    // above.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

// Checks a command's arguments against its shape. It holds the frame size because points are the
// only arguments whose limits depend on it.
class LineReader {
public:
    LineReader(int width, int height) : width_(width), height_(height) {}

    // Fills `command` from the words after the name; returns an error text or "".
    std::string read(const Grammar& rule, const std::string& name, const std::string& rest,
                     ScriptCommand& command) const {
        const std::vector<std::string> args = words(rest);
        switch (rule.arguments) {
        case Arguments::None:
            return args.empty() ? "" : name + " takes no arguments";
        case Arguments::Point:
            return readPoint(name, args, command);
        case Arguments::Pattern:
            // Patterns, paths and typed text use `rest` and not the split words, so blanks inside
            // them survive: "type a  b" keeps both spaces.
            return readPattern(rest, command);
        case Arguments::Seconds:
            return readSeconds(name, args, command);
        case Arguments::ClockSeconds:
            return readClockSeconds(args, command);
        case Arguments::Count:
            return readCount(args, command);
        case Arguments::Await:
            return readAwait(args, command);
        case Arguments::Path:
            command.text = rest;
            return rest.empty() ? name + " needs a file path" : "";
        case Arguments::OptionalPath:
            command.text = rest;
            return "";
        case Arguments::Text:
            command.text = rest;
            return rest.empty() ? name + " needs the text to type" : "";
        }
        // Each shape has returned above; this line is for compilers that warn about a path without
        // a return.
        return "";
    }

private:
    std::string readPoint(const std::string& name, const std::vector<std::string>& args,
                          ScriptCommand& command) const {
        if (args.size() != 2) {
            return name + " needs two numbers, X and Y";
        }
        auto x = parseDecimal(args[0]);
        auto y = parseDecimal(args[1]);
        if (!x || !y) {
            // Names the argument at fault. If neither is a number, the first is named.
            return "'" + (x ? args[1] : args[0]) + "' is not a number";
        }
        // The edges count as inside: in a 400x700 frame, "tap 400 700" is accepted and "tap 401
        // 700" is not.
        if (*x < 0 || *x > width_ || *y < 0 || *y > height_) {
            return "point " + args[0] + " " + args[1] + " is outside the " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " frame";
        }
        command.x = static_cast<float>(*x);
        command.y = static_cast<float>(*y);
        return "";
    }

    static std::string readPattern(const std::string& rest, ScriptCommand& command) {
        std::string error;
        // The pattern is copied only on success, but `error` is returned either way, so it is the
        // parser's text that decides whether the line is accepted.
        if (auto pattern = parseNodePattern(rest, error)) {
            command.pattern = *pattern;
        }
        return error;
    }

    static std::string readSeconds(const std::string& name, const std::vector<std::string>& args,
                                   ScriptCommand& command) {
        if (args.size() != 1) {
            return name + " needs one number of seconds";
        }
        auto seconds = parseDecimal(args[0]);
        if (!seconds || *seconds < 0 || *seconds > MAX_WAIT_SECONDS) {
            return name + " wants seconds from 0 to 3600, not '" + args[0] + "'";
        }
        command.seconds = *seconds;
        return "";
    }

    static std::string readClockSeconds(const std::vector<std::string>& args,
                                        ScriptCommand& command) {
        if (args.size() != 1) {
            return "clock needs one number of seconds";
        }
        auto seconds = parseDecimal(args[0]);
        if (!seconds || *seconds < 0 || *seconds > MAX_CLOCK_SECONDS) {
            return "clock wants seconds from 0 to 864000, not '" + args[0] + "'";
        }
        command.seconds = *seconds;
        return "";
    }

    static std::string readCount(const std::vector<std::string>& args, ScriptCommand& command) {
        if (args.size() != 1) {
            return "frames needs one whole number";
        }
        auto frames = parseWholeNumber(args[0]);
        // The missing value is tested first, because reading an empty optional in the comparisons
        // would be undefined.
        if (!frames || *frames < 0 || *frames > MAX_FRAMES) {
            return "frames wants a whole number from 0 to 1000000, not '" + args[0] + "'";
        }
        command.frames = *frames;
        return "";
    }

    // A C++ class name, as the node tree writes it, and a real-time limit in seconds.
    static std::string readAwait(const std::vector<std::string>& args, ScriptCommand& command) {
        if (args.size() != 2) {
            return "await needs a class name and a number of seconds";
        }
        // Colons are let through for names with a namespace, such as engine::Node. The cast is
        // needed because isalnum is undefined for negative char values, which bytes above 127 can
        // be.
        for (char c : args[0]) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ':') {
                return "'" + args[0] + "' is not a class name";
            }
        }
        auto seconds = parseDecimal(args[1]);
        if (!seconds || *seconds < 0 || *seconds > MAX_WAIT_SECONDS) {
            return "await wants seconds from 0 to 3600, not '" + args[1] + "'";
        }
        command.text = args[0];
        command.seconds = *seconds;
        return "";
    }

    int width_;
    int height_;
};

// Press, move and release must pair up as a mouse would make them.
std::string checkTouchOrder(Kind kind, bool& down) {
    // `down` carries the state of the touch from one command to the next; it changes only on a
    // press or release that is accepted.
    switch (kind) {
    case Kind::Tap:
    case Kind::TapOn:
        // A tap is a press and a release of its own, so it cannot start while the touch is held.
        return down ? "tap while the touch is pressed" : "";
    case Kind::Press:
        if (down) {
            return "press while the touch is already pressed";
        }
        down = true;
        return "";
    case Kind::Move:
        return down ? "" : "move without a press";
    case Kind::Release:
        if (!down) {
            return "release without a press";
        }
        down = false;
        return "";
    // Other commands leave the touch alone and may stand between press and release, so a script
    // can wait in the middle of a drag.
    default:
        return "";
    }
}

} // namespace

// Reading stops at the first error. An empty text, or one with only comments, gives no commands
// and no error.
ParsedScript parseAutomationScript(const std::string& text, int frameWidth, int frameHeight) {
    ParsedScript script;
    const LineReader reader(frameWidth, frameHeight);
    std::istringstream lines(text);
    bool touchDown = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines are counted too, so that the number in an error matches the line
        // in an editor.
        ++number;
        const std::string content = trimmed(withoutComment(line));
        if (content.empty()) {
            continue;
        }
        const size_t nameEnd = content.find_first_of(" \t");
        // With no blank in the line, nameEnd is npos and the whole content is the name.
        const std::string name = content.substr(0, nameEnd);
        const std::string rest =
            nameEnd == std::string::npos ? "" : trimmed(content.substr(nameEnd));
        // The lookup is exact, so "Tap" is an unknown command.
        auto rule = grammar().find(name);
        std::string error;
        ScriptCommand command;
        if (rule == grammar().end()) {
            error = "unknown command '" + name + "'";
        } else {
            command.kind = rule->second.kind;
            command.line = number;
            error = reader.read(rule->second, name, rest, command);
        }
        if (error.empty()) {
            // Runs only on a line whose arguments were accepted, and needs the kind set above. An
            // unknown command still holds the default kind and must not get here.
            error = checkTouchOrder(command.kind, touchDown);
        }
        if (!error.empty()) {
            // Commands read so far are dropped, so a caller cannot run the first half of a broken
            // script.
            script.commands.clear();
            script.error = "line " + std::to_string(number) + ": " + error;
            return script;
        }
        script.commands.push_back(command);
    }
    return script;
}
