#include "WebHost.h"

#include <cstdlib>
#include <string>

namespace {

// The page passes "--width W --height H --pixel-ratio R", and for a scripted run "--script
// FILE --seed N --data-from DIR"; anything else keeps its default.
WebHostOptions readArguments(int argc, char** argv) {
    WebHostOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string text = argv[i + 1];
        if (flag == "--script") {
            options.scriptFile = text;
            continue;
        }
        if (flag == "--data-from") {
            options.dataFrom = text;
            continue;
        }
        const double value = std::strtod(text.c_str(), nullptr);
        if (flag == "--seed" && value >= 0 && value <= 4294967295.0) {
            options.seed = static_cast<uint32_t>(value);
        }
        if (!(value > 0 && value < 100000)) {
            continue;
        }
        if (flag == "--width") {
            options.width = static_cast<int>(value);
        } else if (flag == "--height") {
            options.height = static_cast<int>(value);
        } else if (flag == "--pixel-ratio") {
            options.pixelRatio = value;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // The page keeps the game as long as it is open.
    auto* host = new WebHost(readArguments(argc, argv));
    host->run();
    return 0;
}
