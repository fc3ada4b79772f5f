/*
 * Creates autoreleased touch listeners whose callbacks are empty until assigned.
 */
#include "engine/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return autoreleasedOrNull(new TouchListener(), true);
}

} // namespace engine
