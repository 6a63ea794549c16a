// Headless host and script driver (see driver.h).
#include "platform/headless/driver.h"

#include "platform/headless/script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/AppDelegate.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "host/ALX.h"
#include "host/AdManager.h"
#include "host/HostPort.h"

#ifndef VETLUMO_DEFAULT_ASSET_DIR
#define VETLUMO_DEFAULT_ASSET_DIR "assets"
#endif

namespace headless {

// An unset variable and an empty one count the same, for both XDG_DATA_HOME and HOME; with
// neither, the result is /tmp/.local/share/vetlumo. Only the path is built here, so the caller
// creates the folder.
std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    return base + "/vetlumo";
}

Driver::Driver(Options options) : options_(std::move(options)) {
    trace_.open(options_.tracePath, options_.keepRecords);
    host_ = std::make_unique<RecordingHostPort>(options_.seed);
    host_->setKeepCalls(options_.keepRecords);
}

// Undoes what boot() registered process-wide, because the observers and the log sink capture this
// driver and would outlive it. onEnd comes first, while the trace is still open, so it gets no
// line written during the teardown below it. Members go after this body in reverse order of
// declaration: app_ before host_, and host_ before trace_.
Driver::~Driver() {
    if (onEnd) onEnd(traceLines());
    engine::Director::instance().reset();
    engine::Director::instance().setObserver({});
    engine::drainAutoreleasePool();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::Audio::instance().reset();
    engine::SettingsStore::instance().reset();
    engine::setLogSink({});
    engine::setWallClock({});
    // beforeLaunch may have put another port in place of host_; only this driver's own is cleared.
    if (hostPort() == host_.get()) setHostPort(nullptr);
    if (ALX::sharedALX()->getDelegate()) ALX::sharedALX()->setDelegate(nullptr);
    AdManager::getinstance()->captureScreen = nullptr;
    if (!previousPhotoPath_.empty()) AdManager::getinstance()->photoPath = previousPhotoPath_;
}

void Driver::traceLog(const std::string& line) {
    trace_.begin("log").key("text").value(line);
    trace_.end();
}

// The log sink, observers, clock and host port are all in place before the AppDelegate is made, so
// that what the launch does is traced too, stamped as frame 0.
void Driver::boot() {
    auto& director = engine::Director::instance();
    director.reset();
    trace_.setFrame(0);
    engine::setLogSink([this](const std::string& line) { traceLog(line); });
    engine::setAssetRoot(options_.assetDir.empty() ? VETLUMO_DEFAULT_ASSET_DIR : options_.assetDir);

    auto& settings = engine::SettingsStore::instance();
    settings.reset();
    if (!options_.settingsPath.empty()) settings.open(options_.settingsPath);
    settings.setObserver(
        [this](const std::string& key, const std::string& value, bool saved, const std::string& error) {
            // Written once the value is on disk; a write that failed is a line of its own.
            auto& w = trace_.begin(saved ? "settings" : "settings-failed");
            w.key("key").value(key);
            // Integers are written as numbers, bools as JSON booleans.
            if (value == "true" || value == "false")
                w.key("value").value(value == "true");
            else
                w.key("value").raw(value);
            if (!saved) w.key("error").value(error);
            trace_.end();
        });

    auto& audio = engine::Audio::instance();
    audio.reset();
    audio.setObserver([this](const engine::Audio::Event& e) {
        auto& w = trace_.begin("sound");
        w.key("op").value(e.op);
        if (e.op == "play" || e.op == "music") {
            w.key("file").value(e.file);
            w.key("loop").value(e.loop);
        }
        if (e.op == "volume" || e.op == "musicvolume") w.key("value").value(double(e.value));
        trace_.end();
    });

    // The constructor passed the same seed; repeating it makes each boot() start from
    // options_.seed. The clock below copies the seed and drops fractions of a second: seed 1 after
    // 2.5 simulated seconds reads 3.
    host_->setSeed(options_.seed);
    // The wall clock of a headless run: the seed, then one more for every simulated second.
    engine::setWallClock(
        [seed = options_.seed] { return int64_t(seed) + int64_t(engine::Director::instance().totalTime()); });
    host_->setObserver([this](const std::string& method, const std::vector<std::string>& args) {
        auto& w = trace_.begin("host");
        w.key("method").value(method);
        w.key("args").beginArray();
        for (auto& a : args) w.value(a);
        w.endArray();
        trace_.end();
    });
    setHostPort(host_.get());
    std::string photo = options_.photoPath;
    if (photo.empty()) {
        // Settings in /data/s.txt put the photo in /data. A bare s.txt has an empty parent path,
        // which becomes "." so that the photo does not land in the root folder.
        std::string folder = options_.settingsPath.empty()
                                 ? std::filesystem::temp_directory_path().string()
                                 : std::filesystem::path(options_.settingsPath).parent_path().string();
        photo = (folder.empty() ? std::string(".") : folder) + "/VetlumoScreenShot.png";
    }
    // Saved on the first boot only: a second one would otherwise save the path set by the first,
    // and the destructor would restore that instead of the one found before this driver.
    if (previousPhotoPath_.empty()) previousPhotoPath_ = AdManager::getinstance()->photoPath;
    AdManager::getinstance()->photoPath = photo;

    // A quit request only sets a flag and writes a line. Frames can still be run after it;
    // runScript() is what stops, once the current script line is done.
    director.setObserver({[this](const std::string& name) {
                              trace_.begin("scene").key("name").value(name);
                              trace_.end();
                          },
                          [this] {
                              quit_ = true;
                              trace_.begin("quit");
                              trace_.end();
                          }});
    director.setFrameSize(640, 960);
    // Runs after the defaults above, so that whatever it installs replaces them, and before the
    // game can use any of them.
    if (beforeLaunch) beforeLaunch();
    app_ = std::make_unique<AppDelegate>();
    app_->run();
}

uint64_t Driver::frameNumber() const { return engine::Director::instance().frameCount(); }

void Driver::frame() {
    auto& director = engine::Director::instance();
    // Set before the loop runs, so that events inside the frame carry the number one above the
    // count so far: the first frame after a count of 0 is traced as 1.
    trace_.setFrame(director.frameCount() + 1);
    director.mainLoop(1.0f / 60.0f);
}

// Zero or a negative n runs nothing. The loop does not look at quit_, so a quit in the middle
// leaves the remaining frames to run.
void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6) is one and 0.008 s (0.48) is none.
// The result must fit an int, which the script reader ensures through kMaxWaitSeconds.
void Driver::wait(double seconds) { frames(int(std::lround(seconds * 60))); }

// The touch is queued before the frame runs, so that this same frame can take it. Each touch call
// thus costs one frame of simulated time.
void Driver::down(float x, float y) {
    engine::Director::instance().input().pushTouch(engine::TouchPhase::Began, 0, {x, y});
    touchDown_ = true;
    frame();
}

void Driver::move(float x, float y) {
    engine::Director::instance().input().pushTouch(engine::TouchPhase::Moved, 0, {x, y});
    frame();
}

void Driver::up(float x, float y) {
    engine::Director::instance().input().pushTouch(engine::TouchPhase::Ended, 0, {x, y});
    touchDown_ = false;
    frame();
}

void Driver::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

// Takes steps + 2 frames: one for the press, one per move and one for the release. From x 0 to 100
// in 4 steps, the moves go to 25, 50, 75 and 100, and the release repeats 100. Fewer than one step
// counts as one, which also keeps the division below from having a zero divisor.
void Driver::drag(float x1, float y1, float x2, float y2, int steps) {
    down(x1, y1);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
}

void Driver::back() {
    engine::Director::instance().input().pushBack();
    frame();
}

void Driver::accel(double x, double y, double z) {
    engine::Director::instance().input().pushAccel(x, y, z);
    frame();
}

// app_ exists only once boot() has made it, so before that this and resume() do nothing. Neither
// runs a frame.
void Driver::pause() {
    if (app_) app_->applicationDidEnterBackground();
}

void Driver::resume() {
    if (app_) app_->applicationWillEnterForeground();
}

// These three reports run no frame themselves; a line traced during the call bears the frame
// number set last.
void Driver::video() { ALX::sharedALX()->reportWatchedVideo(); }
void Driver::adLoaded(const std::string& text) { ALX::sharedALX()->reportAdLoaded(text); }
void Driver::adFailed(int code) { ALX::sharedALX()->reportAdFailed(code); }

std::string Driver::dump() {
    engine::Scene* scene = engine::Director::instance().getShownScene();
    // The tree is built in a writer of its own and then embedded whole, since the trace has just
    // one line under construction. Without a shown scene both the trace and the caller get null.
    engine::JsonWriter tree;
    if (scene)
        scene->dump(tree);
    else
        tree.raw("null");
    auto& w = trace_.begin("dump");
    w.key("root").raw(tree.str());
    trace_.end();
    return tree.str();
}

bool Driver::shot(const std::string& file) {
    bool ok = shotHandler && shotHandler(file);
    // Logged before the shot line is begun: the log sink begins a trace line itself, which would
    // wipe one still open.
    if (!ok) engine::log("shot \"%s\" needs a renderer: nothing written", file.c_str());
    // Written whether or not a picture was made; the return value tells the two apart.
    trace_.begin("shot").key("file").value(file);
    trace_.end();
    return ok;
}

std::string Driver::runningSceneName() const {
    engine::Scene* s = engine::Director::instance().getShownScene();
    return s ? s->getName() : "";
}

namespace {
// A node is added before its children, so findOne(), which takes the first match, prefers a parent
// to its descendants. The bare pointers keep no node alive.
void collect(engine::Node* n, const std::string& file, std::vector<engine::Node*>& out) {
    if (n->sourceFile() == file) out.push_back(n);
    for (engine::Node* c : n->getChildren()) collect(c, file, out);
}
}  // namespace

std::vector<engine::Node*> Driver::findByFile(const std::string& file) const {
    std::vector<engine::Node*> out;
    if (engine::Scene* s = engine::Director::instance().getShownScene()) collect(s, file, out);
    return out;
}

engine::Node* Driver::findOne(const std::string& file) const {
    auto all = findByFile(file);
    return all.empty() ? nullptr : all.front();
}

// --- script ---

int Driver::runLine(const std::string& line, std::string& error) {
    ScriptCommand c;
    if (!readScriptLine(line, c, error)) return 2;
    const std::string& cmd = c.name;
    // The indexing below has no size checks because readScriptLine() has already enforced the
    // counts in kRules. A new command needs a row there and a branch here; with the row alone it
    // would be accepted and do nothing.
    const std::vector<double>& n = c.numbers;
    if (cmd.empty()) return 0;
    if (cmd == "wait")
        wait(n[0]);
    else if (cmd == "frames")
        frames(int(n[0]));
    else if (cmd == "down")
        down(float(n[0]), float(n[1]));
    else if (cmd == "move")
        move(float(n[0]), float(n[1]));
    else if (cmd == "up")
        up(float(n[0]), float(n[1]));
    else if (cmd == "tap")
        tap(float(n[0]), float(n[1]));
    else if (cmd == "drag")
        drag(float(n[0]), float(n[1]), float(n[2]), float(n[3]), n.size() == 5 ? int(n[4]) : 10);
    else if (cmd == "back")
        back();
    else if (cmd == "accel")
        accel(n[0], n[1], n[2]);
    else if (cmd == "pause")
        pause();
    else if (cmd == "resume")
        resume();
    else if (cmd == "video")
        video();
    else if (cmd == "losecontext")
        engine::Director::instance().onContextLost();
    else if (cmd == "dump")
        dump();
    else if (cmd == "adloaded")
        adLoaded(c.text);
    else if (cmd == "adfailed")
        adFailed(int(n[0]));
    else if (cmd == "shot")
        shot(c.text);
    // Reached by every command that was read correctly, even a shot that wrote nothing, so only a
    // line that cannot be read stops a script.
    return 0;
}

int Driver::runScript(const std::string& text, std::string& error) {
    int number = 0;
    // Each line is read just before it runs, so the commands ahead of a bad line have already
    // taken effect. Blank and comment lines are counted too, which keeps the number in the message
    // equal to the line in the file.
    for (const std::string& line : scriptLines(text)) {
        ++number;
        std::string why;
        if (runLine(line, why) != 0) {
            engine::SettingsStore::instance().setReadOnly(true);
            error = "script line " + std::to_string(number) + ": " + printable(why) + ": " + printable(line);
            return 2;
        }
        // Later lines are neither run nor checked after a quit, and the script still counts as a
        // success.
        if (quit_) break;
    }
    return 0;
}

}  // namespace headless
