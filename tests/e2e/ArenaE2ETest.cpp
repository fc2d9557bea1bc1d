// The arena end to end, in both languages: a player past the tutorial opens the arena from the
// home screen (the prize table greets the first visit), sees the own card and the rivals, attacks
// the first rival, wins the arena battle and comes back to the arena with the fight in the battle
// log; then the prizes screen and the prize table again. The stand-in server's clock is pinned to
// one hour into an arena period, so the arena is open whatever the day.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "game/battle/BattlePVPPanel.hpp"
#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/pvp/PVPMainController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/pvp/component/PVP_Record_Bg_CP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/display/Stage.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

// One hour into the 52nd period of the season in server/content/arena.json (periods of 144 h
// every 168 h from 2026-01-01 00:00 UTC): the period ends 143 h after the pinned moment.
constexpr std::int64_t kSeasonStart = 1767225600;
constexpr std::int64_t kPinnedSeconds = kSeasonStart + 51 * 168 * 3600 + 3600;
constexpr std::int64_t kMinutesToEnd = 143 * 60;

class ArenaE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_client = std::make_unique<velmora::testing::E2EClient>(std::string("arena_") + GetParam());
        ASSERT_GT(m_client->server().pinClock(kPinnedSeconds * 1000), 0);
        ASSERT_TRUE(m_client->start(lang() == "jp" ? "ja-JP" : "en-US"));
    }
    void TearDown() override { m_client.reset(); }

    std::string lang() const { return GetParam(); }
    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return client().waitScreen(type); }
    void tap(const char* path) { client().tapShown(path); }
    void tapCentre(const rt::DisplayObject& node) {
        const rt::Rect r = node.getBounds(&client().app().stage());
        ASSERT_TRUE(driver().tapAt(r.x + r.width / 2, r.y + r.height / 2).ok());
    }
    std::vector<PVP_Record_Bg_CP*> rows() {
        std::vector<PVP_Record_Bg_CP*> out;
        for (auto* node : driver().findAll("PVP_Record_Bg_CP"))
            if (auto* row = dynamic_cast<PVP_Record_Bg_CP*>(node); row && row->stage()) out.push_back(row);
        return out;
    }
    // The card's countdown and end date depend on the time the server's answers take and on the
    // machine's time zone: they are checked as values and left out of the pictures.
    void shot(const std::string& name, bool card = false) {
        std::vector<test::SkippedArea> skipped;
        if (card) skipped.push_back({60, 440, 290, 76});
        client().compareHubShot("arena", name, skipped);
    }
    // Every team pet shoots with a strength nothing withstands: first the wall, then the team
    // behind it; then the clear banner's tap.
    void winArenaBattle() {
        auto& ctrl = BattleController::instance();
        auto volley = [&](bool hitAll) {
            for (auto& head : ctrl.petHeadArr) {
                head->setCurrAttack(10000000);
                head->isAttack = true;
                head->attackAll = hitAll;
            }
            BattleState::setCurrState(BattleState::MISSLE_TO_MONSTERS);
        };
        volley(false);
        ASSERT_TRUE(
            driver().runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 20000));
        ASSERT_TRUE(BattlePVPPanel::instance()->destoryAllWall);
        volley(true);
        ASSERT_TRUE(driver().runUntil(
            [] {
                return BattlePVPPanel::instance()->enemyPetArr.empty() &&
                       BattleState::currState() == BattleState::WAITING;
            },
            20000));
        driver().stepFrames(60);  // the clear banner
        // The banner's tap, the result messages (a level-up among them) until the arena opens.
        ASSERT_TRUE(driver().runUntil(
            [&] {
                if (PopUpManager::instance().currPop == PopUpType::PVPMain_POP) return true;
                if (MessageBox_CP::onStage())
                    MessageBox_CP::instance().clickOk();
                else
                    (void)driver().tapAt(600, 300);
                driver().stepFrames(12);
                return false;
            },
            30000))
            << client().serverLog();
    }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(ArenaE2E, TheArenaFromHomeToAWonFightAndBackWithThePrizes) {
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome("Kaede"));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    auto& texts = LanguageManager::instance();
    auto& pd = PlayerData::instance();

    // The home screen's arena button asks whether the arena is open, then opens it.
    tap("**.Home_Page_POP.**.pvp_Arena_DB");
    ASSERT_TRUE(onScreen(PopUpType::PVPMain_POP)) << client().serverLog();
    EXPECT_EQ(client().served("isOpenPVP"), 1);
    // The first visit after start-up: the prize table greets the player over the arena.
    ASSERT_TRUE(client().waitShown("**.PVPPrizeNews_POP.**.close_DB"));
    ASSERT_TRUE(driver().runUntil([&] { return !rows().empty(); }, 15000)) << client().serverLog();
    EXPECT_EQ(PVPPrizeNews_POP::instance().bands().size(), PVPData::instance().rankingRewards().size());
    shot("pvp_prize_table_" + lang());
    tap("**.PVPPrizeNews_POP.**.close_DB");
    driver().stepFrames(12);
    EXPECT_FALSE(PVPPrizeNews_POP::instance().shown());

    // The rivals: the server's list in ranking order, every row's attack working.
    auto& main = PVPMainController::instance();
    EXPECT_EQ(main.states, PVPMainController::PVP_STATE_RIVAL);
    const auto rivals = PVPData::instance().rivals().value_or(PVPData::Rivals{});
    ASSERT_FALSE(rivals.empty());
    ASSERT_EQ(rows().size(), rivals.size());
    for (auto* row : rows()) EXPECT_TRUE(row->attackWorks()) << row->position();
    // The own card counts down to the period's end.
    auto& card = PVPMainController::PVP_Facebook_Bg_CP::instance();
    const std::regex countdown("^" + texts.getValueById("PVP_06") + ": (\\d+)D (\\d+)H (\\d+)M$");
    std::smatch m;
    const std::string line = card.Txt_giveRewardTime1_EB->text();
    ASSERT_TRUE(std::regex_match(line, m, countdown)) << line;
    const int minutes = std::stoi(m[1]) * 1440 + std::stoi(m[2]) * 60 + std::stoi(m[3]);
    EXPECT_LE(minutes, kMinutesToEnd);
    EXPECT_GT(minutes, kMinutesToEnd - 30);
    EXPECT_TRUE(card.timerRunning());
    shot("pvp_arena_" + lang(), true);

    // The top ten, then back to the rivals (kept rows of this visit).
    tap("**.PVPMain_POP.top_DB");
    driver().stepFrames(12);
    EXPECT_EQ(main.states, PVPMainController::PVP_STATE_TOP);
    EXPECT_EQ(rows().size(), PVPData::instance().top10().value_or(PVPData::Rivals{}).size());
    tap("**.PVPMain_POP.rivals_DB");
    driver().stepFrames(12);
    ASSERT_EQ(rows().size(), rivals.size());

    // The first rival's attack opens the arena battle; the fight cost arena energy. The new
    // player's one pet would not survive the rival's team: it is given the hit points to (a
    // figure a strong team has, so the screenshot shows a plausible bar).
    for (const auto& pet : pd.petsForBattle)
        if (pet) pet->hpCurrent = 9999;
    const int energy = pd.pvpStamina();
    PVP_Record_Bg_CP* first = rows().front();
    const std::string rivalName = first->rival()->name();
    ASSERT_TRUE(first->pvp_start_DB);
    ASSERT_NO_FATAL_FAILURE(tapCentre(*first->pvp_start_DB));
    ASSERT_TRUE(onScreen(PopUpType::Battle_POP)) << client().serverLog();
    BattleRandom::seed(20261229);
    ASSERT_TRUE(driver().runUntil(
        [] { return BattleController::instance().isPVP && BattleState::currState() == BattleState::WAITING_FOR_INPUT; },
        20000))
        << client().serverLog();
    EXPECT_EQ(main.rivalUID, rivals.front()->UID());
    EXPECT_EQ(pd.pvpStamina(), energy - pd.pvpNeedEnergy);
    driver().stepFrames(24);
    client().compareShot("arena", "pvp_battle_" + lang(), {{0, 822, 640, 138}});

    // Won: back on the arena, the fight at the top of the battle log.
    ASSERT_NO_FATAL_FAILURE(winArenaBattle());
    EXPECT_EQ(client().served("endPVPBattle"), 1);
    ASSERT_TRUE(driver().runUntil([&] { return !rows().empty(); }, 15000));
    EXPECT_FALSE(PVPPrizeNews_POP::instance().shown()) << "the prize table greets the first visit only";
    tap("**.PVPMain_POP.log_DB");
    driver().stepFrames(12);
    ASSERT_FALSE(rows().empty());
    PVP_Record_Bg_CP* newest = rows().front();
    ASSERT_TRUE(newest->report());
    EXPECT_EQ(newest->report()->rivalName(), rivalName);
    ASSERT_TRUE(newest->resultLine());
    EXPECT_EQ(newest->resultLine()->text(), texts.getValueById("PVP_12"));
    shot("pvp_log_" + lang(), true);

    // The prize button of the own card puts the prize table up again; the back key closes it.
    tap("**.PVP_Facebook_Bg_CP.prize_DB");
    ASSERT_TRUE(client().waitShown("**.PVPPrizeNews_POP.**.close_DB"));
    driver().stepFrames(12);
    EXPECT_FALSE(driver().pressBack());  // taken by the back action
    driver().stepFrames(6);
    EXPECT_FALSE(PVPPrizeNews_POP::instance().shown());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PVPMain_POP);

    // The prizes screen (which no control opens) leads back to the arena with its back button.
    PopUpManager::pvpPrizes();
    ASSERT_TRUE(onScreen(PopUpType::PVPPrizes_POP));
    ASSERT_TRUE(client().waitShown("**.PVPPrizes_POP.backBar.back_DB"));
    shot("pvp_prizes_" + lang());
    tap("**.PVPPrizes_POP.backBar.back_DB");
    ASSERT_TRUE(onScreen(PopUpType::PVPMain_POP));
    // The back key on the arena leads home.
    driver().stepFrames(24);
    EXPECT_FALSE(driver().pressBack());
    EXPECT_TRUE(onScreen(PopUpType::Home_Page_POP));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ArenaE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
