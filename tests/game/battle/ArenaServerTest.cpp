// The arena battle's result calls against the stand-in server on a free port: a won fight books
// "endPVPBattle" and applies its reply, a lost one "pvpBattleEndFail"; every ending, a refused
// call's included, leads back to the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "game/battle/BattlePVPPanel.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/GameOver.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/SkillController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "game/data/vo/PVPActivityVO.hpp"
#include "game/data/vo/PVPRivalVO.hpp"
#include "org/data/enum/Message.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/LocalServer.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

// Takes arena fights from the rival list to the booked result, with the server's call log as the
// main evidence. SetUp() connects a fresh client, creates a player and hooks openArena so that
// each return to the arena is counted. startFight() then loads the rivals, enters a fight and
// opens the screen, in that order, since each step needs the reply of the one before. The tests
// end the fight in different ways, answer the boxes that appear, and use pump() to run frames
// until a reply or a state arrives.
class ArenaServer : public ::testing::Test {
protected:
    BattleScreenStage world;
    velmora::testing::LocalServer server;
    int arenaOpened = 0;

    static BattleController& ctrl() { return BattleController::instance(); }
    static BattlePVPPanel& panel() { return *BattlePVPPanel::instance(); }
    static int state() { return BattleState::currState(); }

    void SetUp() override {
        ASSERT_GT(server.port(), 0);
        // Drops any client interface left from before, so that the one used here is made for this
        // server.
        ServerInterfaceManager::destroy();
        server.connectClient();
        ASSERT_NO_FATAL_FAILURE(server.newPlayer([this](const std::function<bool()>& done) { return pump(done); }));
        panel().openArena = [this] { ++arenaOpened; };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and must not stay on the panel once the fixture
        // is gone.
        panel().openArena = {};
        ServerInterfaceManager::destroy();
    }
    bool pump(const std::function<bool()>& done, int frames = 3000) { return world.pump(done, frames); }
    // Keeps just the three calls that open or end an arena fight, so loading the rival list does
    // not disturb the counts. An entry is the call's name followed by its outcome, such as
    // "endPVPBattle ok".
    std::vector<std::string> arenaCalls() { return server.calls({"enterPVPBattleAndriod", "endPVPBattle", "pvpBattleEndFail"}); }

    // A rival of the arena list, the fight opened with the server and the battle screen.
    void startFight() {
        auto& pvp = PVPData::instance();
        bool listed = false;
        pvp.loadRivalsAndTop10ByServer(false, [&] { listed = true; });
        ASSERT_TRUE(pump([&] { return listed; }));
        ASSERT_TRUE(pvp.rivals() && !pvp.rivals()->empty());
        const std::string uid = pvp.rivals()->front()->UID();
        std::shared_ptr<BattlePVPVO> rival;
        // The reply handler writes to locals of this method by reference, so the method waits
        // below until the rival has been made.
        ServerInterfaceManager::instance().callDataServer(
            ServerInterfaceManager::Request{"enterPVPBattleAndriod", {uid}, {[&](const WireValue& r) {
                                                rival = std::make_shared<BattlePVPVO>();
                                                rival->initVO(r[0]);
                                                // The ID is set by hand after initVO(); the refusal
                                                // test sends this same value back to the server to
                                                // end the fight.
                                                rival->rivalID = uid;
                                            }}});
        ASSERT_TRUE(pump([&] { return rival != nullptr; }));
        BattleScreenStage::battle(1);
        world.arrive();
        world.screen->updata(rival);
        ASSERT_TRUE(pump([] {
            auto& c = ctrl().boutNumSP;
            return state() == BattleState::WAITING_FOR_INPUT && c && !rt::Tween::isTweening(c->leftHalf().get());
        }));
        ASSERT_TRUE(ctrl().isPVP);
    }
    // Every team pet shoots with a strength nothing withstands; hit-all shots when asked.
    void volley(bool hitAll) {
        for (auto& head : ctrl().petHeadArr) {
            // Strong enough that one round brings down the whole wall or fells every pet it
            // reaches.
            head->setCurrAttack(10000000);
            head->isAttack = true;
            head->attackAll = hitAll;
        }
        BattleState::setCurrState(BattleState::MISSLE_TO_MONSTERS);
    }
    void tapStage() {
        world.tap(*world.screen);
        world.frames(1);
    }
};

TEST_F(ArenaServer, AWonFightIsBookedWithEndPVPBattleAndLeadsBackToTheArena) {
    ASSERT_NO_FATAL_FAILURE(startFight());
    auto& pd = PlayerData::instance();
    // Taken before the fight, since the reply to the win changes both.
    const int gold = pd.gold(), wins = pd.pvpWinNum;

    // No pet is uncovered yet, so the single shots all go to the wall. That is why a win takes two
    // rounds.
    volley(false);  // the wall comes down
    ASSERT_TRUE(pump([] { return state() == BattleState::WAITING_FOR_INPUT; }));
    ASSERT_TRUE(panel().destoryAllWall);
    volley(true);  // every uncovered pet falls
    ASSERT_TRUE(pump([] { return panel().enemyPetArr.empty() && state() == BattleState::WAITING; }));
    // The condition never holds, so this is a plain wait of 60 frames and its result is ignored.
    pump([] { return false; }, 60);  // the clear banner plays
    tapStage();
    ASSERT_TRUE(pump([] { return MessageBox_CP::onStage(); }));

    // By the time the message shows, the win is already booked, but the arena opens only after the
    // message is confirmed.
    EXPECT_EQ(arenaCalls(), (std::vector<std::string>{"enterPVPBattleAndriod ok", "endPVPBattle ok"}));
    EXPECT_GT(pd.gold(), gold);
    EXPECT_EQ(pd.pvpWinNum, wins + 1);
    EXPECT_EQ(arenaOpened, 0);
    MessageBox_CP::instance().clickOk();
    // Confirming leads either straight to the arena or to a further message, and the test accepts
    // both.
    ASSERT_TRUE(pump([&] { return arenaOpened == 1 || MessageBox_CP::onStage(); }));
    if (MessageBox_CP::onStage()) {
        // A level-up display waits for its own tap.
        MessageBox_CP::instance().clickOk();
    }
    // Taps on every check until the arena opens. The guard stops the tapping then, so the count
    // can be held to exactly one.
    ASSERT_TRUE(pump([&] {
        if (arenaOpened == 0) tapStage();
        return arenaOpened == 1;
    }));
    EXPECT_FALSE(ctrl().battleData);
    EXPECT_EQ(panel().enemyData(), nullptr);
}

TEST_F(ArenaServer, TheDebugStrikeInTheArenaAsksForTheWin) {
    ASSERT_NO_FATAL_FAILURE(startFight());
    SkillController::instance().useLeaderSkill("debugStrikeAll", -1);
    // One call entered the fight, so the second can only be its result. No banner or message has
    // to be tapped for it to be sent.
    ASSERT_TRUE(pump([this] { return arenaCalls().size() == 2; }));
    EXPECT_EQ(arenaCalls(), (std::vector<std::string>{"enterPVPBattleAndriod ok", "endPVPBattle ok"}));
}

TEST_F(ArenaServer, ALostFightIsBookedWithPvpBattleEndFail) {
    // Giving up at the relive offer books the loss without a message, while a plain loss shows the
    // failure text first.
    struct Case {
        bool gaveUpAtOffer;
        bool failMessage;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        ASSERT_NO_FATAL_FAILURE(startFight());
        const int before = arenaOpened;
        // Stands in for the relive offer and gives up at once, so no dialog opens.
        if (c.gaveUpAtOffer) panel().checkPvpFail([](std::function<void()> giveUp) { giveUp(); });
        else panel().pvpFail();
        // Either outcome ends the wait, and the next check tells which one it was.
        ASSERT_TRUE(pump([&] { return MessageBox_CP::onStage() || arenaOpened > before; }));
        EXPECT_EQ(MessageBox_CP::onStage(), c.failMessage);
        if (c.failMessage) {
            EXPECT_EQ(MessageBox_CP::instance().messageField()->text(), Message::instance().BATTLE_FAIL);
            MessageBox_CP::instance().clickOk();
        }
        // The counter keeps running over both cases, hence the comparison with its value before
        // this fight.
        ASSERT_TRUE(pump([&] { return arenaOpened == before + 1; }));
        EXPECT_EQ(arenaCalls().back(), "pvpBattleEndFail ok");
        EXPECT_EQ(panel().costDiamonCount(), 0);
    }
}

TEST_F(ArenaServer, ARefusedResultShowsTheServersTextAndStillLeadsBackToTheArena) {
    for (const bool won : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(startFight());
        const int before = arenaOpened;
        // The fight was booked elsewhere: the server knows no pending fight any more.
        bool booked = false;
        // Books the loss directly, past the panel, so the panel still believes the fight is open
        // and its own result call below is the one refused.
        ServerInterfaceManager::instance().callDataServer(ServerInterfaceManager::Request{
            "pvpBattleEndFail", {panel().enemyData()->rivalID}, {[&](const WireValue&) { booked = true; }}});
        ASSERT_TRUE(pump([&] { return booked; }));

        if (won) panel().pvpResultRequest();
        else panel().pvpFail();
        ASSERT_TRUE(pump([] { return MessageBox_CP::onStage(); }));
        const std::string call = won ? "endPVPBattle refused" : "pvpBattleEndFail refused";
        // Looks for the call and "refused" inside the entry rather than comparing the whole of it.
        EXPECT_NE(arenaCalls().back().find(call), std::string::npos) << arenaCalls().back();
        EXPECT_FALSE(MessageBox_CP::instance().messageField()->text().empty());
        MessageBox_CP::instance().clickOk();
        ASSERT_TRUE(pump([&] { return arenaOpened == before + 1; })) << call;
        // A refusal must clear the pending mark just as a success does.
        EXPECT_FALSE(panel().resultPending());
    }
}

TEST_F(ArenaServer, TheSeasonsReliveLimitCountsPaidRelivesThenTheLossIsBooked) {
    ASSERT_NO_FATAL_FAILURE(startFight());
    auto season = std::make_shared<PVPActivityVO>();
    // The limit is two paid relives, which the steps below use up one at a time.
    season->costDiamondCount = 2;
    PVPData::instance().setActivityData(season);
    auto defeat = [this] {
        BattleState::setCurrState(BattleState::BATTLE_FAIL);
        // The panel ignores taps until its effect has finished, so an earlier tap would be lost.
        ASSERT_TRUE(pump([] { return ctrl().gameOver && ctrl().gameOver->listening(); }));
        tapStage();
    };
    // Offers the player cannot pay for and turns down at the gem shortage count for nothing.
    const int gems = PlayerData::instance().diamond;
    PlayerData::instance().diamond = 0;
    ASSERT_NO_FATAL_FAILURE(defeat());
    // Three unpaid offers are one more than the limit of two, so counting them by mistake would
    // end the offers early.
    for (int offer = 1; offer <= 3; ++offer) {
        ASSERT_TRUE(BuyConfirm_CP::onStage()) << "offer " << offer;
        BuyConfirm_CP::instance().clickOk();
        ASSERT_TRUE(Confirm_CP::onStage()) << "too few gems";
        Confirm_CP::instance().clickCancel();
        // Turning down the gem shortage returns to the game-over panel, which needs another tap to
        // make the offer again.
        ASSERT_TRUE(pump([] { return ctrl().gameOver && ctrl().gameOver->listening(); }));
        tapStage();
        world.frames(1);
    }
    EXPECT_EQ(panel().costDiamonCount(), 0);
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    BuyConfirm_CP::instance().clickCancel();  // declined: the give-up question
    ASSERT_TRUE(Confirm_CP::onStage());
    Confirm_CP::instance().clickCancel();  // not given up: the offer again
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    // Set once, at 5 or more, and it pays for both relives that follow.
    PlayerData::instance().diamond = std::max(gems, 5);
    BuyConfirm_CP::instance().clickOk();
    ASSERT_TRUE(pump([] { return state() == BattleState::WAITING_FOR_INPUT; }));
    EXPECT_EQ(panel().costDiamonCount(), 1);
    ASSERT_NO_FATAL_FAILURE(defeat());
    ASSERT_TRUE(BuyConfirm_CP::onStage()) << "the second paid relive";
    BuyConfirm_CP::instance().clickOk();
    ASSERT_TRUE(pump([] { return state() == BattleState::WAITING_FOR_INPUT; }));
    EXPECT_EQ(panel().costDiamonCount(), 2);
    // A paid relive restores the player's HP in full.
    EXPECT_EQ(ctrl().currHP(), ctrl().totalHP());
    // Two paid relives meet the limit of two, so the third defeat goes to the failure message
    // without an offer.
    ASSERT_NO_FATAL_FAILURE(defeat());
    EXPECT_FALSE(BuyConfirm_CP::onStage()) << "the limit is reached";
    ASSERT_TRUE(pump([] { return MessageBox_CP::onStage(); }));
    EXPECT_EQ(MessageBox_CP::instance().messageField()->text(), Message::instance().BATTLE_FAIL);
    // battleLose is included in the filter to show that it is not sent: the arena loss is booked
    // by its own call alone, and just the two paid relives reached the server.
    EXPECT_EQ(server.calls({"battleHPRecover", "pvpBattleEndFail", "battleLose"}),
              (std::vector<std::string>{"battleHPRecover ok", "battleHPRecover ok", "pvpBattleEndFail ok"}));
    MessageBox_CP::instance().clickOk();
    ASSERT_TRUE(pump([&] { return arenaOpened == 1; }));
}

}  // namespace
