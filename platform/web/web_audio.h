// The browser's sound: an engine::AudioBackend over Web Audio (vetlumo_web.js). Effects and music
// are decoded from the preloaded files; an effect keeps the volume it started with; the page's
// audio context starts at the first touch where the browser asks for a gesture.
#pragma once
#include <string>

#include "engine/audio.h"

namespace web {

class WebAudio : public engine::AudioBackend {
public:
    ~WebAudio() override;
    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playMusic(const std::string& path, bool loop, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return musicLoaded_ && !musicPaused_; }
    void unloadAll() override;

private:
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

}  // namespace web
