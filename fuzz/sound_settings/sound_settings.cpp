// The sound switches' file: load it, read and flip the switches.
#include "FuzzSupport.h"
#include "Shell/SoundDirector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const auto content = fuzzing::text(data, size);
    fuzzing::placeStoreFile(SoundDirector::SETTINGS_FILE, content);
    {
        // The inner block ends the director's life before the file is checked, so anything it does
        // to the file up to its destruction is covered.
        SoundDirector director;
        const int effects = director.soundEffectsAreEnabled();
        director.musicIsEnabled();
        director.setSoundEffectsOn(effects == 0 ? 1 : 0);
    }
    fuzzing::requireNothingLost(SoundDirector::SETTINGS_FILE, content);
    return 0;
}
