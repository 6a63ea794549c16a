// The checkups' examination tools (see CheckupTools.h).
#include "stagekit/CheckupTools.h"

#include <vector>

#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "stagekit/StageFrame.h"

namespace stagekit {

using namespace engine;

namespace {
// One blink each half second without end, so whoever starts it must also stop it.
Action* blinkForever() { return RepeatForever::create(Blink::create(0.5, 1)); }
// A node's position is in its parent's space; a node without a parent is taken as already in world
// space.
Vec2 worldPosition(const Node* n) {
    return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}
}  // namespace

// --- stethoscope ---

std::vector<Row> Stethoscope::rows(Vec2 home) {
    using design::H;
    using design::W;
    // The chest piece names the stethoscope as its parent, so it travels with the dragged tool and
    // needs no moves of its own.
    return {
        bind(tool.tool, {"stethoscope",
                         "checkupscene/stethoscope.png",
                         at(home.x, home.y),
                         "",
                         1,
                         {.hidden = true, .anchor = Vec2{0.5f, 1}}}),
        bind(chestPiece, {"chestPiece",
                          "",
                          {{0, 0}, {0, 0}, {0.5f, 0.965f}},
                          "stethoscope",
                          0,
                          {.hidden = true},
                          {50, 50},
                          {255, 0, 0}}),
        bind(
            heart,
            {"heart", "checkupscene/heart.png", at(0.167617f * W, 0.461362f * H), "", 0, {.hidden = true, .action = [] {
                                                                                              return pulse(1.3f);
                                                                                          }}})};
}

// The hooks capture `this`, so the object must stay at the same address for as long as the row can
// call them.
void Stethoscope::setUp(Node* stage, StageFrame& frame) {
    stage_ = stage;
    frame_ = &frame;
    tool.ready = [this] { return ready_; };
    tool.picked = [this] { showstethoscopmark(); };
    tool.moved = [this](Vec2) { applystethoscope(); };
    tool.released = [this] { hidestethoscopmark(); };
}

void Stethoscope::showstethoscopmark() { mark->runAction(blinkForever()); }

void Stethoscope::hidestethoscopmark() {
    // The blink is stopped before the mark is hidden, as a running blink could show it again.
    mark->stopAllActions();
    mark->setVisible(false);
}

// Only the chest piece counts, and only while the blinking mark shows.
void Stethoscope::applystethoscope() {
    // The chest piece's box is in the stethoscope's space, so the mark goes from its own parent to
    // world space and from there into the tool's.
    Vec2 spot = tool.tool->convertToNodeSpace(worldPosition(mark));
    // In the dark half of a blink a hit does not count; the next move tries again.
    if (!chestPiece->boundingBox().containsPoint(spot) || !mark->isVisible()) return;
    hidestethoscopmark();
    heart->setVisible(true);
    // Cleared until endstethoscopechekup, which keeps the dispatcher from moving or releasing the
    // tool during the reading.
    ready_ = false;
    if (started) started();
    Audio::instance().playEffect(heartbeat);
    // The timer runs on the stage rather than on the tool, whose actions endstethoscopechekup
    // stops.
    stage_->runAction(
        Sequence::create({DelayTime::create(seconds), CallFunc::create([this] { endstethoscopechekup(); })}));
}

void Stethoscope::endstethoscopechekup() {
    heart->setVisible(false);
    mark->setVisible(false);
    tool.tool->stopAllActions();
    ready_ = true;
    tool.panel->setVisible(true);
    tool.tool->setPosition(tool.home);
    tool.tool->setVisible(false);
    tool.tool->setTag(0);
    frame_->busy = 0;
    // Called last, so the screen's hook finds the tool home, ready again and the frame no longer
    // busy.
    if (ended) ended();
}

// --- pulse wire ---

void PulseWire::setUp(StageFrame& frame) {
    frame_ = &frame;
    tool.ready = [this] { return ready_; };
    tool.picked = [this] { showpulswiremark(); };
    tool.moved = [this](Vec2) { applypulsewire(); };
    tool.released = [this] { hidepusewiremark(); };
}

// The trace is a child of the monitor and sweeps from the start, but is seen only while
// applypulsewire has the monitor shown.
ProgressTimer* PulseWire::buildMonitorTrace(const std::string& picture, Vec2 at) {
    ProgressTimer* trace = ProgressTimer::create(Sprite::create(picture));
    // A midpoint at the left edge and a change rate in x only make the bar open from left to right
    // at full height.
    trace->setMidpoint({0, 0.5f});
    trace->setBarChangeRate({1, 0});
    trace->setPosition(at);
    trace->setPercentage(0);
    monitor->addChild(trace, 1);
    trace->runAction(RepeatForever::create(ProgressTo::create(1.0, 100)));
    return trace;
}

void PulseWire::showpulswiremark() { mark->runAction(blinkForever()); }

void PulseWire::hidepusewiremark() {
    mark->stopAllActions();
    mark->setVisible(false);
}

void PulseWire::applypulsewire() {
    // Unlike the stethoscope, the wire clips on whether or not the mark is lit at that moment of
    // its blink.
    if (!tool.tool->boundingBox().containsPoint(worldPosition(mark))) return;
    tool.tool->setPosition(onArm);
    hidepusewiremark();
    ready_ = false;
    // The sequence runs on the wire itself, so PulsewireStartDrag must not stop the wire's
    // actions: that would cut off the `ended` step behind it.
    tool.tool->runAction(Sequence::create(
        {DelayTime::create(seconds), CallFunc::create([this] { PulsewireStartDrag(); }), CallFunc::create([this] {
             if (ended) ended();
         })}));
    monitor->setVisible(true);
    Audio::instance().playEffect(sound);
}

// Changes visibility only; position, tag and readiness have been put right by PulsewireStartDrag.
void PulseWire::backOnPanel() {
    tool.panel->setVisible(true);
    tool.tool->setVisible(false);
}

void PulseWire::PulsewireStartDrag() {
    tool.tool->setLocalZOrder(1);
    tool.tool->setTag(0);
    tool.tool->setPosition(tool.home);
    monitor->setVisible(false);
    ready_ = true;
    mark->setVisible(false);
    // Touch comes back through the frame here, before `ended` runs as the next step of the
    // sequence.
    frame_->Enabletoolstouch();
}

// --- thermometer ---

void Thermometer::setUp(StageFrame& frame) {
    frame_ = &frame;
    tool.ready = [this] { return ready_; };
    tool.picked = [this] {
        // Must come before the "aah", which it would otherwise silence too.
        if (quietsFirst) Audio::instance().stopAllEffects();
        Audio::instance().playEffect(aah);
        if (picked) picked();
        if (mouthArrow)
            mouthArrow->runAction(
                Sequence::create({FadeIn::create(0), DelayTime::create(arrowSeconds), FadeOut::create(0)}));
    };
    tool.moved = [this](Vec2) { applythermometer(); };
}

void Thermometer::applythermometer() {
    Vec2 mouth = mouthPoint ? mouthPoint() : Vec2{};
    if (!tool.tool->boundingBox().containsPoint(mouth)) return;
    if (mouthArrow) mouthArrow->setVisible(false);
    ready_ = false;
    inMouth->setVisible(true);
    tool.tool->setPosition(mouth);
    // The dragged picture gives way to `inMouth`, which stands for it until thermetercheckended.
    tool.tool->setVisible(false);
    scale->setVisible(true);
    column->setVisible(true);
    // The column starts flat, so growing to full scale from its bottom anchor reads as rising.
    column->setScaleY(0);
    std::vector<Action*> grow;
    if (growDelay > 0) grow.push_back(DelayTime::create(growDelay));
    // The wait is taken out of the total: with `seconds` 3 and `growDelay` 1 the column waits 1 s,
    // grows for 2 s and the reading still ends at 3 s. `growDelay` must therefore not exceed
    // `seconds`.
    grow.push_back(ScaleTo::create(seconds - growDelay, 1.0f, 1.0f));
    grow.push_back(CallFunc::create([this] { thermetercheckended(); }));
    column->runAction(Sequence::create(grow));
    if (inTheMouth) inTheMouth();
    Audio::instance().playEffect(sound);
}

// Reached from the column's own sequence once it is fully grown. It undoes what applythermometer
// showed and frees the frame before `ended`, so that hook may already start the next step.
void Thermometer::thermetercheckended() {
    ready_ = true;
    scale->setVisible(false);
    column->setVisible(false);
    inMouth->setVisible(false);
    tool.tool->setPosition(tool.home);
    tool.tool->setTag(0);
    tool.tool->setVisible(false);
    frame_->busy = 0;
    tool.panel->setVisible(true);
    if (ended) ended();
}

}  // namespace stagekit
