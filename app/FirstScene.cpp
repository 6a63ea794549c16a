// The first screen of the game. Until the splash screen is built this shows a small engine
// sample: a title picture that turns and pulses.
#include "app/AppDelegate.h"
#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/sprite.h"

engine::Scene* createFirstScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    scene->setName("SampleScene");
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* bg = Sprite::create("bg.png");
    bg->setPosition(320, 480);
    layer->addChild(bg, 0);
    Sprite* logo = Sprite::createBlank({200, 200}, {250, 180, 60});
    logo->setPosition(320, 480);
    layer->addChild(logo, 1);
    logo->runAction(RepeatForever::create(
        Sequence::create({RotateBy::create(1.0, 90), ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1.0f)})));
    return scene;
}
