/*
 * Creates themes; nothing here can fail, hence the constant true.
 */
#include "ColorTheme.h"

ColorTheme* ColorTheme::create() {
    return engine::autoreleasedOrNull(new ColorTheme(), true);
}
