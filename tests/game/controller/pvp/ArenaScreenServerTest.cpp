// The arena screen against the stand-in server on a free port: each opening asks for the rivals
// and the top ten and builds the tab shown under the own card; tabs keep their rows for the visit;
// the log lists the newest first; a fight is requested only with enough arena energy and opens the
// arena battle; leaving ends the visit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/pvp/PVPChooseRivalController.hpp"
#include "game/controller/pvp/PVPMainController.hpp"
#include "game/data/PVPData.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/pvp/component/PVP_Record_Bg_CP.hpp"
#include "org/module/ui/pvp/pop/PVPChooseRival_POP.hpp"
#include "org/module/ui/pvp/pop/PVPMain_POP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/LocalServer.hpp"

using namespace velmora;
using velmora::testing::HubStage;

namespace {

class ArenaScreen : public ::testing::Test {
protected:
    HubStage world;
    velmora::testing::LocalServer server;
    std::shared_ptr<PVPMain_POP> screen = std::make_shared<PVPMain_POP>();

    void SetUp() override {
        ASSERT_GT(server.port(), 0);
        ServerInterfaceManager::destroy();
        server.connectClient();
        ASSERT_NO_FATAL_FAILURE(server.newPlayer([this](const std::function<bool()>& done) { return pump(done); }));
    }
    void TearDown() override {
        if (screen->parent()) screen->parent()->removeChild(screen.get());
        PVPMainController::destroy();
        PVPChooseRivalController::destory();
        PVPData::destroy();
        ServerInterfaceManager::destroy();
    }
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
    static PVPMainController& ctrl() { return PVPMainController::instance(); }
    // The arena rows in the list now, in list order.
    std::vector<PVP_Record_Bg_CP*> listed() {
        std::vector<PVP_Record_Bg_CP*> out;
        for (int i = 0; i < ctrl().list()->numChildren(); ++i)
            if (auto* r = dynamic_cast<PVP_Record_Bg_CP*>(ctrl().list()->getChildAt(i).get())) out.push_back(r);
        return out;
    }
    void open() {
        GlobalManager::instance().popLayer1->addChild(screen);
        screen->updata(nullptr);
        ASSERT_TRUE(pump([&] {
            return !Connecting_CP::isShown() && ctrl().rowsOf(PVPMainController::PVP_STATE_RIVAL);
        })) << server.log();
    }
    void leave() { screen->parent()->removeChild(screen.get()); }
};

TEST_F(ArenaScreen, EachOpeningAsksForTheListsAndTabsKeepTheirRowsForTheVisit) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(server.served("getPVPPlayers"), 1);
    EXPECT_EQ(server.served("getPVPTop10Players"), 1);
    EXPECT_TRUE(PVPPrizeNews_POP::instance().shown()) << "the first visit is greeted by the prize table";
    PVPPrizeNews_POP::instance().hide();
    const auto rivals = PVPData::instance().rivals().value_or(PVPData::Rivals{});
    ASSERT_FALSE(rivals.empty());
    auto rows = listed();
    ASSERT_EQ(rows.size(), rivals.size());
    // Under the card, 4 apart, in ranking order.
    EXPECT_EQ(rows[0]->y(), ctrl().scrollHeight);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->rival(), rivals[i]);
        EXPECT_EQ(rows[i]->position(), static_cast<int>(i));
        if (i > 0) {
            EXPECT_EQ(rows[i]->y(), rows[i - 1]->y() + rows[i - 1]->height() + PVPMainController::ROW_GAP);
        }
    }
    EXPECT_EQ(PVPMainController::PVP_Facebook_Bg_CP::instance().refList.size(), rows.size());

    // The tab shown again: nothing rebuilt, the list left where it was scrolled.
    ctrl().list()->setScrollRect(rt::Rect{0, 100, PVPMainController::RECT_WIDTH, PVPMainController::RECT_HEIGHT});
    ctrl().clickTab(PVPMainController::PVP_STATE_RIVAL);
    EXPECT_EQ(listed(), rows);
    EXPECT_EQ(ctrl().list()->scrollRect()->y, 100);
    ctrl().clickTab(PVPMainController::PVP_STATE_TOP);
    EXPECT_EQ(listed().size(), PVPData::instance().top10().value_or(PVPData::Rivals{}).size());
    EXPECT_EQ(screen->top_DB->currentFrame(), 2);
    EXPECT_EQ(screen->rivals_DB->currentFrame(), 1);
    ctrl().clickTab(PVPMainController::PVP_STATE_RIVAL);
    EXPECT_EQ(listed(), rows) << "the rows of this visit come back";

    // Leaving ends the visit; the next opening asks again and builds afresh, without the table.
    leave();
    EXPECT_FALSE(ctrl().rowsOf(PVPMainController::PVP_STATE_RIVAL));
    EXPECT_FALSE(ctrl().rowsOf(PVPMainController::PVP_STATE_TOP));
    EXPECT_TRUE(listed().empty());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(server.served("getPVPPlayers"), 2);
    EXPECT_FALSE(PVPPrizeNews_POP::instance().shown());
    EXPECT_EQ(listed().size(), rivals.size());
    EXPECT_NE(listed().front(), rows.front());
    // The card's buttons take one tap action however often the screen opened.
    PlayerData::instance().pvpHasGift = true;
    auto& card = PVPMainController::PVP_Facebook_Bg_CP::instance();
    card.getRewardBtn_DB->setVisible(true);
    world.tap(*card.getRewardBtn_DB);
    ASSERT_TRUE(pump([&] { return server.served("getPVPGift") > 0 && !Connecting_CP::isShown(); }));
    pump([] { return false; }, 30);
    EXPECT_EQ(server.served("getPVPGift"), 1);
}

TEST_F(ArenaScreen, TheLogListsTheNewestTenFirstAndAFailedAttackChangesNothing) {
    WireValue log = WireValue::array();
    for (int i = 0; i < 11; ++i)
        log.push(
            WireValue::array({"Foe " + std::to_string(i), i % 2, 3, 1, "", 10, 0, 100, "nobody", WireValue::array()}));
    PVPData::instance().loadBattleReport(log);
    ASSERT_NO_FATAL_FAILURE(open());
    PVPPrizeNews_POP::instance().hide();
    ctrl().clickTab(PVPMainController::PVP_STATE_LOG);
    auto rows = listed();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front()->report()->rivalName(), "Foe 10");
    EXPECT_EQ(rows.back()->report()->rivalName(), "Foe 1") << "the oldest of eleven was dropped";
    EXPECT_EQ(rows.back()->position(), 9);

    // An attack from the last row, of a rival the server does not know.
    auto& pd = PlayerData::instance();
    pd.pvpNeedEnergy = 1;
    pd.setPvpStamina(pd.pvpNeedEnergy);
    const int energy = pd.pvpStamina(), ranking = pd.pvpRanking;
    ctrl().attack(rows.back()->report(), rows.back()->position());
    EXPECT_EQ(ctrl().rivalUID, "nobody");
    ASSERT_TRUE(pump([] { return MessageBox_CP::onStage(); })) << server.log();
    EXPECT_EQ(server.calls({"enterPVPBattleAndriod"}).size(), 1u);
    EXPECT_NE(server.calls({"enterPVPBattleAndriod"}).front().find("refused"), std::string::npos);
    EXPECT_EQ(pd.pvpStamina(), energy);
    EXPECT_EQ(pd.pvpRanking, ranking);
    EXPECT_NE(PopUpManager::instance().currPop, PopUpType::Battle_POP);
}

TEST_F(ArenaScreen, WithExactlyTheEnergyAFightTheServerAcceptsOpensTheArenaBattle) {
    ASSERT_NO_FATAL_FAILURE(open());
    PVPPrizeNews_POP::instance().hide();
    auto& pd = PlayerData::instance();
    ASSERT_GT(pd.pvpNeedEnergy, 0);
    ASSERT_EQ(pd.pvpStamina(), pd.pvpStaminaMax) << "a new player's gauge is full";
    // The client's own count decides whether to ask; the server's count comes back.
    pd.setPvpStamina(pd.pvpNeedEnergy);
    auto rows = listed();
    ASSERT_FALSE(rows.empty());
    world.tap(*rows.front()->pvp_start_DB);
    ASSERT_TRUE(pump([] { return PopUpManager::instance().currPop == PopUpType::Battle_POP; })) << server.log();
    EXPECT_EQ(server.calls({"enterPVPBattleAndriod"}), (std::vector<std::string>{"enterPVPBattleAndriod ok"}));
    EXPECT_EQ(ctrl().rivalUID, rows.front()->rival()->UID());
    EXPECT_EQ(pd.pvpStamina(), pd.pvpStaminaMax - pd.pvpNeedEnergy);
    EXPECT_GT(pd.pvpRanking, 0) << "the server gave the player a place";
}

TEST_F(ArenaScreen, TheChooseRivalScreenRebuildsEveryTabTapAndItsBackButtonLeadsToTheArena) {
    WireValue log = WireValue::array();
    for (int i = 0; i < 3; ++i)
        log.push(WireValue::array(
            {"Foe " + std::to_string(i), 1, 3, 1, "fb" + std::to_string(i), 10, 0, 100, "x", WireValue::array()}));
    PVPData::instance().loadBattleReport(log);
    auto choose = std::make_shared<PVPChooseRival_POP>();
    GlobalManager::instance().popLayer1->addChild(choose);
    choose->updata(nullptr);
    auto& c = PVPChooseRivalController::instance();
    ASSERT_TRUE(pump([&] { return !Connecting_CP::isShown() && !c.rows().empty(); })) << server.log();
    EXPECT_EQ(c.rows().size(), PVPData::instance().rivals().value_or(PVPData::Rivals{}).size());
    // The tab shown, tapped again: built anew and back at the top.
    const auto before = c.rows();
    c.list()->setScrollRect(
        rt::Rect{0, 100, PVPChooseRivalController::RECT_WIDTH, PVPChooseRivalController::RECT_HEIGHT});
    c.clickTab(PVPChooseRivalController::TAB_RIVAL);
    ASSERT_EQ(c.rows().size(), before.size());
    EXPECT_NE(c.rows().front(), before.front());
    EXPECT_EQ(c.list()->scrollRect()->y, 0);
    // The log, newest first, each row at its position times its height and the gap.
    c.clickTab(PVPChooseRivalController::TAB_LOG);
    ASSERT_EQ(c.rows().size(), 3u);
    EXPECT_EQ(c.rows().front()->report()->rivalName(), "Foe 2");
    EXPECT_EQ(c.rows()[2]->position(), 2);
    EXPECT_EQ(c.rows()[2]->y(), 2 * (c.rows()[2]->height() + PVPChooseRivalController::ROW_GAP));
    // The card's switch flips the setting; the rows it redraws are the log's.
    auto& pd = PlayerData::instance();
    const bool on = pd.isShowFBImg();
    PVPChooseRivalController::PVP_Facebook_Bg_CP::instance().clickFacebook();
    EXPECT_EQ(pd.isShowFBImg(), !on);
    EXPECT_EQ(PVPChooseRivalController::PVP_Facebook_Bg_CP::instance().refList.size(), 3u);
    // The back button opens the arena.
    world.tap(*c.backBar()->back_DB);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PVPMain_POP);
    choose->parent()->removeChild(choose.get());
}

}  // namespace
