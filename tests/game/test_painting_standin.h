// A stand-in for the dress-up screen at the end of a visit, reduced to the nodes the painting
// works with (the same pictures at the same places), handing every touch to the painting in the
// screen's order. Lets the painting be tested as a piece of its own.
#pragma once
#include "app/SelectionScene.h"
#include "dressup/Painting.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace painttest {

class StandInScreen : public engine::Layer {
public:
    void init() {
        auto add = [this](const char* file, engine::Vec2 at, int z) {
            engine::Sprite* s = engine::Sprite::create(file);
            s->setPosition(at);
            addChild(s, z);
            return s;
        };
        add("dressupscene/bg.jpg", {320, 480}, 0);
        add("dressupscene/character/1/2.png", {319.6f, 376}, 0);  // the patient's body
        dressup::Painting::Parts parts{.screen = this, .patient = SelectionScene::characterseleted};
        parts.dialog = add("fruitsminigame/great_job_diag.png", {320, 410}, 5);
        parts.dialog->setScale(0);
        for (int i = 0; i < 4; ++i) {
            parts.grids[i] = add("dressupscene/gridbg.png", {320, 480}, 5);
            parts.grids[i]->setScale(0);
        }
        parts.shirtsButton = add("dressupscene/btns/1.png", {80.4f, 97.1f}, 0);
        parts.hatsButton = add("dressupscene/btns/2.png", {236.2f, 96.9f}, 0);
        parts.bandsButton = add("dressupscene/btns/3.png", {561.5f, 96.9f}, 0);
        parts.glassesButton = add("dressupscene/btns/4.png", {404.4f, 96.1f}, 0);
        for (engine::Node* b : {parts.shirtsButton, parts.hatsButton, parts.bandsButton, parts.glassesButton})
            b->setScale(0);
        parts.camera = add("dressupscene/cambtn.png", {400.8079f, 84.12352f}, 4);
        parts.watermark = add("mainscene/txt.png", {480, 76}, 1);
        parts.watermark->setScale(0.4f);
        parts.watermark->setOpacity(0);
        parts.nextPatient = add("dressupscene/replay button.png", {59.375114f, 690.272f}, 4);
        parts.flash = add("dressupscene/fad_out_img.png", {320, 480}, 5);
        parts.flash->setScale(640, 960);
        parts.flash->setOpacity(0);
        parts.home = add("dressupscene/homebtn.png", {58.06691f, 798}, 4);
        parts.paint = add("dressupscene/button_paint.png", {238.00989f, 84.93471f}, 4);
        parts.sparkle = add("partical/star.png", {200, 300}, 4);
        painting.build(parts);
        setTouchEnabled(true);
    }
    void ccTouchesBegan(const engine::Touches& t) override {
        engine::Vec2 p = t[0]->getLocation();
        painting.touchCameraButton(p);
        painting.touchPaintButtons(p);
        painting.touchControls(p);
    }
    void ccTouchesMoved(const engine::Touches& t) override { painting.touchMoved(*t[0]); }
    void ccTouchesEnded(const engine::Touches& t) override { painting.touchEnded(t[0]->getLocation()); }

    dressup::Painting painting;
};

}  // namespace painttest
