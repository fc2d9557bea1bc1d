/*
 * Plays atlas effects on a stage and checks how the manager cuts frames, shares them and ends the
 * playing instances. StripLibrary supplies the pictures and the XML in SetUp describes how to cut
 * them; an effect needs a description, while a missing picture is replaced. Time exists only as
 * the ENTER_FRAME events that frames() broadcasts, so the expected frame numbers follow from
 * counting ticks against the period. The manager is a singleton, which is why TearDown destroys it
 * after letting go of the display tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/effect/Blitting.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "rt/data/Xml.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/library/Library.hpp"

namespace velmora {
namespace {

// One atlas "Strip": four 10 x 10 frames side by side, frame i filled with the colour 0xFF0000i0.
class StripLibrary : public rt::Library {
public:
    std::shared_ptr<rt::DisplayObject> createSymbol(std::string_view) override { return nullptr; }
    std::shared_ptr<rt::BitmapData> picture(std::string_view name) override {
        // The stand-by picture: a described atlas without a picture of its own is cut from this
        // opaque grey, so a test can recognise the fallback by one pixel.
        if (name == "unknown_bg") return std::make_shared<rt::BitmapData>(8, 8, true, 0xFF808080);
        if (name != "Strip") return nullptr;
        auto atlas = std::make_shared<rt::BitmapData>(40, 10, true, 0);
        for (int i = 0; i < 4; ++i) atlas->fillRect({i * 10.0, 0, 10, 10}, colour(i));
        return atlas;
    }
    bool hasSymbol(std::string_view) const override { return false; }
    // Gives 0xFF000010, 0xFF000030, 0xFF000050 and 0xFF000070 for frames 0 to 3. None is 0, which
    // shown() returns when there is no picture.
    static std::uint32_t colour(int i) { return 0xFF000000u | static_cast<std::uint32_t>(0x10 + 0x20 * i); }
};

class BlittingTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Library::setCurrent(std::make_shared<StripLibrary>());
        // The sheet is described as 40 x 20 although the picture is 40 x 10, so W and H can be
        // seen to come from the description. Only the first frame has an offset; frameX 2 and
        // frameY 3 shift the canvas to -2 and -3.
        auto doc = rt::XmlDocument::parse(std::string_view(R"(<effects>
            <TextureAtlas name="Strip" width="40" height="20">
              <SubTexture x="0" y="0" width="10" height="10" frameX="2" frameY="3"/>
              <SubTexture x="10" y="0" width="10" height="10"/>
              <SubTexture x="20" y="0" width="10" height="10"/>
              <SubTexture x="30" y="0" width="10" height="10"/>
            </TextureAtlas>
            <TextureAtlas name="NoPicture" width="8" height="8"><SubTexture x="0" y="0" width="8" height="8"/></TextureAtlas>
            <TextureAtlas name="FireEffect" width="10" height="10"><SubTexture x="0" y="0" width="10" height="10"/></TextureAtlas>
          </effects>)"));
        // Fatal, because the next line dereferences the parse result.
        ASSERT_TRUE(doc.ok());
        BlittingManager::instance().initEffects(*doc);
        stage = std::make_shared<rt::Stage>();
        parent = std::make_shared<rt::Sprite>();
        stage->addChild(parent);
    }
    void TearDown() override {
        // The display tree goes first and the manager holding the cut frames after it; the library
        // is unset last, so StripLibrary does not stay current for later tests.
        stage.reset();
        parent.reset();
        BlittingManager::destroy();
        SoundManager::destroy();
        rt::Library::setCurrent(nullptr);
    }
    // Each broadcast counts as one display frame for the listening effects; no real time passes.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt::Event e(rt::Event::ENTER_FRAME);
            rt::DisplayObject::broadcastEvent(e);
        }
    }
    // Reads a pixel inside the 10 x 10 frame, whose single colour identifies the frame on show.
    static std::uint32_t shown(const Blitting& b) {
        return b.canvas && b.canvas->bitmapData() ? b.canvas->bitmapData()->getPixel32(5, 5) : 0;
    }
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<rt::Sprite> parent;
};

TEST_F(BlittingTest, FramesAreCutOnceAndShared) {
    auto& m = BlittingManager::instance();
    auto a = m.fetchEffect("Strip");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->frameCount(), 4);
    EXPECT_EQ(a->W, 40);
    EXPECT_EQ(a->H, 20);
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(shown(*a), StripLibrary::colour(0)) << "frame 0 shows at once";
    EXPECT_EQ(a->canvas->x(), -2);
    EXPECT_EQ(a->canvas->y(), -3);
    auto b = m.fetchEffect("Strip");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->canvas->bitmapData(), b->canvas->bitmapData()) << "instances share the cut frames";
    // Missing picture: cut from the stand-by picture.
    auto stand = m.fetchEffect("NoPicture");
    // NoPicture is described in the XML, but StripLibrary returns null for its name.
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->canvas->bitmapData()->getPixel32(1, 1), 0xFF808080u);
    // No description: nothing.
    EXPECT_EQ(m.fetchEffect("Unknown"), nullptr);
    EXPECT_EQ(m.playEffect("Unknown", parent.get()), nullptr);
    // A play that fails must not leave an empty child behind either.
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(m.fetchElementEffect(6), nullptr);
    EXPECT_EQ(m.fetchElementEffect(-1), nullptr);
    EXPECT_NE(m.fetchElementEffect(0), nullptr);
}

// 4 frames, period 3: each frame shows for 3 display frames; 3 after the last appeared the
// instance ends, runs its callback once and keeps showing the last frame.
TEST_F(BlittingTest, TimingAndEndWithoutRemoval) {
    // The callback captures a local by reference, so the effect has to end inside the test body;
    // the same holds for the other callbacks below.
    int calls = 0;
    auto b = BlittingManager::instance().playEffect("Strip", parent.get(), 100, 50, true, false, 3, [&] { ++calls; });
    ASSERT_NE(b, nullptr);
    // The first flag centres the effect by taking half of W and H off the position: 100 - 40 / 2 =
    // 80 and 50 - 20 / 2 = 40.
    EXPECT_EQ(b->x(), 80);
    EXPECT_EQ(b->y(), 40);
    EXPECT_TRUE(b->playing());
    std::vector<int> seen;
    // Sampled after each tick: frame 1 comes on tick 3, frame 2 on tick 6, frame 3 on tick 9, and
    // tick 12 ends the effect, recorded as -1.
    for (int i = 0; i < 12; ++i) {
        frames(1);
        seen.push_back(b->playing() ? b->currentFrame() : -1);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, -1}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->parent(), parent.get()) << "without the remove flag it stays";
    EXPECT_EQ(shown(*b), StripLibrary::colour(3));
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(BlittingTest, RemoveAtEndCallsBackOnceAndReleases) {
    int calls = 0;
    auto b = BlittingManager::instance().playEffect("Strip", parent.get(), 0, 0, false, false, 2, [&] { ++calls; },
                                                    true);
    ASSERT_NE(b, nullptr);
    // With period 2 the last frame appears on tick 6 and the end falls on tick 8, so 7 ticks leave
    // it in place and one more removes it.
    frames(7);
    EXPECT_EQ(b->parent(), parent.get());
    frames(1);
    EXPECT_EQ(b->parent(), nullptr) << "taken away one period after the last frame";
    EXPECT_EQ(calls, 1);
    // The test's own pointer keeps the object alive after its removal, so the released state can
    // still be read.
    EXPECT_TRUE(b->released());
    EXPECT_EQ(b->canvas, nullptr);
    frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(BlittingTest, LoopRunsUntilTakenAwayAndStopRunsTheCallbackOnce) {
    auto glow = BlittingManager::instance().playEffect("Strip", parent.get(), -17, -17, false, true);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->x(), -17);
    EXPECT_EQ(glow->y(), -17);
    // No period is given here; 12 ticks bringing a 4-frame loop back to frame 0, and 3 more
    // showing frame 1, match a period of 3.
    frames(12);
    EXPECT_TRUE(glow->playing());
    EXPECT_EQ(glow->currentFrame(), 0) << "looped back to the first frame";
    frames(3);
    EXPECT_EQ(glow->currentFrame(), 1);
    parent->removeChild(glow.get());  // no callback set: nothing is called
    EXPECT_FALSE(glow->playing());
    EXPECT_TRUE(glow->released());

    int calls = 0;
    auto b = BlittingManager::instance().playEffect("Strip", parent.get(), 0, 0, true, true, 3, [&] { ++calls; });
    // Stopping a loop counts as its end and runs the callback; the second stop finds nothing
    // playing.
    b->stop();
    b->stop();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b->playing());
    // Leaving the stage with an ancestor ends a playing effect; it does not come back.
    int ended = 0;
    auto c = BlittingManager::instance().playEffect("Strip", parent.get(), 0, 0, true, true, 3, [&] { ++ended; });
    // Only the parent is removed, not the effect itself, and that already ends and releases it, so
    // putting the parent back finds nothing to resume.
    stage->removeChild(parent.get());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(c->released());
    stage->addChild(parent);
    frames(6);
    EXPECT_FALSE(c->playing());
}

TEST_F(BlittingTest, RestartKeepsTheTickCounterAndShowsFrameOneNext) {
    auto b = BlittingManager::instance().playEffect("Strip", parent.get(), 0, 0, true, true, 3);
    frames(7);  // frame 2, one tick into it
    EXPECT_EQ(b->currentFrame(), 2);
    // Playing again resets the frame number without drawing and keeps the one tick already counted
    // in frame 2. Two more ticks make 3, so frame 1 is drawn next and frame 0 is skipped.
    b->play(true, false, {}, 3);
    EXPECT_EQ(shown(*b), StripLibrary::colour(2)) << "the frame shown does not change";
    frames(2);
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_EQ(shown(*b), StripLibrary::colour(1));
}

TEST_F(BlittingTest, FreedFramesAreDisposedAndRecutOnNextUse) {
    auto& m = BlittingManager::instance();
    auto b = m.playEffect("Strip", parent.get());
    // Held here so that disposed() can be asked after the manager has dropped the frames.
    auto pixels = b->canvas->bitmapData();
    ASSERT_TRUE(m.isCached("Strip"));
    m.removeBlitData("Strip");
    EXPECT_FALSE(m.isCached("Strip"));
    EXPECT_TRUE(pixels->disposed()) << "the frames' pixels are freed";
    // Four frames of 3 ticks make 12, the same length as with live pixels.
    frames(12);  // the blanked instance ends on its usual schedule
    EXPECT_FALSE(b->playing());
    auto again = m.fetchEffect("Strip");
    EXPECT_EQ(shown(*again), StripLibrary::colour(0));
    m.removeBlitData("Strip");
    m.removeBlitData("Strip");  // nothing cached: nothing happens

    // FireEffect has a description but no picture in StripLibrary, so being cached does not depend
    // on having a picture of its own.
    m.initBattleEffect();
    EXPECT_TRUE(m.isCached("FireEffect"));
    m.destroyBattleEffect();
    EXPECT_FALSE(m.isCached("FireEffect"));
}

}  // namespace
}  // namespace velmora
