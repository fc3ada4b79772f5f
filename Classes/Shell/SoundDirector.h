#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

// Every sound of the game; the values are fixed.
enum gSound : int {
    SOUND_BG = 1,
    SOUND_COMPLETE_LOOP = 2,
    SOUND_NEW_LOOP = 3,
    SOUND_ROTATE = 4,
    SOUND_MENU_BUTTON = 5,
    SOUND_SHOW_SETTINGS = 6,
    SOUND_CLOSE_SETTINGS = 7,
    SOUND_LOGO = 8,
    SOUND_SHARE = 9,
};

// Plays the game's effects and background music and keeps the player's two switches
// (music, effects) in "gameSoundSettings.json" in the writable directory. A switch whose
// member is missing or not an integer (or a file that is no object) reads as on, and the
// next save writes a whole object again; such a file is first kept as
// "gameSoundSettings.json.unreadable". Main thread only.
class SoundDirector {
public:
    static constexpr const char* SETTINGS_FILE = "gameSoundSettings.json";
    static constexpr const char* MUSIC_KEY = "gamemusic";
    static constexpr const char* EFFECTS_KEY = "gamesoundEffects";

    static std::shared_ptr<SoundDirector> getInstance();

    // Loads (or creates) the settings file of the current writable directory.
    SoundDirector();
    SoundDirector(const SoundDirector&) = delete;
    SoundDirector& operator=(const SoundDirector&) = delete;

    // The bare name ("rotate_2"); empty for a value outside the enumeration.
    static std::string soundName(gSound sound);
    static std::string gSoundName(gSound sound);
    static std::string fullSoundPath(const std::string& name);

    // The mixer channel of the effect, -1 when nothing could be started.
    int playSound(gSound sound);
    void preload();

    int musicIsEnabled() const;
    int soundEffectsAreEnabled() const;
    void setBacgroundMusicOn(int on);
    void setSoundEffectsOn(int on);
    // Both switches with one save, as the sound button changes them together.
    void setSwitches(int music, int effects);

    void backgroundMusicPlay();
    void backgroundMusicStop();
    void refreshBgMusic();
    void refreshSounEffectsState();

private:
    std::string settingsPath() const;
    void preloadCache();
    void createDefaultCache();
    void saveChangesToCache();
    bool switchesWellTyped() const;
    int switchValue(const char* key) const;
    void setSwitch(const char* key, int value);
    void applyMusicSwitch(int on);

    rapidjson::Document settings_;
};
