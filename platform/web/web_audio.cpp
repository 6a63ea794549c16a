// Web Audio backend (see web_audio.h): the sound itself is the page's; this side keeps the music
// state the game asks about and logs missing files as the other backends do.
#include "platform/web/web_audio.h"

#include <filesystem>

#include "engine/files.h"
#include "platform/web/web_js.h"

namespace web {
namespace {

bool present(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return true;
    engine::logMissingFile(path);
    return false;
}

}  // namespace

WebAudio::~WebAudio() { vl_audio_unload(); }

int WebAudio::playEffect(const std::string& path, bool loop, float volume) {
    if (!present(path)) return 0;
    return vl_audio_play(path.c_str(), loop ? 1 : 0, volume);
}

void WebAudio::stopAllEffects() { vl_audio_stop_effects(); }
void WebAudio::pauseAllEffects() { vl_audio_pause_effects(); }
void WebAudio::resumeAllEffects() { vl_audio_resume_effects(); }

void WebAudio::playMusic(const std::string& path, bool loop, float volume) {
    musicPaused_ = false;
    musicLoaded_ = present(path);
    if (musicLoaded_)
        vl_audio_music(path.c_str(), loop ? 1 : 0, volume);
    else
        vl_audio_music("", 0, 0);  // the old music stops, as on the other hosts
}

void WebAudio::pauseMusic() {
    if (!musicLoaded_) return;
    musicPaused_ = true;
    vl_audio_music_pause();
}

void WebAudio::resumeMusic() {
    if (!musicLoaded_) return;
    musicPaused_ = false;
    vl_audio_music_resume();
}

void WebAudio::setMusicVolume(float volume) { vl_audio_music_volume(volume); }

void WebAudio::unloadAll() {
    musicLoaded_ = false;
    musicPaused_ = false;
    vl_audio_unload();
}

}  // namespace web
