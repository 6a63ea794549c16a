// Luna's screens as a child plays them, shared by her screen tests and her visit test: the
// checkup's tools (the magnifier held over the open mouth, the towel, the stethoscope, the pulse
// checker) and the germs game played to its end. Every input goes through the recording hands,
// so a played sequence can be run again by the command line.
#pragma once
#include <cstdlib>

#include "engine/sprite.h"
#include "patients/luna/GermsMiniGame.h"
#include "patients/luna/GirafeCheckupScene.h"
#include "patients/luna/GirafeCleaningScene.h"
#include "patients/luna/GirafeTreatmentScene.h"
#include "test_stagekit_support.h"

namespace lunatest {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

inline const char* const kMagnifier = "checkupscene/luna/magnifying glass_panel.png";
inline const char* const kTowelPanel = "cleaningscene/pugdog/towel_dirt_panel.png";
inline const char* const kDust = "checkupscene/luna/Giraffe_dust.png";
inline const char* const kStethoPanel = "checkupscene/panda/stetho_panel.png";
inline const char* const kStethoscope = "checkupscene/stethoscope.png";
inline const char* const kPulsePanel = "checkupscene/panda/pulse checker_panel.png";
inline const char* const kWire = "checkupscene/pulsecheckwire.png";
inline const char* const kMark = "cleaningscene/bandich_mark.png";
inline const char* const kHand = "cleaningscene/turtle/hand.png";
inline const char* const kCheckupMouth = "character/lips/2/4.png";

inline const char* const kShirt = "cleaningscene/lola/dirty shirt_pony.png";
inline const char* const kBasketFront = "cleaningscene/luna/basket_01.png";
inline const char* const kGlovesPanel = "cleaningscene/luna/gloves_panel.png";
inline const char* const kOpenGlove = "cleaningscene/luna/gloves big_1.png";
inline const char* const kTissueBox = "cleaningscene/turtle/panel_tissuebox.png";
inline const char* const kBrushPanel = "cleaningscene/luna/teethcleaning/brush_panel.png";
inline const char* const kToothbrush = "cleaningscene/luna/teethcleaning/brush_big.png";
inline const char* const kFirstAidMouth = "character/lips/2/5.png";
inline const char* const kChocolate = "cleaningscene/luna/teethcleaning/chocolate_in teeth.png";
inline std::string candy(int n) { return "cleaningscene/luna/candy_" + std::to_string(n) + ".png"; }
inline std::string mud(int n) { return "cleaningscene/luna/mud/mud_" + std::to_string(n) + ".png"; }

inline const char* const kCapsulePanel = "checkupscene/turtle/capsule bottle_panel.png";
inline const char* const kLips = "character/lips/2/1.png";
inline const char* const kPluckerPanel = "treatmentscene/luna/teethfixminigame/teeth remover tool_panel.png";
inline const char* const kPlucker = "treatmentscene/luna/teethfixminigame/tooth remover_big.png";
inline const char* const kWideMouth = "character/lips/2/6.png";
inline const char* const kSprayPanel = "treatmentscene/luna/teethspray/mouth spray bottle_panel.png";
inline const char* const kSprayBottle = "treatmentscene/luna/teethspray/mouth spray bottle.png";
inline const char* const kTreatmentMouth = "character/lips/2/3.png";

class LunaTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        GirafeCheckupScene::FLAGMINIGAME2 = false;
        StageTest::SetUp();
    }
    // As a fresh process starts: a replay through the binary draws the same bees and germs.
    void beforeBoot(headless::Driver&) override { std::srand(1); }
    void TearDown() override {
        GirafeCheckupScene::FLAGMINIGAME2 = false;
        StageTest::TearDown();
    }

    GirafeCheckupScene* checkup() const { return layerOf<GirafeCheckupScene>(); }
    GermsMiniGame* germsGame() const { return layerOf<GermsMiniGame>(); }

    // Where the magnifier must be for its lens to sit on the open mouth's middle.
    Vec2 magnifierOverMouth() const {
        Node* glass = node(kMagnifier);
        Node* lens = glass->getChildren().back();
        for (Node* c : glass->getChildren())
            if (c->sourceFile().empty()) lens = c;
        Vec2 lensOnScreen = glass->convertToWorldSpace(lens->getPosition());
        return glass->getPosition() + (centre(node(kCheckupMouth)) - lensOnScreen);
    }
    // Picks up the magnifier and holds it over the open mouth for `frameCount` frames (the move
    // there is the first).
    void holdMagnifierOverMouth(int frameCount) {
        down(onScreen(node(kMagnifier)));
        move(magnifierOverMouth());
        if (frameCount > 1) frames(frameCount - 1);
    }

    // Taps every germ once it is up above the throat bottom, until none is left (the last lift
    // wins the game).
    void squashAllGerms() {
        GermsMiniGame* game = germsGame();
        ASSERT_NE(game, nullptr);
        for (int guard = 0; guard < 60 * 120 && !game->germGame().cleared(); ++guard) {
            float coverTop = game->throatBottom()->boundingBox().maxY();
            const Sprite* up = nullptr;
            for (const Sprite* germ : game->germGame().germs())
                if (germ->boundingBox().minY() > coverTop + 5) {
                    up = germ;
                    break;
                }
            if (up)
                tap(centre(up));
            else
                frames(1);
        }
        ASSERT_TRUE(game->germGame().cleared());
    }

    // From the checkup before the game: the magnifier opens the game, every germ is squashed, and
    // the checkup comes back won.
    void playGermsGame() {
        holdMagnifierOverMouth(101);
        wait(1.1);
        ASSERT_EQ(shownScene(), "GermsMiniGame");
        squashAllGerms();
        wait(1.1);
        ASSERT_EQ(shownScene(), "GirafeCheckupScene");
    }

    // The towel rubbed over the dust, one step per move, until it is gone.
    void wipeDust() {
        down(centre(panel(kTowelPanel)));
        Vec2 c = centre(node(kDust));
        for (int i = 0; i < 255; ++i) move(c + Vec2(i % 2 ? 6.0f : -6.0f, 0));
        up(c);
    }
    // The stethoscope's chest piece held on the blinking mark until the heartbeat, then let go;
    // the heartbeat's 3 s end returns it.
    void listenToHeart() {
        down(centre(panel(kStethoPanel)));
        Node* mark = nullptr;
        for (Node* n : nodes(kMark))
            if (n->getLocalZOrder() == 2) mark = n;
        Node* scope = node(kStethoscope);
        Vec2 at = onScreen(mark) + Vec2(0, 0.035f * scope->getContentSize().height);
        for (int i = 0; i < 40 && checkup()->stethoscopeReady(); ++i) move(at);
        up(at);
        wait(3.1);
    }
    // The pulse wire's clip put on the mark; the 5 s reading ends by itself.
    void measurePulse() {
        down(centre(panel(kPulsePanel)));
        Node* mark = nullptr;
        for (Node* n : nodes(kMark))
            if (n->getLocalZOrder() == 0) mark = n;
        move(onScreen(mark));
        up(onScreen(mark));
        wait(5.1);
    }
    // --- first aid ---

    GirafeCleaningScene* firstAid() const { return layerOf<GirafeCleaningScene>(); }
    // Taps each bee where it flies until none is left, then waits for the basket.
    void swatBees() {
        GirafeCleaningScene* s = firstAid();
        for (int guard = 0; guard < 20 && s->bees().left() > 0; ++guard) tap(centre(s->bees().insects().front()));
        ASSERT_EQ(s->bees().left(), 0u);
        wait(2.6);
    }
    // The shirt off Luna into the basket; the tools slide in.
    void shirtIntoBasket() {
        down(centre(node(kShirt)));
        move({200, 300});
        move(onScreen(node(kBasketFront)));
        up(onScreen(node(kBasketFront)));
        wait(2.6);
    }
    // Where the finger must be for the gloves' grip (the held candy's place) to be at `p`.
    Vec2 gloveFor(Vec2 p) const {
        Node* glove = node(kOpenGlove);
        Node* held = glove->getChildren().front()->getChildren().front();
        return p - (held->getParent()->convertToWorldSpace(held->getPosition()) - glove->getPosition());
    }
    // One touch: the gloves take each candy in turn to the small tray.
    void carryCandies() {
        down(centre(panel(kGlovesPanel)));
        for (int n = 1; n <= 4; ++n) {
            Node* onLuna = nullptr;
            for (Node* c : nodes(candy(n)))
                if (c->getParent() != node("cleaningscene/tray.png") && c->getTag() == n) onLuna = c;
            move(gloveFor(centre(onLuna)));
            wait(0.6);  // the tray slides in
            Node* trayCandy = node("cleaningscene/tray.png")->getChildren().front();
            move(gloveFor(centre(trayCandy)));
        }
        up({320, 600});
    }
    // One touch: the tissue wiped 51 times over each patch.
    void wipeAllMud() {
        down(centre(panel(kTissueBox)));
        for (int n = 1; n <= 3; ++n) {
            Vec2 c = centre(node(mud(n)));
            for (int i = 0; i < 51; ++i) move(c + Vec2(i % 2 ? 3.0f : -3.0f, 0));
        }
        up({320, 600});
    }
    // Where the finger must be for the toothbrush's bristles to be at `p`.
    Vec2 brushFor(Vec2 p) const {
        Node* brush = node(kToothbrush);
        Node* bristles = brush->getChildren().front();
        return p - (brush->convertToWorldSpace(bristles->getPosition()) - brush->getPosition());
    }
    // The toothbrush to the open mouth, then 255 strokes over the chocolate in the close-up.
    void brushTeeth() {
        down(centre(panel(kBrushPanel)));
        move(brushFor(centre(node(kFirstAidMouth))));
        wait(0.6);
        Vec2 c = centre(node(kChocolate));
        for (int i = 0; i < 255; ++i) move(brushFor(c + Vec2(i % 2 ? 4.0f : -4.0f, 0)));
        up(c);
        wait(1.2);
    }
    void doFirstAid() {
        swatBees();
        shirtIntoBasket();
        carryCandies();
        wipeAllMud();
        brushTeeth();
    }

    // --- treatment ---

    GirafeTreatmentScene* treatment() const { return layerOf<GirafeTreatmentScene>(); }
    // The capsule to the lips; the chewing ends by itself.
    void feedCapsule() {
        down(centre(panel(kCapsulePanel)));
        move(onScreen(node(kLips)));
        up(onScreen(node(kLips)));
        wait(3.1);
    }
    // The plucker in the finger (picked from its panel or where it lies) with its grip on `p`.
    void gripAt(Vec2 p) {
        Node* plucker = treatment()->pluckerTool();
        Node* grip = plucker->getChildren().front();
        move(p - (plucker->convertToWorldSpace(grip->getPosition()) - plucker->getPosition()));
    }
    // Three taps on a gripped tooth, each after the wiggle before it.
    void wiggleOut(const Node* picture) {
        for (int i = 0; i < 3; ++i) {
            tap(centre(picture));
            wait(1.05);
        }
        wait(2.6);  // the tooth leaves; 2 s after the last wiggle the tray rises
    }
    // A new tooth of the tray's kind dragged into the gap.
    void fitTooth(int kind) {
        GirafeTreatmentScene* s = treatment();
        const Node* tooth = nullptr;
        for (const Sprite* t : s->replacementTeeth())
            if (t->isVisible() && t->getTag() == kind) {
                tooth = t;
                break;
            }
        down(centre(tooth));
        move({320, 300});
        move(centre(s->gaps()[size_t(kind - 1)]));
        up(centre(s->gaps()[size_t(kind - 1)]));
    }
    // The whole teeth close-up: the plucker to the mouth, each dirty tooth gripped, wiggled out
    // and replaced.
    void fixTeeth() {
        GirafeTreatmentScene* s = treatment();
        down(centre(panel(kPluckerPanel)));
        gripAt(onScreen(node(kWideMouth)));
        up({320, 600});
        wait(1.1);  // the plucker comes up into the close-up
        for (int kind = 1; kind <= 2; ++kind) {
            down(onScreen(s->pluckerTool()));
            gripAt(onScreen(s->dirtyTooth(kind)));
            up({320, 600});
            wiggleOut(s->pulledTeeth()[size_t(kind - 1)]);
            fitTooth(kind);
            wait(0.6);
        }
        wait(1.0);
    }
    // Where the finger must be for the spray's nozzle to be in the open mouth.
    Vec2 sprayFor(Vec2 p) const {
        Node* bottle = node(kSprayBottle);
        Node* mist = bottle->getChildren().front();
        return p - (bottle->convertToWorldSpace(mist->getPosition()) - bottle->getPosition());
    }
    void sprayMouth(double seconds) {
        down(centre(panel(kSprayPanel)));
        move(sprayFor(centre(node(kTreatmentMouth))));
        wait(seconds);
        up({320, 600});
    }
    void doTreatment() {
        feedCapsule();
        fixTeeth();
        sprayMouth(10.1);
    }

    void doCheckupTools() {
        wipeDust();
        listenToHeart();
        measurePulse();
    }
};

}  // namespace lunatest
