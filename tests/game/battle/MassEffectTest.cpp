#include <string_view>

#include "BattleHarness.hpp"
#include "game/data/BattleStoryData.hpp"
#include "game/data/vo/FriendVO.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/ObjectPools.hpp"
#include "rt/data/Xml.hpp"
#include "rt/display/Bitmap.hpp"

using namespace velmora;
using velmora::test::BattleHarness;

namespace {

class MassEffect : public BattleHarness {
protected:
    void TearDown() override {
        BattleHarness::TearDown();
        GlobalManagerState::isLowDevice = false;
        PlayerData::instance().mercenary = nullptr;
        for (auto& p : PlayerData::instance().petsForBattle) p = nullptr;
    }
    void until(int wanted) { ASSERT_GT(framesUntil(wanted, 2000), 0) << "state " << state(); }
    std::shared_ptr<rt::DisplayObjectContainer> headPanel() {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildByName("head_PN"));
    }
    // The strips the head panel holds, by slot.
    std::vector<bool> stripsShown() {
        std::vector<bool> shown(5, false);
        for (int i = 0; i < 5; ++i) {
            auto strip = ctrl().massBackArray.at(i);
            shown[i] = strip->parent() == headPanel().get() && strip->visible();
        }
        return shown;
    }
    // A team of n fire pets, the sixth the mercenary.
    void team(int n) {
        PlayerData& pd = PlayerData::instance();
        for (int i = 0; i < 5 && i < n; ++i) pd.petsForBattle[i] = pet(0, 100);
        if (n > 5) {
            pd.mercenary = std::make_shared<FriendVO>();
            pd.mercenary->pet = pet(0, 100);
        }
    }
};

}  // namespace

// The effect runs only with its strips, an attacking head and a board that is not the tutorial's;
// otherwise the combo labels follow at once.
TEST_F(MassEffect, RunsOnlyWithStripsAnAttackerAndNoTutorialBoard) {
    struct Case {
        const char* name;
        bool lowDevice;
        int attack;
        bool tutorialBoard;
        bool runs;
    } cases[] = {
        {"all met", false, 300, false, true},
        {"low-end device: no strips", true, 300, false, false},
        {"no head attacks", false, 0, false, false},
        {"tutorial board", false, 300, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalManagerState::isLowDevice = c.lowDevice;
        team(2);
        ctrl().battleData = makeBattle({monster(2, 10000, 0, 50)});
        ctrl().enterBattle();
        ASSERT_GT(framesUntil(BattleState::WAITING_FOR_INPUT, 50), 0);
        openCurtain();
        EXPECT_EQ(ctrl().massBackArray.size(), c.lowDevice ? 0u : 5u);
        ctrl().petHeadArr.at(1)->setCurrAttack(c.attack);
        board().isHelp = c.tutorialBoard;
        BattleState::setCurrState(BattleState::MASS_EFFECT);
        frame();
        EXPECT_EQ(state(), c.runs ? BattleState::MASS_EFFECT_WAIT : BattleState::REMOVE_COMBO);
        EXPECT_EQ(ctrl().massEffectActive, c.runs);
        EXPECT_DOUBLE_EQ(board().blocksContainer->alpha(), c.runs ? 0.5 : 1);
        board().isHelp = false;
        ctrl().clearBattle();
        GlobalManagerState::isLowDevice = false;
    }
}

// Six attacking heads: five fly into the five rows (even ones to the left, odd ones mirrored to
// the right), the sixth hides; the labels run once all have arrived, and the heads are back in
// place before the missiles leave.
TEST_F(MassEffect, AtMostFiveHeadsFlyAndAllComeBackBeforeTheVolley) {
    team(6);
    start(makeBattle({monster(2, 100000, 0, 50)}));
    ASSERT_EQ(ctrl().petHeadArr.size(), 6u);
    std::vector<rt::Point> home;
    for (auto& h : ctrl().petHeadArr) {
        h->setCurrAttack(100);
        h->isAttack = true;
        home.push_back(h->bmSprite()->localToGlobal({0, 0}));
    }
    ctrl().comboDelegate().addCombo({100, 500}, 4, 0, 3);
    BattleState::setCurrState(BattleState::MASS_EFFECT);
    frame();
    EXPECT_EQ(ctrl().massEffectCount, 5);
    EXPECT_FALSE(ctrl().petHeadArr[5]->visible());
    EXPECT_EQ(stripsShown(), std::vector<bool>(5, false));  // shown as each flight starts
    until(BattleState::REMOVE_COMBO);
    // Slot 4 leaves at once, slot 0 after 1 s; each flight takes 0.5 s.
    EXPECT_GE(seconds(), 1.5);
    EXPECT_EQ(ctrl().massEffectArray.size(), 5u);
    EXPECT_EQ(stripsShown(), std::vector<bool>(5, true));
    for (int i = 0; i < 5; ++i) {
        auto& h = *ctrl().petHeadArr[i];
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(h.bmSprite()->scaleX(), i % 2 == 0 ? 2 : -2);
        EXPECT_DOUBLE_EQ(h.bmSprite()->scaleY(), 2);
        EXPECT_FALSE(h.bitmap()->visible());
        const rt::Point at = h.bmSprite()->localToGlobal({0, 0});
        EXPECT_NEAR(at.x, i % 2 == 0 ? 0 : 640, 1e-6);
        EXPECT_NEAR(at.y, 60 + 120 * i, 1e-6);  // five fliers take slots 0..4
    }
    until(BattleState::RESET_MASS_WAIT);
    EXPECT_FALSE(ctrl().massEffectArray.empty());
    EXPECT_EQ(stripsShown(), std::vector<bool>(5, false));
    until(BattleState::MISSLE_TO_MONSTERS);
    EXPECT_TRUE(ctrl().massEffectArray.empty());
    for (std::size_t i = 0; i < 6; ++i) {
        auto& h = *ctrl().petHeadArr[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(h.visible());
        EXPECT_TRUE(h.bitmap()->visible());
        EXPECT_DOUBLE_EQ(h.bmSprite()->scaleX(), 1);
        const rt::Point at = h.bmSprite()->localToGlobal({0, 0});
        EXPECT_NEAR(at.x, home[i].x, 1e-6);
        EXPECT_NEAR(at.y, home[i].y, 1e-6);
    }
    // The board stays dimmed through the volley; the effect ends with the turn.
    EXPECT_DOUBLE_EQ(board().blocksContainer->alpha(), 0.5);
    EXPECT_TRUE(ctrl().massEffectActive);
    until(BattleState::WAITING_FOR_INPUT);
    EXPECT_FALSE(ctrl().massEffectActive);
}

// Two fliers take the last two rows; the heads that do not attack hide; a turn without the
// effect goes from the heal check straight to the volley.
TEST_F(MassEffect, FewFliersTakeTheLastRowsAndTheOthersHide) {
    team(3);
    start(makeBattle({monster(2, 100000, 0, 50)}));
    ctrl().petHeadArr[0]->setCurrAttack(100);
    ctrl().petHeadArr[2]->setCurrAttack(100);
    BattleState::setCurrState(BattleState::MASS_EFFECT);
    frame();
    EXPECT_EQ(ctrl().massEffectCount, 2);
    EXPECT_FALSE(ctrl().petHeadArr[1]->visible());
    until(BattleState::REMOVE_COMBO);
    EXPECT_EQ(stripsShown(), (std::vector<bool>{false, false, false, true, true}));
    EXPECT_NEAR(ctrl().petHeadArr[0]->bmSprite()->localToGlobal({0, 0}).y, 60 + 120 * 3, 1e-6);
    EXPECT_NEAR(ctrl().petHeadArr[2]->bmSprite()->localToGlobal({0, 0}).x, 640, 1e-6);  // the second flier
    // Leaving the battle mid-effect frees the strips and puts the heads back.
    ctrl().clearBattle();
    EXPECT_TRUE(ctrl().massBackArray.empty());
    EXPECT_FALSE(ctrl().massEffectActive);
    for (auto& h : headPanel()->children()) EXPECT_EQ(h->name().rfind("me", 0), std::string::npos);
    auto head0 = std::static_pointer_cast<PlayerPetCell>(ObjectPools::headCellPool()[0]);
    EXPECT_DOUBLE_EQ(head0->bmSprite()->scaleX(), 1);
    EXPECT_TRUE(head0->bitmap()->visible());
}

TEST_F(MassEffect, WithoutTheEffectTheHeadsDoNotWaitToComeBack) {
    team(1);
    start(makeBattle({monster(2, 100000, 0, 50)}));
    ctrl().petHeadArr[0]->setCurrAttack(100);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
    int resetWait = 0;
    for (int i = 0; i < 200 && state() != BattleState::MISSLE_TO_MONSTERS; ++i) {
        frame();
        if (state() == BattleState::RESET_MASS_WAIT) ++resetWait;
    }
    EXPECT_EQ(state(), BattleState::MISSLE_TO_MONSTERS);
    EXPECT_EQ(resetWait, 0);
}

namespace {

// The battle stage with the story and help layers above it, so that the story's figures and its
// Skip button are on the stage.
class OpeningStory : public BattleHarness {
protected:
    std::shared_ptr<rt::Sprite> storyLayer = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> helpLayer = std::make_shared<rt::Sprite>();
    void SetUp() override {
        BattleHarness::SetUp();
        GlobalManager::instance().storyLayer = storyLayer;
        GlobalManager::instance().helpLayer = helpLayer;
        stage->addChild(storyLayer);
        stage->addChild(helpLayer);
    }
    void TearDown() override {
        BattleHarness::TearDown();
        BattleStoryManager::destroy();
        BattleStoryData::destroy();
        GlobalManager::destroy();
        PlayerData::instance().petsForBattle[0] = nullptr;
    }
    // A story whose figure walks for half a minute: long enough that only Skip ends it here.
    static void loadStory() {
        auto doc = rt::XmlDocument::parse(R"(<storyData><story id="open">
          <action type="add"><item id="a" resource="m_010" x="300" y="700" duration="0.2"/></action>
          <action type="move"><item targetID="a" toX="100" duration="30"/></action></story></storyData>)");
        ASSERT_TRUE(doc.ok());
        BattleStoryData::instance().load(*doc);
    }
    std::shared_ptr<rt::DisplayObject> skipButton() const {
        return helpLayer->numChildren() > 0 ? helpLayer->getChildAt(0) : nullptr;
    }
    void tapSkip() {
        auto skip = skipButton();
        ASSERT_TRUE(skip);
        const rt::Point at = skip->localToGlobal({skip->width() / 2, skip->height() / 2});
        stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, at.x, at.y);
        stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, at.x, at.y);
        stage->dispatchPointer(rt::MouseEvent::CLICK, at.x, at.y);
    }
    std::shared_ptr<BattleVO> battle(const char* storyID) {
        auto b = makeBattle({monster(2, 10000, 0, 50)});
        b->storyID = storyID;
        return b;
    }
};

}  // namespace

// The level's story plays before the first bout when the battle may play it and it exists; the
// team, the monsters and the board come only once it is over (here: skipped by the player).
TEST_F(OpeningStory, PlaysBeforeTheFirstBoutOnlyWhenEnabledAndPresent) {
    struct Case {
        const char* name;
        bool enable;
        const char* storyID;
        bool plays;
    } cases[] = {
        {"enabled and present", true, "open", true},
        {"not enabled", false, "open", false},
        {"no such story", true, "missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadStory();
        PlayerData::instance().petsForBattle[0] = pet(0, 100);
        ctrl().enableStory = c.enable;
        ctrl().battleData = battle(c.storyID);
        ctrl().enterBattle();
        EXPECT_EQ(BattleStoryManager::instance().playing(), c.plays);
        EXPECT_EQ(ctrl().petHeadArr.empty(), c.plays);
        EXPECT_EQ(ctrl().monsterCellArr.empty(), c.plays);
        if (c.plays) {
            for (int i = 0; i < 48; ++i) frame();  // the story waits for the player
            EXPECT_TRUE(BattleStoryManager::instance().playing());
            EXPECT_EQ(state(), BattleState::WAITING);
            EXPECT_EQ(board().blocksContainer->numChildren(), 0);
            EXPECT_TRUE(ctrl().petHeadArr.empty());
            tapSkip();
            EXPECT_FALSE(BattleStoryManager::instance().playing());
            // The curtain closes on bout 1 first; the battle is prepared behind it.
            EXPECT_EQ(ctrl().boutNumSP->currBout(), 1);
            EXPECT_TRUE(ctrl().petHeadArr.empty());
        } else {
            EXPECT_EQ(skipButton(), nullptr);
        }
        ASSERT_GT(framesUntil(BattleState::WAITING_FOR_INPUT, 400), 0);
        openCurtain();
        EXPECT_EQ(ctrl().petHeadArr.size(), 1u);
        EXPECT_EQ(ctrl().monsterCellArr.size(), 1u);
        EXPECT_EQ(ctrl().boutNumSP->currBout(), 1);
        EXPECT_EQ(board().blocksContainer->numChildren(), 30);
        ctrl().clearBattle();
        BattleStoryData::destroy();
    }
}
