// The stage frame every stage screen is built on: rows for the background, banner strip, tray,
// task ticks, home and next buttons and the progress bar; the tick burst; the panel entrance;
// the task tick animation (`showtooltick`) with its counter and the next button's arrival; the
// next button, the home button and the Back key. Per-screen values come from the screen's
// StageValues row. The sprites belong to the screen; the frame keeps plain pointers to them.
// Not here: the tools' own tasks (StageTools.h runs the tools).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "stagekit/Layout.h"
#include "stagekit/StageValues.h"

namespace engine {
class Layer;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace stagekit {

inline constexpr const char* kTickPicture = "cleaningscene/turtle/tick icon.png";

// Frame rows (ids "background", "banner", "home", "next", "barFrame", "barFill"; trays and ticks
// take the id given).
Row backgroundRow(const std::string& picture);
Row bannerRow();  // flush with the top edge, z 11
Row trayRow(const std::string& id, const std::string& picture, int z = 0, bool hidden = false);  // flush bottom
Row tickRow(const std::string& id, const std::string& panel, float x, float y, int z);           // hidden, tag 0
Row homeRow(int z);
Row nextRow(int z);          // opacity 0
std::vector<Row> barRows();  // frame and fill at the right edge, z 2, hidden, fill y scale 0

class StageFrame {
public:
    // Picks the frame's sprites out of the built layout ("home", "next", "barFrame", "barFill").
    void attach(engine::Layer* screen, const StageValues& values, const Layout& layout);
    const StageValues& values() const { return *values_; }

    // The tick burst where the row has one: "dressupscene/particle_texture.plist" (its speed and
    // sizes from the list, the rest set here), z 4, stopped.
    void buildTickBurst();
    // The ambient glow "cleaningscene/glowwormparticle.plist" at the screen centre, z 1, running.
    engine::ParticleSystem* buildGlow(engine::Color4F start, engine::Color4F end);
    engine::ParticleSystem* tickBurst() const { return burst_; }
    void restartBurst();

    // Progress bar. A more-apps button set here hides while the bar shows.
    void showbar();
    void hidebar();
    void setBarFill(float fraction);  // the fill's y scale
    void setMoreAppsButton(engine::Node* button) { moreApps_ = button; }

    // Panel entrance, Trixie's pop-in: panel i at scale 0 waits i x 0.5 s, pops in 0.2 s with
    // PlayPopUpSound.
    void popInPanels(const std::vector<engine::Sprite*>& panels);
    // A panel sliding to `to` in `seconds` after `delay`, with PlayToolComingSound as it starts.
    void slideIn(engine::Node* panel, engine::Vec2 to, double seconds, double delay = 0);
    void PlayPopUpSound();
    void PlayToolComingSound();

    // The task tick (see the file comment); a tick already shown does nothing.
    void showtooltick(engine::Sprite* tick);
    int tickCount() const { return tickCount_; }
    // Called instead of the burst on screens whose ticks bring the happy reaction.
    std::function<void()> happyReaction;

    // The next button, for the touch phase the handler runs in: reacts only in the row's phase,
    // at opacity exactly 255 and inside its box. Returns whether it fired.
    bool tryNextButton(engine::Vec2 touch, NextOn phase);
    // The home button: rating prompt, stop effects, button sound as the row says, then a 1 s fade
    // through white to the main menu. Returns whether it fired.
    bool tryHomeButton(engine::Vec2 touch);
    // The Back key: the story screen at once.
    void back();
    // Extra steps of single screens when leaving by next or home (flags of their own).
    std::function<void()> onNext, onHome;

    engine::Sprite* home() const { return home_; }
    engine::Sprite* next() const { return next_; }
    engine::Sprite* barFrame() const { return barFrame_; }
    engine::Sprite* barFill() const { return barFill_; }

    // Trixie's screens: 1 while a tool is in the finger or its action runs.
    int busy = 0;
    void Enabletoolstouch() { busy = 0; }

private:
    void bringNextButton();

    engine::Layer* screen_ = nullptr;
    const StageValues* values_ = nullptr;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::Sprite* barFill_ = nullptr;
    engine::Node* moreApps_ = nullptr;
    engine::ParticleSystem* burst_ = nullptr;
    int tickCount_ = 0;
};

}  // namespace stagekit
