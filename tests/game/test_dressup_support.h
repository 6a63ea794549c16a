// Shared fixture of the dress-up screen tests: the screen opened for a patient, and the child's
// steps on it (open a category, pick an item, dress all four categories, press the next button
// once it is live), with readers for where nodes sit on the screen.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dressup/DressupScene.h"
#include "engine/sprite.h"
#include "test_stagekit_support.h"

namespace dressuptest {

using dressup::Category;
using dressup::kBands;
using dressup::kGlasses;
using dressup::kHats;
using dressup::kShirts;
using engine::Node;
using engine::Vec2;

inline const std::string kStarsWrite = "\"type\":\"settings\",\"key\":\"stars\"";
inline const std::string kTickSound = stagetest::sound("sounds/task complete task.mp3");
inline const std::string kCheer = stagetest::sound("sounds/cheer.mp3");

class DressupTest : public stagetest::StageTest {
protected:
    // The dress-up screen of a patient, as the story screen opens it at stage 4.
    DressupScene* openFor(int patient) {
        SelectionScene::characterseleted = patient;
        StoryDialogueScene::SCENETAG = 4;
        screen = open<DressupScene>(DressupScene::scene());
        return screen;
    }

    // A node's bounding box on the screen (its parent's transform applied).
    static engine::Rect screenBox(const Node* n) {
        engine::Rect b = n->boundingBox();
        if (!n->getParent()) return b;
        Vec2 a = n->getParent()->convertToWorldSpace({b.minX(), b.minY()});
        Vec2 c = n->getParent()->convertToWorldSpace({b.maxX(), b.maxY()});
        return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
    }

    // The category button, then the grid's opening bounce.
    void openCategory(Category c) {
        tap(centre(screen->categoryButton(c)));
        wait(0.7);
    }
    // Opens the category and taps item n; waits for the grid to close and the item to grow.
    void choose(Category c, int n) {
        openCategory(c);
        tap(centre(screen->thumbnail(c, n)));
        wait(0.3);
    }
    // One item of every category: the fourth first tick brings the next button.
    void dressAll(int n = 1) {
        for (Category c : {kShirts, kHats, kBands, kGlasses}) choose(c, n);
    }
    // Dresses the patient, waits for the next button's fade-in and presses it.
    void finish() {
        dressAll();
        wait(1.1);
        tap(centre(screen->nextButton()));
    }

    DressupScene* screen = nullptr;
};

}  // namespace dressuptest
