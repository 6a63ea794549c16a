// The patient figure of a stage screen: its layout rows (Trixie's single-piece figure, the
// two-piece figure of the others) and its shared animations: the blink loop, the talking loop,
// the idle mouth loop, eye-follow and return, Trixie's two lips and the happy reaction. Every
// value that differs between screens comes from the screen's StageValues row. The sprites belong
// to the screen (built from its layout table); the figure keeps plain pointers and owns nothing.
// The voice and the 0.2 s delay before it are the screen's (StageScene::BabyGetshappy).
#pragma once
#include <vector>

#include "engine/math.h"
#include "stagekit/Layout.h"
#include "stagekit/StageValues.h"

namespace engine {
class Sprite;
}

namespace stagekit {

// Standard ids of the figure's rows; screens add their own pieces under other ids.
namespace piece {
inline constexpr const char* body = "body";
inline constexpr const char* head = "head";
inline constexpr const char* eyelids = "eyelids";
inline constexpr const char* eyeAnchor = "eyeAnchor";
inline constexpr const char* eyeballs = "eyeballs";
inline constexpr const char* eyeWhites = "eyeWhites";
inline constexpr const char* lips = "lips";            // Trixie: the talking lips
inline constexpr const char* stillLips = "stillLips";  // Trixie only
inline constexpr const char* happyLips = "happyLips";
inline constexpr const char* openMouth = "openMouth";
}  // namespace piece

// Trixie's figure, shared by her three screens: the body at (0.5 W, 0.505067 H), every other
// piece in the body's space (eyelids and lips from screen points, converted while the body is
// still at scale 1; the screen sets the body's scale 0.95 once its own pieces are built).
std::vector<Row> trixieFigureRows(bool stillLipsShown = true);

// The two-piece figure: body on the layer, head on the body (anchor at its bottom centre), the
// face pieces on the head. Positions per screen. The dress-up screen puts the head on the layer
// (headOnLayer, headZ 2) with `head` a screen point.
struct TwoPieceFigure {
    engine::Vec2 body, head;
    int headZ = 1;
    engine::Vec2 eyeAnchor, eyeWhites, eyelids, lips, happyLips;
    EyeWhites whites;  // usually eyeWhitesFor(values, patient)
    bool headOnLayer = false;
};
std::vector<Row> twoPieceFigureRows(const TwoPieceFigure& figure);

class PatientFigure {
public:
    struct Pieces {
        engine::Sprite* body = nullptr;
        engine::Sprite* head = nullptr;  // null on single-piece figures
        engine::Sprite* eyelids = nullptr;
        engine::Sprite* eyeAnchor = nullptr;
        engine::Sprite* eyeballs = nullptr;
        engine::Sprite* lips = nullptr;
        engine::Sprite* stillLips = nullptr;  // Trixie only
        engine::Sprite* happyLips = nullptr;  // not on Trixie's screens
        engine::Sprite* openMouth = nullptr;
    };
    // The pieces of a built layout, found by their standard ids (missing ones stay null).
    static Pieces piecesOf(const Layout& layout);

    void attach(const StageValues& values, int patient, Pieces pieces, engine::Size winSize);
    const Pieces& pieces() const { return pieces_; }

    // Blink loop: opacity 0, then forever delay 3 s, fade in 0.1 s, delay 0.5 s, fade out 0.1 s.
    void startBlink();
    // Eyes shut while a tool covers the face: the blink pauses at opacity 255; reopenEyes resumes
    // it at opacity 0.
    void shutEyes();
    void reopenEyes();

    // Talking loop on the lips (screens whose row has one; otherwise nothing).
    void LipsStartBlink();
    // Idle mouth loop on the (talking) lips: forever delay 5 s, scale (1, 0.7) in 0.2 s, delay
    // 0.5 s, scale (1, 1) in 0.2 s (screens whose row has one; otherwise nothing).
    void LipsOpenAndClose();

    // Eye-follow on a touch move, with the screen's ratios (nothing where the row has none).
    void followTouch(engine::Vec2 touch);
    // Eye return on touch up: stop the eyeballs and move them to (0, 0) in the row's time.
    void returnEyes();

    // Trixie's lips: the finger down shows the talking lips over the hidden still lips; the finger
    // up shows the still lips again (nothing on screens with one lips sprite).
    void fingerDown();
    void fingerUp();
    // Touch up where the talking loop runs while a tool is held: shown lips stop where they are.
    void stopTalking();

    // The figure's part of the happy reaction: the lips' actions stop; lips hide for 1.1 s and
    // show; the happy lips show for 1.1 s and hide (their earlier sequence is not stopped).
    void happyFace();

private:
    const StageValues* values_ = nullptr;
    int patient_ = 0;
    Pieces pieces_;
    engine::Size win_{640, 960};
};

}  // namespace stagekit
