// Texture release on screen replacement: the pictures only the old screen showed leave the cache
// and the renderer frees their pixels, the new screen's (and a picture both show) stay uploaded;
// with a transition this waits for its end. A sheet picture, which its cached frames keep alive,
// loses only its pixels once no screen uses it: its frames still work and it is uploaded again
// when drawn; an animation holding its frames keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/transitions.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

const std::string kPalette = "pictures/palette, with text.png";
const std::string kTray = "pictures/tool tray, left.png";
const std::string kMud = "pictures/mud splash, small.jpg";
const std::string kSheet = "sheets/tools sheet.plist";
const std::string kSheetPicture = "sheets/tools sheet.png";

// Stands in for the GL renderer: a picture gets a handle when first drawn; the uploads and the
// releases of handles are counted by path.
class UploadRecorder : public Renderer {
public:
    void submit(const DrawList& list, Texture*) override {
        for (const Quad& q : list.quads)
            if (q.texture && !q.texture->handle) {
                q.texture->handle = ++lastHandle_;
                ++uploads[q.texture->path()];
            }
    }
    void clearScreen(Color4B) override {}
    void clearTarget(Texture*, Color4B) override {}
    bool readPixels(Texture*, int&, int&, std::vector<uint8_t>&) override { return false; }
    void releaseTexture(Texture* t) override {
        if (!t->handle) return;
        t->handle = 0;
        ++releases[t->path()];
    }
    std::map<std::string, int> uploads, releases;

private:
    uint32_t lastHandle_ = 0;
};

class TextureReleaseTest : public EngineTest {
protected:
    void SetUp() override {
        setAssetRoot(VETLUMO_TEST_DATA);
        clearImageSizeCache();
        setCurrentRenderer(&renderer);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        setCurrentRenderer(nullptr);
        setAssetRoot("");
        clearImageSizeCache();
    }

    // A screen showing these pictures (a name ending in ".png" without a folder is a sheet frame).
    static Scene* screen(const std::vector<std::string>& pictures) {
        Scene* s = Scene::create();
        for (const std::string& p : pictures)
            s->addChild(p.find('/') == std::string::npos ? Sprite::createWithSpriteFrameName(p) : Sprite::create(p));
        return s;
    }
    // The pictures the cache holds, and whether one of them is uploaded.
    static std::set<std::string> cached() {
        std::set<std::string> out;
        for (Texture* t : TextureCache::instance().liveTextures())
            if (!t->path().empty()) out.insert(t->path());
        return out;
    }
    static bool uploaded(const std::string& path) {
        for (Texture* t : TextureCache::instance().liveTextures())
            if (t->path() == path) return t->handle != 0;
        return false;
    }

    UploadRecorder renderer;
};

TEST_F(TextureReleaseTest, ReplacingAScreenLetsGoOfThePicturesOnlyTheOldOneShowed) {
    struct Case {
        const char* how;
        std::function<Scene*(Scene*)> wrap;
        int framesUntilGone;  // frames after the replacement takes effect
    };
    const Case cases[] = {
        {"straight", [](Scene* s) { return s; }, 0},
        {"fade", [](Scene* s) { return TransitionFade::create(0.5, s); }, 31},
        {"slide", [](Scene* s) { return TransitionSlideInR::create(0.5, s); }, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Director::instance().replaceScene(screen({kPalette, kMud}));
        frames(1);
        ASSERT_TRUE(uploaded(kPalette));
        ASSERT_TRUE(uploaded(kMud));
        renderer.uploads.clear();
        renderer.releases.clear();

        Director::instance().replaceScene(c.wrap(screen({kTray, kMud})));
        frames(1);
        if (c.framesUntilGone > 0) {
            EXPECT_TRUE(uploaded(kPalette)) << "the old screen is still drawn while the transition runs";
            frames(c.framesUntilGone);
        }
        EXPECT_EQ(cached(), (std::set<std::string>{kMud, kTray}));
        EXPECT_EQ(renderer.releases[kPalette], 1);
        EXPECT_EQ(renderer.releases[kMud], 0) << "a picture both screens show stays uploaded";
        EXPECT_EQ(renderer.uploads[kMud], 0);
        EXPECT_TRUE(uploaded(kTray));
        frames(2);
        EXPECT_EQ(renderer.uploads[kTray], 1) << "the new screen's pictures are not let go";
    }
}

TEST_F(TextureReleaseTest, ASheetNoScreenUsesKeepsItsFramesButNotItsPixels) {
    SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    Director::instance().replaceScene(screen({"brush_1.png", kPalette}));
    frames(1);
    ASSERT_TRUE(uploaded(kSheetPicture));

    Director::instance().replaceScene(screen({kTray}));
    frames(1);
    EXPECT_EQ(renderer.releases[kSheetPicture], 1);
    EXPECT_EQ(renderer.releases[kPalette], 1);
    EXPECT_EQ(cached(), (std::set<std::string>{kSheetPicture, kTray}))
        << "the sheet stays known: its frames still point at it";
    ASSERT_NE(SpriteFrameCache::instance().getSpriteFrame("brush_2.png"), nullptr);

    // A later screen shows a frame again: the picture is uploaded again.
    Director::instance().replaceScene(screen({"brush_2.png"}));
    frames(1);
    EXPECT_TRUE(uploaded(kSheetPicture));
    EXPECT_EQ(renderer.uploads[kSheetPicture], 2);
    EXPECT_EQ(renderer.releases[kTray], 1);
}

TEST_F(TextureReleaseTest, ASheetWhoseFramesAnAnimationOfTheNewScreenHoldsStaysUploaded) {
    auto& sheet = SpriteFrameCache::instance();
    sheet.addSpriteFramesWithFile(kSheet);
    Director::instance().replaceScene(screen({"brush_1.png"}));
    frames(1);
    ASSERT_TRUE(uploaded(kSheetPicture));

    // The new screen shows the tray for a second, then the brush animation on the same sprite:
    // until then only the animation holds the frames.
    Scene* next = screen({});
    Sprite* later = Sprite::create(kTray);
    next->addChild(later);
    later->runAction(Sequence::create(
        {DelayTime::create(1),
         Animate::create(FrameAnimation::create(
             {sheet.getSpriteFrame("brush_1.png"), sheet.getSpriteFrame("brush_2.png")}, 0.1f, false))}));
    Director::instance().replaceScene(next);
    frames(1);
    EXPECT_TRUE(uploaded(kSheetPicture));
    EXPECT_EQ(renderer.releases[kSheetPicture], 0);
    frames(70);
    EXPECT_EQ(later->getTexture()->path(), kSheetPicture);
    EXPECT_EQ(renderer.uploads[kSheetPicture], 1);
    EXPECT_TRUE(uploaded(kSheetPicture));
    EXPECT_EQ(renderer.releases[kSheetPicture], 0);
}

}  // namespace
