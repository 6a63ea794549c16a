// The base of Max's three stage screens: his figure (MaxFigure.h) built with the screen's table,
// the yellow ambient glow, and the few readers and point conversions every one of his screens uses.
#pragma once
#include <string>
#include <vector>

#include "stagekit/StageScene.h"

namespace maxstage {
// A task tick on its panel, placed at the screen point (x, y) (most of Max's ticks sit at y 50).
stagekit::Row tickAt(const std::string& id, const std::string& panel, float x, float y = 50);
// Scaling forever: to `low` in `down` seconds, back to `high` in `back` seconds (hint arrows).
engine::Action* pulseBetween(float low, float high, double down = 0.5, double back = 0.5);
// Shown (visible, opacity 255) for 2 s and faded out at once.
void flashFor2s(engine::Sprite* hint);
void playSound(const char* file, bool loop = false);
}  // namespace maxstage

class MaxStage : public stagekit::StageScene {
public:
    // A node of the screen's layout table by its row id (tests and shots find pieces this way).
    engine::Sprite* piece(const std::string& id) const { return layout.get(id); }

protected:
    // beginStage, the table, the glow and the figure's pieces; the screen then picks its own nodes
    // and calls finishStage.
    void buildMaxStage(const std::string& screen, const std::vector<stagekit::Row>& rows);

    engine::Vec2 toScreen(const engine::Node* onFigure) const;
    engine::Vec2 toFigure(engine::Vec2 screen) const;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* hurtMouth_ = nullptr;
};
