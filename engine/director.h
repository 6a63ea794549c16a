// The director runs the frame loop: input and host call-backs, actions, updates and timers, scene
// replacement and transitions, drawing. One thread. It also owns the design resolution (exact fit:
// the 640 x 960 design area stretched to the surface, aspect not kept).
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/action.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/pool.h"
#include "engine/scheduler.h"

namespace engine {

class Scene;
class Layer;
class Node;
class Renderer;
class TransitionScene;

// The application object the platform runs: launch and background/foreground.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Observers the hosts use for the trace.
struct DirectorObserver {
    std::function<void(const std::string& sceneName)> sceneChanged;
    std::function<void()> quit;
};

class Director {
public:
    static Director& instance();

    // --- platform side ---
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolution(float w, float h);
    // A pixel position (origin top left, y down) to design points (origin bottom left).
    Vec2 pixelToDesign(float px, float py) const;
    // Design points per pixel, x and y separately (exact fit).
    float scaleX() const { return frameSize_.width / winSize_.width; }
    float scaleY() const { return frameSize_.height / winSize_.height; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool) {}
    // One frame of dt seconds: input, queued call-backs, actions, updates, timers, scene switch,
    // drawing. Does nothing while the loop is stopped.
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    InputQueue& input() { return input_; }
    void setObserver(DirectorObserver o) { observer_ = std::move(o); }
    uint64_t frameCount() const { return frames_; }
    double totalTime() const { return totalTime_; }
    // The drawing context was lost: the renderer re-uploads everything; no screen is rebuilt.
    void onContextLost();
    // Tears everything down (tests and shutdown): scenes, actions, timers, queued input.
    void reset();

    // --- game side ---
    Size getWinSize() const { return winSize_; }
    void runWithScene(Scene* scene);
    // Takes effect after the current frame's updates; the old screen lives until then.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    bool isTransitionRunning() const;
    // Asks the platform to end the app.
    void end();
    bool hasEnded() const { return ended_; }

    ActionManager& getActionManager() { return actions_; }
    Scheduler& getScheduler() { return scheduler_; }

    // Draws the running scene into the given list (used by the renderer and screen capture).
    void visitRunningScene(DrawList& list);
    // The scene a dump or a capture should show: during a transition, the incoming one.
    Scene* getShownScene() const;
    // Called by a transition when it has run its course.
    void finishTransition(TransitionScene* t);

private:
    Director() = default;
    void deliverInput();
    void dispatchTouch(const InputEvent& e);
    void applyPendingScene();
    void setRunning(Scene* s);

    Size frameSize_{640, 960};
    Size winSize_{640, 960};
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    InputQueue input_;
    ActionManager actions_;
    Scheduler scheduler_;
    DirectorObserver observer_;
    // Touches that are down, by id (nodes from the engine's recycled memory).
    std::map<int, Touch, std::less<int>, pool::Allocator<std::pair<const int, Touch>>> touches_;
    // Storage reused by every frame's input delivery.
    std::vector<InputEvent> delivering_;
    std::vector<Touch*> touchList_;
    std::vector<Layer*> layerList_;
    class TransitionScene* finishing_ = nullptr;
    DrawList frameList_;  // the screen's draw list, reused frame after frame
    friend class TransitionScene;
};

}  // namespace engine
