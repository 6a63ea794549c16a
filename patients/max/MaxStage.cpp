// Max's stage screen base (see MaxStage.h).
#include "patients/max/MaxStage.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "patients/max/MaxFigure.h"

using namespace engine;

namespace maxstage {

// The zeros handed to tickRow don't matter: the place is overwritten with the screen point.
stagekit::Row tickAt(const std::string& id, const std::string& panel, float x, float y) {
    stagekit::Row r = stagekit::tickRow(id, panel, 0, 0, 1);
    r.place = stagekit::screenPoint(x, y);
    return r;
}

// Shrinks first, from whatever scale the node has; with the defaults one round lasts 0.5 + 0.5 = 1
// s.
Action* pulseBetween(float low, float high, double down, double back) {
    return RepeatForever::create(Sequence::create({ScaleTo::create(down, low), ScaleTo::create(back, high)}));
}

// The zero-length FadeIn undoes the opacity 0 that an earlier flash left behind; Show alone would
// not.
void flashFor2s(Sprite* hint) {
    hint->runAction(Sequence::create({Show::create(), FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
}

void playSound(const char* file, bool loop) { Audio::instance().playEffect(file, loop); }

}  // namespace maxstage

// The pointers are read after buildStage has made the nodes; toScreen and toFigure need body_ set.
void MaxStage::buildMaxStage(const std::string& screen, const std::vector<stagekit::Row>& rows) {
    beginStage(screen);
    buildStage(rows);
    frame.buildGlow(maxfigure::kGlowStart, maxfigure::kGlowEnd);
    body_ = figure.pieces().body;
    mouth_ = figure.pieces().lips;
    hurtMouth_ = layout[maxfigure::kHurtMouth];
}

// getPosition is in the parent's space, so this holds just for direct children of body_.
Vec2 MaxStage::toScreen(const Node* onFigure) const { return body_->convertToWorldSpace(onFigure->getPosition()); }

Vec2 MaxStage::toFigure(Vec2 screen) const { return body_->convertToNodeSpace(screen); }
