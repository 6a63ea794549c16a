// The star flight (see StarFlight.h): the star's actions at launch and the badge's at landing.
#include "core/StarFlight.h"

#include <string>

#include "core/GameState.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace starflight {

using namespace engine;

// Plays the star reward in two halves: launch() queues the flight on the star and returns at once,
// and land() updates the screen's nodes on arrival. The count is read from the store at landing,
// so the reward must be stored by then. Without a screen, launch() returns null and the callback
// never runs.
Sprite* launch(const Style& style, const Nodes& nodes, std::function<void()> arrived) {
    if (!nodes.screen) return nullptr;
    Sprite* star = Sprite::create(style.picture);
    star->setPosition(kStart);
    nodes.screen->addChild(star, kStarZ);
    star->setScale(kStartScale);
    star->runAction(Sequence::create({DelayTime::create(kLaunchDelay), MoveTo::create(kFlightTime, style.target),
                                      Hide::create(), CallFunc::create([arrived] {
                                          if (arrived) arrived();
                                      })}));
    // Runs beside the move with the same delay; 3 turns of 0.5 s fill the 1.5 s flight.
    star->runAction(Sequence::create(
        {DelayTime::create(kLaunchDelay),
         Spawn::create({Repeat::create(RotateBy::create(0.5, 359), 3), ScaleTo::create(kFlightTime, kEndScale)})}));
    if (style.dimmerAtStart && nodes.dimmer) nodes.dimmer->setVisible(true);
    return star;
}

void land(const Style& style, const Nodes& nodes) {
    if (nodes.dimmer) {
        // This branch only hides, so the dimmer must already be visible, as dimmerAtStart makes
        // it.
        if (style.hideDimmerAfterLanding)
            nodes.dimmer->runAction(Sequence::create({DelayTime::create(1.0), Hide::create()}));
        else
            nodes.dimmer->setVisible(true);
    }
    if (nodes.screen) nodes.screen->setTouchEnabled(true);
    if (nodes.badge) nodes.badge->runAction(Sequence::create({ScaleTo::create(0.1, 1.1f), ScaleTo::create(0.1, 1.0f)}));
    if (nodes.count) nodes.count->setString(std::to_string(gamestate::starBalance()));
    Audio::instance().playEffect(style.landingSound);
}

Sprite* fly(const Style& style, const Nodes& nodes, std::function<void()> afterLanding) {
    // Captured by copy because the callback runs about 2.2 s later; the node pointers must still
    // be valid then.
    return launch(style, nodes, [style, nodes, afterLanding] {
        land(style, nodes);
        if (afterLanding) afterLanding();
    });
}

}  // namespace starflight
