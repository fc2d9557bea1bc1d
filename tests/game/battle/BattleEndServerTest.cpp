// A stage battle's defeat, relive and end against the stand-in server on a free port: the calls the
// battle makes, in order, what the server answers, and where its refusals lead.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "Server.hpp"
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
#include "rt/base/Log.hpp"
#include "rt/net/Network.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

class BattleEndServer : public ::testing::Test {
protected:
    BattleScreenStage world;

    static BattleController& ctrl() { return BattleController::instance(); }
    static int state() { return BattleState::currState(); }

    void SetUp() override {
        m_sink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = ":memory:";
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        ASSERT_GT(m_port, 0);
        ServerInterfaceManager::destroy();
        const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/vmr";
        auto& g = GlobalManager::instance();
        g.loginURL_out = base + "/vmrLogin.au";
        g.dataURL_out = base + "/gamedata.py";
        rt::DeviceStore::setCurrent(m_store);
        ASSERT_NO_FATAL_FAILURE(newPlayer());
    }
    void TearDown() override {
        ServerInterfaceManager::destroy();
        m_server->stop();
        rt::setLogSink(m_sink);
    }

    // Frames with the network and the timers polled, until the predicate holds.
    bool pump(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            rt::net::pollNetwork();
            rt::Scheduler::instance().runDue();
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The battle calls the server took, each with its outcome ("ok" or "refused <id>").
    std::vector<std::string> battleCalls() {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& l : m_log)
            for (const char* name :
                 {"battleLose", "battleHPRecover", "monsterDamage", "petDamage", "battleEnd"})
                if (auto at = l.find(std::string(" ") + name + " "); at != std::string::npos) {
                    const std::string rest = l.substr(at + 1);
                    out.push_back(rest.substr(0, rest.find(" call=")));
                }
        return out;
    }
    void newPlayer() {
        bool dict = false;
        PlayerController::getGameDict([&] { dict = true; });
        ASSERT_TRUE(pump([&] { return dict; }));
        auto& sim = ServerInterfaceManager::instance();
        WireValue account;
        sim.callLoginServer("quickRegist", {"ipad", "ios 5.0.1", std::string(48, 'b'), "1.0.0", "", "", "", ""},
                            [&](const WireValue& r) { account = r; });
        ASSERT_TRUE(pump([&] { return account.isArray(); }));
        PlayerData::accountID = account[0].toText();
        PlayerData::securitykey = account[1].toText();
        WireValue created;
        sim.callLoginServer("quickPlay", {"Mira", 0, 1, PlayerData::accountID, PlayerData::securitykey},
                            [&](const WireValue& r) { created = r; });
        ASSERT_TRUE(pump([&] { return created.isArray(); }));
        PlayerController::setPlayerDataByServer(created[3]);
        PlayerController::setPetInfoByServer(created[5]);
        PlayerData::appID = created[0].toText();
        PlayerData::key = created[2].toText();
        PlayerData::idArr = {PlayerData::appID, PlayerData::UID, PlayerData::key};
    }
    // The first level's battle from the server, fought on the test's battle screen; verified: as
    // the battle of a level that asks for the damage report.
    void startBattle(bool verified = false) {
        auto& map = MapController::instance();
        BattleController::instance().battleData.reset();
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
        ASSERT_TRUE(pump([] {
            auto& c = ctrl().boutNumSP;
            return state() == BattleState::WAITING_FOR_INPUT && c && !rt::Tween::isTweening(c->leftHalf().get());
        }));
    }
    // Kills every bout's monsters until the tap after the clear banner is awaited.
    void winEveryBout() {
        ASSERT_TRUE(pump([] {
            if (ctrl().endTapArmed()) return true;
            if (state() == BattleState::WAITING_FOR_INPUT && !ctrl().monsterCellArr.empty()) {
                for (auto& c : ctrl().monsterCellArr) {
                    c->hurt(10000000, 0);
                    c->effects.push_back(0);
                }
                BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
            }
            return false;
        }, 6000));
    }
    void tapStage() {
        world.tap(*world.screen);
        world.frames(1);
    }

    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    rt::LogSink m_sink;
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
    EXPECT_EQ(battleCalls(), (std::vector<std::string>{"battleLose ok", "battleHPRecover ok", "battleEnd ok"}));
    EXPECT_FALSE(PlayerData::instance().isInBattle);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::BattleResult_POP);
}

TEST_F(BattleEndServer, AVerifiedBattleSendsItsReportAheadOfTheEndInOneBatch) {
    ASSERT_NO_FATAL_FAILURE(startBattle(true));
    ASSERT_TRUE(ctrl().verify);
    ASSERT_NO_FATAL_FAILURE(winEveryBout());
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
        ctrl().battleData->key = "no-such-battle";
        const std::size_t before = battleCalls().size();
        tapStage();
        ASSERT_TRUE(pump([&] { return battleCalls().size() == before + (verified ? 3 : 1); }));
        ASSERT_TRUE(pump([] { return MessageBox_CP::onStage(); }));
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
