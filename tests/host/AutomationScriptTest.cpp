/*
 * Pins down what the script parser returns for a text and a frame size: a list of commands with
 * their line numbers and arguments, or one error message. The tests cover the accepted forms, the
 * exact wording of each rejection, the conditions of tapon and the effect of the frame size. An
 * empty error is the sign of success, since a script of comments alone also yields no commands.
 */
#include "AutomationScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

// Parses against a frame of 400 by 700, the size that the expected error texts quote.
ParsedScript parse(const std::string& text) {
    return parseAutomationScript(text, 400, 700);
}

TEST(AutomationScriptTest, ReadsEveryCommandWithItsLineAndArguments) {
    const ParsedScript script = parse("# a comment\n"
                                      "\n"
                                      "  tap 10 20.5   # trailing comment\n"
                                      "press 0 0\n"
                                      "move 400 700\n"
                                      "release 399.5 1\n"
                                      "back\n"
                                      "type Ann Lee  \n"
                                      "enter\n"
                                      "wait 0.25\n"
                                      "frames 3\n"
                                      "screenshot out/my shot#1.png\n"
                                      "tree\n"
                                      "tree nodes.json\n"
                                      "background\r\n"
                                      "foreground\n"
                                      "quit\n");
    ASSERT_EQ(script.error, "");
    // The script has 17 lines; the comment and the blank line give no command, which leaves 15.
    ASSERT_EQ(script.commands.size(), 15u);
    const ScriptCommand& tap = script.commands[0];
    EXPECT_EQ(tap.kind, Kind::Tap);
    EXPECT_EQ(tap.line, 3);
    EXPECT_FLOAT_EQ(tap.x, 10);
    EXPECT_FLOAT_EQ(tap.y, 20.5f);
    EXPECT_EQ(script.commands[2].kind, Kind::Move);
    // The move goes to 400 700, exactly the frame's size: the far edges still belong to the frame.
    EXPECT_FLOAT_EQ(script.commands[2].y, 700);
    EXPECT_EQ(script.commands[4].kind, Kind::Back);
    EXPECT_EQ(script.commands[5].kind, Kind::Type);
    // The space between the words is kept, while the blanks at the end of the line are stripped.
    EXPECT_EQ(script.commands[5].text, "Ann Lee");
    EXPECT_EQ(script.commands[6].kind, Kind::Enter);
    EXPECT_DOUBLE_EQ(script.commands[7].seconds, 0.25);
    EXPECT_EQ(script.commands[8].frames, 3);
    // A # inside a word is part of the text, and a path may contain spaces; the # after blanks on
    // the tap line starts a comment instead.
    EXPECT_EQ(script.commands[9].text, "out/my shot#1.png");
    // The argument of tree is optional, and leaving it out gives an empty text rather than an
    // error.
    EXPECT_EQ(script.commands[10].text, "");
    EXPECT_EQ(script.commands[11].text, "nodes.json");
    // This line ends in a carriage return and a line feed, so the parser has to drop the carriage
    // return before it matches the word.
    EXPECT_EQ(script.commands[12].kind, Kind::Background);
    EXPECT_EQ(script.commands[13].kind, Kind::Foreground);
    EXPECT_EQ(script.commands[14].kind, Kind::Quit);
    EXPECT_EQ(script.commands[14].line, 17);
}

TEST(AutomationScriptTest, RejectsMistakesWithTheirLineNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"tap 1 2\nclick 3 4\n", "line 2: unknown command 'click'"},
        {"TAP 1 2\n", "line 1: unknown command 'TAP'"},
        {"tap 1\n", "line 1: tap needs two numbers, X and Y"},
        {"tap 1 2 3\n", "line 1: tap needs two numbers, X and Y"},
        {"tap abc 2\n", "line 1: 'abc' is not a number"},
        {"tap 1 2x\n", "line 1: '2x' is not a number"},
        {"tap 1.5.2 3\n", "line 1: '1.5.2' is not a number"},
        {"tap nan 3\n", "line 1: 'nan' is not a number"},
        {"tap 1 inf\n", "line 1: 'inf' is not a number"},
        {"tap -1 3\n", "line 1: point -1 3 is outside the 400x700 frame"},
        {"tap 10 700.5\n", "line 1: point 10 700.5 is outside the 400x700 frame"},
        {"wait\n", "line 1: wait needs one number of seconds"},
        {"wait -1\n", "line 1: wait wants seconds from 0 to 3600, not '-1'"},
        {"wait 3601\n", "line 1: wait wants seconds from 0 to 3600, not '3601'"},
        {"wait soon\n", "line 1: wait wants seconds from 0 to 3600, not 'soon'"},
        {"clock -1\n", "line 1: clock wants seconds from 0 to 864000, not '-1'"},
        {"clock 864001\n", "line 1: clock wants seconds from 0 to 864000, not '864001'"},
        {"frames 1.5\n", "line 1: frames wants a whole number from 0 to 1000000, not '1.5'"},
        {"frames -2\n", "line 1: frames wants a whole number from 0 to 1000000, not '-2'"},
        {"frames 99999999999999999999\n",
         "line 1: frames wants a whole number from 0 to 1000000, not '99999999999999999999'"},
        {"frames\n", "line 1: frames needs one whole number"},
        {"await AODLayer\n", "line 1: await needs a class name and a number of seconds"},
        {"await a\"b 1\n", "line 1: 'a\"b' is not a class name"},
        {"await AODLayer -1\n", "line 1: await wants seconds from 0 to 3600, not '-1'"},
        {"idle\n", "line 1: idle needs one number of seconds"},
        {"idle 4000\n", "line 1: idle wants seconds from 0 to 3600, not '4000'"},
        {"screenshot\n", "line 1: screenshot needs a file path"},
        {"screenshot   # only a comment\n", "line 1: screenshot needs a file path"},
        {"back now\n", "line 1: back takes no arguments"},
        {"type\n", "line 1: type needs the text to type"},
        {"quit 0\n", "line 1: quit takes no arguments"},
        {"move 1 1\n", "line 1: move without a press"},
        {"release 1 1\n", "line 1: release without a press"},
        {"press 1 1\npress 2 2\n", "line 2: press while the touch is already pressed"},
        {"press 1 1\ntap 2 2\n", "line 2: tap while the touch is pressed"},
        {"press 1 1\nrelease 1 1\nrelease 1 1\n", "line 3: release without a press"},
        {"tapon\n", "line 1: tapon needs a condition: type=, tag=, name= or text="},
        {"tapon LumButton\n", "line 1: 'LumButton' is not a condition KEY=VALUE"},
        {"tapon colour=red\n", "line 1: unknown condition 'colour'"},
        {"tapon tag=-1\n", "line 1: tag wants a whole number, not '-1'"},
        {"tapon type=LoopTile nth=x\n",
         "line 1: nth wants a whole number from 0 to 10000, not 'x'"},
        {"press 1 1\ntapon tag=2\n", "line 2: tap while the touch is pressed"},
        {"lockstep now\n", "line 1: lockstep takes no arguments"},
    };
    for (const Case& c : cases) {
        const ParsedScript script = parse(c.text);
        EXPECT_EQ(script.error, c.error) << c.text;
        // One mistake discards the whole script: in "press 1 1" followed by "press 2 2" the first
        // line is good, but no command comes back.
        EXPECT_TRUE(script.commands.empty()) << c.text;
    }
}

TEST(AutomationScriptTest, TaponReadsItsConditionsWithTheTextToTheEndOfTheLine) {
    // The doubled backslash puts a backslash and an "n" into the script, and the parser turns
    // these two characters into a line break.
    const ParsedScript script =
        parse("tapon type=LumButton tag=35\ntapon nth=2 text=GLOBAL\\nPUZZLES  \n"
              "tapon name=context=x text=a=b\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 3u);
    const NodePattern& button = script.commands[0].pattern;
    EXPECT_EQ(script.commands[0].kind, Kind::TapOn);
    EXPECT_EQ(button.type, "LumButton");
    EXPECT_EQ(button.tag, 35);
    // A condition that was not given stays unset, which keeps it apart from a condition on an
    // empty text.
    EXPECT_FALSE(button.text.has_value());
    // Without an nth condition the pattern holds 0.
    EXPECT_EQ(button.nth, 0);
    EXPECT_EQ(script.commands[1].pattern.text, "GLOBAL\nPUZZLES");
    EXPECT_EQ(script.commands[1].pattern.nth, 2);
    // Only the first equals sign separates key from value, so "name=context=x" gives the value
    // "context=x".
    EXPECT_EQ(script.commands[2].pattern.name, "context=x");
    EXPECT_EQ(script.commands[2].pattern.text, "a=b");
}

TEST(AutomationScriptTest, FrameSizeBoundsThePoints) {
    // The same point passes in one frame and fails in the other: 700 and 1200 fit into 720 by 1280
    // but not into 320 by 480.
    EXPECT_EQ(parseAutomationScript("tap 700 1200\n", 720, 1280).error, "");
    EXPECT_EQ(parseAutomationScript("tap 700 1200\n", 320, 480).error,
              "line 1: point 700 1200 is outside the 320x480 frame");
}

TEST(AutomationScriptTest, AnEmptyScriptHasNoCommands) {
    const ParsedScript script = parse("\n   \n# nothing\n");
    EXPECT_EQ(script.error, "");
    EXPECT_TRUE(script.commands.empty());
}

} // namespace
