// Headless host and script driver (see driver.h).
#include "platform/headless/driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/AppDelegate.h"
#include "engine/audio.h"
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
    trace_.open(options_.tracePath);
    host_ = std::make_unique<RecordingHostPort>(options_.seed);
}

Driver::~Driver() {
    engine::Director::instance().reset();
    engine::Director::instance().setObserver({});
    engine::drainAutoreleasePool();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::Audio::instance().reset();
    engine::SettingsStore::instance().reset();
    engine::setLogSink({});
    if (hostPort() == host_.get()) setHostPort(nullptr);
    if (ALX::sharedALX()->getDelegate()) ALX::sharedALX()->setDelegate(nullptr);
    AdManager::getinstance()->captureScreen = nullptr;
    if (!previousPhotoPath_.empty()) AdManager::getinstance()->photoPath = previousPhotoPath_;
}

void Driver::traceLog(const std::string& line) {
    trace_.begin("log").key("text").value(line);
    trace_.end();
}

void Driver::boot() {
    auto& director = engine::Director::instance();
    director.reset();
    trace_.setFrame(0);
    engine::setLogSink([this](const std::string& line) { traceLog(line); });
    engine::setAssetRoot(options_.assetDir.empty() ? VETLUMO_DEFAULT_ASSET_DIR : options_.assetDir);

    auto& settings = engine::SettingsStore::instance();
    settings.reset();
    if (!options_.settingsPath.empty()) settings.open(options_.settingsPath);
    settings.setObserver([this](const std::string& key, const std::string& value, bool saved,
                                const std::string& error) {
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

    host_->setSeed(options_.seed);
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
        std::string folder = options_.settingsPath.empty()
                                 ? std::filesystem::temp_directory_path().string()
                                 : std::filesystem::path(options_.settingsPath).parent_path().string();
        photo = (folder.empty() ? std::string(".") : folder) + "/VetlumoScreenShot.png";
    }
    if (previousPhotoPath_.empty()) previousPhotoPath_ = AdManager::getinstance()->photoPath;
    AdManager::getinstance()->photoPath = photo;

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
    if (beforeLaunch) beforeLaunch();
    app_ = std::make_unique<AppDelegate>();
    app_->run();
}

uint64_t Driver::frameNumber() const { return engine::Director::instance().frameCount(); }

void Driver::frame() {
    auto& director = engine::Director::instance();
    trace_.setFrame(director.frameCount() + 1);
    director.mainLoop(1.0f / 60.0f);
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Driver::wait(double seconds) { frames(int(std::lround(seconds * 60))); }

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

void Driver::pause() {
    if (app_) app_->applicationDidEnterBackground();
}

void Driver::resume() {
    if (app_) app_->applicationWillEnterForeground();
}

void Driver::video() { ALX::sharedALX()->reportWatchedVideo(); }
void Driver::adLoaded(const std::string& text) { ALX::sharedALX()->reportAdLoaded(text); }
void Driver::adFailed(int code) { ALX::sharedALX()->reportAdFailed(code); }

std::string Driver::dump() {
    engine::Scene* scene = engine::Director::instance().getShownScene();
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
    if (!ok) engine::log("shot \"%s\" needs a renderer: nothing written", file.c_str());
    trace_.begin("shot").key("file").value(file);
    trace_.end();
    return ok;
}

std::string Driver::runningSceneName() const {
    engine::Scene* s = engine::Director::instance().getShownScene();
    return s ? s->getName() : "";
}

namespace {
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
namespace {
bool parseNumbers(std::istringstream& in, std::vector<double>& out, size_t min, size_t max) {
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        double v = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) return false;
        out.push_back(v);
    }
    return out.size() >= min && out.size() <= max;
}

// Limits that keep every number inside what it is converted to.
constexpr double kMaxFrames = 2147483647.0;           // frames run, as an int
constexpr double kMaxWaitSeconds = kMaxFrames / 60;   // a wait's frames, as an int
constexpr double kMaxCoordinate = 1e6;                // design points (the screen is 640 x 960)
constexpr double kMaxDragSteps = 100000;
bool isWhole(double v) { return v == std::floor(v); }
bool inInt(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// A script line as it may be shown in a message: control bytes written as \xHH.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}
}  // namespace

int Driver::runLine(const std::string& rawLine, std::string& error) {
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) return 0;
    std::vector<double> n;
    auto numbers = [&](size_t min, size_t max) {
        if (parseNumbers(in, n, min, max)) return true;
        error = "malformed arguments for '" + cmd + "'";
        return false;
    };
    auto rest = [&]() {
        std::string r;
        std::getline(in, r);
        size_t s = r.find_first_not_of(" \t");
        return s == std::string::npos ? std::string() : r.substr(s);
    };
    if (cmd == "wait") {
        if (!numbers(1, 1) || n[0] < 0 || n[0] > kMaxWaitSeconds) {
            if (error.empty()) error = "wait needs seconds from 0 to 35791394";
            return 2;
        }
        wait(n[0]);
    } else if (cmd == "frames") {
        if (!numbers(1, 1) || n[0] < 0 || !isWhole(n[0]) || n[0] > kMaxFrames) {
            if (error.empty()) error = "frames needs a whole number from 0 to 2147483647";
            return 2;
        }
        frames(int(n[0]));
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        if (!numbers(2, 2)) return 2;
        if (std::abs(n[0]) > kMaxCoordinate || std::abs(n[1]) > kMaxCoordinate) {
            error = "coordinates must lie within 1000000 points";
            return 2;
        }
        float x = float(n[0]), y = float(n[1]);
        if (cmd == "down") down(x, y);
        else if (cmd == "move") move(x, y);
        else if (cmd == "up") up(x, y);
        else tap(x, y);
    } else if (cmd == "drag") {
        if (!numbers(4, 5)) return 2;
        for (size_t i = 0; i < 4; ++i)
            if (std::abs(n[i]) > kMaxCoordinate) {
                error = "coordinates must lie within 1000000 points";
                return 2;
            }
        if (n.size() == 5 && (n[4] < 1 || !isWhole(n[4]) || n[4] > kMaxDragSteps)) {
            error = "drag steps must be a whole number from 1 to 100000";
            return 2;
        }
        int steps = n.size() == 5 ? int(n[4]) : 10;
        drag(float(n[0]), float(n[1]), float(n[2]), float(n[3]), steps);
    } else if (cmd == "back") {
        if (!numbers(0, 0)) return 2;
        back();
    } else if (cmd == "accel") {
        if (!numbers(3, 3)) return 2;
        accel(n[0], n[1], n[2]);
    } else if (cmd == "pause" || cmd == "resume" || cmd == "video" || cmd == "dump" || cmd == "losecontext") {
        if (!numbers(0, 0)) return 2;
        if (cmd == "pause") pause();
        else if (cmd == "resume") resume();
        else if (cmd == "video") video();
        else if (cmd == "losecontext") engine::Director::instance().onContextLost();
        else dump();
    } else if (cmd == "adloaded") {
        adLoaded(rest());
    } else if (cmd == "adfailed") {
        if (!numbers(1, 1) || !isWhole(n[0]) || !inInt(n[0])) {
            if (error.empty()) error = "adfailed needs a whole number within the int range";
            return 2;
        }
        adFailed(int(n[0]));
    } else if (cmd == "shot") {
        std::string file = rest();
        if (file.empty()) {
            error = "shot needs a file name";
            return 2;
        }
        shot(file);
    } else {
        error = "unknown command '" + cmd + "'";
        return 2;
    }
    return 0;
}

int Driver::runScript(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 byte-order mark
        std::string why;
        if (runLine(line, why) != 0) {
            engine::SettingsStore::instance().setReadOnly(true);
            error = "script line " + std::to_string(number) + ": " + printable(why) + ": " + printable(line);
            return 2;
        }
        if (quit_) break;
    }
    return 0;
}

}  // namespace headless
