// The desktop's real sound: an engine::AudioBackend over SDL_mixer. Effects play on mixer channels
// (each keeps the volume it started with), music on the mixer's music stream; decoded effects are
// kept by path until unloadAll(). Opens the audio device itself; with no device, ok() is false and
// the host keeps the silent backend.
#pragma once
#include <map>
#include <string>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlMixerAudio : public engine::AudioBackend {
public:
    SdlMixerAudio();  // needs SDL's audio subsystem started
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;
    bool ok() const { return open_; }

    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playMusic(const std::string& path, bool loop, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    void unloadAll() override;

    // The mixer channel an effect went to while it plays, or -1 (diagnostics and tests).
    int channelOf(int id) const;

private:
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannel();

    bool open_ = false;
    int nextId_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be used (logged once)
    std::map<int, int> channelIds_;             // mixer channel -> id of the effect started there
    Mix_Music* music_ = nullptr;
    bool musicPaused_ = false;
};

}  // namespace desktop
