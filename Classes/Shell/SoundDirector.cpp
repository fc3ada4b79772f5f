/*
 * Plays the game's sounds and keeps the music and effects switches in a JSON file. Construction
 * loads that file, creating it with both switches on if it does not exist, and sets the effects
 * volume. A setter changes the document in memory, saves it, then applies it to the audio engine
 * by reading the switch back, so that order matters. The two switches work differently: music is
 * started and stopped, while effects are muted through their volume. A switch that is missing or
 * not an integer reads as on.
 */
#include "Shell/SoundDirector.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/UnreadableFile.h"

namespace {

constexpr int SWITCH_ON = 1;

} // namespace

std::shared_ptr<SoundDirector> SoundDirector::getInstance() {
    static std::shared_ptr<SoundDirector> instance = std::make_shared<SoundDirector>();
    return instance;
}

SoundDirector::SoundDirector() {
    // The switches must be loaded first, because the refresh reads the effects switch; before
    // loading it would read as on.
    preloadCache();
    refreshSounEffectsState();
}

std::string SoundDirector::soundName(gSound sound) {
    switch (sound) {
    case SOUND_BG:
        return "BG";
    case SOUND_COMPLETE_LOOP:
        return "complete_loop";
    case SOUND_NEW_LOOP:
        return "new_loop";
    case SOUND_ROTATE:
        return "rotate_2";
    case SOUND_MENU_BUTTON:
        return "menu_button";
    case SOUND_SHOW_SETTINGS:
        return "show_settings";
    case SOUND_CLOSE_SETTINGS:
        return "close_settings";
    case SOUND_LOGO:
        return "logo";
    case SOUND_SHARE:
        return "share";
    }
    return "";
}

std::string SoundDirector::gSoundName(gSound sound) {
    return fullSoundPath(soundName(sound));
}

std::string SoundDirector::fullSoundPath(const std::string& name) {
    return "Sounds_Android/OGG/" + name + ".ogg";
}

// Does not test the effects switch: with effects off the sound is still started, at the zero
// effects volume set by refreshSounEffectsState.
int SoundDirector::playSound(gSound sound) {
    return engine::AudioEngine::getInstance().playEffect(gSoundName(sound), false, 1.0f, 0.0f,
                                                         1.0f);
}

void SoundDirector::preload() {
    auto& audio = engine::AudioEngine::getInstance();
    // The background music only ever plays streamed as music: decoding it whole as an
    // effect would hold megabytes and keep the launch waiting.
    audio.preloadBackgroundMusic(gSoundName(SOUND_BG));
    for (gSound sound : {SOUND_COMPLETE_LOOP, SOUND_NEW_LOOP, SOUND_ROTATE}) {
        audio.preloadEffectInBackground(gSoundName(sound));
    }
}

int SoundDirector::musicIsEnabled() const {
    return switchValue(MUSIC_KEY);
}

int SoundDirector::soundEffectsAreEnabled() const {
    return switchValue(EFFECTS_KEY);
}

// The switch is stored before it is applied, since backgroundMusicPlay reads it again and would
// otherwise act on the old value.
void SoundDirector::setBacgroundMusicOn(int on) {
    setSwitch(MUSIC_KEY, on);
    saveChangesToCache();
    applyMusicSwitch(on);
}

void SoundDirector::setSoundEffectsOn(int on) {
    setSwitch(EFFECTS_KEY, on);
    saveChangesToCache();
    refreshSounEffectsState();
}

// Both switches are set before one save, so the file is written once and never holds only half of
// the change.
void SoundDirector::setSwitches(int music, int effects) {
    setSwitch(MUSIC_KEY, music);
    setSwitch(EFFECTS_KEY, effects);
    saveChangesToCache();
    applyMusicSwitch(music);
    refreshSounEffectsState();
}

void SoundDirector::applyMusicSwitch(int on) {
    if (on != 0) {
        backgroundMusicPlay();
    } else {
        backgroundMusicStop();
    }
}

void SoundDirector::backgroundMusicPlay() {
    auto& audio = engine::AudioEngine::getInstance();
    // Only exactly 1 counts as on. A stored 2 passes the nonzero test in applyMusicSwitch but ends
    // here in the branch that silences and stops the music.
    if (musicIsEnabled() == SWITCH_ON) {
        audio.setBackgroundMusicVolume(1.0f);
        audio.playBackgroundMusic(gSoundName(SOUND_BG), true);
        return;
    }
    audio.setBackgroundMusicVolume(0.0f);
    audio.stopBackgroundMusic();
}

void SoundDirector::backgroundMusicStop() {
    auto& audio = engine::AudioEngine::getInstance();
    if (audio.isBackgroundMusicPlaying()) {
        audio.stopBackgroundMusic(false);
    }
}

void SoundDirector::refreshBgMusic() {
    engine::AudioEngine::getInstance().stopBackgroundMusic(false);
    backgroundMusicPlay();
}

void SoundDirector::refreshSounEffectsState() {
    const bool on = soundEffectsAreEnabled() == SWITCH_ON;
    engine::AudioEngine::getInstance().setEffectsVolume(on ? 1.0f : 0.0f);
}

std::string SoundDirector::settingsPath() const {
    return engine::FileUtils::getInstance().getWritablePath() + SETTINGS_FILE;
}

// A file just created is read back like an existing one, so both take the same path. Bad content
// does not stop the launch: it is handed to UnreadableFile, and switchValue falls back to on.
void SoundDirector::preloadCache() {
    auto& files = engine::FileUtils::getInstance();
    const std::string path = settingsPath();
    if (!files.isFileExist(path)) {
        createDefaultCache();
    }
    const std::string text = files.getStringFromFile(path);
    const rapidjson::ParseResult result = engine::parseJson(settings_, text);
    if (result.IsError()) {
        engine::UnreadableFile::keep(path, text, engine::jsonErrorText(result));
    } else if (!settings_.IsObject()) {
        engine::log("Sound Manager: invalida data");
        engine::UnreadableFile::keep(path, text, "not an object");
    } else if (!switchesWellTyped()) {
        // The next change writes both switches: the file as it was is kept first.
        engine::UnreadableFile::keep(path, text, "a switch is not an integer");
    }
}

// A missing switch passes, as it simply reads as on; only one that is present with another type
// fails.
bool SoundDirector::switchesWellTyped() const {
    for (const char* name : {EFFECTS_KEY, MUSIC_KEY}) {
        const auto member = settings_.FindMember(name);
        if (member != settings_.MemberEnd() && !member->value.IsInt()) {
            return false;
        }
    }
    return true;
}

void SoundDirector::createDefaultCache() {
    rapidjson::Document defaults(rapidjson::kObjectType);
    defaults.AddMember(rapidjson::StringRef(EFFECTS_KEY), SWITCH_ON, defaults.GetAllocator());
    defaults.AddMember(rapidjson::StringRef(MUSIC_KEY), SWITCH_ON, defaults.GetAllocator());
    const std::string text = engine::JsonText::compact(defaults);
    engine::FileUtils::getInstance().writeStringToFile(text, settingsPath());
    engine::log("Sound Manager: Game Sound Settings: %s", text.c_str());
}

void SoundDirector::saveChangesToCache() {
    engine::JsonText::writeFile(settings_, settingsPath());
}

int SoundDirector::switchValue(const char* key) const {
    if (!settings_.IsObject()) {
        return SWITCH_ON;
    }
    const auto member = settings_.FindMember(key);
    // Values of other types are not converted: a stored `false` or 0.0 is not an integer and so
    // reads as 1.
    if (member == settings_.MemberEnd() || !member->value.IsInt()) {
        return SWITCH_ON;
    }
    return member->value.GetInt();
}

// A member that is missing or not an integer is stored as the value it reads as, so any
// change repairs the file. The caller saves.
void SoundDirector::setSwitch(const char* key, int value) {
    // Anything other than an object is dropped here, which is why preloadCache keeps the
    // unreadable text beforehand.
    if (!settings_.IsObject()) {
        settings_.SetObject();
    }
    auto& allocator = settings_.GetAllocator();
    for (const char* name : {EFFECTS_KEY, MUSIC_KEY}) {
        const auto member = settings_.FindMember(name);
        if (member == settings_.MemberEnd()) {
            // StringRef stores the pointer without copying the name, so the key constants must
            // outlive the document.
            settings_.AddMember(rapidjson::StringRef(name), SWITCH_ON, allocator);
        } else if (!member->value.IsInt()) {
            member->value.SetInt(SWITCH_ON);
        }
    }
    // The loop has made sure that both members exist, which this lookup needs; `key` must
    // therefore be one of those two names.
    settings_[key].SetInt(value);
}
