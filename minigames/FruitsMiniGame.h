// Catch fruits: items fall from the top and the child slides a basket left and right to catch
// them. Apples, cherries, gems and clocks fill the bar by one step, a poop takes one step off;
// 25 net good catches win a star. Items are drawn with the standard rand(), never seeded here.
#pragma once
#include <vector>

#include "engine/math.h"
#include "minigames/ArcadeMiniGame.h"

namespace engine {
class ParticleSystem;
}

class FruitsMiniGame : public ArcadeMiniGame {
public:
    static engine::Scene* scene() { return engine::makeScene<FruitsMiniGame>("FruitsMiniGame"); }
    FruitsMiniGame() : ArcadeMiniGame(minigameframe::kCatchFruits) {}
    ~FruitsMiniGame() override;
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void update(float dt) override;

    void GenerateFruitAtRandomPoint();
    engine::Vec2 GenerateRandomPoint();
    // The effect of a caught item of this kind (1 apple, 2 cherries, 3 gem, 4 poop, 5 time).
    void GenerateReward(int kind);

    // Every item spawned and not caught, in spawning order. An item that fell out below the
    // bottom edge leaves the tree three seconds later and stays listed (held here, out of the
    // tree) until more than kFallenKept have fallen after it.
    const std::vector<engine::Sprite*>& fallingItems() const { return items_; }
    static constexpr size_t kFallenKept = 32;

protected:
    void pauseGameObjects() override;

private:
    void catchInBasket(engine::Sprite* item, float turn);
    void dropFallenItems();

    engine::Sprite* basketFront_ = nullptr;
    engine::Sprite* basketBack_ = nullptr;
    engine::Sprite* catchPoints_[3] = {};  // middle, right, left
    engine::ParticleSystem* burst_ = nullptr;
    std::vector<engine::Sprite*> items_;
    std::vector<double> leaveAt_;  // by item: when it leaves the tree, a while after it fell out
    size_t fallen_ = 0;            // listed items out of the tree (retained), the oldest first
};
