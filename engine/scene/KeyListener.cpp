/*
 * Creates key listeners, which start enabled and with no handlers set.
 */
#include "engine/KeyListener.h"

namespace engine {

KeyListener* KeyListener::create() {
    return autoreleasedOrNull(new KeyListener(), true);
}

} // namespace engine
