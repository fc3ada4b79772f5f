/*
 * Turns the program's arguments into a CommandLine: an action to take, the options, and an error
 * text if something is wrong. Reader goes through the arguments once, from left to right. It sorts
 * each flag into those that stand alone and those that take a value, then stores the result in the
 * options. Help, version and failure change the action, which ends the reading. The help text is
 * kept here as well, and has to be changed by hand along with the flags.
 */
#include "CommandLine.h"

#include "NumberText.h"

#include <cstdint>
#include <optional>

namespace {

// Wider frames than this are no device we could play as.
constexpr long long MAX_FRAME_SIDE = 8192;

// A frame in pixels, with both sides already checked to lie from 1 to MAX_FRAME_SIDE.
struct FrameSize {
    int width;
    int height;
};

std::optional<FrameSize> parseFrameSize(const std::string& text) {
    // Only a small 'x' separates the sides, so "400x700" gives 400 and 700, while "400X700" is
    // refused.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    auto width = parseWholeNumber(std::string_view(text).substr(0, cross));
    // The position after the cross is at most the text's length, so substr does not throw: "400x"
    // just hands over an empty text.
    auto height = parseWholeNumber(std::string_view(text).substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > MAX_FRAME_SIDE ||
        *height > MAX_FRAME_SIDE) {
        return std::nullopt;
    }
    return FrameSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<uint32_t> parseSeed(const std::string& text) {
    auto seed = parseWholeNumber(text);
    // The range is checked before the cast, which would otherwise wrap 4294967296 round to seed 0.
    if (!seed || *seed < 0 || *seed > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(*seed);
}

// Holds the state of one pass over the arguments. `read` and `readOne` share the position, so that
// a value taken by a flag is not read again as an option.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    CommandLine read() {
        // The first action other than Run wins: "--help --bogus" shows the help and "--bogus
        // --help" fails, because what follows is not looked at.
        while (next_ < arguments_.size() && result_.action == CommandLine::Action::Run) {
            readOne(arguments_[next_++]);
        }
        return result_;
    }

private:
    void readOne(const std::string& argument) {
        std::string flag = argument;
        std::optional<std::string> inlineValue;
        const size_t equals = argument.find('=');
        // Only flags with two dashes can carry a value after '='. The split is at the first one,
        // so "--script=a=b" gives the value "a=b"; "-h=1" is not split and ends as an unknown
        // option.
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            flag = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (isSwitch(flag)) {
            // Refused even when nothing follows the sign: "--demo=" has an inline value, an empty
            // one.
            if (inlineValue) {
                fail(flag + " takes no value");
                return;
            }
            applySwitch(flag);
            return;
        }
        if (!takesValue(flag)) {
            fail("unknown option '" + argument + "'");
            return;
        }
        if (!inlineValue) {
            if (next_ >= arguments_.size()) {
                fail(flag + " needs a value");
                return;
            }
            // The next argument is taken whatever it looks like: in "--seed --demo" the text
            // "--demo" becomes the seed's value and fails there as a number.
            inlineValue = arguments_[next_++];
        }
        applyValue(flag, *inlineValue);
    }

    // A flag added here also needs a branch in applySwitch, where an unmatched one is treated as a
    // request for help.
    static bool isSwitch(const std::string& flag) {
        return flag == "--headless" || flag == "--demo" || flag == "--help" || flag == "-h" ||
               flag == "--version" || flag == "--interstitials" || flag == "--time-challenge";
    }

    // A flag added here also needs a branch in applyValue, where an unmatched one is stored as the
    // script file.
    static bool takesValue(const std::string& flag) {
        return flag == "--size" || flag == "--data-dir" || flag == "--seed" ||
               flag == "--resources" || flag == "--script" || flag == "--facebook-identity";
    }

    void applySwitch(const std::string& flag) {
        HostOptions& options = result_.options;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--demo") {
            options.demo = true;
        } else if (flag == "--interstitials") {
            options.interstitials = true;
        } else if (flag == "--time-challenge") {
            options.timeChallenge = true;
        } else if (flag == "--version") {
            result_.action = CommandLine::Action::ShowVersion;
        } else {
            // Reached by --help and -h, the only switches left at this point.
            result_.action = CommandLine::Action::ShowHelp;
        }
    }

    // An option given twice keeps its last value, since each call overwrites the field.
    void applyValue(const std::string& flag, const std::string& value) {
        HostOptions& options = result_.options;
        if (flag == "--size") {
            auto size = parseFrameSize(value);
            if (!size) {
                fail("--size wants WIDTHxHEIGHT in pixels (1 to 8192), not '" + value + "'");
                return;
            }
            options.width = size->width;
            options.height = size->height;
        } else if (flag == "--seed") {
            // The result is stored before it is tested; a refused seed leaves the option empty and
            // sets the failure.
            options.seed = parseSeed(value);
            if (!options.seed) {
                fail("--seed wants a whole number from 0 to 4294967295, not '" + value + "'");
            }
        } else if (value.empty()) {
            // Catches an empty value such as "--data-dir=" for the file and folder options. Size
            // and seed are handled before this and give their own messages.
            fail(flag + " needs a value");
        } else if (flag == "--data-dir") {
            options.dataDirectory = value;
        } else if (flag == "--resources") {
            options.resourceDirectory = value;
        } else if (flag == "--facebook-identity") {
            options.facebookIdentityFile = value;
        } else {
            options.scriptFile = value;
        }
    }

    // Changing the action is what stops the loop in `read`, so the first error is the one
    // reported. Callers still have to return by themselves.
    void fail(const std::string& message) {
        result_.action = CommandLine::Action::Fail;
        result_.error = message;
    }

    // A reference and not a copy, so the list must outlive the reader; parseCommandLine uses the
    // reader up within one expression.
    const std::vector<std::string>& arguments_;
    size_t next_ = 0;
    CommandLine result_;
};

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    return Reader(arguments).read();
}

std::string usageText(const std::string& program) {
    // A raw string, printed with its line breaks and spaces as they stand here. The defaults and
    // limits in it are plain text and do not follow the constants.
    return "Usage: " + program + R"( [options]

Plays Lumora Loop in a window, or without one for automation.

Options:
  --size WxH        play as a device whose frame is W x H pixels (default 400x700);
                    the window is scaled down when the desktop is smaller
  --headless        no window: offscreen video, software rendering, frames as fast
                    as the script asks; needs --script
  --script FILE     run an automation script (see below)
  --data-dir DIR    writable directory (default $LUMORA_DATA_DIR, else
                    $XDG_DATA_HOME/lumora-loop, else ~/.local/share/lumora-loop)
  --resources DIR   resource folder (default $LUMORA_RESOURCE_DIR, else the build's)
  --seed N          seed of the shared random generator (default: the clock)
  --facebook-identity FILE
                    the signed-in Facebook player and friends (default
                    facebook_identity.json in the data directory)
  --interstitials   offer interstitial advertisements (a panel a tap closes)
  --time-challenge  open the day's time challenge after the start-up (the game itself
                    has no way into it)
  --demo            run the engine demo scene instead of the game
  --help, -h        show this text
  --version         show the version

Mouse is touch 0; Escape and Backspace are the back key; minimising the window sends
the game to the background and restoring it brings it back.

Automation script: one command per line; '#' starts a comment. Coordinates are game
points with the origin at the top-left corner of the frame, x to the right and y
downwards, as a screenshot is read.
  tap X Y           touch down and up at one place
  press X Y         touch down
  move X Y          move the pressed touch
  release X Y       lift the pressed touch
  back              press and release the back key
  type TEXT         type the text into the text box being edited
  enter             press the return key of the text box being edited
  wait SECONDS      run frames for that long (at the game's frame interval)
  frames N          run N frames
  clock SECONDS     move the wall clock forward (no frame runs)
  await CLASS SECS  run frames until a node of that class shows (real-time limit)
  idle SECONDS      run frames until every HTTP request has had its reply handled
  settle            wait until every HTTP request is answered, game time standing still
  solve             tap the board on the screen into the level solver's solution
  screenshot PATH   save the frame as PNG (W x H pixels, no alpha)
  tree [PATH]       print (or write) the running scene's nodes as JSON
  background        send the game to the background
  foreground        bring it back
  quit              stop; the script's end also stops a headless run
The whole language: docs/automation-scripts.md.

Exit status: 0 done, 1 script error, 2 bad command line, 3 cannot start.
)";
}

std::string versionText() {
    // Starting with a std::string makes each + join text, which two plain literals cannot do.
    return std::string("lumora ") + LUMORA_VERSION + "\n";
}
