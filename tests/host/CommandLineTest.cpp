/*
 * Feeds argument lists to the command line parser and checks the action it chooses, the options it
 * fills in and the reason it gives for a refusal. The options matter when the action is Run and
 * the error when it is Fail, so the tests look at the action first.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, DefaultsToAWindowOfFourHundredBySevenHundred) {
    const CommandLine line = parseCommandLine({});
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.width, 400);
    EXPECT_EQ(line.options.height, 700);
    EXPECT_FALSE(line.options.headless);
    EXPECT_FALSE(line.options.demo);
    // The seed is optional, so that "none given" differs from a seed of 0.
    EXPECT_FALSE(line.options.seed.has_value());
    EXPECT_EQ(line.options.scriptFile, "");
    EXPECT_FALSE(line.options.timeChallenge);
}

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    // Mixes values given as the next argument with values after an equals sign, beside flags that
    // take none. The seed is the largest 32-bit value, 4294967295.
    const CommandLine line = parseCommandLine(
        {"--size", "720x1280", "--headless", "--data-dir=/tmp/d", "--seed", "4294967295",
         "--resources", "/res", "--script=run.txt", "--demo", "--time-challenge"});
    ASSERT_EQ(line.action, Action::Run) << line.error;
    EXPECT_EQ(line.options.width, 720);
    EXPECT_EQ(line.options.height, 1280);
    EXPECT_TRUE(line.options.headless);
    EXPECT_TRUE(line.options.demo);
    EXPECT_EQ(line.options.dataDirectory, "/tmp/d");
    // Comparing the optional with a number holds only if a seed was set and is equal.
    EXPECT_EQ(line.options.seed, 4294967295u);
    EXPECT_EQ(line.options.resourceDirectory, "/res");
    EXPECT_EQ(line.options.scriptFile, "run.txt");
    EXPECT_TRUE(line.options.timeChallenge);
}

TEST(CommandLineTest, HelpAndVersionStopBeforeRunning) {
    EXPECT_EQ(parseCommandLine({"--help"}).action, Action::ShowHelp);
    // Help is chosen even when another option comes before it.
    EXPECT_EQ(parseCommandLine({"--headless", "-h"}).action, Action::ShowHelp);
    EXPECT_EQ(parseCommandLine({"--version"}).action, Action::ShowVersion);
    // Looks for a fragment only, so the version can change without touching the test.
    EXPECT_NE(versionText().find("lumora "), std::string::npos);
    EXPECT_NE(usageText("lumora").find("--script FILE"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Each bad value sits close to an accepted one. A size of 400x9000 breaks the limit of 8192,
    // and 400x700x2 has something left over after a valid size. The seed 4294967296 is one more
    // than 32 bits hold, so it must be refused rather than wrap to 0. An empty value counts as a
    // missing one in both spellings.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"game.txt"}, "unknown option 'game.txt'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "400"}, "--size wants WIDTHxHEIGHT in pixels (1 to 8192), not '400'"},
        {{"--size", "0x700"}, "--size wants WIDTHxHEIGHT in pixels (1 to 8192), not '0x700'"},
        {{"--size", "-4x700"}, "--size wants WIDTHxHEIGHT in pixels (1 to 8192), not '-4x700'"},
        {{"--size", "400x9000"}, "--size wants WIDTHxHEIGHT in pixels (1 to 8192), not '400x9000'"},
        {{"--size=400x700x2"}, "--size wants WIDTHxHEIGHT in pixels (1 to 8192), not '400x700x2'"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"},
         "--seed wants a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "12ab"}, "--seed wants a whole number from 0 to 4294967295, not '12ab'"},
        {{"--script="}, "--script needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, Action::Fail) << c.arguments[0];
        EXPECT_EQ(line.error, c.error) << c.arguments[0];
    }
}

} // namespace
