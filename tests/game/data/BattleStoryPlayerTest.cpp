/*
 * Plays short inline stories through BattleStoryManager on a test stage whose time moves only when
 * a test steps it, and checks figures, speech bubbles, narration and the completion callback. A
 * story's actions run one after another, so the steps between checks are chosen to land inside or
 * just past a given action. Taps and the skip button stand for the user. The manager, the chat
 * bubble and the global layers are shared instances, while each test gets a fresh stage. The last
 * suite renders two moments of the shipped first story and compares them with stored pictures in
 * each language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/controller/ChatBubbleTestStage.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/tween/Tween.hpp"
#include "support/GoldenPicture.hpp"

using namespace velmora;
using velmora::testing::StoryStage;

namespace {

// The story player over the shipped library ("m_010" a 240 px figure picture, "h_010" a head).
class StoryPlayer : public ::testing::Test {
protected:
    StoryStage world;
    // A count and not a flag, so that a story completing twice is caught as well as one that never
    // completes.
    int done = 0;
    BattleStoryManager& player() { return BattleStoryManager::instance(); }
    // The stories have to be loaded before playStory looks up the id. The callback writes into the
    // fixture.
    void play(std::string_view xml, const char* id = "s") {
        world.loadStories(xml);
        player().playStory(id, [this] { ++done; });
    }
    std::shared_ptr<rt::DisplayObject> target(const char* id) { return player().getTarget(id); }
};

TEST_F(StoryPlayer, FiguresStandByTheirBottomCentreAndMoveJumpAndLungeByIt) {
    play(R"(<storyData><story id="s">
      <action type="add"><item id="a" resource="m_010" x="200" y="700" duration="0.2"/>
                         <item id="b" resource="m_010" x="500" y="720" dir="-1" scale="1.5"/></action>
      <action type="move"><item targetID="a" toX="0" toY=""/></action>
      <action type="move"><item targetID="b" toX="" toY="800" noease="true"/></action>
      <action type="jump"><item targetID="a" toX="100"/></action>
      <action type="attack"><item targetID="b" toX="300" toY="-20" duration="0.4"/></action>
    </story></storyData>)");
    // Held from the start because the manager forgets its figures when the story ends, and the
    // checks at the end still need them.
    auto a = target("a"), b = target("b");
    ASSERT_TRUE(a && b);
    // Both figures use the same picture and have scale 1 in size, so this width and height serve
    // for b too.
    const double w = a->width(), h = a->height();
    ASSERT_GT(w, 0);
    // "1.5" reads as a whole 1; dir -1 mirrors.
    EXPECT_DOUBLE_EQ(b->scaleX(), -1);
    EXPECT_DOUBLE_EQ(b->scaleY(), 1);
    // x is the left edge and y the top, while the story gives the bottom centre. A figure 100 wide
    // placed at 200 would have x 150.
    EXPECT_NEAR(a->x(), 200 - w / 2, 1e-6);
    EXPECT_NEAR(a->y(), 700 - h, 1e-6);
    const double bx = b->x();
    EXPECT_NEAR(bx, 500 + w / 2, 1e-6);  // mirrored: x is the figure's right edge
    EXPECT_NEAR(BattleStoryManager::anchorOf(*b).x, 500, 1e-6);
    EXPECT_DOUBLE_EQ(a->alpha(), 0);
    // Just past the 0.2 s fade of a, which ends the add action and lets the first move begin.
    world.seconds(0.25);
    EXPECT_DOUBLE_EQ(a->alpha(), 1);
    world.seconds(0.25);  // move a: toX "0" moves the anchor to 0, the empty toY keeps y
    EXPECT_NEAR(BattleStoryManager::anchorOf(*a).x, 0, 1e-6);
    EXPECT_NEAR(BattleStoryManager::anchorOf(*a).y, 700, 1e-6);
    world.seconds(0.25);  // move b: only y
    EXPECT_NEAR(BattleStoryManager::anchorOf(*b).x, 500, 1e-6);
    EXPECT_NEAR(BattleStoryManager::anchorOf(*b).y, 800, 1e-6);
    // The jump: up by 100 at its top, landing with its anchor on 100.
    double top = a->y();
    // y grows downwards, so the highest point is the smallest y. It is sampled once per frame, and
    // the true peak can fall between two frames, hence the tolerance of 25 below.
    for (int i = 0; i < 6; ++i) {
        world.frames(1);
        top = std::min(top, a->y());
    }
    EXPECT_NEAR(top, 700 - h - 100, 25);
    EXPECT_LT(top, 700 - h - 60);
    EXPECT_NEAR(BattleStoryManager::anchorOf(*a).x, 100, 1e-6);
    EXPECT_NEAR(a->y(), 700 - h, 1e-6);
    // The lunge of b: out towards 300, tinted white, and back untinted to where it stood.
    double nearest = 1e9, whitest = 0;
    // b starts at 500 and lunges to the left, so its smallest anchor x is the point nearest to
    // 300. The frames cover the 0.4 s lunge and the end of the story.
    for (int i = 0; i < 14; ++i) {
        world.frames(1);
        nearest = std::min(nearest, BattleStoryManager::anchorOf(*b).x);
        whitest = std::max(whitest, b->colorTransform().redOffset);
    }
    EXPECT_NEAR(nearest, 300, 25);
    EXPECT_GT(whitest, 200);
    EXPECT_NEAR(b->x(), bx, 1e-6);  // back where it stood (the ended story has let its picture go)
    // The 800 comes from the earlier move: the lunge returns to where it started, not to the 720
    // at which b was added.
    EXPECT_NEAR(b->y(), 800 - h, 1e-6);
    EXPECT_NEAR(b->colorTransform().redOffset, 0, 1e-6);
    EXPECT_EQ(done, 1);
    // The ended story no longer knows the id, and the figure has been taken off its parent.
    EXPECT_FALSE(target("a"));
    EXPECT_FALSE(a->parent());
}

TEST_F(StoryPlayer, AnActionEndsWhenItsSlowestItemHasCompletedAndHiddenAddsGoOnAtOnce) {
    play(R"(<storyData><story id="s">
      <action type="add"><item id="a" resource="m_010" x="200" y="700" visible="false"/>
                         <item id="b" resource="m_010" x="400" y="700" visible="false"/></action>
      <action type="visible"><item targetID="a" type="show" duration="0.1"/>
                             <item targetID="b" type="show" duration="1"/></action>
      <action type="visible"><item targetID="a" type="hide"/></action>
    </story></storyData>)");
    auto a = target("a"), b = target("b");
    ASSERT_TRUE(a && b);
    // The add had nothing to fade in, so a single frame is enough for the next action to have made
    // a visible.
    world.frames(1);
    EXPECT_TRUE(a->visible());
    // About half a second in, the 0.1 s fade of a is long over and the 1 s fade of b is not. If
    // the action ended with its first item, a would already be on its way out.
    world.seconds(0.5);
    EXPECT_DOUBLE_EQ(a->alpha(), 1);  // a shown, b still fading: the hide has not started
    // Brings the total to about 1.1 s, past the fade of b. The further 0.25 s is for the hide that
    // follows.
    world.seconds(0.6);
    world.seconds(0.25);
    EXPECT_FALSE(a->visible());
    EXPECT_EQ(done, 1);
}

TEST_F(StoryPlayer, UnplayableDataCompletesAtOnceInsteadOfWaitingForSkip) {
    play(R"(<storyData><story id="s">
      <action type="dance"><item targetID="x"/></action>
      <action type="move"/>
      <action type="move"><item targetID="nobody" toX="5"/></action>
      <action type="dialog"><item targetID="nobody" text="hello"/></action>
      <action type="add"><item id="ghost" resource="no_such_picture" x="1" y="1"/></action>
      <action type="hurt"><item targetID="ghost"/></action>
    </story></storyData>)");
    // No time has been stepped since playStory, so all six actions were passed over within that
    // call: an unknown type, a move without items, absent targets and a picture that does not
    // exist.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(player().playing());
    // exists() is asked first, so instance() is not reached when there is no bubble.
    EXPECT_FALSE(ChatBubble_CP::exists() && ChatBubble_CP::instance().parent());
}

TEST_F(StoryPlayer, TwoDialogItemsOfOneActionAreSpokenInTurnAndBothComplete) {
    play(R"(<storyData><story id="s">
      <action type="addHead"><item id="myHead" position="left"/><item id="foe" resource="h_010" position="right"/></action>
      <action type="dialog"><item targetID="myHead" text="first line"/><item targetID="foe" text="STORY_1_02"/></action>
    </story></storyData>)");
    auto mine = target("myHead"), foe = target("foe");
    ASSERT_TRUE(mine && foe);
    // Heads: the player's half figure at the left at scale 1, the other mirrored at the right edge.
    EXPECT_DOUBLE_EQ(mine->scaleX(), 1);
    EXPECT_DOUBLE_EQ(mine->x(), 0);
    EXPECT_DOUBLE_EQ(mine->y(), 708);
    // With a negative scaleX the picture extends to the left of its x, so x 640 is its right edge.
    EXPECT_DOUBLE_EQ(foe->scaleX(), -2);
    EXPECT_DOUBLE_EQ(foe->x(), 640);
    EXPECT_DOUBLE_EQ(foe->y(), 348);
    // Time for the heads to come in and for the first bubble to open.
    world.seconds(0.7);
    auto& bubble = ChatBubble_CP::instance();
    // The player's head faces right: it speaks from its right edge in a bubble pointing left,
    // whose bottom is at the head's middle height.
    EXPECT_EQ(bubble._txt->text(), "first line");
    EXPECT_EQ(bubble.targetBubble(), bubble._bubble);
    EXPECT_NEAR(bubble.targetBubble()->x(), mine->width(), 1);
    EXPECT_NEAR(bubble.targetBubble()->y() + bubble.targetBubble()->height(), 708 + mine->height() / 2, 1);
    EXPECT_FALSE(bubble._assistant->alpha() > 0);
    // Closes the first line. The action still has its second item to speak, so the story must not
    // have completed yet.
    world.tapAt(600, 150);
    world.seconds(0.35);
    EXPECT_EQ(done, 0);
    // Then the second line, a language id, from the mirrored head's left edge.
    world.seconds(0.4);
    // Built with the bubble's own line breaking and joined by newlines, so the check holds
    // whatever the wording of the language file.
    std::string expected;
    for (const auto& l : ChatBubble_CP::formatText(LanguageManager::instance().getValueById("STORY_1_02")))
        expected += (expected.empty() ? "" : "\n") + l;
    // Without this, a missing language entry could match an equally empty bubble.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(bubble._txt->text(), expected);
    EXPECT_EQ(bubble.targetBubble(), bubble._bubbleR);
    // Its right edge at the head's left edge, moved right where the bubble would pass x 10.
    const double width = ChatBubble_CP::bubbleSize(ChatBubble_CP::formatText(LanguageManager::instance().getValueById("STORY_1_02"))).first;
    // x is the bubble's right edge here, so its left edge is x minus the width and must not pass
    // 10. With a head 300 wide and a bubble 400 wide, 640 - 300 = 340 would put the left edge at
    // -60, so x becomes 410.
    EXPECT_NEAR(bubble.targetBubble()->x(), std::max(640 - foe->width(), 10 + width), 1);
    EXPECT_EQ(done, 0);
    world.tapAt(600, 150);
    world.seconds(0.35);
    EXPECT_EQ(done, 1);
}

TEST_F(StoryPlayer, EveryBackslashNOfANarrationIsALineBreakAndItWaitsForATap) {
    // In this raw string \n is a backslash followed by the letter n, as a story file holds it. The
    // ordinary literal it is compared with below contains real line breaks.
    play(R"(<storyData><story id="s">
      <action type="intro"><item text="One\nTwo\nThree"/></action>
    </story></storyData>)");
    auto box = player().comment();
    world.seconds(0.35);
    EXPECT_EQ(player().narration()->text(), "One\nTwo\nThree");
    EXPECT_TRUE(player().narration()->visible());
    // The longest line's characters at 12 px (English) + 60, or the drawn text + 40 when wider.
    EXPECT_NEAR(box->width(), std::max(5 * 12 + 60.0, std::ceil(player().narration()->textWidth()) + 40), 0.5);
    // The box is centred on 320 and the text starts 20 inside its left edge. A box 120 wide spans
    // 260 to 380, with the text starting at 280 and allowed to reach 361, which is the same margin
    // on the right less one pixel of slack.
    EXPECT_LE(player().narration()->x() + player().narration()->textWidth(), 320 + box->width() / 2 - 19);
    EXPECT_NEAR(box->height(), 2 * 24 + 100, 0.5);
    EXPECT_NEAR(player().narration()->x(), 320 - box->width() / 2 + 20, 0.5);
    // Waiting alone must not end a narration.
    world.seconds(2);
    EXPECT_EQ(done, 0);
    world.tapAt(100, 100);
    // The text is hidden by the tap itself, before any time is stepped; completion is checked only
    // after a further 0.35 s.
    EXPECT_FALSE(player().narration()->visible());
    world.seconds(0.35);
    EXPECT_EQ(done, 1);
}

TEST_F(StoryPlayer, SkipEndsTheStoryAtOnceAndALateBubbleCloseDoesNotCount) {
    play(R"(<storyData><story id="s">
      <action type="addHead"><item id="myHead" position="left"/></action>
      <action type="dialog"><item targetID="myHead" text="a long speech"/></action>
      <action type="intro"><item text="never reached"/></action>
    </story></storyData>)");
    world.seconds(0.7);
    auto skip = player().skipButton();
    ASSERT_EQ(skip->parent(), GlobalManager::instance().helpLayer.get());
    // Makes sure the skip arrives while the bubble is waiting for its tap, which is the case under
    // test.
    ASSERT_TRUE(ChatBubble_CP::instance().listening());
    world.tap(*skip);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(skip->parent());
    EXPECT_FALSE(target("myHead"));
    for (const auto& strip : player().strips()) EXPECT_FALSE(strip);
    world.seconds(0.4);  // the bubble folds away in its usual way
    EXPECT_FALSE(ChatBubble_CP::instance().parent());
    // The bubble's close came after the skip and must neither complete the story again nor start
    // the narration that was next.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(player().comment()->visible());

    play(R"(<storyData><story id="s"><action type="intro"><item text="wait"/></action></story></storyData>)");
    world.seconds(0.35);
    world.tap(*player().skipButton());
    EXPECT_EQ(done, 2);
    // This tap would have ended the narration. After the skip it must not raise the count to 3.
    world.tapAt(100, 100);
    world.seconds(0.5);
    EXPECT_EQ(done, 2);
}

TEST_F(StoryPlayer, ANewStoryDropsTheRunningOneWithoutItsCallbackAndMissingOrEmptyStoriesEndAtOnce) {
    // Counted apart from done, so that a callback from the dropped story cannot be mistaken for
    // one from its successors.
    int first = 0;
    world.loadStories(R"(<storyData>
      <story id="long"><action type="intro"><item text="wait"/></action></story>
      <story id="empty"/>
    </storyData>)");
    player().playStory("long", [&] { ++first; });
    auto strips = player().strips();
    ASSERT_TRUE(strips[0]);
    // Child index 0 puts the strip behind the other children of its parent.
    EXPECT_EQ(strips[0]->parent()->getChildIndex(strips[0].get()), 0);
    // The fifth strip lies at 260 + 560 = 820, as the strips are spaced 140 apart.
    EXPECT_DOUBLE_EQ(strips[4]->y(), 260 + 140 * 4);
    player().playStory("empty", [&] { ++done; });
    EXPECT_EQ(done, 1);
    player().playStory("nothing_1_r", [&] { ++done; });
    EXPECT_EQ(done, 2);
    // The time and the tap would complete "long" if any part of it were still running or
    // listening.
    world.seconds(1);
    world.tapAt(100, 100);
    world.seconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(GlobalManager::instance().storyLayer->numChildren(), 0);
}

}  // namespace

namespace {

// The first level's opening scene as the player sees it: its narration, then the opponent's line,
// in both languages.
class StoryShots : public ::testing::TestWithParam<const char*> {};

// Writes the stage as a PNG into the build tree and compares it with the picture of the same name
// in the source tree. It returns void because ASSERT_TRUE needs that, and a failed assertion
// leaves only this helper, not the calling test.
void shoot(velmora::testing::StoryStage& world, const std::string& name) {
    namespace fs = std::filesystem;
    rt::Renderer renderer;
    renderer.render(*world.stage);
    const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "story";
    fs::create_directories(outDir);
    ASSERT_TRUE(renderer.writePng(outDir / (name + ".png")));
    test::expectMatchesGolden(outDir / (name + ".png"), fs::path(VELMORA_SOURCE_DIR) / "tests/game/data/golden" / (name + ".png"));
}

TEST_P(StoryShots, TheOpeningSceneMatchesTheCommittedPictures) {
    const std::string language = GetParam();
    const std::string suffix = language == "JP" ? "_jp" : "_en";
    // The language is given when the stage is made, before the stories are loaded and any text is
    // shown.
    StoryStage world(language.c_str());
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets/xml/BattleStory.xml", std::ios::binary);
    world.loadStories(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    GlobalManager::instance().pageBackGround();
    int done = 0;
    BattleStoryManager::instance().playStory("story_1", [&] { ++done; });
    world.seconds(3);  // the figures are in and the narration waits
    ASSERT_TRUE(BattleStoryManager::instance().narration()->visible());
    shoot(world, "story_intro" + suffix);
    // Ends the narration, which otherwise waits indefinitely, so that the story moves on to the
    // dialog.
    world.tapAt(320, 200);
    world.seconds(1.2);  // the opponent speaks
    ASSERT_TRUE(ChatBubble_CP::instance().listening());
    shoot(world, "story_dialog" + suffix);
    // Skipping ends the story while done, which the callback holds by reference, is still in
    // scope.
    world.tap(*BattleStoryManager::instance().skipButton());
    EXPECT_EQ(done, 1);
}

// The generator puts the language itself into the test name, so a failure reads as EN or JP
// instead of an index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, StoryShots, ::testing::Values("EN", "JP"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
