// Painting on the dress-up screen: the brush's colours, where and how often it stamps, which
// touches may paint, the stickers and their trash, clearing, the paint and back buttons, and the
// two photos. Stamps are read from a renderer that records what goes into the canvas.
#include <filesystem>

#include "dressup/PaintTables.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scroll_view.h"
#include "host/HostPort.h"
#include "tests/game/test_painting_support.h"

using namespace painttest;
using dressup::paint::RainbowCycle;
using engine::Color3B;
using engine::Vec2;

namespace {

const char* const kPickUp = "sounds/birthday_candle pick up.mp3";
// This sound marks a touch down that is allowed to paint. It also plays where the panel's strip
// keeps the dot from being drawn, so counting it is not the same as counting dots.
const char* const kDotSound = "sounds/task complete task.mp3";
// The start of the line the rainbow logs for every colour it hands out. Counting it gives the
// number of steps taken.
const char* const kRainbowLog = "\"text\":\"r = ";

// Alpha is compared as well, so a stamp of the right hue at another opacity does not pass.
bool sameColour(engine::Color4B a, engine::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// The brush's colour as it reaches the canvas: at opacity 135, premultiplied.
engine::Color4B brushed(Color3B c) {
    // The products are computed as int, so 255 * 135 does not overflow, and the division rounds
    // down. For (255, 63, 63) the result is (135, 33, 33, 135), since 63 * 135 / 255 is 33.35.
    return {uint8_t(c.r * 135 / 255), uint8_t(c.g * 135 / 255), uint8_t(c.b * 135 / 255), 135};
}

}  // namespace

// ---- the brush's colours ----

TEST(PaintColours, ShadesComeFromTheTableAndOtherNumbersChangeNothing) {
    // The rows that are not known sit just outside the table: pencils 1 and 9 beside the range 2
    // to 8, and shades 0 and 6 beside 1 to 5. Their colour is left out because it is not compared.
    struct Case {
        int pencil, shade;
        bool known;
        Color3B colour;
    } cases[] = {
        {2, 1, true, {160, 73, 43}},
        {2, 3, true, {213, 131, 50}},
        {3, 5, true, {255, 189, 175}},
        {4, 3, true, {254, 212, 0}},
        {6, 2, true, {0, 153, 255}},
        {7, 4, true, {255, 142, 237}},
        {8, 1, true, {0, 0, 0}},
        {8, 5, true, {255, 255, 255}},
        {1, 3, false},
        {9, 1, false},
        {5, 0, false},
        {5, 6, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        // The output starts as (1, 2, 3), a colour none of the known rows expects, so a failed
        // lookup that wrote anything into it would be noticed.
        Color3B out{1, 2, 3};
        EXPECT_EQ(dressup::paint::shadeColour(c.pencil, c.shade, out), c.known) << c.pencil << "/" << c.shade;
        EXPECT_EQ(out, (c.known ? c.colour : Color3B{1, 2, 3})) << c.pencil << "/" << c.shade;
    }
}

TEST(PaintColours, TheRainbowPassesEachHueAndComesBackToRedEvery1531Steps) {
    int logged = 0;
    // The sink holds a reference to the local counter, so it has to be taken out again before the
    // test returns. For the same reason the checks in between are EXPECTs, which do not leave
    // early.
    engine::setLogSink([&](const std::string&) { ++logged; });
    RainbowCycle rainbow;
    // The stops are the corners of the cycle, where one channel ends its run and the next begins.
    // Red, for example, is still 255 at step 255 and falls by one a step, so at step 509 it is 255
    // - 254 = 1. Steps 1529 to 1531 hold pure red, and 1532 repeats step 1.
    struct Stop {
        int step;
        Color3B colour;
    } stops[] = {{1, {255, 0, 1}},     {254, {255, 0, 254}}, {255, {255, 0, 254}},  {509, {1, 0, 254}},
                 {764, {1, 254, 254}}, {1019, {1, 254, 0}},  {1274, {255, 254, 0}}, {1529, {255, 0, 0}},
                 {1530, {255, 0, 0}},  {1531, {255, 0, 0}},  {1532, {255, 0, 1}}};
    int step = 0;
    for (const Stop& s : stops) {
        Color3B c;
        // The stops are in rising order, so this loop runs at least once for each and c holds the
        // colour of exactly that step.
        while (step < s.step) {
            c = rainbow.next();
            ++step;
        }
        EXPECT_EQ(c, s.colour) << "step " << s.step;
    }
    // 1532 calls have been made, one more than the cycle is long, so the counter has wrapped and
    // stands at 1.
    EXPECT_EQ(rainbow.step(), 1) << "the cycle starts again after step 1531";
    EXPECT_EQ(logged, 1532) << "every colour is logged";
    engine::setLogSink({});
}

// ---- stamping ----

// The pictures a child picks a colour by show the colour the brush then paints: each shade blob's
// middle and each pencil's lead (the tip, 7% down the picture) hold the table's colour.
TEST_F(PaintingTest, PencilAndShadePicturesShowTheColoursTheBrushPaints) {
    auto pixel = [](const std::string& picture, double fx, double fy, Color3B& out) {
        engine::Image image;
        if (!engine::decodeImage(engine::assetPath(picture), image)) return false;
        // The fractions become a row and a column, and each pixel takes four bytes. In a picture
        // 100 wide and 200 high, the point (0.5, 0.07) is row 14, column 50, so the index is (14 *
        // 100 + 50) * 4 = 5800.
        const size_t i = (size_t(fy * image.height) * size_t(image.width) + size_t(fx * image.width)) * 4;
        out = Color3B{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
        return true;
    };
    auto near = [](Color3B a, Color3B b) {
        // The channels are subtracted as int, so a difference below zero does not wrap. Three
        // levels either way still count as the same colour.
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    };
    // The loop starts at 2 because pencil 1 has no shades in the table.
    for (int pencil = 2; pencil <= dressup::paint::kPencils; ++pencil) {
        Color3B want, seen;
        for (int shade = 1; shade <= dressup::paint::kShades; ++shade) {
            const std::string picture =
                "PaintingScene/hud/colorsshades/" + std::to_string(pencil) + "/" + std::to_string(shade) + ".png";
            ASSERT_TRUE(dressup::paint::shadeColour(pencil, shade, want));
            ASSERT_TRUE(pixel(picture, 0.5, 0.55, seen)) << picture;
            EXPECT_TRUE(near(seen, want)) << picture;
        }
        const std::string picture = "PaintingScene/hud/pencil_" + std::to_string(pencil) + ".png";
        // A pencil's lead is compared with its base shade, the one of its five shades that stands
        // for the pencil.
        ASSERT_TRUE(dressup::paint::shadeColour(pencil, dressup::paint::kBaseShade, want));
        ASSERT_TRUE(pixel(picture, 0.5, 0.07, seen)) << picture;
        EXPECT_TRUE(near(seen, want)) << picture;
    }
}

TEST_F(PaintingTest, ATapDrawsOneDotInTheColourOfTheLastStamp) {
    openPainting();
    // Picking a shade changes the selected colour but not yet the brush, which takes the colour
    // over when a stroke moves. The tap below therefore still stamps red.
    pickShade(3, 3);  // the red pencil's base (255, 63, 63)

    // markDrawing returns a place in the record of drawing. drawnSince lists the canvas openings
    // after that place, each with its stamps, and stampsSince gives the stamps alone.
    size_t from = markDrawing();
    tapAt({320, 500});
    auto dot = drawnSince(from);
    ASSERT_EQ(dot.size(), 1u);
    ASSERT_EQ(dot[0].stamps.size(), 1u);
    EXPECT_EQ(dot[0].stamps[0].at, Vec2(320, 500));
    // Nothing was stamped yet: the brush is still the first red at opacity 135.
    EXPECT_TRUE(sameColour(dot[0].stamps[0].colour, brushed({255, 0, 0})));

    // A stroke in the pencil's colour, then another pencil: the next dot keeps the stroke's colour.
    driver->drag(200, 600, 260, 600, 3);
    auto stroke = stampsSince(from);
    // The mark was not moved, so the list starts with the tap's dot and the dot of the drag's
    // touch down. A size above 2 shows that the moves stamped too, and the last entry is one of
    // theirs.
    ASSERT_GT(stroke.size(), 2u);
    pickShade(5, 1);
    from = markDrawing();
    tapAt({400, 450});
    auto second = stampsSince(from);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(sameColour(second[0].colour, stroke.back().colour));
    EXPECT_TRUE(sameColour(second[0].colour, brushed({255, 63, 63})));
    // The three are the tap, the drag and the second tap. Picking the shades in between does not
    // chime.
    EXPECT_EQ(count(sound(kDotSound)), 3) << "each touch down on the canvas chimes";
}

TEST_F(PaintingTest, EachMoveOpensTheCanvasOnceAndStampsEveryPointFromTheTouchTowardsWhereItWas) {
    openPainting();
    down({100, 400});
    // The mark is taken after the touch down, so its dot is not part of the total at the end.
    size_t from = markDrawing();
    // The number of stamps is the length of the move rounded up. From (100, 400) to (130, 440) it
    // is 50; half a point still gives 1; and from (330.5, 440) to (330, 300) the length is just
    // over 140, which gives 141.
    struct Segment {
        Vec2 to;
        size_t stamps;
    } segments[] = {{{130, 440}, 50}, {{130.5f, 440}, 1}, {{130.5f, 440}, 0}, {{330.5f, 440}, 200}, {{330, 300}, 141}};
    Vec2 at{100, 400};
    for (const Segment& s : segments) {
        size_t before = markDrawing();
        move(s.to);
        auto opened = drawnSince(before);
        if (s.stamps == 0) {
            EXPECT_TRUE(opened.empty()) << "a move that goes nowhere draws nothing";
            continue;
        }
        ASSERT_EQ(opened.size(), 1u) << "one opening of the canvas per move";
        const auto& st = opened[0].stamps;
        ASSERT_EQ(st.size(), s.stamps);
        EXPECT_EQ(st.front().at, s.to) << "the first stamp is where the finger is now";
        for (size_t i = 1; i < st.size(); ++i) EXPECT_NEAR(st[i].at.distance(st[i - 1].at), 1.0f, 1e-3f);
        // The last stamp lies at most one point short of the old position, and the next line
        // requires it to be more than zero away. In the first move the stamps lie 0 to 49 points
        // from the finger, which leaves 1.
        EXPECT_LT(st.back().at.distance(at), 1.0f + 1e-3f);
        EXPECT_GT(st.back().at.distance(at), 0.0f) << "where the finger was is not stamped again";
        at = s.to;
    }
    up(at);
    // The whole line is continuous: no two stamps in a row more than a point apart.
    auto all = stampsSince(from);
    ASSERT_EQ(all.size(), 50u + 1 + 200 + 141);
}

TEST_F(PaintingTest, TheRainbowPencilStepsOncePerMoveNotPerStamp) {
    openPainting();
    // No pencil has been picked: the rainbow is already on when painting opens.
    ASSERT_TRUE(painting().board().rainbowOn());
    down({100, 500});
    mark();
    size_t from = markDrawing();
    for (int i = 1; i <= 5; ++i) {
        move({100.0f + 20 * i, 500});
        // The touch down does not step the rainbow, so the first move gives blue 1 and the fifth
        // gives blue 5.
        EXPECT_EQ(painting().board().brush()->getColor(), (Color3B{255, 0, uint8_t(i)}));
    }
    up({200, 500});
    EXPECT_EQ(count(kRainbowLog), 5);
    auto moves = drawnSince(from);
    ASSERT_EQ(moves.size(), 5u);
    for (const auto& m : moves) {
        // Each move covers 20 points and so makes 20 stamps. Stepping per stamp would have given
        // 100 logged colours here instead of 5.
        ASSERT_EQ(m.stamps.size(), 20u);
        for (const Stamp& s : m.stamps) EXPECT_TRUE(sameColour(s.colour, m.stamps[0].colour));
    }
}

TEST_F(PaintingTest, TheEraserStampsWithZeroZeroBlendingAndAPencilBringsNormalBlendingBack) {
    openPainting();
    tapNode(painting().panel().eraser());
    driver->wait(0.6);
    EXPECT_TRUE(painting().board().eraserOn());
    size_t from = markDrawing();
    driver->drag(100, 500, 140, 500, 2);
    auto erased = stampsSince(from);
    ASSERT_FALSE(erased.empty());
    // The touch-down dot is in this list as well, so it has to erase just like the stamps of the
    // moves.
    for (const Stamp& s : erased) EXPECT_EQ(s.blend, engine::BlendFunc::erase());

    pickShade(2, 3);
    from = markDrawing();
    driver->drag(100, 600, 140, 600, 2);
    auto painted = stampsSince(from);
    ASSERT_FALSE(painted.empty());
    for (const Stamp& s : painted) EXPECT_EQ(s.blend, engine::BlendFunc::normal());
    // Only the last stamp's colour is checked, because a dot at touch down keeps the colour the
    // brush had before. The expected value is (112, 69, 26, 135).
    EXPECT_TRUE(sameColour(painted.back().colour, brushed({213, 131, 50})));
}

// ---- which touches paint ----

TEST_F(PaintingTest, ATouchThatStartsOnAPaintControlNeverPaintsButTheNextOneDoes) {
    // prepare brings the control into view and returns it; nextPaints tells whether a later drag
    // on the canvas draws. It is false for the two rows that involve the arrow, which raises the
    // panel, since a raised panel keeps strokes from drawing.
    struct Case {
        const char* name;
        std::function<engine::Node*(PaintingTest&)> prepare;  // returns the control to start on
        bool nextPaints;
    } cases[] = {
        {"pencil", [](PaintingTest& t) -> engine::Node* { return t.painting().panel().pencil(6); }, true},
        {"eraser", [](PaintingTest& t) -> engine::Node* { return t.painting().panel().eraser(); }, true},
        {"shade",
         [](PaintingTest& t) -> engine::Node* {
             // A pencil's shades come up only after the pencil is tapped, so the strip needs its
             // half second before a shade can be touched.
             t.tapNode(t.painting().panel().pencil(4));
             t.driver->wait(0.5);
             return t.painting().panel().shade(4, 2);
         },
         true},
        {"arrow", [](PaintingTest& t) -> engine::Node* { return t.painting().panel().arrow(); }, false},
        {"painting icon",
         [](PaintingTest& t) -> engine::Node* {
             t.tapNode(t.painting().panel().arrow());
             t.driver->wait(0.5);
             return t.painting().panel().icon(dressup::paint::kPaintingIcon);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPainting();
        engine::Node* control = c.prepare(*this);
        ASSERT_NE(control, nullptr);
        mark();
        size_t from = markDrawing();
        Vec2 start = centre(control);
        down(start);
        // The finger leaves the control and climbs 400 points up onto the canvas, so the moves
        // cross places where a touch begun there would paint. What counts is where the touch
        // started.
        for (int i = 1; i <= 10; ++i) move({start.x + 20 * i, start.y + 40.0f * i});
        up({start.x + 200, start.y + 400});
        EXPECT_TRUE(drawnSince(from).empty());
        EXPECT_EQ(count(sound(kDotSound)), 0);
        // Any sliding set off by the touch has to be over before the second drag, otherwise a
        // moving panel could be what keeps it from painting.
        driver->wait(0.6);
        from = markDrawing();
        driver->drag(150, 500, 250, 500, 4);
        EXPECT_EQ(!drawnSince(from).empty(), c.nextPaints);
    }
}

TEST_F(PaintingTest, TheVeryFirstTouchNeverDrawsTheDot) {
    // The painting mode is not entered through its button here, because that tap would itself be
    // the first touch. The panel is put in its place by hand instead.
    openDressup();
    // The panel in its lowered place before any touch (as it is once painting mode is on).
    painting().panel().panel()->setPosition(dressup::paint::kPanelLowered);
    // A new screen starts as if a touch had already been claimed, which is what keeps the first
    // tap from drawing. Once that tap is over, the next one is free to paint.
    EXPECT_TRUE(painting().touchTaken());
    EXPECT_FALSE(painting().paintingArmed());
    size_t from = markDrawing();
    tapAt({320, 500});
    EXPECT_TRUE(drawnSince(from).empty());
    tapAt({320, 500});
    // The mark dates from before both taps, so a single stamp here means the second tap drew and
    // the first did not.
    EXPECT_EQ(stampsSince(from).size(), 1u);
}

TEST_F(PaintingTest, NoDotOnThePanelsGuardStripAndNoStrokeOverIt) {
    openPainting();
    size_t from = markDrawing();
    tapAt({414, 60});  // the pencil row's strip, between pencils 5 and 6
    driver->drag(414, 60, 414, 100, 4);
    EXPECT_TRUE(drawnSince(from).empty());
    // From the canvas down onto the strip (its top is at 104.8): the dot and the moves to 130, 120
    // and 110; the move that ends on the strip draws nothing.
    driver->drag(300, 140, 300, 100, 4);
    auto drawn = stampsSince(from);
    // One dot plus three moves of 10 points with 10 stamps each make 31. The fourth move would end
    // at y 100, below the strip's top.
    ASSERT_EQ(drawn.size(), 31u);
    EXPECT_EQ(drawn[0].at, Vec2(300, 140));
    for (const Stamp& s : drawn) EXPECT_GE(s.at.y, 110);
    // The tap and the two drags each count once, although the first two drew nothing.
    EXPECT_EQ(count(sound(kDotSound)), 3) << "armed touches on the lowered panel still chime";
}

TEST_F(PaintingTest, NothingPaintsWhileTheShadeStripIsUpOrThePanelIsRaised) {
    openPainting();
    // Tapping a pencil raises its shade strip, and while that is up the moves of a touch do not
    // stamp.
    tapNode(painting().panel().pencil(7));
    driver->wait(0.5);
    ASSERT_FALSE(painting().panel().shadesDown());
    size_t from = markDrawing();
    driver->drag(300, 600, 360, 650, 3);
    EXPECT_EQ(stampsSince(from).size(), 1u) << "only the touch-down dot";

    // Choosing a shade puts the strip down again and selects the colour, so what blocks the next
    // drag is the raised panel alone.
    tapNode(painting().panel().shade(7, 5));
    driver->wait(0.5);
    EXPECT_EQ(painting().board().selectedColour(), (Color3B{255, 199, 255}));
    tapNode(painting().panel().arrow());
    driver->wait(0.5);
    from = markDrawing();
    driver->drag(300, 600, 360, 650, 3);
    // With the panel raised not even the touch-down dot is drawn, unlike with the shade strip up.
    EXPECT_TRUE(drawnSince(from).empty());
    tapNode(painting().panel().arrow());
    driver->wait(0.5);
    from = markDrawing();
    driver->drag(300, 600, 360, 650, 3);
    // The drag is about 78 points long and stamps roughly one per point, so more than 60 shows a
    // full stroke and not just the dot.
    EXPECT_GT(stampsSince(from).size(), 60u);
}

// ---- stickers ----

TEST_F(PaintingTest, ATapOnAThumbnailPlacesItsStickerAndAScrollOfHalfAThumbnailDoesNot) {
    openPainting();
    raisePanel();
    tapNode(painting().panel().icon(dressup::paint::kStickersIcon));
    driver->frame();
    const auto& stickers = painting().stickers();
    ASSERT_TRUE(stickers.strip()->isVisible());
    EXPECT_FALSE(painting().panel().pencil(1)->isVisible());

    // The limit lies between 44 and 45 points in both directions: up to 44 the touch still counts
    // as a tap, from 45 on it is a scroll.
    struct Case {
        float dx;
        bool places;
    } cases[] = {{0, true}, {44, true}, {-44, true}, {45, false}, {-45, false}, {80, false}};
    // The stickers stay in the list from row to row, so the expected size grows and is not reset.
    size_t placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Half-way along the strip, so it can scroll both ways.
        stickers.strip()->setContentOffset({-550, 0});
        engine::Node* thumb = stickers.thumbnail(8);
        const Vec2 start = centre(thumb), end{start.x + c.dx, start.y};
        mark();
        down(start);
        if (c.dx != 0) move(end);
        up(end);
        // The strip scrolls even when the touch still places a sticker: with dx 44 its offset goes
        // from -550 to -506.
        EXPECT_NEAR(stickers.strip()->getContentOffset().x, -550 + c.dx, 0.01f) << "the strip follows the finger";
        if (c.places) ++placed;
        ASSERT_EQ(stickers.placed().size(), placed);
        EXPECT_EQ(count(sound(kPickUp)), c.places ? 1 : 0);
        if (!c.places) continue;
        engine::Sprite* s = stickers.placed().back();
        EXPECT_EQ(s->sourceFile(), "PaintingScene/stickers/sticker_8.png");
        // Created at the finger at scale 0.6; one frame of its 0.25 s arrival has run since.
        const float t = (1 / 60.0f) / 0.25f;
        EXPECT_NEAR(s->getPosition().distance(end + (Vec2(320, 480) - end) * t), 0, 0.01f);
        EXPECT_NEAR(s->getScale(), 0.6f + 0.4f * t, 1e-4f);
        EXPECT_EQ(stickers.current(), s);
        driver->wait(0.3);
        EXPECT_EQ(s->getPosition(), Vec2(320, 480));
        EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
        // Placing a sticker also lowers the panel, which leaves the canvas free for dragging it.
        EXPECT_TRUE(painting().panel().lowered());
    }
}

TEST_F(PaintingTest, APickUpTakesTheLastPlacedStickerMirrorsItAndTheTrashHidesIt) {
    openPainting();
    // Both stickers end at the middle of the screen, so the touch at (330, 470) lies on the two of
    // them and the order of placing has to decide.
    placeSticker(5);
    placeSticker(4);
    const auto& stickers = painting().stickers();
    engine::Sprite* first = stickers.placed()[0];
    engine::Sprite* last = stickers.placed()[1];
    engine::Sprite* trash = stickers.trash();
    const Vec2 trashAway = trash->getPosition();

    size_t from = markDrawing();
    down({330, 470});
    // Tag 1 marks the held sticker, which is also half transparent. Both go back, to 0 and 255,
    // when the finger lifts.
    EXPECT_EQ(last->getTag(), 1);
    EXPECT_EQ(last->getOpacity(), 135);
    EXPECT_TRUE(last->isFlipX());
    EXPECT_EQ(first->getTag(), 0);
    driver->wait(0.25);
    EXPECT_EQ(trash->getPosition(), Vec2(640 - 60, 960 - 180)) << "the trash slides in while a sticker is held";
    move({300, 400});
    // The sticker jumps to the finger itself. It was touched 10 points off its middle, and that
    // offset is not kept.
    EXPECT_EQ(last->getPosition(), Vec2(300, 400));
    up({300, 400});
    EXPECT_EQ(last->getTag(), 0);
    EXPECT_EQ(last->getOpacity(), 255);
    driver->wait(0.25);
    EXPECT_EQ(trash->getPosition(), Vec2(640 + 60, 960 - 180));
    EXPECT_TRUE(drawnSince(from).empty()) << "dragging a sticker paints nothing";

    down({300, 400});
    EXPECT_FALSE(last->isFlipX()) << "each pick-up mirrors once more";
    // The trash has to be fully in before the sticker is moved to it, because its position is read
    // a few lines below.
    driver->wait(0.25);
    mark();
    move({450, 650});
    move(trash->getPosition());
    EXPECT_FALSE(last->isVisible());
    EXPECT_EQ(last->getTag(), 1) << "still held until the finger lifts";
    // This further move stays close to the trash's middle at (580, 780). The sound must still be
    // counted once, so a sticker already hidden is not thrown away again.
    move({575, 775});
    EXPECT_EQ(count(sound("sounds/trash.mp3")), 1);
    up({575, 775});
    EXPECT_EQ(last->getTag(), 0);
    EXPECT_NE(trashAway, trash->getPosition());

    // The hidden sticker is skipped: the one below it comes up.
    down({320, 480});
    EXPECT_EQ(first->getTag(), 1);
    // The lower sticker is mirrored for the first time here, which shows that the earlier pick-ups
    // did not touch it.
    EXPECT_TRUE(first->isFlipX());
    up({320, 480});
}

TEST_F(PaintingTest, ClearingWipesTheWholeCanvasAndHidesTheStickersWhichStayListed) {
    openPainting();
    placeSticker(2);
    placeSticker(4);
    driver->drag(100, 600, 200, 600, 3);
    raisePanel();
    // The mark comes after the stroke and after the panel is raised, so the single opening found
    // below is the wipe.
    size_t from = markDrawing();
    tapNode(painting().panel().icon(dressup::paint::kClearIcon));
    auto wipe = drawnSince(from);
    ASSERT_EQ(wipe.size(), 1u);
    ASSERT_EQ(wipe[0].stamps.size(), 1u);
    EXPECT_EQ(wipe[0].stamps[0].blend, engine::BlendFunc::erase());
    EXPECT_EQ(wipe[0].stamps[0].at, Vec2(320, 480)) << "the clearer covers the screen";

    const auto& stickers = painting().stickers();
    // The hidden stickers keep their places in the list, so code that walks it has to check
    // whether a sticker is visible.
    ASSERT_EQ(stickers.placed().size(), 2u);
    for (engine::Sprite* s : stickers.placed()) EXPECT_FALSE(s->isVisible());
    tapNode(painting().panel().arrow());
    driver->wait(0.5);
    // This is the point where both stickers came to rest, so a touch here would pick one up if it
    // were still visible.
    down({320, 480});
    for (engine::Sprite* s : stickers.placed()) EXPECT_EQ(s->getTag(), 0) << "a hidden sticker cannot be picked up";
    up({320, 480});
}

// ---- the paint and back buttons ----

TEST_F(PaintingTest, ThePaintButtonSendsThePatientsEventAndSlidesThePanelIn) {
    const char* names[] = {"Trixie", "Luna", "Buddy", "Max", "Sandy", "Lola", "Sammy"};
    for (int patient = 1; patient <= 7; ++patient) {
        SCOPED_TRACE(patient);
        openDressup(patient);
        finishWardrobe();
        mark();
        tapNode("dressupscene/button_paint.png");
        // The event starts with the patient's name, and patients count from 1 while the array
        // counts from 0. Patient 4, for instance, sends the event for Max.
        EXPECT_EQ(count(event(std::string(names[patient - 1]) + "_GameEndScn_PaintingBtn")), 1);
        EXPECT_EQ(count("SendAnalyticsInfo"), 1);
        EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
        driver->wait(0.4);
        EXPECT_EQ(painting().panel().panel()->getPosition(), dressup::paint::kPanelLowered);
        EXPECT_TRUE(painting().backButton()->isVisible());
        EXPECT_FALSE(driver->findOne("dressupscene/homebtn.png")->isVisible());
        EXPECT_FALSE(driver->findOne("dressupscene/replay button.png")->isVisible());
        // The paint and camera buttons are not hidden like home and replay. They slide down to y
        // -95, below the screen, and keep their x.
        EXPECT_EQ(driver->findOne("dressupscene/button_paint.png")->getPosition(), Vec2(238.00989f, -95));
        EXPECT_EQ(driver->findOne("dressupscene/cambtn.png")->getPosition(), Vec2(400.8079f, -95));
    }
}

TEST_F(PaintingTest, TheBackButtonBringsTheButtonsBackAndTheCanvasAndStickersStay) {
    openPainting();
    placeSticker(1);
    size_t from = markDrawing();
    driver->drag(100, 600, 200, 600, 3);
    ASSERT_FALSE(drawnSince(from).empty());
    mark();
    // The mark is renewed before the back button is tapped, so it covers leaving, the drag outside
    // painting mode and coming back.
    from = markDrawing();
    tapNode(painting().backButton());
    driver->wait(0.4);
    EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
    EXPECT_FALSE(painting().backButton()->isVisible());
    EXPECT_TRUE(driver->findOne("dressupscene/homebtn.png")->isVisible());
    EXPECT_EQ(painting().panel().panel()->getPosition(), dressup::paint::kPanelLeft);
    EXPECT_EQ(driver->findOne("dressupscene/button_paint.png")->getPosition(), Vec2(238.00989f, 84.93471f));
    EXPECT_EQ(driver->findOne("dressupscene/cambtn.png")->getPosition(), Vec2(400.8079f, 84.12352f));
    EXPECT_TRUE(painting().stickers().placed()[0]->isVisible());

    // Out of painting mode nothing paints; back in, the canvas was never wiped.
    driver->drag(100, 500, 200, 500, 3);
    tapNode("dressupscene/button_paint.png");
    driver->wait(0.4);
    // A wipe would show up in this record as an opening of the canvas, so an empty one also means
    // that the earlier stroke is still there.
    EXPECT_TRUE(drawnSince(from).empty());
    EXPECT_TRUE(painting().panel().lowered());
}

// ---- photos ----

TEST_F(PaintingTest, TheCameraButtonHidesTheButtonsShowsTheWatermarkAndTakesThePhotoAfterTheFlash) {
    openDressup(4);
    finishWardrobe();
    const std::string photo = (dir / "photo.png").string();
    mark();
    tapNode("dressupscene/cambtn.png");
    EXPECT_EQ(count(event("Max_GameEndScn_CameraBtn")), 1);
    EXPECT_EQ(count(sound("sounds/camera.wav")), 1);
    auto* home = driver->findOne("dressupscene/homebtn.png");
    auto* camera = driver->findOne("dressupscene/cambtn.png");
    // The trailing underscore keeps this variable apart from the mark() helper that the test
    // calls.
    auto* mark_ = driver->findOne("mainscene/txt.png");
    auto* flash = driver->findOne("dressupscene/fad_out_img.png");
    // The buttons go away in two ways: home and the second button fade to opacity 0, while camera,
    // paint and the first button become invisible. Each has to be brought back in its own way.
    EXPECT_EQ(home->getOpacity(), 0);
    EXPECT_EQ(driver->findOne("dressupscene/btns/2.png")->getOpacity(), 0);
    EXPECT_FALSE(camera->isVisible());
    EXPECT_FALSE(driver->findOne("dressupscene/button_paint.png")->isVisible());
    EXPECT_FALSE(driver->findOne("dressupscene/btns/1.png")->isVisible());
    EXPECT_EQ(mark_->getOpacity(), 255);
    driver->wait(0.25);
    EXPECT_GT(flash->getOpacity(), 200);
    driver->wait(0.3);
    EXPECT_EQ(flash->getOpacity(), 0) << "the flash is over before the picture";
    // 0.55 s after the tap the flash is gone but nothing has been saved. The picture follows by
    // 0.75 s, and the buttons are back by 1.05 s.
    EXPECT_EQ(count("addImageToGallery"), 0);
    EXPECT_FALSE(std::filesystem::exists(photo));

    // A second tap while the camera is away does nothing.
    tapAt({400.8079f, 84.12352f});
    driver->wait(0.2);
    EXPECT_EQ(count("\"method\":\"addImageToGallery\",\"args\":[\"" + photo + "\"]"), 1);
    EXPECT_TRUE(std::filesystem::exists(photo));
    // One event in total shows that the second tap was ignored and did not merely fail to take a
    // photo.
    EXPECT_EQ(count("SendAnalyticsInfo"), 1);
    driver->wait(0.3);
    EXPECT_EQ(home->getOpacity(), 255);
    EXPECT_TRUE(camera->isVisible());
    EXPECT_EQ(mark_->getOpacity(), 0);
}

TEST_F(PaintingTest, TheCameraButtonWaitsWhileTheGreatJobDialogOrAGridIsOpen) {
    openDressup();
    finishWardrobe(false);
    // The sum tells the outcomes apart: 0 means the button did nothing, and 3 means the event, the
    // photo and the sound happened once each. The 1.1 s wait covers the whole photo, including the
    // return of the buttons, so one try does not run into the next.
    auto tryCamera = [this] {
        mark();
        tapNode(screen()->cameraButton());
        driver->wait(1.1);
        return count("Trixie_GameEndScn_CameraBtn") + count("addImageToGallery") + count(sound("sounds/camera.wav"));
    };
    ASSERT_GT(screen()->greatJobDialog()->getScale(), 0);
    EXPECT_EQ(tryCamera(), 0) << "the great-job dialog is up";
    tapNode(screen()->thanksButton());
    driver->wait(0.3);
    // A grid left open when the next button finished the wardrobe.
    screen()->grid(dressup::kGlasses)->setScale(1);
    EXPECT_EQ(tryCamera(), 0) << "a grid is open";
    // A grid holds the camera back only at its full scale of 1, so 0.99 is already enough to let
    // the photo through.
    screen()->grid(dressup::kGlasses)->setScale(0.99f);
    EXPECT_EQ(tryCamera(), 3) << "a grid on its way closed no longer counts";
}

TEST_F(PaintingTest, ThePanelCameraHidesThePanelForASecondAndSendsNoEvent) {
    openPainting();
    raisePanel();
    mark();
    tapNode(painting().panel().icon(dressup::paint::kCameraIcon));
    EXPECT_EQ(count("SendAnalyticsInfo"), 0);
    EXPECT_EQ(count(sound("sounds/camera.wav")), 1);
    // Here the panel and its banner are hidden along with the back button, so the photo shows the
    // picture without the controls.
    EXPECT_FALSE(painting().panel().panel()->isVisible());
    EXPECT_FALSE(painting().panel().banner()->isVisible());
    EXPECT_EQ(painting().backButton()->getOpacity(), 0);
    EXPECT_EQ(driver->findOne("mainscene/txt.png")->getOpacity(), 255);
    driver->wait(0.75);
    EXPECT_EQ(count("addImageToGallery"), 1);
    driver->wait(0.3);
    // At 1.05 s the panel and the back button are back, the same timing as for the other camera
    // button.
    EXPECT_TRUE(painting().panel().panel()->isVisible());
    EXPECT_EQ(painting().backButton()->getOpacity(), 255);
}
