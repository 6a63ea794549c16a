// The close-up board on a bare screen: a board at scale 0 with a piece and a close button, and a
// backdrop. Touches reach the board's steps only while it shows, with the point in its space;
// opening, closing by a call and by the button, and the hit test refusing its pieces while shut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "stagekit/CloseUpBoard.h"
#include "stagekit/Hit.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

// Board and backdrop are 640 by 960 and centred at (320, 480). The piece and the close button are
// children of the board, so they grow and shrink with it and their positions are in its space.
class BoardScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<BoardScreen>("BoardScreen"); }
    void init() {
        board.backdrop = box({640, 960}, {320, 480}, this);
        board.backdrop->setVisible(false);
        board.board = box({640, 960}, {320, 480}, this);
        // Scale 0 is the shut state the board must start from: the first test finds it shut before
        // anything has been opened.
        board.board->setScale(0);
        piece = box({40, 40}, {100, 100}, board.board);  // screen (100, 100) when open
        board.closeButton = box({40, 40}, {600, 900}, board.board);
        // The step receives the touch twice, on the screen and in the board's space; just the
        // second is kept, as the conversion is what the test checks.
        board.down = [this](Vec2, Vec2 onBoard) { downs.push_back(onBoard); };
        board.closedByButton = [this] { ++closedByButton; };
    }
    static Sprite* box(engine::Size size, Vec2 at, engine::Node* parent) {
        Sprite* s = Sprite::createBlank(size, {0, 0, 0});
        s->setPosition(at);
        parent->addChild(s, 0);
        return s;
    }
    CloseUpBoard board;
    Sprite* piece = nullptr;
    std::vector<Vec2> downs;
    int closedByButton = 0;
};

class CloseUpTest : public stagetest::StageTest {
protected:
    BoardScreen* s = nullptr;
    void SetUp() override {
        StageTest::SetUp();
        s = open<BoardScreen>(BoardScreen::scene());
        ASSERT_NE(s, nullptr);
    }
};

}  // namespace

TEST_F(CloseUpTest, TouchesReachTheBoardOnlyWhileItShows) {
    CloseUpBoard& b = s->board;
    EXPECT_TRUE(b.shut());
    b.touchDown({100, 100});
    EXPECT_TRUE(s->downs.empty());
    EXPECT_FALSE(hit(s->piece, {100, 100})) << "a shut board's pieces are never hit";

    int opened = 0;
    b.open([&opened] { ++opened; });
    EXPECT_TRUE(b.isOpen());
    EXPECT_TRUE(s->board.backdrop->isVisible());
    // Halfway through the opening the board is neither shut nor full, and the callback given to
    // open has not run. It runs once the board is full, somewhere between 0.2 and 0.4 s.
    wait(0.2);
    EXPECT_FALSE(b.shut());
    EXPECT_FALSE(b.full());
    EXPECT_EQ(opened, 0);
    wait(0.2);
    EXPECT_TRUE(b.full());
    EXPECT_EQ(opened, 1);
    b.touchDown({100, 100});
    ASSERT_EQ(s->downs.size(), 1u);
    EXPECT_NEAR(s->downs[0].x, 100, 0.01);
    EXPECT_NEAR(s->downs[0].y, 100, 0.01) << "the board fills the screen: its space is the screen's";
    EXPECT_TRUE(hit(s->piece, {100, 100}));

    int closed = 0;
    b.close([&closed] { ++closed; });
    // Closing changes the open state and the backdrop at once, while the shut state waits for the
    // shrinking to end. In between, touches still reach the board, so a step cannot assume that
    // the board is open.
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(s->board.backdrop->isVisible());
    b.touchDown({100, 100});
    EXPECT_EQ(s->downs.size(), 2u) << "still showing while it closes";
    wait(0.25);
    EXPECT_TRUE(b.shut());
    EXPECT_EQ(closed, 1);
}

TEST_F(CloseUpTest, TheCloseButtonClosesAnOpenBoard) {
    CloseUpBoard& b = s->board;
    EXPECT_FALSE(b.tryCloseButton({600, 900})) << "shut: nothing to close";
    b.open();
    wait(0.4);
    mark();
    // A touch beside the button is refused and leaves the board open, which the accepted touch on
    // the next line depends on.
    EXPECT_FALSE(b.tryCloseButton({300, 300}));
    EXPECT_TRUE(b.tryCloseButton({600, 900}));
    EXPECT_EQ(count(stagetest::sound("sounds/tool_pick_up.mp3")), 1);
    wait(0.25);
    EXPECT_TRUE(b.shut());
    // The button has its own notification, separate from the callback that a caller may pass to
    // close, and here it has run once by the time the board is shut.
    EXPECT_EQ(s->closedByButton, 1);
}
