// The recycled memory of nodes and actions: a freed block is handed back to the next object of its
// size class and never to one of another class, cached blocks are poisoned for the address
// sanitizer, and a spawn-and-finish cycle settles on a fixed number of cached blocks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/actions.h"
#include "engine/pool.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

TEST(Pool, AFreedBlockGoesToTheNextRequestOfItsClassOnly) {
    struct Case {
        std::size_t freed, requested;
        bool shared;
    };
    const Case cases[] = {
        {24, 24, true},      // the same size
        {17, 32, true},      // both round up to 32 bytes
        {32, 33, false},     // 32 and 48 bytes
        {48, 16, false},     // a smaller class
        {1024, 1024, true},  // the largest pooled size
    };
    for (const Case& c : cases) {
        void* freed = pool::allocate(c.freed);
        const std::size_t cached = pool::cachedBlocks(c.freed);
        pool::deallocate(freed, c.freed);
        EXPECT_EQ(pool::cachedBlocks(c.freed), cached + 1) << c.freed;
        void* next = pool::allocate(c.requested);
        EXPECT_EQ(next == freed, c.shared) << c.freed << " then " << c.requested;
        pool::deallocate(next, c.requested);
        if (!c.shared) {
            void* again = pool::allocate(c.freed);
            EXPECT_EQ(again, freed) << "the block waited on its own list";
            pool::deallocate(again, c.freed);
        }
    }
}

TEST(Pool, LargeRequestsAreNotCached) {
    const std::size_t big = pool::kLargestPooled + 1;
    void* p = pool::allocate(big);
    pool::deallocate(p, big);
    EXPECT_EQ(pool::cachedBlocks(big), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(Pool, ACachedBlockIsPoisonedUntilItIsHandedOutAgain) {
    auto* p = static_cast<char*>(pool::allocate(40));
    p[0] = 1;
    pool::deallocate(p, 40);
    EXPECT_TRUE(__asan_address_is_poisoned(p));
    EXPECT_TRUE(__asan_address_is_poisoned(p + 39));
    auto* q = static_cast<char*>(pool::allocate(40));
    ASSERT_EQ(q, p);
    EXPECT_FALSE(__asan_address_is_poisoned(q));
    EXPECT_FALSE(__asan_address_is_poisoned(q + 39));
    pool::deallocate(q, 40);
}
#endif

class PoolObjectTest : public EngineTest {};

TEST_F(PoolObjectTest, ADestroyedNodeOrActionLeavesItsMemoryForTheNextOfItsSize) {
    Sprite* sprite = Sprite::createBlank({10, 10});
    sprite->retain();
    drainAutoreleasePool();
    void* block = sprite;
    sprite->release();  // destroyed: its block waits for the next sprite
    EXPECT_GT(pool::cachedBlocks(sizeof(Sprite)), 0u);

    static_assert(pool::kLargestPooled >= sizeof(Sprite));
    Node* node = Node::create();  // a smaller class: not the sprite's block
    EXPECT_NE(static_cast<void*>(node), block);
    Sprite* next = Sprite::createBlank({5, 5});
    EXPECT_EQ(static_cast<void*>(next), block);
    EXPECT_EQ(next->getContentSize().width, 5);  // a whole new sprite in the old memory
    drainAutoreleasePool();
}

TEST_F(PoolObjectTest, SpawningAndFinishingChainsSettlesOnAFixedNumberOfCachedBlocks) {
    Node* target = Node::create();
    scene->addChild(target);
    auto spawnOne = [&] {
        Sprite* s = Sprite::createBlank({4, 4});
        target->addChild(s);
        s->runAction(
            Sequence::create({MoveBy::create(0.05, {10, 0}), DelayTime::create(0.02),
                              Spawn::create({FadeOut::create(0.02), ScaleTo::create(0.02, 2)}), RemoveSelf::create()}));
    };
    auto cachedNow = [] {
        return pool::cachedBlocks(sizeof(Sprite)) + pool::cachedBlocks(sizeof(Sequence)) +
               pool::cachedBlocks(sizeof(MoveBy)) + pool::cachedBlocks(sizeof(Action*) * 4);
    };
    // Warm up: a few rounds reach the busiest moment, then every round must reuse those blocks.
    for (int i = 0; i < 5; ++i) {
        spawnOne();
        frames(10);
    }
    const std::size_t settled = cachedNow();
    EXPECT_GT(settled, 0u);  // the finished sprites and chains wait to be reused
    for (int i = 0; i < 20; ++i) {
        spawnOne();
        frames(10);
        EXPECT_EQ(cachedNow(), settled) << "round " << i;
    }
    EXPECT_EQ(target->getChildrenCount(), 0u);  // every sprite finished and left
}

TEST_F(PoolObjectTest, ACallBackKeepsALargeCaptureUntilItsActionGoes) {
    auto token = std::make_shared<int>(0);
    struct Big {
        double pad[12];
    } big{};
    big.pad[11] = 7;
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(CallFuncN::create([token, big](Node* target) { *token += int(big.pad[11]) + target->getTag(); }));
    EXPECT_EQ(token.use_count(), 2);  // the capture is held by the action
    n->setTag(1);
    frames(2);
    EXPECT_EQ(*token, 8);             // called once, with its target and the whole capture
    EXPECT_EQ(token.use_count(), 1);  // done: the action and its capture are gone

    // An empty std::function makes a call-back that does nothing (the old behaviour).
    n->runAction(CallFunc::create(std::function<void()>()));
    frames(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}
