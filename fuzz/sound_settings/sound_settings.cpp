// The sound switches' file: load it, read and flip the switches.
#include "FuzzSupport.h"
#include "Shell/SoundDirector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    fuzzing::writeDataFile(SoundDirector::SETTINGS_FILE, fuzzing::text(data, size));
    SoundDirector director;
    const int effects = director.soundEffectsAreEnabled();
    director.musicIsEnabled();
    director.setSoundEffectsOn(effects == 0 ? 1 : 0);
    return 0;
}
