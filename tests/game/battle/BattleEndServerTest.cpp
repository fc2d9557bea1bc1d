// A stage battle's defeat, relive and end against the stand-in server on a free port: the calls the
// battle makes, in order, what the server answers, and where its refusals lead.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/GameOver.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/LocalServer.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

// Plays a stage battle against a local server and checks the calls that server logged, the pop-ups
// and the player data after each outcome. A test first calls startBattle, which fetches a battle
// for the player SetUp created. Then the team falls or winEveryBout runs, and tapStage sets off
// the next step. Replies arrive while frames run, so waits go through pump. The controllers are
// singletons that outlive a test, while world and server are new for each one.
class BattleEndServer : public ::testing::Test {
protected:
    BattleScreenStage world;
    velmora::testing::LocalServer server;

    static BattleController& ctrl() { return BattleController::instance(); }
    static int state() { return BattleState::currState(); }

    void SetUp() override {
        ASSERT_GT(server.port(), 0);
        // Drops a client left over from before, so the one connectClient sets up belongs to this
        // test's server.
        ServerInterfaceManager::destroy();
        server.connectClient();
        ASSERT_NO_FATAL_FAILURE(server.newPlayer([this](const std::function<bool()>& done) { return pump(done); }));
    }
    void TearDown() override { ServerInterfaceManager::destroy(); }

    bool pump(const std::function<bool()>& done, int frames = 3000) { return world.pump(done, frames); }
    // The battle calls the server took, each with its outcome ("ok" or "refused <id>").
    std::vector<std::string> battleCalls() {
        return server.calls({"battleLose", "battleHPRecover", "monsterDamage", "petDamage", "battleEnd"});
    }
    // The first level's battle from the server, fought on the test's battle screen; verified: as
    // the battle of a level that asks for the damage report.
    void startBattle(bool verified = false) {
        auto& map = MapController::instance();
        BattleController::instance().battleData.reset();
        // lastBattle may still hold the battle of an earlier test or loop pass. The wait below
        // therefore asks for a pointer other than this one, not just a non-null one, or it would
        // end before the reply is in.
        const auto earlier = map.lastBattle();
        map.requestBattleDataHelp();
        ASSERT_TRUE(pump([&] { return map.lastBattle() != nullptr && map.lastBattle() != earlier; }));
        auto battle = map.lastBattle();
        battle->isVerify = verified;
        BattleRandom::seed(5);
        if (ctrl().board) ctrl().board->clearChess();
        ctrl().battleData = battle;
        world.arrive();
        world.screen->updata(nullptr);
        // The input state alone is not enough: the curtain may still be sliding, and the tests act
        // on a screen at rest.
        ASSERT_TRUE(pump([] {
            auto& c = ctrl().boutNumSP;
            return state() == BattleState::WAITING_FOR_INPUT && c && !rt::Tween::isTweening(c->leftHalf().get());
        }));
    }
    // Kills every bout's monsters until the tap after the clear banner is awaited.
    void winEveryBout() { ASSERT_TRUE(world.winEveryBout()); }
    void tapStage() {
        world.tap(*world.screen);
        world.frames(1);
    }

};

}  // namespace

TEST_F(BattleEndServer, DefeatThenReliveThenWinEndsTheSameBattle) {
    ASSERT_NO_FATAL_FAILURE(startBattle());
    const std::string key = ctrl().battleData->key;
    ASSERT_FALSE(key.empty());
    const int gems = PlayerData::instance().diamond;
    ASSERT_GT(gems, 0);

    // A blow beyond the HP left: the team falls.
    ctrl().setCurrHP(1);
    // A countdown of 1 runs out in the next monster phase, so every monster strikes at once and
    // the single HP cannot hold.
    for (auto& c : ctrl().monsterCellArr) c->setCd(1);
    ctrl().playerAttackComplete();
    ASSERT_TRUE(pump([] { return ctrl().gameOver && ctrl().gameOver->listening(); }));
    ASSERT_TRUE(pump([this] { return battleCalls().size() == 1; }));
    EXPECT_FALSE(PlayerData::instance().isInBattle);

    tapStage();
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    BuyConfirm_CP::instance().clickOk();
    ASSERT_TRUE(pump([] { return state() == BattleState::WAITING_FOR_INPUT; }));
    EXPECT_EQ(ctrl().currHP(), ctrl().totalHP());
    EXPECT_EQ(PlayerData::instance().diamond, gems - 1) << "the server's count after paying";
    EXPECT_TRUE(PlayerData::instance().isInBattle);
    EXPECT_EQ(ctrl().battleData->key, key);

    ASSERT_NO_FATAL_FAILURE(winEveryBout());
    tapStage();
    ASSERT_TRUE(pump([] { return ctrl().battleData == nullptr; }));
    ASSERT_TRUE(ctrl().lastResult());
    // This is the whole log, as the server is new for each test: the defeat, the relive and the
    // win each add exactly one call.
    EXPECT_EQ(battleCalls(), (std::vector<std::string>{"battleLose ok", "battleHPRecover ok", "battleEnd ok"}));
    EXPECT_FALSE(PlayerData::instance().isInBattle);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::BattleResult_POP);
}

TEST_F(BattleEndServer, AVerifiedBattleSendsItsReportAheadOfTheEndInOneBatch) {
    ASSERT_NO_FATAL_FAILURE(startBattle(true));
    ASSERT_TRUE(ctrl().verify);
    ASSERT_NO_FATAL_FAILURE(winEveryBout());
    // Counted after the last bout and before the tap, so the difference holds only what the tap
    // sends.
    const int batches = ServerInterfaceManager::instance().sentBatches();
    tapStage();
    ASSERT_TRUE(pump([] { return ctrl().battleData == nullptr; }));
    EXPECT_EQ(ServerInterfaceManager::instance().sentBatches(), batches + 1) << "one batch";
    EXPECT_EQ(battleCalls(), (std::vector<std::string>{"monsterDamage ok", "petDamage ok", "battleEnd ok"}));
    ASSERT_TRUE(ctrl().lastResult());
}

TEST_F(BattleEndServer, ARefusedEndShowsTheServersTextAndLeavesForTheMap) {
    for (bool verified : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(startBattle(verified));
        ASSERT_NO_FATAL_FAILURE(winEveryBout());
        // Swapped only after the win, so the battle starts and runs as usual and just the end
        // names a key the server does not know.
        ctrl().battleData->key = "no-such-battle";
        // The server's log runs on through both passes. The first starts from 0 and waits for 1
        // call; the second starts from 1 and waits for 1 + 3 = 4, the two damage reports and the
        // end.
        const std::size_t before = battleCalls().size();
        tapStage();
        ASSERT_TRUE(pump([&] { return battleCalls().size() == before + (verified ? 3 : 1); }));
        ASSERT_TRUE(pump([] { return MessageBox_CP::onStage(); }));
        // Searching at position 0 only matches a prefix, so the id that follows the refusal is
        // left open.
        EXPECT_EQ(battleCalls().back().rfind("battleEnd refused", 0), 0u) << battleCalls().back();
        EXPECT_EQ(MessageBox_CP::instance().hook().lastText, "This battle has already ended or cannot be found.")
            << verified;
        EXPECT_FALSE(ctrl().endTapArmed());
        EXPECT_TRUE(ctrl().battleData) << "nothing of the battle is cleared before OK";
        MessageBox_CP::instance().clickOk();
        EXPECT_EQ(ctrl().battleData, nullptr) << verified;
        EXPECT_EQ(ctrl().boutNumSP->parent(), nullptr) << verified;
        EXPECT_EQ(world.screen->goldGotten->num(), 0) << verified;
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP) << verified;
        EXPECT_FALSE(ctrl().lastResult()) << "no result from a refused end";
        world.leave();
    }
}
