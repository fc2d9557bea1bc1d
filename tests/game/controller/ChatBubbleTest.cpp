/*
 * Checks the speech bubble from text to screen: cutting a message into lines, sizing and placing
 * the clip, then its life from appearing through listening for a tap to folding away and running
 * the callback. The bubble is a singleton driven by a virtual clock, so a test calls show, steps
 * the time past the appearing animation and then looks or taps. StoryStage destroys the singletons
 * before and after each test, so no message or listener carries over. The last tests compare a
 * rendered picture with a committed one and check that a destroyed bubble is off the event
 * dispatcher.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ChatBubbleTestStage.hpp"
#include "game/data/PlayerData.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/utils/RandomUtil.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/Utf8.hpp"
#include "support/GoldenPicture.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora;
using velmora::testing::StoryStage;

namespace {

// One input for formatText with the length expected of each resulting line; an empty line is
// listed as 0, not left out.
struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::size_t> lengths;  // characters per line
};

TEST(ChatBubbleText, LinesBreakAtLineBreaksAndEvery32Characters) {
    const std::string a32(32, 'a');
    const std::vector<LineCase> cases = {
        {"32 stays whole", a32, {32}},
        {"33 is 32 + 1", a32 + "b", {32, 1}},
        {"70 is 32 + 32 + 6", std::string(70, 'c'), {32, 32, 6}},
        {"cut line by line", std::string(40, 'd') + "\n" + "short\n" + std::string(32, 'e'), {32, 8, 5, 32}},
        {"empty is one empty line", "", {0}},
        {"a closing break gives an empty line", "end\n", {3, 0}},
        {"Japanese counts characters, not bytes",
         "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむ", {32, 1}},
    };
    for (const auto& c : cases) {
        const auto lines = ChatBubble_CP::formatText(c.text);
        // Must stop the test on a mismatch, because the loop below indexes lengths by line number.
        ASSERT_EQ(lines.size(), c.lengths.size()) << c.name;
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(rt::utf8::length(lines[i]), c.lengths[i]) << c.name << " line " << i;
            joined += lines[i];
        }
        std::string flat = c.text;
        // formatText consumes the breaks, so they are taken out of the input too before the two
        // are compared.
        std::erase(flat, '\n');
        EXPECT_EQ(joined, flat) << c.name << ": no character is lost or added";
    }
}

// Width is the longest line's characters times 12 in English or 24 in Japanese, plus 60.
// "abc\nabcdef" has 6 as its longest, so 6 * 12 + 60 = 132 wide; its second line raises the height
// from 132 to 144.
TEST(ChatBubbleText, SizeFollowsTheLongestLineAndTheLanguage) {
    StoryStage world("EN");
    EXPECT_EQ(ChatBubble_CP::bubbleSize(ChatBubble_CP::formatText("")), (std::pair<int, int>{60, 132}));
    EXPECT_EQ(ChatBubble_CP::bubbleSize(ChatBubble_CP::formatText("abc\nabcdef")), (std::pair<int, int>{6 * 12 + 60, 144}));
    // The language is switched while the stage lives, so bubbleSize has to read it at the time of
    // the call.
    GlobalManagerState::language = "JP";
    EXPECT_EQ(ChatBubble_CP::bubbleSize(ChatBubble_CP::formatText("あいう")), (std::pair<int, int>{3 * 24 + 60, 132}));
}

class ChatBubble : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so this member gives each one a fresh stage and
    // a new bubble instance.
    StoryStage world;
    ChatBubble_CP& bubble() { return ChatBubble_CP::instance(); }
    bool onHelpLayer() { return bubble().parent() == GlobalManager::instance().helpLayer.get(); }
};

TEST_F(ChatBubble, APointingLeftBubbleIsKeptLeftOf630AndAPointingRightOneRightOf10) {
    const std::string line(20, 'i');  // 20 * 12 + 60 = 300 wide, 132 high (narrow letters fit it)
    struct Place {
        int x;
        bool turn;
        double bubbleX;  // the clip's origin: left edge when turn, right edge otherwise
        double textX;
    };
    // At 400 a 300 wide bubble would end at 700, so its left edge moves back to 630 - 300 = 330.
    // With turn false, x is the right edge: 200 would put the left edge at -100, so the right edge
    // becomes 10 + 300 = 310. The text starts 20 inside the left edge, for example 310 - 300 + 20
    // = 30.
    for (const Place p : {Place{160, true, 160, 180}, Place{400, true, 330, 350}, Place{500, false, 500, 220},
                          Place{200, false, 310, 30}}) {
        bubble().show(1, line, {}, false, p.x, 670, p.turn);
        // Comes to 10 frames, since seconds() rounds 0.4 * 24 = 9.6 up; by then the appearing
        // animation is over and the clip has its final size.
        world.seconds(0.4);
        auto clip = bubble().targetBubble();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip.get(), (p.turn ? bubble()._bubble : bubble()._bubbleR).get());
        EXPECT_NEAR(clip->x(), p.bubbleX, 0.5) << p.x << " " << p.turn;
        EXPECT_NEAR(clip->width(), 300, 0.5);
        EXPECT_NEAR(clip->height(), 132, 0.5);
        // The y given to show is the bubble's bottom edge, so the top lies one height above it, at
        // 538.
        EXPECT_NEAR(clip->y(), 670 - 132, 0.5);
        EXPECT_NEAR(bubble()._txt->x(), p.textX, 0.5);
        EXPECT_NEAR(bubble()._txt->y(), 670 - 132 + 20, 0.5);
        EXPECT_EQ(bubble()._txt->text(), line);
    }
}

TEST_F(ChatBubble, WideLettersWidenTheBubbleSoTheTextStaysInside) {
    const std::string wide(20, 'M');  // 20 characters, far wider than 12 px each
    bubble().show(1, wide, {}, false, 100, 670, true);
    world.seconds(0.4);
    auto clip = bubble().targetBubble();
    // The character count alone gives 20 * 12 + 60 = 300, so the shown clip must have been widened
    // by the measured text.
    EXPECT_GT(clip->width(), ChatBubble_CP::bubbleSize({wide}).first);
    // The text keeps about 20 px free on the right, as on the left; 19 leaves one pixel for
    // rounding.
    EXPECT_LE(bubble()._txt->x() + bubble()._txt->textWidth(), clip->x() + clip->width() - 19);
    EXPECT_LE(clip->x() + clip->width(), 630.5);
}

TEST(ChatBubbleJapanese, ALineTooWideForTheStageIsCutWhereItStillFits) {
    StoryStage world("JP");
    auto& bubble = ChatBubble_CP::instance();
    const std::string line = "ブロックをドラッグして動かしてね。同じ色を3つ並べると攻撃よ！";  // 31 characters
    // At 31 characters the line is under the limit of 32, so any cut seen later comes from its
    // width: 31 * 24 + 60 = 804 does not fit between 10 and 630.
    ASSERT_EQ(ChatBubble_CP::formatText(line).size(), 1u);
    bubble.show(1, line, {}, true, 160, 670, true);
    world.seconds(0.4);
    auto clip = bubble.targetBubble();
    EXPECT_GE(clip->x(), 9.5);
    EXPECT_LE(clip->x() + clip->width(), 630.5);
    EXPECT_EQ(bubble._txt->numLines(), 2);
    EXPECT_LE(bubble._txt->x() + bubble._txt->textWidth(), clip->x() + clip->width() - 19);
    std::string flat = bubble._txt->text();
    // Without the added break the text must equal the input, so the extra cut may neither drop nor
    // repeat a character.
    std::erase(flat, '\n');
    EXPECT_EQ(flat, line);
}

TEST_F(ChatBubble, ATapOnceItHasAppearedFoldsItAwayAndThenRunsTheCallback) {
    int calls = 0;
    bubble().show(1, "Hello there", [&] { ++calls; });
    EXPECT_TRUE(onHelpLayer());
    // While a message is up, the cover sits on the help layer; it has to be gone again once the
    // bubble has folded away.
    EXPECT_EQ(GlobalManager::instance().coverParent(), GlobalManager::instance().helpLayer.get());
    EXPECT_EQ(GlobalManager::instance().coverPriority(), 20);
    world.frames(2);
    world.tapAt(600, 100);  // still appearing: the tap is not heard yet
    world.seconds(0.3);
    EXPECT_TRUE(onHelpLayer());
    EXPECT_TRUE(bubble().listening());
    EXPECT_EQ(bubble()._txt->text(), "Hello there");

    world.tapAt(600, 100);
    world.tapAt(600, 100);  // a second tap while it folds changes nothing
    // The text is cleared as soon as the fold starts, but the callback waits until the fold ends.
    EXPECT_EQ(bubble()._txt->text(), "");
    EXPECT_EQ(calls, 0);
    world.seconds(0.35);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bubble().parent());
    EXPECT_FALSE(GlobalManager::instance().coverParent());
    EXPECT_FALSE(bubble()._bubble->visible());
    // The bubble has stopped listening, so a late tap must not run the callback a second time.
    world.tapAt(600, 100);
    world.seconds(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ChatBubble, ANewMessageReplacesTheOneShownWhoseCallbackNeverRuns) {
    int first = 0, second = 0;
    bubble().show(1, "first", [&] { ++first; });
    world.seconds(0.4);
    bubble().show(1, "second", [&] { ++second; });
    world.seconds(0.4);
    EXPECT_EQ(bubble()._txt->text(), "second");
    // Closing from code takes the same way out as a tap: it folds the bubble and runs the callback
    // of the message shown last.
    bubble().removeBubble();
    world.seconds(0.4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ChatBubble, ADialogOnTheTipLayerKeepsTheBubbleAndRemoveWithNothingShownDoesNothing) {
    int calls = 0;
    bubble().removeBubble();  // nothing shown
    EXPECT_FALSE(bubble().parent());
    bubble().show(1, "wait", [&] { ++calls; });
    world.seconds(0.4);
    auto dialog = std::make_shared<rt::Sprite>();
    // Anything on the tip layer holds the tap back from the bubble, so a dialog can be answered
    // without losing the message beneath it. Once the layer is empty the same tap closes it.
    GlobalManager::instance().tipLayer->addChild(dialog);
    world.tapAt(600, 100);
    world.seconds(0.4);
    EXPECT_TRUE(onHelpLayer());
    EXPECT_EQ(calls, 0);
    GlobalManager::instance().tipLayer->removeChild(dialog.get());
    world.tapAt(600, 100);
    world.seconds(0.4);
    EXPECT_EQ(calls, 1);
}

TEST_F(ChatBubble, RepeatLoginClosesTheMessageAndRunsItsCallback) {
    int calls = 0;
    bubble().show(1, "bye", [&] { ++calls; });
    world.seconds(0.4);
    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);
    world.seconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bubble().parent());
    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);  // no longer listening
    EXPECT_EQ(calls, 1);
}

TEST_F(ChatBubble, ATipComesAfterASecondAndEveryOneOfTheTwentyCanBeDrawn) {
    const auto& ids = Message::instance().helperTips;
    ASSERT_EQ(ids.size(), 20u);
    std::set<std::string> tips;
    for (const auto& id : ids) {
        std::string joined;
        for (const auto& l : ChatBubble_CP::formatText(LanguageManager::instance().getValueById(id)))
            joined += (joined.empty() ? "" : "\n") + l;
        tips.insert(joined);
    }
    // The set drops duplicates, so 20 entries prove that the tips differ from one another.
    // Otherwise the count of seen tips could never reach 20.
    ASSERT_EQ(tips.size(), 20u);
    // A fixed seed makes the draws repeatable, so the limit of 400 tries either suffices on each
    // run or on none.
    RandomUtil::seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 400 && seen.size() < 20; ++i) {
        // Type 2 shows a random tip in place of the text passed in.
        bubble().show(2, "ignored");
        world.seconds(0.9);
        EXPECT_EQ(bubble()._txt->text(), "") << "the tip waits a second";
        EXPECT_FALSE(bubble().listening());
        world.seconds(0.45);
        const std::string shown = bubble()._txt->text();
        EXPECT_TRUE(tips.count(shown)) << shown;
        seen.insert(shown);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(ChatBubble, InSkipModeTheSkipButtonShowsOnlyOnceTheBubbleHasAppeared) {
    GlobalManager::instance().skipMode = true;
    PlayerData::instance().helpON = true;
    PlayerData::instance()._stepNO = 3;
    bubble().show(1, "tutorial line");
    world.frames(3);
    EXPECT_FALSE(bubble().skip_DB->visible());
    world.seconds(0.4);
    EXPECT_TRUE(bubble().skip_DB->visible());
    const auto b = bubble().targetBubble();
    // The button lines up with the bubble's right edge, so its x depends on the final clip width.
    EXPECT_NEAR(bubble().skip_DB->x(), b->x() + b->width() - bubble().skip_DB->width(), 0.5);
    bubble().removeBubble();
    // Checked with no time stepped: the button goes when the fold starts, not when it ends.
    EXPECT_FALSE(bubble().skip_DB->visible());

    PlayerData::instance()._stepNO = 8;  // the last lesson offers no skip
    world.seconds(0.4);
    bubble().show(1, "tutorial line");
    world.seconds(0.4);
    EXPECT_FALSE(bubble().skip_DB->visible());
}

TEST_F(ChatBubble, TheTutorialSkipAsksFirstCancelListensAgainAndOkEndsWithoutTheCallback) {
    GlobalManager::instance().skipMode = true;
    PlayerData::instance().helpON = true;
    PlayerData::instance()._stepNO = 2;
    int calls = 0;
    bubble().show(1, "lesson", [&] { ++calls; });
    world.seconds(0.4);
    ASSERT_TRUE(bubble().skip_DB->visible());
    world.tap(*bubble().skip_DB);
    EXPECT_TRUE(Confirm_CP::onStage());
    // Confirms that the question asked is the one for skipping, by comparing the dialog's text
    // with the language entry.
    EXPECT_EQ(Confirm_CP::instance().hook().lastText, LanguageManager::instance().getValueById("UI_DATA_22"));
    EXPECT_FALSE(bubble().listening());  // taps no longer close the bubble while it asks
    Confirm_CP::instance().clickCancel();
    EXPECT_TRUE(bubble().listening());
    EXPECT_TRUE(onHelpLayer());

    world.tap(*bubble().skip_DB);
    Confirm_CP::instance().clickOk();
    // Ok takes the bubble off at once, without the fold that a tap starts.
    EXPECT_FALSE(bubble().parent());
    EXPECT_FALSE(bubble().skip_DB->visible());
    EXPECT_TRUE(PlayerData::instance().isSkip);
    // Longer than a fold takes, so a callback that was merely delayed would show up in the count.
    world.seconds(0.5);
    EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

// The assistant saying a line at its default place over the home screen, in both languages.
class BubbleShots : public ::testing::TestWithParam<const char*> {};

// Renders the whole stage and writes the picture to the build folder before comparing, so the file
// is there to look at when the comparison fails.
TEST_P(BubbleShots, TheAssistantsLineMatchesTheCommittedPicture) {
    namespace fs = std::filesystem;
    const std::string language = GetParam();
    StoryStage world(language.c_str());
    GlobalManager::instance().popLayer1->addChild(
        DialogParts::layout(language == "JP" ? "Home_Page_POP_JP_view" : "Home_Page_POP_view"));
    ChatBubble_CP::instance().show(1, LanguageManager::instance().getValueById("TIP_03"));
    world.seconds(0.5);
    ChatBubble_CP::instance()._assistant->gotoAndStop(1);  // its idle animation left out of the picture
    rt::Renderer renderer;
    renderer.render(*world.stage);
    const std::string name = "bubble_" + std::string(language == "JP" ? "jp" : "en");
    const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "bubble";
    fs::create_directories(outDir);
    ASSERT_TRUE(renderer.writePng(outDir / (name + ".png")));
    test::expectMatchesGolden(outDir / (name + ".png"),
                              fs::path(VELMORA_SOURCE_DIR) / "tests/game/controller/golden" / (name + ".png"));
}

// Runs the test once per language and uses the language code as the name suffix, so a failure
// tells which picture differs.
INSTANTIATE_TEST_SUITE_P(BothLanguages, BubbleShots, ::testing::Values("EN", "JP"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace

namespace {

// Destroys the bubble while it is shown and still subscribed. The event is sent afterwards, so a
// listener left behind would be called on a dead object; exists() also shows that the event did
// not bring the bubble back.
TEST(ChatBubbleLife, ADroppedBubbleNoLongerHearsRepeatLogin) {
    velmora::testing::StoryStage world;
    ChatBubble_CP::instance().show(1, "soon gone");
    world.seconds(0.4);
    ChatBubble_CP::destroy();
    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);  // must not reach it
    EXPECT_FALSE(ChatBubble_CP::exists());
}

}  // namespace
