#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MixerLibrary;

// Sound effects and one looped background music through SDL2_mixer. The mixer and the
// device open on first use; without one every call still works and plays nothing, while the music
// keeps its playing state so the game behaves the same. Files are resource names or absolute paths.
// Main thread only (it runs its own decoding threads).
class AudioEngine {
public:
    static AudioEngine& getInstance();
    ~AudioEngine();

    // True when a device is open (opening it when not tried yet).
    bool isAvailable();

    void preloadEffect(const std::string& file);
    // Decodes the effect on a worker thread, so that launching does not wait for it; it
    // counts as loaded at once, and the first play waits for the decoding when it has not
    // finished yet.
    void preloadEffectInBackground(const std::string& file);
    void unloadEffect(const std::string& file);
    bool isEffectLoaded(const std::string& file) const;
    // The channel playing the effect, or -1 when nothing plays. Pitch is not supported by
    // the mixer and is ignored; pan runs from -1 (left) to 1 (right); gain scales the
    // effects volume for this play.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int channel);
    void stopAllEffects();
    // 0 to 1; applies to playing effects too.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Keeps the loaded music for a later play unless asked to release it.
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Stops everything, frees the sounds and closes the device; the next call opens it again.
    void end();

private:
    // The decoded sounds, in the mixer's own types.
    struct Sounds;

    AudioEngine();

    bool open();
    void applyEffectVolume(int channel);
    bool loadMusic(const std::string& path);
    void releaseMusic();
    void finishDecodings();

    const MixerLibrary* mixer_ = nullptr;
    bool tried_ = false;
    bool open_ = false;
    bool startedAudio_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::unique_ptr<Sounds> sounds_;
    std::vector<float> channelGains_;
    std::string musicPath_;
    bool musicPlaying_ = false;
};

} // namespace engine
