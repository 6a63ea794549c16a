// Plasters over cuts (see Plasters.h).
#include "stagekit/Plasters.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"

namespace stagekit {

using namespace engine;

Plasters::Plasters() {
    pop = [] { return Sequence::create({ScaleTo::create(0.25, 1.3f), ScaleTo::create(0.25, 1.0f)}); };
}

void Plasters::blinkbandich() {
    for (Sprite* mark : marks)
        if (mark->getOpacity() == 255) mark->runAction(RepeatForever::create(Blink::create(0.5, 1)));
}

void Plasters::hidebandichmark() {
    for (Sprite* mark : marks) {
        mark->stopAllActions();
        mark->setVisible(false);
    }
}

// The cut's place on the screen, taken into the held plaster's parent space, against the plaster's
// box (the same point on an unscaled layer; consistent while the layer is zoomed).
int Plasters::applybandich() {
    int done = -1;
    for (size_t i = 0; i < cuts.size(); ++i) {
        Sprite* cut = cuts[i];
        Vec2 onScreen =
            cut->getParent() ? cut->getParent()->convertToWorldSpace(cut->getPosition()) : cut->getPosition();
        if (plaster->getParent()) onScreen = plaster->getParent()->convertToNodeSpace(onScreen);
        if (!cut->isVisible() || !plaster->boundingBox().containsPoint(onScreen)) continue;
        cut->setVisible(false);
        if (i < marks.size()) marks[i]->setOpacity(0);
        plaster->setPosition(home);
        createbandich(cut->getParent(), cut->getPosition(), cut->isFlipX());
        if (covered) covered(int(i));
        Audio::instance().playEffect(sound);
        done = int(i);
    }
    return done;
}

Sprite* Plasters::createbandich(Node* parent, Vec2 position, bool cutMirrored) {
    Sprite* small = Sprite::create(picture);
    small->setPosition(position);
    small->setFlipX(!cutMirrored);
    parent->addChild(small, z);
    if (popFor)
        small->runAction(popFor(cutMirrored));
    else if (pop)
        small->runAction(pop());
    return small;
}

}  // namespace stagekit
