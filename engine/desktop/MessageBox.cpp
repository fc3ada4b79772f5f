/*
 * Shows a message through SDL and falls back to the log when headless or when SDL reports failure,
 * so the text still appears somewhere.
 */
#include "engine/MessageBox.h"

#include "engine/Desktop.h"
#include "engine/Log.h"

#include <SDL.h>

namespace engine {

void MessageBox::show(const std::string& message, const std::string& title) {
    if (!Desktop::isHeadless() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                 nullptr) == 0) {
        return;
    }
    log("Message box \"%s\": %s", title.c_str(), message.c_str());
}

} // namespace engine
