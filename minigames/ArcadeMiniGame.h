// The frame the four arcade mini games share: progress bar, star badge, great-job dialog, close
// and thanks buttons, the Back key and the win (bar full: dialog, one star, star flight). Written
// once; each game passes its row of kFrames and derives its own play from ArcadeMiniGame.
// The win runs at most once per game: BarfillActionCompleted does nothing once the game has
// stopped running, however many bar animations still finish at 99 % or more.
#pragma once
#include <string>
#include <vector>
#include "core/StarFlight.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/texture.h"

namespace engine {
class Sprite;
class ProgressTimer;
class LabelBMFont;
}  // namespace engine

// One game's column of the frame table. The defaults are the pictures and sounds catch fruits,
// whack pets and car racing share; pop balloons has its own copies.
struct MiniGameFrameStyle {
    const char* barFrame = "fruitsminigame/minigames_bar.png";
    bool barAtRightEdge = false;  // upright at x = W - 10 - half its width, y = H/2 (else at barAt)
    engine::Vec2 barAt{320, 800};
    float barRotation = 90;  // degrees
    int barZ = 1;
    const char* barFill = "fruitsminigame/minigames_bar_fill.png";
    const char* topStrip = "fruitsminigame/admob-banner_bg.jpg";
    int topStripZ = 3;
    const char* close = "selectionscene/characterunlock/close_btn.png";
    int closeZ = 1;
    const char* dimmer = "selectionscene/characterunlock/black_bg.png";
    const char* badge = "selectionscene/total stars_hud_bg.png";
    const char* plus = "selectionscene/plus_btn.png";
    const char* font = "hammerminigame/scorefont.fnt";
    int countZ = 1;  // the star number's order in the badge
    const char* dialog = "fruitsminigame/great_job_diag.png";
    const char* thanks = "fruitsminigame/thanks_btn.png";
    int barSteps = 0;  // hits from empty to full; 0 = the bar fills with time
    const char* winSound = "sounds/tool_comes in-1.mp3";
    double flightDelay = 0.7;  // from the win to the star's appearance
    const char* cheerSound = "sounds/cheer.mp3";
    const starflight::Style* flight = nullptr;
    bool lowerUnderDimmerAtWin = false;  // the bar frame and close button drop to order 1 at the win
    bool touchOffAfterDialog = false;    // touch goes off after the dialog opens, not before
};

namespace minigameframe {

inline constexpr MiniGameFrameStyle kCatchFruits{
    .barAtRightEdge = true, .barRotation = 0, .barSteps = 25, .flightDelay = 1.5, .flight = &starflight::kCatchFruits};

inline constexpr MiniGameFrameStyle kWhackPets{.barSteps = 20, .flight = &starflight::kWhackPets};

inline constexpr MiniGameFrameStyle kPopBalloons{
    .barFrame = "popbaloonminigame/minigames_bar.png",
    .barZ = 5,
    .barFill = "popbaloonminigame/minigames_bar_fill.png",
    .topStrip = "popbaloonminigame/admob-banner_bg.jpg",
    .topStripZ = 5,
    .close = "popbaloonminigame/close_btn.png",
    .closeZ = 5,
    .dimmer = "popbaloonminigame/blackbg.png",
    .badge = "popbaloonminigame/total stars_hud_bg.png",
    .plus = "popbaloonminigame/plus_btn.png",
    .font = "popbaloonminigame/scorefont.fnt",
    .countZ = 3,
    .dialog = "popbaloonminigame/great_job_diag.png",
    .thanks = "popbaloonminigame/thanks_btn.png",
    .barSteps = 40,
    .winSound = "popbaloonminigame/tool_comes in-1.mp3",
    .flightDelay = 1.5,
    .cheerSound = "popbaloonminigame/cheer.mp3",
    .flight = &starflight::kPopBalloons,
    .lowerUnderDimmerAtWin = true,
    .touchOffAfterDialog = true,
};

// The bar is a 40 s timer (barSteps 0), a little lower and under the other frame pictures.
inline constexpr MiniGameFrameStyle kCarRacing{.barAt = {320, 798}, .barZ = 0, .flight = &starflight::kCarRacing};

}  // namespace minigameframe

class ArcadeMiniGame : public engine::Layer {
public:
    // The win, run after every change of the bar: from 99 % on, once per game.
    void BarfillActionCompleted();
    void StartStarMovBackAnimation();
    void StarsMoveBackAnimCompleted();
    // The mini-game menu (car racing ends the app instead).
    void keyBackClicked() override;

    bool gameRunning() const { return gameRunning_; }
    engine::ProgressTimer* bar() const { return barFill_; }

protected:
    explicit ArcadeMiniGame(const MiniGameFrameStyle& style) : style_(style) {}
    ~ArcadeMiniGame() override;

    // Builds the frame's nodes on this screen (after the game's own layout).
    void buildFrame();
    // One hit (+1) or penalty (-1): the 0.2 s bar animation from the shown percentage, then
    // BarfillActionCompleted.
    void moveBar(int steps);
    // The bar frame flinches: to (1, 0.8) in 0.1 s, then to (1, 0.9) in 0.1 s.
    void flinchBar();
    // The whole screen shakes: to (0, 10), (0, 0), (0, 10), (0, 0), 0.05 s each.
    void shakeScreen();
    // The close button, then the thanks button; true when one of them led out of the game.
    bool touchFrameButtons(engine::Vec2 p);
    void leaveToMenu();
    // The win stops every moving game object where it is.
    virtual void pauseGameObjects() = 0;
    // A piece that has done its part (a popped balloon, a surprise flown off the screen, a boom
    // shrunk to nothing) leaves the tree `seconds` from now: pick a time when it can no longer be
    // seen or touched. sweepRetired(), called by each game's spawner while it plays, removes the
    // pieces whose time has come, so long play keeps a bounded tree.
    void retireAfter(engine::Node* node, double seconds);
    void sweepRetired();
    // A picture the game shows only later in play (a spawn, a surprise): taken into the picture
    // cache when the game is built and held while it lives, so the first one of its kind loads
    // nothing mid-play. A missing file is left alone here and logs when it is first shown.
    void holdPicture(const std::string& file);

    const MiniGameFrameStyle& style_;
    bool gameRunning_ = true;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressTimer* barFill_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::LabelBMFont* count_ = nullptr;
    engine::Sprite* dialog_ = nullptr;
    engine::Sprite* thanks_ = nullptr;

private:
    starflight::Nodes flightNodes();
    struct Retired {
        engine::Node* node;  // retained
        double at;           // the director's clock
    };
    std::vector<Retired> retired_;
    std::vector<engine::RefPtr<engine::Texture>> heldPictures_;
};
