/*
 * Checks the sound name table, and how the two sound switches travel between the settings file, a
 * SoundDirector and the audio engine. Constructing a director reads the file, or writes the
 * default one if there is none, and each switch change saves at once. The fixture points the
 * writable path at a scratch directory so that files can be planted and read back as text. The
 * audio engine is a single shared instance, so its volumes and music are put back around every
 * fixture test.
 */
#include "support/ScratchDirectory.h"

#include "Shell/SoundDirector.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class SoundDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before a test constructs a SoundDirector, because construction already
        // reads or writes the settings file.
        engine::FileUtils::getInstance().setWritablePath(data.path());
        audio.end();
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
    }
    void TearDown() override {
        audio.end();
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
        // Fixture members are destroyed after TearDown, so the path leaves the scratch directory
        // while that object still exists.
        engine::FileUtils::getInstance().setWritablePath("");
    }

    // Reads the file itself rather than asking a director, so tests compare the exact text,
    // including the order of the members.
    std::string settingsText() const {
        return engine::FileUtils::getInstance().getStringFromFile(
            data.file(SoundDirector::SETTINGS_FILE));
    }

    ScratchDirectory data;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
};

} // namespace

TEST(SoundNames, EverySoundHasItsFileAndOthersAreEmpty) {
    // The numbers are written out so that reordering the enum would fail here. Value 4 must give
    // "rotate_2" and the path "Sounds_Android/OGG/rotate_2.ogg".
    const std::pair<int, const char*> table[] = {
        {1, "BG"},          {2, "complete_loop"}, {3, "new_loop"},       {4, "rotate_2"},
        {5, "menu_button"}, {6, "show_settings"}, {7, "close_settings"}, {8, "logo"},
        {9, "share"},
    };
    for (const auto& [value, name] : table) {
        const auto sound = static_cast<gSound>(value);
        EXPECT_EQ(SoundDirector::soundName(sound), name);
        EXPECT_EQ(SoundDirector::gSoundName(sound),
                  std::string("Sounds_Android/OGG/") + name + ".ogg");
        EXPECT_FALSE(engine::FileUtils::getInstance()
                         .fullPathForFilename(SoundDirector::gSoundName(sound))
                         .empty())
            << name << " is packaged";
    }
    // 0 and 10 lie directly outside the valid range of 1 to 9 and must give an empty name, not a
    // neighbour's.
    EXPECT_EQ(SoundDirector::soundName(static_cast<gSound>(0)), "");
    EXPECT_EQ(SoundDirector::soundName(static_cast<gSound>(10)), "");
}

TEST_F(SoundDirectorTest, FirstLaunchWritesTheDefaultFileAndPlaysMusic) {
    SoundDirector sound;
    // No switch has been touched yet, so the constructor alone must have written this.
    EXPECT_EQ(settingsText(), R"({"gamesoundEffects":1,"gamemusic":1})");
    EXPECT_EQ(sound.musicIsEnabled(), 1);
    EXPECT_EQ(sound.soundEffectsAreEnabled(), 1);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);

    sound.backgroundMusicPlay();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
}

TEST_F(SoundDirectorTest, SwitchesAreSavedAndSurviveARestart) {
    {
        // The inner scope destroys the first director before the second is built, so the switches
        // can reach the second one only through the file.
        SoundDirector sound;
        sound.setSoundEffectsOn(0);
        sound.setBacgroundMusicOn(0);
    }
    EXPECT_EQ(settingsText(), R"({"gamesoundEffects":0,"gamemusic":0})");
    SoundDirector restarted;
    EXPECT_EQ(restarted.musicIsEnabled(), 0);
    EXPECT_EQ(restarted.soundEffectsAreEnabled(), 0);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f) << "construction applies the stored switch";
}

TEST_F(SoundDirectorTest, MusicOffStopsItAndOnRestartsIt) {
    SoundDirector sound;
    sound.backgroundMusicPlay();
    // Switching music off does two things: it stops the track and sets the music volume to 0.
    // Switching it on undoes both without another call to backgroundMusicPlay.
    sound.setBacgroundMusicOn(0);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    sound.backgroundMusicPlay();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "playing with music off stays silent";
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);

    sound.setBacgroundMusicOn(1);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    // Refreshing while the music is on must leave it playing.
    sound.refreshBgMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    sound.backgroundMusicStop();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping music that is already stopped is allowed and changes nothing.
    sound.backgroundMusicStop();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SoundDirectorTest, EffectsOffStillStartEffectsAtVolumeZero) {
    SoundDirector sound;
    sound.preload();
    // Preloading covers the rotate sound but not the menu button sound.
    EXPECT_TRUE(audio.isEffectLoaded(SoundDirector::gSoundName(SOUND_ROTATE)));
    EXPECT_FALSE(audio.isEffectLoaded(SoundDirector::gSoundName(SOUND_MENU_BUTTON)));

    sound.setSoundEffectsOn(0);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    // Muting works through the engine's volume, not by skipping the call, so the caller still gets
    // a valid, non-negative effect id.
    EXPECT_GE(sound.playSound(SOUND_ROTATE), 0);
    sound.setSoundEffectsOn(1);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
}

// Each case plants a file, constructs a director, checks the values it read, then switches the
// effects off and checks the repaired text. A switch that cannot be read counts as on, while a
// readable one next to it keeps its value: in the second row the effects are the string "0" and
// read as 1, but music stays 0.
TEST_F(SoundDirectorTest, BrokenFilesReadAsOnAreKeptAndAreRepairedByTheNextSave) {
    struct Case {
        std::string stored;
        int music, effects;
        const char* afterEffectsOff;
        // Whether the old text must be saved as a separate copy when the file is rewritten. An
        // object that merely lacks a member and an empty file need no copy.
        bool kept;
    };
    // 100000 open brackets test nesting deep enough to exhaust the stack of a parser that recurses
    // once per level.
    const std::string nested = "{\"gamemusic\":" + std::string(100000, '[') + "}";
    // The expected text also fixes the member order. Members that were readable keep their places
    // and a missing one is appended, while a file rejected as a whole is written in the default
    // order. The explicit length of 5 is needed because the string contains a zero byte. In the
    // last row, 1000000000E301 equals 1e310, beyond the largest double of about 1.8e308.
    const Case cases[] = {
        {R"({"gamemusic":0})", 0, 1, R"({"gamemusic":0,"gamesoundEffects":0})", false},
        {R"({"gamesoundEffects":"0","gamemusic":0})", 0, 1,
         R"({"gamesoundEffects":0,"gamemusic":0})", true},
        {R"([0,0])", 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", true},
        {R"({"gamemusic":0,"gamesou)", 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", true},
        {"", 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", false},
        {"7", 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", true},
        {std::string("\x8b\x00\xfe{[", 5), 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", true},
        {nested, 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", true},
        {R"({"gamemusic":1000000000E301})", 1, 1, R"({"gamesoundEffects":0,"gamemusic":1})", true},
    };
    const std::string copy = data.file(std::string(SoundDirector::SETTINGS_FILE) + ".unreadable");
    for (const Case& c : cases) {
        // A copy left by the previous case would make the existence check below meaningless.
        std::filesystem::remove(copy);
        data.write(SoundDirector::SETTINGS_FILE, c.stored);
        SoundDirector sound;
        EXPECT_EQ(sound.musicIsEnabled(), c.music) << c.stored;
        EXPECT_EQ(sound.soundEffectsAreEnabled(), c.effects) << c.stored;
        // Reading must not write, even when defaults had to stand in for unreadable values.
        EXPECT_EQ(settingsText(), c.stored) << "a broken file is left alone until a change";
        sound.setSoundEffectsOn(0);
        EXPECT_EQ(settingsText(), c.afterEffectsOff) << c.stored;
        EXPECT_EQ(std::filesystem::exists(copy), c.kept) << c.stored;
        if (c.kept) {
            // The copy must match the original text byte for byte, so nothing the player had
            // stored is lost in the repair.
            EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(copy), c.stored);
        }
    }
}
