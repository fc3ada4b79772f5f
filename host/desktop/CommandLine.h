#pragma once

#include "HostOptions.h"

#include <string>
#include <vector>

// The outcome of reading the command line: run with the options, print a text and stop,
// or stop with an error message.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    HostOptions options;
    std::string error;
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText(const std::string& program);
std::string versionText();
