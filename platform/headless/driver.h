// The headless host and its script driver: boots the game without a window on a simulated clock
// (fixed 1/60 s frames starting at 0), turns script commands into input, host call-backs and
// frames, and records every scene change, host call, sound, settings write and log line in the
// trace. Tests use it in-process; `vetlumo --headless --script FILE` uses it from the command line.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/trace.h"

class AppDelegate;
class RecordingHostPort;

namespace engine {
class Node;
}

namespace headless {

struct Options {
    std::string settingsPath;  // "" = in memory only
    std::string assetDir;      // "" = the built assets
    std::string photoPath;     // "" = next to the settings (or the temp folder)
    std::string tracePath;     // "" = memory only, "-" = stdout
    uint32_t seed = 1;
    // The trace (without a file) and the host's calls kept in memory to be read back: tests and the
    // browser page read them. The game's own runs keep neither, so hours of play do not pile up.
    bool keepRecords = true;
};

class Driver {
public:
    explicit Driver(Options options);
    ~Driver();

    // Told of a driver's whole trace when it ends (the tests check every line as JSON).
    static inline std::function<void(const std::vector<std::string>& trace)> onEnd;

    void boot();  // launches the game (the first screen is shown at frame 0)

    // --- time ---
    void frame();
    void frames(int n);
    void wait(double seconds);  // seconds x 60 frames, rounded

    // --- input (design points) ---
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps = 10);
    void back();
    void accel(double x, double y, double z);
    void pause();
    void resume();

    // --- host call-backs ---
    void video();
    void adLoaded(const std::string& text);
    void adFailed(int code);

    // --- inspection ---
    std::string dump();  // the scene tree as JSON (also written to the trace)
    bool shot(const std::string& file);
    const std::vector<std::string>& traceLines() const { return trace_.lines(); }
    std::string runningSceneName() const;
    // Nodes of the shown scene made from a picture (depth first, drawing order).
    std::vector<engine::Node*> findByFile(const std::string& file) const;
    engine::Node* findOne(const std::string& file) const;
    RecordingHostPort& host() { return *host_; }
    uint64_t frameNumber() const;
    bool quitRequested() const { return quit_; }

    // Runs a script; returns 0, or 2 with `error` naming the line. After an error nothing more
    // is written to the settings store.
    int runScript(const std::string& text, std::string& error);
    int runLine(const std::string& line, std::string& error);

    // Screenshots need pixels: a renderer-owning host installs this.
    std::function<bool(const std::string& file)> shotHandler;
    // Called by boot() once the trace, settings, audio and host port are set up, just before the
    // game launches: a windowed host installs its real audio backend and host port here.
    std::function<void()> beforeLaunch;

private:
    void traceLog(const std::string& line);
    Options options_;
    TraceWriter trace_;
    std::unique_ptr<RecordingHostPort> host_;
    std::unique_ptr<AppDelegate> app_;
    bool quit_ = false;
    bool touchDown_ = false;
    std::string previousPhotoPath_;
};

// Where the user's settings and photo live on desktop hosts ($XDG_DATA_HOME/vetlumo).
std::string userDataFolder();

}  // namespace headless
