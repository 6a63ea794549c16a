// Sound effects and background music as the game sees them, over a backend.
// Audio keeps the volumes and tells an observer of every call (the trace);
// the backend makes the sound. Volumes apply to sounds started afterwards: an
// effect already playing keeps the volume it started with. The music volume
// applies to the music at once; music at volume 0 still counts as playing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int playEffect(const std::string& path, bool loop, float volume) = 0;  // id > 0, or 0 when it cannot play
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop, float volume) = 0;  // replaces any music
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;  // started and not paused (volume does not matter)
    virtual void unloadAll() = 0;             // drop decoded sounds and stop everything
};

// Makes no sound; keeps the music state so headless runs can ask whether music
// plays. Logs a missing sound file once, as a real backend would.
class SilentAudioBackend : public AudioBackend {
public:
    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void playMusic(const std::string& path, bool loop, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return musicLoaded_ && !musicPaused_; }
    void unloadAll() override;

private:
    int nextId_ = 1;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

// For tests: records every backend call and models effect and music state.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;  // the backend method name, e.g. "playEffect"
        std::string path;
        bool loop = false;
        float volume = 0;
    };
    struct Effect {
        std::string path;
        bool loop = false;
        float volume = 0;  // as started; never changed afterwards
        bool paused = false;
        bool stopped = false;
    };

    int playEffect(const std::string& path, bool loop, float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playMusic(const std::string& path, bool loop, float volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return !musicPath.empty() && !musicPaused; }
    void unloadAll() override;

    std::vector<Call> calls;
    std::map<int, Effect> effects;  // by id
    std::string musicPath;          // "" = no music
    bool musicLoop = false;
    bool musicPaused = false;
    float musicVolume = 1;
};

class Audio {
public:
    struct Event {
        std::string op;     // "play", "stopall", "pauseall", "resumeall", "volume", "music",
                            // "musicpause", "musicresume", "musicvolume"
        std::string file;   // play, music: the name the game used
        bool loop = false;  // play, music
        float value = 0;    // volume, musicvolume: the new volume; play, music: the volume used
    };
    using Observer = std::function<void(const Event&)>;

    static Audio& instance();

    int playEffect(std::string_view file, bool loop = false);  // at the current effects volume
    void stopAllEffects();
    // Whether a looping effect was started since effects were last stopped (a loop never ends on
    // its own, so a screen that leaves with one running can stop it).
    bool loopingEffectStarted() const { return loopStarted_; }
    void pauseAllEffects();
    void resumeAllEffects();
    void playBackgroundMusic(std::string_view file, bool loop = true);
    bool isBackgroundMusicPlaying() const;
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);  // 0..1, applies to the music now
    float backgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);  // 0..1, applies to effects started afterwards
    float effectsVolume() const { return effectsVolume_; }

    void setBackend(std::unique_ptr<AudioBackend> backend);  // nullptr = the silent backend
    AudioBackend& backend() { return *backend_; }
    void setObserver(Observer observer);
    void reset();  // stop everything, silent backend, volumes 1, no observer

private:
    Audio();
    void notify(const char* op, std::string_view file, bool loop, float value);
    const std::string& resolve(std::string_view file);

    std::unique_ptr<AudioBackend> backend_;
    Observer observer_;
    Event event_;  // the one the observer is told of, refilled each call (its strings keep their room)
    // Sound names resolved against the asset root, once per name; dropped when the root changes.
    std::map<std::string, std::string, std::less<>> resolved_;
    std::string resolvedRoot_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    bool loopStarted_ = false;
};

}  // namespace engine
