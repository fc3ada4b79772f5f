/*
 * Plays effects and music through a mixer library that is looked up and opened on first use. Files
 * are resolved to full paths, which key the decoded effects and identify the current music.
 * Effects may be decoded on worker threads; their results enter the effects map on the calling
 * thread, when Sounds::loaded collects them. Volumes are remembered while no device is open and
 * applied once there is one. Closing with end resets the state so that a later call can open the
 * device again.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MixerLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <future>
#include <map>

namespace engine {

namespace {

constexpr int kChannels = 16;

int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

float clampedVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

// The clamp keeps the nearer side at full level: pan 0.5 asks for 0.5 on the left and 1.5 on the
// right, which become 127 and 255.
Uint8 panLevel(float side) {
    return static_cast<Uint8>(255.0f * std::clamp(side, 0.0f, 1.0f));
}

} // namespace

// Owns the mixer's objects through plain pointers, so they must be freed through the mixer before
// it closes. A path is in at most one of the two maps: decodings while a worker has it, effects
// once it is collected.
struct AudioEngine::Sounds {
    std::map<std::string, Mix_Chunk*> effects;
    std::map<std::string, std::future<Mix_Chunk*>> decodings;
    Mix_Music* music = nullptr;

    // The decoded effect at the full path, taking over a finished background decoding.
    Mix_Chunk* loaded(const std::string& path);
};

AudioEngine::AudioEngine() : sounds_(std::make_unique<Sounds>()) {}

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::~AudioEngine() {
    // After the host has shut SDL down there is nothing left to close.
    if (open_ && SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        end();
    }
}

bool AudioEngine::isAvailable() {
    return open();
}

bool AudioEngine::open() {
    // The first outcome is kept, failure included, so a machine without sound does not retry and
    // log at each call. A call to end clears it.
    if (tried_) {
        return open_;
    }
    tried_ = true;
    std::string error;
    mixer_ = MixerLibrary::get(error);
    if (mixer_ == nullptr) {
        logAt(LogLevel::Warning, "Audio: no mixer (%s); sound is off", error.c_str());
        return false;
    }
    // The host may already have started SDL's audio. Only a start made here is noted in
    // startedAudio_ and undone later.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logAt(LogLevel::Warning, "Audio: no audio system (%s); sound is off", SDL_GetError());
            return false;
        }
        startedAudio_ = true;
    }
    mixer_->Mix_Init(MIX_INIT_OGG);
    if (mixer_->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logAt(LogLevel::Warning, "Audio: no audio device (%s); sound is off", SDL_GetError());
        mixer_->Mix_Quit();
        if (startedAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedAudio_ = false;
        }
        return false;
    }
    mixer_->Mix_AllocateChannels(kChannels);
    // The length of this list also serves as the range check for channel numbers; it is empty
    // while no device is open.
    channelGains_.assign(kChannels, 1.0f);
    // Applies a music volume that was set before the device opened.
    mixer_->Mix_VolumeMusic(mixerVolume(musicVolume_));
    open_ = true;
    return true;
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no sound file %s", file.c_str());
        return;
    }
    // Asking loaded waits for a background decoding of the same file. If that one failed, the file
    // is tried once more here.
    if (!open() || sounds_->loaded(path) != nullptr) {
        return;
    }
    Mix_Chunk* chunk = mixer_->Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        logAt(LogLevel::Warning, "Audio: cannot load %s: %s", path.c_str(), SDL_GetError());
        return;
    }
    sounds_->effects[path] = chunk;
}

void AudioEngine::preloadEffectInBackground(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no sound file %s", file.c_str());
        return;
    }
    if (!open() || sounds_->effects.count(path) != 0 || sounds_->decodings.count(path) != 0) {
        return;
    }
    // The worker gets its own copies of the path and the mixer pointer and touches no engine
    // state, so the maps need no lock.
    sounds_->decodings.emplace(path, std::async(std::launch::async, [path, mixer = mixer_] {
                                   Mix_Chunk* chunk = mixer->Mix_LoadWAV(path.c_str());
                                   if (chunk == nullptr) {
                                       logAt(LogLevel::Warning, "Audio: cannot load %s: %s",
                                             path.c_str(), SDL_GetError());
                                   }
                                   // SDL keeps error texts per thread; this thread ends here.
                                   SDL_TLSCleanup();
                                   return chunk;
                               }));
}

Mix_Chunk* AudioEngine::Sounds::loaded(const std::string& path) {
    if (auto decoding = decodings.find(path); decoding != decodings.end()) {
        // Blocks until the worker is done. A failed decoding is dropped from the map without an
        // effect entry, so the file can be requested again.
        Mix_Chunk* chunk = decoding->second.get();
        decodings.erase(decoding);
        if (chunk != nullptr) {
            effects[path] = chunk;
        }
    }
    auto effect = effects.find(path);
    return effect != effects.end() ? effect->second : nullptr;
}

void AudioEngine::finishDecodings() {
    while (!sounds_->decodings.empty()) {
        // A copy is needed because loaded erases the entry that holds this key and uses the path
        // afterwards.
        const std::string path = sounds_->decodings.begin()->first;
        sounds_->loaded(path);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Waits for all pending decodings, not just this file's, so that the effect is found even if
    // it was still being decoded.
    finishDecodings();
    auto effect = sounds_->effects.find(FileUtils::getInstance().fullPathForFilename(file));
    if (effect == sounds_->effects.end()) {
        return;
    }
    for (int channel = 0; channel < static_cast<int>(channelGains_.size()); ++channel) {
        // Without a device there are no effects, so the early return above also keeps a null
        // mixer_ from being used.
        if (mixer_->Mix_GetChunk(channel) == effect->second) {
            mixer_->Mix_HaltChannel(channel);
        }
    }
    mixer_->Mix_FreeChunk(effect->second);
    sounds_->effects.erase(effect);
}

bool AudioEngine::isEffectLoaded(const std::string& file) const {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // A decoding still under way counts as loaded, although it may fail later.
    return sounds_->effects.count(path) != 0 || sounds_->decodings.count(path) != 0;
}

int AudioEngine::playEffect(const std::string& file, bool loop, [[maybe_unused]] float pitch,
                            float pan, float gain) {
    preloadEffect(file);
    Mix_Chunk* effect = sounds_->loaded(FileUtils::getInstance().fullPathForFilename(file));
    if (effect == nullptr) {
        return -1;
    }
    // Channel -1 asks for a free one, and the result is -1 when all 16 are busy. The last argument
    // counts extra repeats, so 0 plays once.
    int channel = mixer_->Mix_PlayChannel(-1, effect, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelGains_.size())) {
        return -1;
    }
    // Stored per channel so that a later setEffectsVolume can rescale this play without losing its
    // gain.
    channelGains_[static_cast<size_t>(channel)] = clampedVolume(gain);
    applyEffectVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    mixer_->Mix_SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    return channel;
}

void AudioEngine::stopEffect(int channel) {
    if (open_ && channel >= 0 && channel < static_cast<int>(channelGains_.size())) {
        mixer_->Mix_HaltChannel(channel);
    }
}

void AudioEngine::stopAllEffects() {
    if (open_) {
        mixer_->Mix_HaltChannel(-1);
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampedVolume(volume);
    for (int channel = 0; open_ && channel < static_cast<int>(channelGains_.size()); ++channel) {
        applyEffectVolume(channel);
    }
}

// Multiplies both volumes: 0.5 for effects and a gain of 0.5 give 0.25, or 32 of 128. The channel
// must be within channelGains_ and the device open.
void AudioEngine::applyEffectVolume(int channel) {
    mixer_->Mix_Volume(channel,
                       mixerVolume(effectsVolume_ * channelGains_[static_cast<size_t>(channel)]));
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no music file %s", file.c_str());
        return;
    }
    loadMusic(path);
}

bool AudioEngine::loadMusic(const std::string& path) {
    if (!open()) {
        // Without a device the load counts as a success, which lets playBackgroundMusic mark the
        // music as playing.
        musicPath_ = path;
        return true;
    }
    if (sounds_->music != nullptr && musicPath_ == path) {
        return true;
    }
    // The old music stops and is freed before the new file is tried, so after a failed load there
    // is neither music nor path.
    releaseMusic();
    sounds_->music = mixer_->Mix_LoadMUS(path.c_str());
    if (sounds_->music == nullptr) {
        logAt(LogLevel::Warning, "Audio: cannot load %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    musicPath_ = path;
    return true;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // Cleared first, so that the early returns below leave the music marked as not playing.
    musicPlaying_ = false;
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no music file %s", file.c_str());
        return;
    }
    if (!loadMusic(path)) {
        return;
    }
    musicPlaying_ = true;
    // Mix_PlayMusic counts plays, not repeats, so 1 means once here, where Mix_PlayChannel takes
    // 0.
    if (open_ && mixer_->Mix_PlayMusic(sounds_->music, loop ? -1 : 1) != 0) {
        logAt(LogLevel::Warning, "Audio: cannot play %s: %s", path.c_str(), SDL_GetError());
        musicPlaying_ = false;
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    if (open_) {
        mixer_->Mix_HaltMusic();
    }
    if (releaseData) {
        releaseMusic();
    }
}

void AudioEngine::releaseMusic() {
    // Music is loaded only with an open device, so a non-null pointer also means that mixer_ can
    // be used.
    if (sounds_->music != nullptr) {
        mixer_->Mix_HaltMusic();
        mixer_->Mix_FreeMusic(sounds_->music);
        sounds_->music = nullptr;
    }
    musicPath_.clear();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The flag does not notice a piece reaching its end, so with a device the mixer is asked
    // instead.
    return open_ ? mixer_->Mix_PlayingMusic() != 0 : musicPlaying_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    if (open_) {
        mixer_->Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

void AudioEngine::end() {
    // Workers still use the mixer, and their chunks must reach the effects map to be freed below,
    // so they are awaited before anything closes.
    finishDecodings();
    if (open_) {
        mixer_->Mix_HaltChannel(-1);
        releaseMusic();
        for (auto& effect : sounds_->effects) {
            mixer_->Mix_FreeChunk(effect.second);
        }
        mixer_->Mix_CloseAudio();
        mixer_->Mix_Quit();
    }
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    sounds_->effects.clear();
    channelGains_.clear();
    musicPath_.clear();
    musicPlaying_ = false;
    // Both volumes are left as they are and apply again after the next open.
    tried_ = open_ = startedAudio_ = false;
}

} // namespace engine
