// The server's own request parsing: form decoding, then the level string of a publish.
#include "FormBody.h"
#include "LevelString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto form = lumora_server::FormBody::parse(text, error);
    if (form && form->has("level_string")) {
        lumora_server::checkLevelString(form->get("level_string"), error);
    }
    // The same bytes as a level string on its own.
    const auto level = lumora_server::checkLevelString(text, error);
    if (level) {
        // A level written again must be accepted again, unchanged.
        const auto again = lumora_server::checkLevelString(level->compactText, error);
        if (!again || again->compactText != level->compactText) {
            __builtin_trap();
        }
    }
    return 0;
}
