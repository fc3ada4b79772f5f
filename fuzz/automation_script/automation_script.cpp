// An automation script for the headless host.
#include "AutomationScript.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    parseAutomationScript(std::string(fuzzing::text(data, size)), 320, 480);
    return 0;
}
