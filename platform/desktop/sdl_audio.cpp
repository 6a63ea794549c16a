// SDL_mixer audio backend (see sdl_audio.h).
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"

namespace desktop {
namespace {

// Plays effects and music through SDL_mixer once the constructor has opened the device; without
// one, open_ stays false and play requests return early. playEffect() gets its sound from the path
// cache, takes an idle channel and records in channelIds_ which id started there. Music has a
// single stream, so a new track replaces the old one. unloadAll() halts playback before it frees
// the sounds, and the destructor calls it before closing the device.
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

// Clamps to 0..1 and scales to the mixer's range, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and
// 1.7 gives 128.
int mixVolume(float v) { return int(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("audio: no sound device (%s); the game stays silent", Mix_GetError());
        Mix_Quit();
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
}

SdlMixerAudio::~SdlMixerAudio() {
    unloadAll();
    if (open_) Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        engine::logMissingFile(path);
    else if (!(chunk = Mix_LoadWAV(path.c_str())))
        engine::log("audio: cannot decode \"%s\": %s", path.c_str(), Mix_GetError());
    // A failure is stored as null too, so the file is not tried again before unloadAll().
    chunks_[path] = chunk;
    return chunk;
}

int SdlMixerAudio::freeChannel() {
    // -1 asks for the channel count without changing it.
    int n = Mix_AllocateChannels(-1);
    // A paused channel still counts as playing, so its sound is not replaced.
    for (int c = 0; c < n; ++c)
        if (!Mix_Playing(c)) return c;
    // Every channel is busy: the count doubles, 16 to 32 to 64, and n is the first new channel. At
    // 64 the effect is dropped and playEffect() returns 0.
    if (n >= kMostChannels) return -1;
    Mix_AllocateChannels(n * 2);
    return n;
}

int SdlMixerAudio::playEffect(const std::string& path, bool loop, float volume) {
    if (!open_) return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    int channel = freeChannel();
    if (channel < 0) return 0;
    // The channel's volume is set before the sound starts and kept for its whole life.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    int id = nextId_++;
    // Replaces the id of the effect that last used this channel, so channelOf() no longer finds
    // the older one.
    channelIds_[channel] = id;
    return id;
}

int SdlMixerAudio::channelOf(int id) const {
    // An entry outlives its sound, so a matching id counts only while the channel is still
    // playing.
    for (auto [channel, started] : channelIds_)
        if (started == id && Mix_Playing(channel)) return channel;
    return -1;
}

void SdlMixerAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    channelIds_.clear();
}

void SdlMixerAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudio::playMusic(const std::string& path, bool loop, float volume) {
    if (!open_) return;
    // The old track goes first, so a new file that is missing or cannot be decoded leaves silence.
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicPaused_ = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::logMissingFile(path);
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        engine::log("audio: cannot decode music \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixVolume(volume));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) engine::log("audio: cannot play \"%s\"", path.c_str());
}

void SdlMixerAudio::pauseMusic() {
    if (!music_) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlMixerAudio::resumeMusic() {
    if (!music_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

void SdlMixerAudio::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

// Mix_PlayingMusic() stays true while the music is paused, hence the separate flag.
bool SdlMixerAudio::isMusicPlaying() const { return music_ && !musicPaused_ && Mix_PlayingMusic(); }

void SdlMixerAudio::unloadAll() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    channelIds_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPaused_ = false;
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
}

}  // namespace desktop
