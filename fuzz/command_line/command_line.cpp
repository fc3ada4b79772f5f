// The host's command line: the input is its arguments, one per line.
#include "CommandLine.h"
#include "FuzzSupport.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    std::istringstream lines{std::string(fuzzing::text(data, size))};
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(lines, argument);) {
        arguments.push_back(argument);
    }
    parseCommandLine(arguments);
    return 0;
}
