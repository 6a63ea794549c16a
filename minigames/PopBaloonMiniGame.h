// Pop balloons: a balloon a second rises from the bottom along a curve; the child taps balloons
// to pop them and each lets out its surprise (stars, duck, bird, bomb, helicopter, toy car).
// Every balloon but the bomb fills the bar by one step, the bomb takes one off; 40 net good pops
// win a star. Every draw comes from the host's random source (Utilities::Random).
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"
#include "minigames/ArcadeMiniGame.h"

namespace engine {
class ParticleSystem;
class FrameAnimation;
}  // namespace engine

class PopBaloonMiniGame : public ArcadeMiniGame {
public:
    static engine::Scene* scene() { return engine::makeScene<PopBaloonMiniGame>("PopBaloonMiniGame"); }
    PopBaloonMiniGame() : ArcadeMiniGame(minigameframe::kPopBalloons) {}
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;

    void StartMiniGame();
    void SpawnBubble();
    engine::Vec2 getrandompoint();
    float getMoveTime();
    // The surprise of a popped balloon of this kind (1..6) where it burst.
    void GenerateReward(int kind, engine::Vec2 point);

    void PlayBubbleDestroySound();
    void PlayStarsSound();
    void PlayDuckSound();
    void PlayBirdSound();
    void PlayCopterSound();
    void PlayCarSound();

    // Every balloon not popped, in spawning order.
    const std::vector<engine::Sprite*>& balloons() const { return balloons_; }

protected:
    void pauseGameObjects() override;

private:
    void burstAt(int kind);
    void starsSurprise(engine::Vec2 point);
    void floatingSurprise(const std::string& picture, engine::Vec2 point, void (PopBaloonMiniGame::*sound)());
    void flyingSurprise(const std::string& firstFrame, engine::Vec2 point, bool mirrored, engine::Vec2 by,
                        void (PopBaloonMiniGame::*sound)(), engine::FrameAnimation* animation);
    void bombSurprise(engine::Vec2 point);
    void dropRisenBalloons();

    float spawnRate_ = 1;
    float startY_ = 0;
    std::vector<engine::Sprite*> balloons_;
    std::vector<double> leaveAt_;  // by balloon: a while after it rose past the top edge
    engine::ParticleSystem* burst_ = nullptr;
    engine::RefPtr<engine::FrameAnimation> birdFlap_, copterTurn_;
};
