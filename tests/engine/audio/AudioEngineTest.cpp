/*
 * Drives the one shared AudioEngine with SDL's dummy driver, with a driver name that does not
 * exist, and with devices disallowed by the host. The fixture ends the engine before each test and
 * afterwards restores the volumes, the device permission and the driver variable. A test sets
 * SDL_AUDIODRIVER before its first call that needs a device, because the driver is chosen when
 * audio is opened. The sounds are small files generated in a scratch directory.
 */
#include "engine/AudioEngine.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

using engine::AudioEngine;

namespace {

// Writes the low byte first, as RIFF files store numbers, whatever the byte order of the machine.
void put16(std::ofstream& out, uint16_t value) {
    out.put(static_cast<char>(value & 0xff)).put(static_cast<char>(value >> 8));
}

// Low half first, so together with put16 the value 0x11223344 goes out as 44 33 22 11.
void put32(std::ofstream& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value & 0xffff));
    put16(out, static_cast<uint16_t>(value >> 16));
}

// A quarter second of a 440 Hz tone as 16-bit mono PCM.
std::string writeTone(const std::string& path) {
    // Whole-number division gives 5512 samples, so the tone lasts just under a quarter second.
    const uint32_t rate = 22050, samples = rate / 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts the bytes after this field: 36 of headers and two per sample, here 36 +
    // 11024 = 11060.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk has 16 bytes in a fixed order: PCM tag, channels, sample rate, bytes per
    // second, bytes per frame, bits per sample. The rate * 2 and the 2 after it follow from 16-bit
    // mono and must change together with it.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // 0.1254 is 2 * pi * 440 / 22050, the phase step of one sample. The cast goes through
        // int16_t because converting a negative floating-point value straight to an unsigned type
        // is undefined.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1254))));
    }
    return path;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // Ends the engine first, so that the test opens a device under the driver it chooses itself
    // instead of keeping one from an earlier test.
    void SetUp() override { audio.end(); }
    void TearDown() override {
        audio.end();
        // The singleton outlives the fixture, so a refused device or a volume of 0 would otherwise
        // carry over into later tests.
        audio.setDeviceAllowed(true);
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Must stay declared before tone and missing: members are initialised in order of declaration,
    // and both paths come from it.
    ScratchDirectory files;
    std::string tone = writeTone(files.file("tone.wav"));
    // Only the path is made; no file is written there.
    std::string missing = files.file("missing.ogg");
    AudioEngine& audio = AudioEngine::getInstance();
};

} // namespace

TEST_F(AudioEngineTest, PlaysEffectsAndMusicOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.isAvailable());

    audio.preloadEffect(tone);
    EXPECT_TRUE(audio.isEffectLoaded(tone));
    EXPECT_GE(audio.playEffect(tone), 0);
    int looped = audio.playEffect(tone, true, 1.0f, -0.5f, 0.5f);
    // -1 reports failure, so an id from 0 upwards means that the effect was started.
    EXPECT_GE(looped, 0);
    audio.stopEffect(looped);
    audio.unloadEffect(tone);
    EXPECT_FALSE(audio.isEffectLoaded(tone));
    // A failed load must not leave an entry behind that would count as loaded.
    EXPECT_EQ(audio.playEffect(missing), -1);
    EXPECT_FALSE(audio.isEffectLoaded(missing));

    audio.playBackgroundMusic(tone);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Music has to start again after a plain stop as well; the stop with true below must end it in
    // the same way.
    audio.playBackgroundMusic(tone);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(missing);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsDecodedInTheBackgroundPlayAndUnloadLikeOthers) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.isAvailable());
    const std::string second = writeTone(files.file("second.wav"));
    const std::string broken = files.file("broken.wav");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the engine is asked to read it.
    std::ofstream(broken) << "RIFF, but no sound";

    for (const std::string& file : {tone, second, broken}) {
        audio.preloadEffectInBackground(file);
    }
    // Nothing waits for the decoding here: asking for an effect right after the request must give
    // the same answer as after preloadEffect.
    EXPECT_TRUE(audio.isEffectLoaded(tone));
    EXPECT_GE(audio.playEffect(tone), 0);
    EXPECT_EQ(audio.playEffect(broken), -1);
    EXPECT_FALSE(audio.isEffectLoaded(broken));
    // No call has used this effect yet, so its decoding may still be under way when it is
    // unloaded.
    audio.unloadEffect(second);
    EXPECT_FALSE(audio.isEffectLoaded(second));
    audio.preloadEffectInBackground(missing);
    EXPECT_FALSE(audio.isEffectLoaded(missing));
    audio.preloadEffectInBackground(second);
    // Comes straight after the request, so ending the engine must also cope with an effect that is
    // still being decoded.
    audio.end();
    EXPECT_FALSE(audio.isEffectLoaded(second));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndKept) {
    struct Case {
        float asked, kept;
    };
    // Values outside 0..1 move to the nearer end: 2 becomes 1 and -1 becomes 0. The exact
    // comparison works because 0, 0.5 and 1 have exact binary forms.
    for (Case volume : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        audio.setEffectsVolume(volume.asked);
        EXPECT_EQ(audio.getEffectsVolume(), volume.kept);
        audio.setBackgroundMusicVolume(volume.asked);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), volume.kept);
    }
}

TEST_F(AudioEngineTest, EveryCallWorksSilentlyWithoutADevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SDL knows no driver of this name, so no device opens. From here on effects report -1, while
    // music keeps its playing state as if it could be heard.
    EXPECT_FALSE(audio.isAvailable());

    audio.preloadEffect(tone);
    audio.preloadEffect(missing);
    EXPECT_EQ(audio.playEffect(tone), -1);
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    // No effect was started in this test, so 0 is an id without a sound behind it.
    audio.stopEffect(0);
    audio.stopAllEffects();
    audio.unloadEffect(tone);

    audio.preloadBackgroundMusic(tone);
    audio.playBackgroundMusic(tone);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the game still sees its music playing";
    audio.setBackgroundMusicVolume(0.3f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Even without a device, a music file that does not exist is told apart from one that does.
    audio.playBackgroundMusic(missing);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.end();
    EXPECT_FALSE(audio.isAvailable());
}

TEST_F(AudioEngineTest, TheDeviceClosesOnceQuietAndOpensAgainForTheNextSound) {
    using namespace std::chrono_literals;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.isAvailable());
    audio.preloadEffect(tone);
    ASSERT_GE(audio.playEffect(tone), 0);
    // The time is passed to the engine as an argument, so the test can jump 10 or 100 seconds
    // ahead without sleeping.
    const auto now = std::chrono::steady_clock::now();

    // Open while the tone plays and for a moment after it.
    audio.closeDeviceIfQuiet(now);
    EXPECT_TRUE(audio.isDeviceOpen());
    // The tone itself is shorter than 0.25 seconds, so a larger result shows that a margin is kept
    // after its end.
    EXPECT_GT(audio.secondsUntilQuiet(now), 0.25);
    EXPECT_LT(audio.secondsUntilQuiet(now), 10.0);

    audio.closeDeviceIfQuiet(now + 10s);
    EXPECT_FALSE(audio.isDeviceOpen());
    // Closing the device keeps the decoded effects, so the next playEffect opens it again without
    // another preload.
    EXPECT_TRUE(audio.isEffectLoaded(tone));
    EXPECT_GE(audio.playEffect(tone), 0);
    EXPECT_TRUE(audio.isDeviceOpen());

    // A looped effect and the music keep it open however long they play.
    const int looped = audio.playEffect(tone, true);
    // 100 seconds is far beyond the end of the tones played once, so only the loop can hold the
    // device open.
    audio.closeDeviceIfQuiet(now + 100s);
    EXPECT_TRUE(audio.isDeviceOpen());
    audio.stopEffect(looped);
    audio.playBackgroundMusic(tone);
    // The loop is stopped by now, which leaves the music as the only reason to stay open.
    audio.closeDeviceIfQuiet(std::chrono::steady_clock::now() + 100s);
    EXPECT_TRUE(audio.isDeviceOpen());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.closeDeviceIfQuiet(std::chrono::steady_clock::now() + 100s);
    EXPECT_FALSE(audio.isDeviceOpen());
}

TEST_F(AudioEngineTest, AHostThatAllowsNoDeviceOpensNone) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver would work, so the refusal comes from this switch alone. The outcome
    // matches that of a missing driver: effects give -1 and music still counts as playing.
    audio.setDeviceAllowed(false);
    EXPECT_FALSE(audio.isAvailable());
    EXPECT_EQ(audio.playEffect(tone), -1);
    audio.playBackgroundMusic(tone);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}
