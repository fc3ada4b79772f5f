#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MixerLibrary.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

constexpr int kChannels = 16;

int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

float clampedVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

Uint8 panLevel(float side) {
    return static_cast<Uint8>(255.0f * std::clamp(side, 0.0f, 1.0f));
}

} // namespace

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
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logAt(LogLevel::Warning, "Audio: no audio system (%s); sound is off", SDL_GetError());
            return false;
        }
        startedAudio_ = true;
    }
    mixer_->init(MIX_INIT_OGG);
    if (mixer_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logAt(LogLevel::Warning, "Audio: no audio device (%s); sound is off", SDL_GetError());
        mixer_->quit();
        if (startedAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedAudio_ = false;
        }
        return false;
    }
    mixer_->allocateChannels(kChannels);
    channelGains_.assign(kChannels, 1.0f);
    mixer_->volumeMusic(mixerVolume(musicVolume_));
    open_ = true;
    return true;
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no sound file %s", file.c_str());
        return;
    }
    if (!open() || loadedEffect(path) != nullptr) {
        return;
    }
    Mix_Chunk* chunk = mixer_->loadWav(path.c_str());
    if (chunk == nullptr) {
        logAt(LogLevel::Warning, "Audio: cannot load %s: %s", path.c_str(), SDL_GetError());
        return;
    }
    effects_[path] = chunk;
}

void AudioEngine::preloadEffectInBackground(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no sound file %s", file.c_str());
        return;
    }
    if (!open() || effects_.count(path) != 0 || decodings_.count(path) != 0) {
        return;
    }
    decodings_.emplace(path, std::async(std::launch::async, [path, mixer = mixer_] {
                           Mix_Chunk* chunk = mixer->loadWav(path.c_str());
                           if (chunk == nullptr) {
                               logAt(LogLevel::Warning, "Audio: cannot load %s: %s", path.c_str(),
                                     SDL_GetError());
                           }
                           // SDL keeps error texts per thread; this thread ends here.
                           SDL_TLSCleanup();
                           return chunk;
                       }));
}

Mix_Chunk* AudioEngine::loadedEffect(const std::string& path) {
    if (auto decoding = decodings_.find(path); decoding != decodings_.end()) {
        Mix_Chunk* chunk = decoding->second.get();
        decodings_.erase(decoding);
        if (chunk != nullptr) {
            effects_[path] = chunk;
        }
    }
    auto effect = effects_.find(path);
    return effect != effects_.end() ? effect->second : nullptr;
}

void AudioEngine::finishDecodings() {
    while (!decodings_.empty()) {
        const std::string path = decodings_.begin()->first;
        loadedEffect(path);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    finishDecodings();
    auto effect = effects_.find(FileUtils::getInstance().fullPathForFilename(file));
    if (effect == effects_.end()) {
        return;
    }
    for (int channel = 0; channel < static_cast<int>(channelGains_.size()); ++channel) {
        if (mixer_->getChunk(channel) == effect->second) {
            mixer_->haltChannel(channel);
        }
    }
    mixer_->freeChunk(effect->second);
    effects_.erase(effect);
}

bool AudioEngine::isEffectLoaded(const std::string& file) const {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    return effects_.count(path) != 0 || decodings_.count(path) != 0;
}

int AudioEngine::playEffect(const std::string& file, bool loop, [[maybe_unused]] float pitch,
                            float pan, float gain) {
    preloadEffect(file);
    Mix_Chunk* effect = loadedEffect(FileUtils::getInstance().fullPathForFilename(file));
    if (effect == nullptr) {
        return -1;
    }
    int channel = mixer_->playChannel(-1, effect, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelGains_.size())) {
        return -1;
    }
    channelGains_[static_cast<size_t>(channel)] = clampedVolume(gain);
    applyEffectVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    mixer_->setPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    return channel;
}

void AudioEngine::stopEffect(int channel) {
    if (open_ && channel >= 0 && channel < static_cast<int>(channelGains_.size())) {
        mixer_->haltChannel(channel);
    }
}

void AudioEngine::stopAllEffects() {
    if (open_) {
        mixer_->haltChannel(-1);
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampedVolume(volume);
    for (int channel = 0; open_ && channel < static_cast<int>(channelGains_.size()); ++channel) {
        applyEffectVolume(channel);
    }
}

void AudioEngine::applyEffectVolume(int channel) {
    mixer_->volume(channel,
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
        musicPath_ = path;
        return true;
    }
    if (music_ != nullptr && musicPath_ == path) {
        return true;
    }
    releaseMusic();
    music_ = mixer_->loadMusic(path.c_str());
    if (music_ == nullptr) {
        logAt(LogLevel::Warning, "Audio: cannot load %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    musicPath_ = path;
    return true;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    musicPlaying_ = false;
    if (path.empty()) {
        logAt(LogLevel::Warning, "Audio: no music file %s", file.c_str());
        return;
    }
    if (!loadMusic(path)) {
        return;
    }
    musicPlaying_ = true;
    if (open_ && mixer_->playMusic(music_, loop ? -1 : 1) != 0) {
        logAt(LogLevel::Warning, "Audio: cannot play %s: %s", path.c_str(), SDL_GetError());
        musicPlaying_ = false;
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    if (open_) {
        mixer_->haltMusic();
    }
    if (releaseData) {
        releaseMusic();
    }
}

void AudioEngine::releaseMusic() {
    if (music_ != nullptr) {
        mixer_->haltMusic();
        mixer_->freeMusic(music_);
        music_ = nullptr;
    }
    musicPath_.clear();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return open_ ? mixer_->playingMusic() != 0 : musicPlaying_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    if (open_) {
        mixer_->volumeMusic(mixerVolume(musicVolume_));
    }
}

void AudioEngine::end() {
    finishDecodings();
    if (open_) {
        mixer_->haltChannel(-1);
        releaseMusic();
        for (auto& effect : effects_) {
            mixer_->freeChunk(effect.second);
        }
        mixer_->closeAudio();
        mixer_->quit();
    }
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    effects_.clear();
    channelGains_.clear();
    musicPath_.clear();
    musicPlaying_ = false;
    tried_ = open_ = startedAudio_ = false;
}

} // namespace engine
