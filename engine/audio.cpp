// Audio front end, the silent backend and the recording backend.
// Sound names are resolved against the asset root here, so every backend gets
// a path it can open as it is (names hold spaces: "sounds/tool_comes in-1.mp3").
// Each name is resolved once and kept until the asset root changes, so playing
// a sound again builds no path.
#include "engine/audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/files.h"

namespace engine {
namespace {

float clampVolume(float v) {
    // std::clamp would let a NaN through, because every comparison with it is false.
    if (std::isnan(v)) return 0;
    return std::clamp(v, 0.0f, 1.0f);
}

// The silent backend cannot fail to open a file, so it checks that the file is
// there and logs a missing one once, as the real backend does. The path is
// already resolved; it is looked at on every play, so a sound file that
// appears later is found.
bool soundFileThere(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    logMissingFile(path);
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Silent backend

int SilentAudioBackend::playEffect(const std::string& path, bool, float) {
    // A missing file yields 0, the "cannot play" id, and uses up no number; real ids start at 1.
    if (!soundFileThere(path)) return 0;
    return nextId_++;
}

void SilentAudioBackend::playMusic(const std::string& path, bool, float) {
    // A missing file also ends the music that was there before, since the flag is overwritten
    // either way.
    musicLoaded_ = soundFileThere(path);
    musicPaused_ = false;
}

void SilentAudioBackend::pauseMusic() { musicPaused_ = true; }

void SilentAudioBackend::resumeMusic() { musicPaused_ = false; }

void SilentAudioBackend::unloadAll() {
    musicLoaded_ = false;
    musicPaused_ = false;
}

// ---------------------------------------------------------------------------
// Recording backend

int RecordingAudioBackend::playEffect(const std::string& path, bool loop, float volume) {
    calls.push_back({"playEffect", path, loop, volume});
    // Entries are marked as stopped and not erased by these methods, so the map's size gives the
    // next free id: 1, 2, 3 and so on. Files are not checked, so a missing sound is recorded like
    // any other.
    int id = static_cast<int>(effects.size()) + 1;
    effects[id] = Effect{path, loop, volume, false, false};
    return id;
}

void RecordingAudioBackend::stopAllEffects() {
    calls.push_back({"stopAllEffects", "", false, 0});
    for (auto& [id, e] : effects) e.stopped = true;
}

void RecordingAudioBackend::pauseAllEffects() {
    calls.push_back({"pauseAllEffects", "", false, 0});
    for (auto& [id, e] : effects)
        if (!e.stopped) e.paused = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    calls.push_back({"resumeAllEffects", "", false, 0});
    for (auto& [id, e] : effects) e.paused = false;
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
    calls.push_back({"playMusic", path, loop, volume});
    musicPath = path;
    musicLoop = loop;
    musicPaused = false;
    musicVolume = volume;
}

void RecordingAudioBackend::pauseMusic() {
    calls.push_back({"pauseMusic", "", false, 0});
    // Without music there is nothing to pause, though the call is still recorded.
    if (!musicPath.empty()) musicPaused = true;
}

void RecordingAudioBackend::resumeMusic() {
    calls.push_back({"resumeMusic", "", false, 0});
    musicPaused = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    calls.push_back({"setMusicVolume", "", false, volume});
    musicVolume = volume;
}

void RecordingAudioBackend::unloadAll() {
    calls.push_back({"unloadAll", "", false, 0});
    // The effects and calls stay in their containers, so they can still be inspected after an
    // unload.
    for (auto& [id, e] : effects) e.stopped = true;
    musicPath.clear();
    musicPaused = false;
}

// ---------------------------------------------------------------------------
// Audio

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

Audio& Audio::instance() {
    // Built on the first call, with the silent backend in place, so backend_ can be used from the
    // start.
    static Audio audio;
    return audio;
}

void Audio::notify(const char* op, std::string_view file, bool loop, float value) {
    if (!observer_) return;
    event_.op = op;
    event_.file = file;
    event_.loop = loop;
    event_.value = value;
    observer_(event_);
}

const std::string& Audio::resolve(std::string_view file) {
    if (resolvedRoot_ != assetRoot()) {
        resolved_.clear();
        resolvedRoot_ = assetRoot();
    }
    auto it = resolved_.find(file);
    if (it == resolved_.end()) {
        std::string name(file);
        std::string path = assetPath(name);
        it = resolved_.emplace(std::move(name), std::move(path)).first;
    }
    return it->second;
}

int Audio::playEffect(std::string_view file, bool loop) {
    notify("play", file, loop, effectsVolume_);
    if (loop) loopStarted_ = true;
    return backend_->playEffect(resolve(file), loop, effectsVolume_);
}

void Audio::stopAllEffects() {
    notify("stopall", "", false, 0);
    loopStarted_ = false;
    backend_->stopAllEffects();
}

void Audio::pauseAllEffects() {
    notify("pauseall", "", false, 0);
    backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    notify("resumeall", "", false, 0);
    backend_->resumeAllEffects();
}

void Audio::playBackgroundMusic(std::string_view file, bool loop) {
    notify("music", file, loop, musicVolume_);
    backend_->playMusic(resolve(file), loop, musicVolume_);
}

bool Audio::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void Audio::pauseBackgroundMusic() {
    notify("musicpause", "", false, 0);
    backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    notify("musicresume", "", false, 0);
    backend_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    notify("musicvolume", "", false, musicVolume_);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    notify("volume", "", false, effectsVolume_);
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is silenced before it is replaced. The volumes and the observer belong to
    // Audio and carry over, but music does not: it has to be started again on the new backend.
    if (backend_) backend_->unloadAll();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Audio::setObserver(Observer observer) { observer_ = std::move(observer); }

// The observer is dropped without being told of the reset, and the volumes are set directly, so
// none of this shows in the trace.
void Audio::reset() {
    backend_->unloadAll();
    backend_ = std::make_unique<SilentAudioBackend>();
    observer_ = nullptr;
    loopStarted_ = false;
    effectsVolume_ = 1;
    musicVolume_ = 1;
}

}  // namespace engine
