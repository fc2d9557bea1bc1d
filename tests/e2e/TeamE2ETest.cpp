// The team end to end: a player past the tutorial with four more pets opens the team screen
// from the pet menu, puts a reserve into an empty slot and makes another the leader on the slot
// screen, and the server keeps the team over a new login, which the next battle lines up; in both
// languages, with screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bag/BagCell.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/controller/pet/TeamSecondController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/teamFormation/pop/TeamFormation_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

class TeamE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_client = std::make_unique<velmora::testing::E2EClient>(std::string("team_") + GetParam());
        // The pets of the case come from the debug grant, so the pictures never change.
        m_client->server().debugGrants = true;
        ASSERT_GT(m_client->server().start(), 0);
        ASSERT_TRUE(m_client->start(std::string(GetParam()) == "jp" ? "ja-JP" : "en-US"));
    }
    void TearDown() override { m_client.reset(); }

    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return m_client->waitScreen(type); }
    void tap(const char* path) { m_client->tapShown(path); }
    // From the title screen to home, the picture news and the daily summon offer closed.
    void loginToHome() {
        ASSERT_NO_FATAL_FAILURE(velmora::testing::titleToHome(client()));
        ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    }
    // Home, the hub bar's pets button, the pet menu's team button.
    void homeToTeam() {
        tap("**.Common_POP.**.pet_DB");
        ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
        tap("**.PetManagement_POP.**.team_DB");
        ASSERT_TRUE(onScreen(PopUpType::TeamFormation_POP));
        ASSERT_TRUE(client().waitShown("**.TeamFormation_POP.**.PetTeam_CP"));
        driver().stepFrames(24);
    }
    // The grid tile of the reserve, tapped at its centre.
    void tapReserve(const std::string& uid) {
        BagCell* tile = nullptr;
        for (const auto& c : TeamSecondController::instance().bagCells())
            if (c->petUID == uid) tile = c.get();
        ASSERT_TRUE(tile && !tile->isCovered()) << uid;
        const rt::Rect b = tile->getBounds(&client().app().stage());
        ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2).ok());
        driver().stepFrames(4);
    }
    static std::vector<std::string> team() {
        std::vector<std::string> out;
        for (const auto& p : PlayerData::instance().petsForBattle) out.push_back(p ? p->UID() : "");
        return out;
    }
    void shot(const std::string& name) { client().compareHubShot("team", name); }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(TeamE2E, TheSlotScreenChangesTheTeamAndTheServerKeepsIt) {
    const std::string lang = GetParam();
    // Past the tutorial (whose team lesson grants a reserve), with one more pet each of fire,
    // wood, light and dark.
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome("Teamer", {3, 11, 16, 20}));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    auto& pd = PlayerData::instance();
    ASSERT_EQ(pd.bagTotal(), 6) << client().serverLog();
    ASSERT_TRUE(pd.petLeader);
    const std::string firstLeader = pd.petLeader->UID();
    // The granted wood and light pets, reserves.
    std::vector<std::string> reserves;
    for (const char* kind : {"h_011", "h_016"})
        for (const auto& p : pd.petsOwn())
            if (p->ID_prefix() == kind && p->position < 0) reserves.push_back(p->UID());
    ASSERT_EQ(reserves.size(), 2u);
    EXPECT_EQ(team(), (std::vector<std::string>{firstLeader, "", "", "", ""}));

    ASSERT_NO_FATAL_FAILURE(homeToTeam());
    auto* screen = dynamic_cast<TeamFormation_POP*>(driver().find("**.TeamFormation_POP"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Txt_COST_EB->text(), std::to_string(pd.ATK()));
    EXPECT_EQ(screen->Txt_HP_EB->text(), std::to_string(pd.petLeader->hpCurrent));
    shot("team_" + lang);

    // The first crew slot: the slot screen with the remove tile, the leader covered, the reserves.
    tap("**.PetTeam_CP.slot_1");
    ASSERT_TRUE(onScreen(PopUpType::TeamFormationSelection_POP));
    const std::size_t tiles = 1 + static_cast<std::size_t>(pd.bagTotal());
    ASSERT_TRUE(driver().runUntil([&] { return TeamSecondController::instance().bagCells().size() == tiles; }, 5000));
    driver().stepFrames(24);
    shot("team_slot_" + lang);
    ASSERT_NO_FATAL_FAILURE(tapReserve(reserves[0]));
    EXPECT_EQ(team(), (std::vector<std::string>{firstLeader, reserves[0], "", "", ""}));
    // The leader's slot, picked on the strip: another reserve becomes the leader.
    tap("**.PetTeam_CP.leader");
    ASSERT_NO_FATAL_FAILURE(tapReserve(reserves[1]));
    EXPECT_EQ(team(), (std::vector<std::string>{reserves[1], reserves[0], "", "", ""}));
    EXPECT_EQ(pd.petLeader->UID(), reserves[1]);

    // Back to the team screen: the whole team goes to the server, the totals follow it.
    tap("**.TeamFormationSelection_POP.**.back_DB");
    ASSERT_TRUE(onScreen(PopUpType::TeamFormation_POP));
    ASSERT_TRUE(driver().runUntil([&] { return client().served("petBattlePostion") == 1; }, 10000))
        << client().serverLog();
    // The team screen reads the team afresh when it opens again.
    EXPECT_TRUE(driver().runUntil([&] { return screen->Txt_COST_EB->text() == std::to_string(pd.ATK()); }, 5000))
        << screen->Txt_COST_EB->text();
    shot("team_changed_" + lang);

    // A new login reads the team back from the server.
    driver().stepFrames(24);
    PopUpManager::othersToTitle();
    ASSERT_NO_FATAL_FAILURE(loginToHome());
    EXPECT_EQ(team(), (std::vector<std::string>{reserves[1], reserves[0], "", "", ""}));
    ASSERT_TRUE(PlayerData::instance().petLeader);
    EXPECT_EQ(PlayerData::instance().petLeader->UID(), reserves[1]);
    for (const auto& p : PlayerData::instance().petsOwn()) {
        if (p->UID() == firstLeader) {
            EXPECT_EQ(p->position, -1);
        }
    }
    // The team screen's strip shows the new leader.
    ASSERT_NO_FATAL_FAILURE(homeToTeam());
    EXPECT_EQ(TeamController::instance().cells()[0]->petUID, reserves[1]);
    // A slot screen left unchanged by the device back key: back on the team screen, and the team
    // is sent again as it stands.
    tap("**.PetTeam_CP.slot_2");
    ASSERT_TRUE(onScreen(PopUpType::TeamFormationSelection_POP));
    driver().stepFrames(24);
    EXPECT_FALSE(driver().pressBack()) << "the game takes the key";
    ASSERT_TRUE(onScreen(PopUpType::TeamFormation_POP));
    ASSERT_TRUE(driver().runUntil([&] { return client().served("petBattlePostion") == 2; }, 10000))
        << client().serverLog();
    EXPECT_EQ(team(), (std::vector<std::string>{reserves[1], reserves[0], "", "", ""}));
    driver().stepFrames(24);

    // The battle puts the leader first and the crew after it (the hub bar unfolded to explore).
    tap("**.Common_POP.**.up_DB");
    driver().stepFrames(24);
    tap("**.Common_POP.**.explore_DB");
    ASSERT_TRUE(onScreen(PopUpType::Map_POP));
    ASSERT_NO_FATAL_FAILURE(client().firstLevelWithFirstHelper());
    ASSERT_TRUE(onScreen(PopUpType::Battle_POP)) << client().serverLog();
    auto& battle = BattleController::instance();
    // The level's opening story first, skipped.
    ASSERT_TRUE(client().waitShown("**._skipBtn", 10000)) << client().serverLog();
    client().tap("**._skipBtn");
    ASSERT_TRUE(driver().runUntil([&] { return battle.petHeadArr.size() >= 2; }, 10000));
    ASSERT_TRUE(battle.petHeadArr[0]->petVO() && battle.petHeadArr[1]->petVO());
    EXPECT_EQ(battle.petHeadArr[0]->petVO()->UID(), reserves[1]);
    EXPECT_EQ(battle.petHeadArr[1]->petVO()->UID(), reserves[0]);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TeamE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
