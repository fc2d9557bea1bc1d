// The tutorial controller on the shipped guide clips and language, with the speech bubble on the
// virtual clock and the remote calls over a scripted transport.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../ChatBubbleTestStage.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/others/pop/GreenHand_POP.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/PostedCalls.hpp"

using namespace velmora;

namespace {

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::testing::useScriptedNet(net);
        PlayerData::UID = "1000001";  // a logged-in player
        player().helpON = true;
    }
    void TearDown() override {
        HelpController::destroy();
        PlayerData::destroy();
        PlayerData::UID.clear();
    }
    static PlayerData& player() { return PlayerData::instance(); }
    static HelpController& help() { return HelpController::instance(); }
    static const ComController_org& com() { return ComController_org::instance(); }
    static void send(const std::string& event) { AbcDispatcher::dispatchEvent(event); }
    void atStep(int step) {
        player()._stepNO = step;
        player().helpON = step >= 1 && step <= 8;
    }
    std::string pointer() { return help().greenHand() ? help().greenHand()->currentLabel() : "<none>"; }
    // The line the bubble shows once it waits for its tap ("" when none comes within 2 s).
    std::string spoken() {
        for (int i = 0; i < 48; ++i) {
            // The figure is in (taps heard) a moment before the bubble has written its line.
            if (ChatBubble_CP::exists() && ChatBubble_CP::instance().listening() && ChatBubble_CP::instance()._txt &&
                !ChatBubble_CP::instance()._txt->text().empty())
                return ChatBubble_CP::instance()._txt->text();
            world.frames(1);
        }
        return "";
    }
    // Dismisses the bubble that waits and lets it fold away, so its continuation runs.
    void dismiss() {
        ASSERT_FALSE(spoken().empty()) << "no speech waits";
        ChatBubble_CP::instance().removeBubble();
        world.frames(12);
    }
    static std::string line(const std::string& text) {
        std::string out;
        for (const auto& l : ChatBubble_CP::formatText(text)) out += (out.empty() ? "" : "\n") + l;
        return out;
    }
    void expectSpeech(const std::string& text, const std::string& what) {
        EXPECT_EQ(spoken(), line(text)) << what;
    }
    void tapGuide() { world.tap(*help().battleGuide()); }
    std::vector<std::string> callNames() {
        std::vector<std::string> out;
        for (const auto& c : velmora::testing::postedCalls(net)) out.push_back(c.name);
        return out;
    }

    velmora::testing::StoryStage world;
    rpctest::ScriptedNet net;
};

struct PointerCase {
    int step;
    std::vector<std::pair<std::string, std::string>> events;  // event sent -> the pointer after it
};

TEST_F(Tutorial, EachStepPointsAtTheNextControlAsItsEventsArrive) {
    const auto& c = com();
    const std::vector<PointerCase> cases = {
        // A mercenary tapped sends three events; only the first has a listener in step 2.
        {2, {{c.Help_EnterSceneMap_COM, "Stage"}, {c.Help_EnterSmallMap_COM, "Map_2"},
             {c.Help_ShowPetInfo_COM, "MercenaryConfirm"}, {c.Help_ShowPetInfo2_COM, "MercenaryConfirm"},
             {c.Help_ShowPetInfo3_COM, "MercenaryConfirm"}}},
        // The hub's pet button also sends the merge lesson's event, which nobody hears in step 3.
        {3, {{c.Help_StepThree_COM, "Pet"}, {c.Help_Pet_COM, "TeamSet"}, {c.Help_EnterPet2_COM, "TeamSet"},
             {c.Help_AddPet_COM, "MateSelect_1"}, {c.Help_ClickPet_COM, "MateSelect_2"},
             {c.Help_TeamChange_COM, "MateSelect_3"}}},
        {4, {{c.Help_EnterExplore_COM, "Stage"}, {c.Help_EnterSmallMap2_COM, "Map_3"},
             {c.Help_EnterMer_COM, "Mercenary"}, {c.Help_ShowPetInfo_COM, "MercenaryConfirm"},
             {c.Help_EnterSceneMap_COM, "Stage"}}},
        {5, {{c.Help_StartStepFive_COM, "Pet"}, {c.Help_Pet_COM, "Pet"}, {c.Help_EnterCom_COM, "PetCompound_1"},
             {c.Help_ShowPetInfo2_COM, "PetCompound_2"}, {c.Help_ConfirmPetInfo_COM, "PetCompound_3"},
             {c.Help_AddMat_COM, "PetCompound_4"}, {c.Help_SelectMat_COM, "PetCompound_5"},
             {c.Help_ConfirmSelection_COM, "PetCompound_6"}, {c.Help_ShowPetInfo_COM, "PetCompound_6"}}},
        // A level tapped moves nothing in step 6; the mercenary screen's opening does.
        {6, {{c.Help_StartStepSix_COM, "Advantage"}, {c.Help_EnterSceneMap_COM, "Stage"},
             {c.Help_EnterSmallMap3_COM, "Map_4"}, {c.Help_EnterMer_COM, "Map_4"},
             {c.Help_EnterSmallMap4_COM, "Mercenary"}, {c.Help_ShowPetInfo2_COM, "MercenaryConfirm"}}},
        {7, {{c.Help_EnterSmallMap5_COM, "Map_5"}, {c.Help_EnterMer_COM, "Map_5"},
             {c.Help_EnterSmallMap6_COM, "Mercenary"}, {c.Help_ShowPetInfo3_COM, "MercenaryConfirm"}}},
    };
    for (const auto& pc : cases) {
        atStep(pc.step);
        help().startHelp();
        // Steps with an opening speech go on once it is dismissed.
        if (pc.step == 3 || pc.step == 5 || pc.step == 7) dismiss();
        ASSERT_TRUE(help().greenHand()) << "step " << pc.step;
        EXPECT_EQ(help().greenHand()->parent(), GlobalManager::instance().helpLayer.get()) << "step " << pc.step;
        EXPECT_TRUE(help().greenHand()->visible()) << "step " << pc.step;
        for (const auto& [event, label] : pc.events) {
            send(event);
            EXPECT_EQ(pointer(), label) << "step " << pc.step << " after " << event;
        }
        EXPECT_FALSE(ChatBubble_CP::instance().listening()) << "step " << pc.step << ": no speech left waiting";
    }
}

TEST_F(Tutorial, ASetupThatRunsAgainSpeaksAgainButListensOnce) {
    // Step 3 opened twice shows its speech twice and points once per event.
    atStep(3);
    help().startHelp();
    expectSpeech(Message::instance().NEWBIE_3_1, "first opening");
    dismiss();
    help().startHelp();
    expectSpeech(Message::instance().NEWBIE_3_1, "second opening");
    dismiss();
    EXPECT_EQ(pointer(), "Pet");
    // The team screen's event runs its speech once: after one dismissal the next pointer shows.
    send(com().Help_Team_COM);
    EXPECT_EQ(pointer(), "Empty");
    expectSpeech(Message::instance().NEWBIE_3_2, "team screen");
    dismiss();
    EXPECT_EQ(pointer(), "MateSelect_1");
    EXPECT_FALSE(ChatBubble_CP::instance().listening());

    // Step 7 opens with "Empty" and its speech at every opening of the map, then points at the land.
    atStep(7);
    for (int opening = 0; opening < 2; ++opening) {
        help().startHelp();
        EXPECT_EQ(pointer(), "Empty");
        expectSpeech(Message::instance().NEWBIE_7_1, "step 7");
        dismiss();
        EXPECT_EQ(pointer(), "Stage");
    }
}

TEST_F(Tutorial, StepEightRunsOncePerRunAndASkipPointsAtTheSummonAtOnce) {
    atStep(8);
    help().startHelp();
    EXPECT_EQ(pointer(), "Empty") << "the speech comes first";
    expectSpeech(Message::instance().NEWBIE_8_1, "step 8");
    dismiss();
    EXPECT_EQ(pointer(), "Summon");
    send(com().Help_Summon_COM);
    EXPECT_EQ(pointer(), "PetSummon_1");
    help().startHelp();
    EXPECT_EQ(spoken(), "") << "no second speech";
    EXPECT_EQ(pointer(), "PetSummon_1") << "no pointer moved";
    send(com().Help_Summon_Start_COM);
    EXPECT_EQ(pointer(), "Empty");

    HelpController::destroy();
    player().isSkip = true;
    help().startHelp();
    EXPECT_EQ(pointer(), "Summon");
    EXPECT_EQ(spoken(), "");
}

TEST_F(Tutorial, TheMergeLessonEndsWithTwoSpeechesAndStepSixsPointerUnderTheSecond) {
    atStep(5);
    help().startHelp();
    dismiss();
    atStep(6);  // what the merge reply does
    send(com().Help_StartCom_COM);
    EXPECT_EQ(pointer(), "Empty");
    expectSpeech(Message::instance().NEWBIE_5_3, "after the count-up");
    dismiss();
    expectSpeech(Message::instance().NEWBIE_5_4, "the last merge line");
    EXPECT_EQ(pointer(), "Advantage") << "step 6 already points while the line is up";
    // Step 6's listeners are in, step 5's are gone.
    dismiss();
    send(com().Help_ShowPetInfo2_COM);
    EXPECT_EQ(pointer(), "MercenaryConfirm");
}

TEST_F(Tutorial, TheTeamLessonClosesWhenTheServerAnswersStepFour) {
    atStep(3);
    help().startHelp();
    dismiss();
    atStep(4);
    send(com().Help_Return_COM);
    expectSpeech(Message::instance().NEWBIE_3_3, "closing speech");
    dismiss();
    EXPECT_EQ(pointer(), "Advantage");
    // Step 4's setup has run: its listeners answer, step 3's do not.
    send(com().Help_ClickPet_COM);
    EXPECT_EQ(pointer(), "Advantage");
    send(com().Help_EnterSmallMap2_COM);
    EXPECT_EQ(pointer(), "Map_3");
}

TEST_F(Tutorial, StepOneSpeaksThreeLinesThenAsksForTheFirstBattle) {
    atStep(1);
    help().startHelp();
    EXPECT_FALSE(help().greenHand()->visible()) << "step 1 leaves the step guide hidden";
    const Message& m = Message::instance();
    for (const auto* text : {&m.NEWBIE_1_1, &m.NEWBIE_1_2, &m.NEWBIE_1_3}) {
        expectSpeech(*text, "step 1");
        EXPECT_TRUE(callNames().empty()) << "nothing asked before the last line";
        dismiss();
    }
    EXPECT_EQ(callNames(), std::vector<std::string>{"recoverStamina"});
    // The screen motion brings the step guide up.
    help().setGreenHandVisible(true);
    EXPECT_TRUE(help().greenHand()->visible());
}

TEST_F(Tutorial, ALineClosedByTheReturnToTheTitleCarriesNoLessonOn) {
    atStep(1);
    help().startHelp();
    ASSERT_EQ(spoken(), line(Message::instance().NEWBIE_1_1));
    // The title resets the session and the bubble closes on the repeated login.
    PlayerData::UID.clear();
    HelpController::close();
    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);
    world.frames(48);
    EXPECT_EQ(spoken(), "") << "no next line over the title";
    EXPECT_EQ(GlobalManager::instance().coverPriority(), 0) << "no cover left on the help layer";
    EXPECT_TRUE(callNames().empty());
}

struct Opening {
    int step;
    std::string speechFirst;  // "" when the guide comes at once
    std::vector<std::string> labels;  // the battle guide's label at the start and after each tap on it
    std::string afterTaps;  // the speech between the first and second label, if any
};

TEST_F(Tutorial, BattleOpeningsMoveOnOnlyByTapsOnTheBattleGuide) {
    const Message& m = Message::instance();
    const std::vector<Opening> cases = {
        {2, "", {"Map_2_0", "Map_2_01", "Map_2_02", "Map_2_1"}, m.NEWBIE_2_2},
        {4, m.NEWBIE_4_1, {"Map_3_1"}, ""},
        {6, m.NEWBIE_6_1, {"Map_4_01", "Map_4_02", "Map_4_03", "Map_4_1"}, ""},
        {7, m.NEWBIE_7_2, {"Map_5_1"}, ""},
    };
    auto* tipLayer = GlobalManager::instance().popLayer3.get();
    for (const auto& o : cases) {
        const std::string what = "step " + std::to_string(o.step);
        HelpController::destroy();  // each opening with only its own step's listeners
        atStep(o.step);
        help().startHelp();
        if (o.step == 7) dismiss();
        send(com().Help_EnterBattle1_COM);
        EXPECT_EQ(pointer(), "Empty") << what;
        if (!o.speechFirst.empty()) {
            expectSpeech(o.speechFirst, what);
            dismiss();
        }
        auto guide = help().battleGuide();
        for (std::size_t i = 0; i < o.labels.size(); ++i) {
            EXPECT_EQ(help().guideFrame(), o.labels[i]) << what << " label " << i;
            EXPECT_EQ(guide->parent(), GlobalManager::instance().helpLayer.get()) << what;
            EXPECT_TRUE(guide->visible()) << what;
            EXPECT_EQ(help().greenHand()->parent(), nullptr) << what << ": the step guide stands aside";
            if (i + 1 == o.labels.size()) break;
            // A tap beside the guide changes nothing.
            world.tapAt(620, 20);
            world.frames(2);
            EXPECT_EQ(help().guideFrame(), o.labels[i]) << what << ": a tap beside the guide";
            tapGuide();
            if (i == 0 && !o.afterTaps.empty()) {
                EXPECT_EQ(guide->parent(), nullptr) << what << ": the guide leaves for the speech";
                expectSpeech(o.afterTaps, what);
                dismiss();
            }
        }
        EXPECT_EQ(GlobalManager::instance().stage->getChildByName("ClickTip_DB_view"), nullptr);
        bool hint = false;
        for (const auto& child : tipLayer->children()) hint = hint || child->name() == "ClickTip_DB_view";
        EXPECT_FALSE(hint) << what << ": the tap hint is off at the end of the opening";
    }
}

TEST_F(Tutorial, TheFirstBattlesOpeningEndsOnTheFirstMoveWithItsArrow) {
    atStep(1);
    help().startHelp();
    for (int i = 0; i < 3; ++i) dismiss();  // the battle is asked for after the third line
    ASSERT_EQ(callNames(), std::vector<std::string>{"recoverStamina"});
    Connecting_CP::hideConnecting();  // as the battle's reply does
    send(com().Help_EnterBattle1_COM);
    EXPECT_EQ(help().guideFrame(), "Intro");
    tapGuide();
    EXPECT_EQ(help().guideFrame(), "Intro2");
    tapGuide();
    EXPECT_EQ(help().guideFrame(), "Intro3");
    expectSpeech(Message::instance().NEWBIE_1_4, "the board's lesson");
    dismiss();
    EXPECT_EQ(help().guideFrame(), "Map_1_1");
    expectSpeech(Message::instance().NEWBIE_1_5, "the first move");
    EXPECT_TRUE(help().battleGuide()->visible());
    auto* arrow = help().battleArrow();
    ASSERT_TRUE(arrow);
    auto finger = std::dynamic_pointer_cast<rt::MovieClip>(
        arrow->getChildByName("arrow" + std::to_string(arrow->currentFrame())));
    ASSERT_TRUE(finger) << "the move's arrow";
    EXPECT_TRUE(finger->isPlaying());
    // Dismissing the line runs nothing: the guide stays on the first move.
    dismiss();
    EXPECT_EQ(help().guideFrame(), "Map_1_1");
    EXPECT_TRUE(help().battleGuide()->visible());
}

TEST_F(Tutorial, BattleGuideFramesAndVisibility) {
    auto guide = help().battleGuide();
    help().addBattleGuide();
    help().gotoFrame("Map_1_2");
    EXPECT_FALSE(guide->visible()) << "hidden until shown";
    help().showBattleGuide();
    EXPECT_TRUE(guide->visible());
    const int frame = guide->currentFrame();
    // The label it shows already: nothing happens, shown or hidden.
    help().gotoFrame("Map_1_2");
    EXPECT_TRUE(guide->visible());
    EXPECT_EQ(guide->currentFrame(), frame);
    guide->setVisible(false);
    help().gotoFrame("Map_1_2");
    EXPECT_FALSE(guide->visible());
    // Another label: both move, the arrow stopped on it.
    help().gotoFrame("Map_1_3");
    EXPECT_EQ(guide->currentLabel(), "Map_1_3");
    EXPECT_EQ(help().battleArrow()->currentLabel(), "Map_1_3");
    help().removeBattleGuide();
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_EQ(help().battleArrow()->parent(), nullptr);
}

TEST_F(Tutorial, GuideVisibilityFollowsTheScreenMotionsOnlyWhileItsLessonRuns) {
    atStep(2);
    help().startHelp();
    help().setGreenHandVisible(false);
    EXPECT_FALSE(help().greenHand()->visible());
    help().setGreenHandVisible(true);
    EXPECT_TRUE(help().greenHand()->visible());
    player().helpON = false;
    help().setGreenHandVisible(false);
    EXPECT_TRUE(help().greenHand()->visible()) << "the tutorial is over";
    // The arena guide does not exist: nothing is made.
    player().PVPhelpON = true;
    help().setPVPGvisible(true);
    EXPECT_EQ(help().pvpGreenHand(), nullptr);
}

TEST_F(Tutorial, CloseAndTheSkipsClearing) {
    HelpController::close();
    EXPECT_FALSE(HelpController::exists()) << "close before first use makes nothing";

    // Before a skip with no battle guide yet: one is made and left on no layer.
    atStep(2);
    help().startHelp();
    send(com().Help_EnterSceneMap_COM);
    help().removeAllListener();
    EXPECT_EQ(pointer(), "Empty");
    EXPECT_EQ(help().battleGuide()->parent(), nullptr);
    EXPECT_EQ(help().battleArrow(), nullptr) << "the arrow is dropped";
    send(com().Help_EnterSmallMap_COM);
    EXPECT_EQ(pointer(), "Empty") << "step 2's listeners are gone";

    HelpController::close();
    EXPECT_EQ(help().greenHand(), nullptr);
    EXPECT_EQ(GlobalManager::instance().helpLayer->numChildren(), 0);
}

TEST(TutorialTexts, GuideTextsComeFromTheLanguageIdsThatNameThem) {
    for (const char* language : {"EN", "JP"}) {
        velmora::testing::StoryStage stage(language);
        rpctest::ScriptedNet net;
        velmora::testing::useScriptedNet(net);
        PlayerData::instance()._stepNO = 4;
        PlayerData::instance().helpON = true;
        auto& help = HelpController::instance();
        help.startHelp();
        EXPECT_TRUE(help.textWatcherRunning()) << language;
        AbcDispatcher::dispatchEvent(ComController_org::instance().Help_EnterExplore_COM);
        stage.frames(2);
        ASSERT_EQ(help.greenHand()->currentLabel(), "Stage");
        auto caption = help.greenHand()->getChildByName("caption");
        ASSERT_TRUE(caption && caption->asContainer()) << language;
        auto field = std::dynamic_pointer_cast<rt::TextField>(caption->asContainer()->getChildByName("TU_TAP_AREA"));
        ASSERT_TRUE(field) << language;
        EXPECT_FALSE(field->text().empty()) << language;
        EXPECT_EQ(field->text(), LanguageManager::instance().getValueById("TU_TAP_AREA")) << language;
        EXPECT_LE(field->textWidth(), field->width()) << language << ": the text fits its field";
        HelpController::destroy();
        PlayerData::destroy();
    }
}

TEST_F(Tutorial, TheTextWatcherStopsOnceEveryGuideStandsOnItsLastFrameAndStartsWithANewGuide) {
    atStep(8);
    help().startHelp();
    dismiss();
    EXPECT_TRUE(help().textWatcherRunning());
    help().gotoFrame("Map_5_1");  // the battle guide's last stretch
    world.frames(4);
    EXPECT_TRUE(help().textWatcherRunning()) << "the step guide still points at the summon";
    send(com().Help_Summon_COM);  // the step guide's last pointer
    world.frames(4);
    EXPECT_FALSE(help().textWatcherRunning());
    // The arena guide is made: the watcher runs again and fills its texts.
    help().startPVPHelp();
    EXPECT_TRUE(help().textWatcherRunning());
}

TEST_F(Tutorial, TheEndSpeaksOpensTheMapReportsStepNineAndKeepsTheRevealsListener) {
    atStep(8);
    help().startHelp();
    dismiss();
    send(com().Help_Summon_Over_COM);
    EXPECT_TRUE(GreenHand_POP::instance().shown()) << "the tutorial-end window";
    GreenHand_POP::instance().hide();
    help().lastStep();
    expectSpeech(Message::instance().NEWBIE_8_2, "the last speech");
    dismiss();
    EXPECT_EQ(player().stepNO(), 9);
    EXPECT_FALSE(player().helpON);
    const auto calls = velmora::testing::postedCalls(net);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "finishTutorial");
    ASSERT_EQ(calls.back().args.size(), 2u);
    EXPECT_EQ(calls.back().args[0].asInt(-1), 8);
    EXPECT_EQ(calls.back().args[1].asInt(-1), 9);
    EXPECT_EQ(help().greenHand(), nullptr);
    EXPECT_EQ(help().guideFrame(), "");
    // A tutorial of another account in the same run ends at its first reveal.
    atStep(8);
    send(com().Help_Summon_Over_COM);
    EXPECT_TRUE(GreenHand_POP::instance().shown());
}

TEST_F(Tutorial, TheArenaLessonMovesOneLabelPerTapAndEndsAtStepZero) {
    atStep(9);
    player().PVPhelpON = true;  // what the lesson runs under (nothing turns it on in this version)
    help().startHelp();
    send(com().Help_PVPMain_COM);
    ASSERT_TRUE(help().pvpGreenHand());
    EXPECT_EQ(help().pvpGreenHand()->parent(), GlobalManager::instance().helpLayer.get());
    expectSpeech(Message::instance().NEWBIE_9_1, "arena opening");
    dismiss();
    EXPECT_EQ(help().pvpGreenHand()->currentLabel(), "pvp_1");
    send(com().Help_PVPChoose_COM);
    EXPECT_EQ(help().pvpGreenHand()->currentLabel(), "pvp_3");
    send(com().Help_PVPEnter_COM);
    EXPECT_EQ(help().pvpGreenHand()->currentLabel(), "pvp_4");
    for (const char* label : {"pvp_5", "pvp_6", "pvp_7", "empty"}) {
        world.tapAt(320, 100);
        EXPECT_EQ(help().pvpGreenHand()->currentLabel(), label) << "one tap, one label";
    }
    expectSpeech(Message::instance().NEWBIE_9_2, "arena end");
    dismiss();
    EXPECT_EQ(help().pvpGreenHand(), nullptr);
    EXPECT_EQ(player().stepNO(), 0);
    const auto calls = velmora::testing::postedCalls(net);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "finishTutorial");
    EXPECT_EQ(calls.back().args[0].asInt(-1), 9);
    EXPECT_EQ(calls.back().args[1].asInt(-1), 0);
}

}  // namespace
