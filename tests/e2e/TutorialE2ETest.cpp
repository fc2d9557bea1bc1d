// A new player's tutorial end to end: the headless client against the stand-in server on a free
// port, from the title through the first pet and the name onto the tutorial's map, its speeches,
// the five battles' openings and scripted moves under the battle guide, the way from the map to
// each level through the mercenary screen, the team, merge and summon lessons, the tutorial-end
// window and the map after it, with the step guide's pointer shot at every control it points at,
// in both languages; and the skip in skip mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/controller/pet/SummonResultController.hpp"
#include "game/controller/pet/TeamSecondController.hpp"
#include "game/bag/BagCell.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "support/E2EClient.hpp"
#include "support/MatchingSwap.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

using Path = std::vector<velmora::testing::BoardCell>;

// The scripted moves of the first levels by the board's script step, as the arrows show them:
// level 1 steps 1 to 4, level 2 steps 5 to 7.
const std::map<int, Path> kScript = {
    {1, {{0, 0}, {0, 1}}},
    {2, {{0, 4}, {1, 4}, {2, 4}}},
    {3, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
    {4, {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {3, 4}}},
    {5, {{0, 0}, {0, 1}}},
    {6, {{0, 0}, {0, 1}}},
    {7, {{0, 3}, {0, 4}, {0, 5}, {1, 5}}},
    {8, {{1, 2}, {2, 2}}},
    {9, {{2, 4}, {3, 4}, {3, 3}, {4, 3}}},
    {10, {{1, 2}, {2, 2}}},
};

class TutorialE2E : public ::testing::TestWithParam<const char*> {
protected:
    rt::automation::Driver& d() { return c.driver(); }
    bool shown(const char* path) {
        auto* node = d().find(path);
        return node && rt::automation::Driver::shown(*node);
    }
    static bool speaking() {
        return ChatBubble_CP::exists() && ChatBubble_CP::instance().listening() && ChatBubble_CP::instance()._txt &&
               !ChatBubble_CP::instance()._txt->text().empty();
    }
    static std::string said() { return ChatBubble_CP::instance()._txt->text(); }
    // The line without the breaks the bubble puts in (by count, or by width for Japanese).
    static std::string flat(std::string text) {
        std::erase(text, '\n');
        return text;
    }
    // Waits for the assistant's line, checks it, and taps it away.
    void hear(const std::string& line) {
        ASSERT_TRUE(d().runUntil(speaking, 10000)) << "waiting for: " << line << "\n" << c.serverLog();
        EXPECT_EQ(flat(said()), flat(line));
        tapAway();
    }
    void tapAway() {
        ASSERT_TRUE(d().tapAt(600, 250).ok());
        d().stepFrames(12);
    }
    void tapGuide() {
        ASSERT_NO_FATAL_FAILURE(tapCentre(*HelpController::instance().battleGuide()));
        d().stepFrames(6);
    }
    // The screen compared with its golden, the hub bar's ticker and glows left out, and the header's
    // coin count, which the drops the stand-in server rolls change from run to run.
    void shot(const std::string& name) {
        c.compareHubShot("tutorial_e2e", "tutorial_" + name + "_" + GetParam(), {{500, 100, 140, 45}});
    }
    rt::Point cell(velmora::testing::BoardCell at) {
        return velmora::testing::cellOnStage(*BattleController::instance().board, at);
    }

    // Plays the tutorial battle to its result screen: the scripted moves along their arrows, then
    // free moves; the lines the battle speaks and the clear banner are tapped away.
    void playUntilWon(const std::vector<int>& scriptSteps) {
        auto& board = *BattleController::instance().board;
        ASSERT_EQ(board.isHelp, !scriptSteps.empty());
        BattleRandom::seed(20261229);  // refills and monster turns replay the same in every run
        std::vector<int> played;
        bool won = false;
        for (int i = 0; i < 800 && !won; ++i) {
            won = PopUpManager::instance().currPop == PopUpType::BattleResult_POP;
            if (won) break;
            const int state = BattleState::currState();
            if (speaking() || shown("**.ClickTip_DB_view")) {
                tapAway();
                continue;
            }
            ASSERT_FALSE(Confirm_CP::onStage()) << "the team fell with no gems left to revive it";
            if (BuyConfirm_CP::onStage()) {
                // The team fell: revived for a gem, as a player would.
                BuyConfirm_CP::instance().clickOk();
                d().stepFrames(24);
                continue;
            }
            if (state == BattleState::WAITING_FOR_INPUT && BattleController::instance().board) {
                std::vector<rt::Point> points;
                const int step = board.battleHelpStep();
                const bool ours = std::find(scriptSteps.begin(), scriptSteps.end(), step) != scriptSteps.end();
                if (board.isHelp && ours) {
                    for (const auto& at : kScript.at(step)) points.push_back(cell(at));
                    if (played.empty() || played.back() != step) played.push_back(step);
                } else if (board.isHelp) {
                    // The script is done; the battle's closing lines of it are still to come.
                    d().stepFrames(12);
                    continue;
                } else if (const auto swap = velmora::testing::matchingSwap(board)) {
                    points = {cell(swap->first), cell(swap->second)};
                } else {
                    points = {cell({4, 0}), cell({4, 1})};
                }
                ASSERT_TRUE(d().drag(points, 150 * static_cast<int>(points.size())).ok());
                if (!d().runUntil([] { return BattleState::currState() != BattleState::WAITING_FOR_INPUT; }, 2000))
                    continue;
            }
            d().stepFrames(12);
        }
        ASSERT_TRUE(won) << "state " << BattleState::currState() << ", script step " << board.battleHelpStep()
                         << ", guide " << HelpController::instance().guideFrame() << "\n"
                         << c.serverLog();
        EXPECT_EQ(played, scriptSteps) << "every scripted move was played, in order";
        EXPECT_FALSE(board.isHelp);
    }
    // Taps through the result screen back to the map.
    void resultToMap() {
        for (int i = 0; i < 60 && PopUpManager::instance().currPop == PopUpType::BattleResult_POP; ++i) {
            if (Confirm_CP::onStage()) Confirm_CP::instance().clickCancel();
            else ASSERT_TRUE(d().tapAt(600, 250).ok());
            d().stepFrames(24);
        }
        ASSERT_TRUE(c.waitScreen(PopUpType::Map_POP)) << c.serverLog();
    }
    bool pointsAt(const std::string& label) {
        auto* g = HelpController::instance().greenHand();
        return g && g->currentLabel() == label && g->visible() && g->parent();
    }
    // Until the step guide points at the label, then, once the screen has settled, its shot.
    void pointerShot(const std::string& label, const std::string& name, int settle = 24, int ms = 5000) {
        ASSERT_TRUE(d().runUntil([&] { return pointsAt(label); }, ms)) << "waiting for the pointer at " << label;
        d().stepFrames(settle);
        shot(name);
    }
    // Taps the middle of the node as it stands on the stage.
    void tapCentre(const rt::DisplayObject& node) {
        const rt::Rect r = node.getBounds(&c.app().stage());
        ASSERT_TRUE(d().tapAt(r.x + r.width / 2, r.y + r.height / 2).ok());
    }
    // The hub bar raised, then its button.
    void tapHub(const char* button) {
        c.tapShown("**.Common_POP.**.up_DB");
        d().stepFrames(24);
        c.tapShown(button);
    }
    // From the hub's explore button to the map, settled, with the pointer at the tutorial land.
    void exploreToMap() {
        ASSERT_NO_FATAL_FAILURE(tapHub("**.Common_POP.**.explore_DB"));
        ASSERT_TRUE(c.waitScreen(PopUpType::Map_POP)) << c.serverLog();
        ASSERT_TRUE(d().runUntil([&] { return pointsAt("Stage"); }, 10000));
        d().stepFrames(24);
    }
    // From the hub's pet button to the pet menu.
    void petMenu() {
        ASSERT_NO_FATAL_FAILURE(tapHub("**.Common_POP.**.pet_DB"));
        ASSERT_TRUE(c.waitScreen(PopUpType::PetManagement_POP)) << c.serverLog();
    }
    // From the map at the given pointer to the level's battle: the area, the level, the first
    // helper and OK on its card, each with the pointer the step shows there.
    void mapToBattle(int level, const std::string& levelPointer) {
        c.tap("**.Map_POP.**.area_1");
        ASSERT_TRUE(d().runUntil([&] { return pointsAt(levelPointer); }, 5000));
        d().stepFrames(48);
        const std::string row = "**.Map_POP.**.level_" + std::to_string(level);
        c.tap(row.c_str());
        ASSERT_TRUE(c.waitShown("**.MercenaryMain_POP", 10000)) << c.serverLog();
        ASSERT_TRUE(
            d().runUntil([&] { return pointsAt("Mercenary") && !d().findAll("Friend_Bg_CP").empty(); }, 10000));
        d().stepFrames(24);
        ASSERT_NO_FATAL_FAILURE(tapCentre(*d().findAll("Friend_Bg_CP").front()));
        ASSERT_TRUE(d().runUntil([&] { return pointsAt("MercenaryConfirm"); }, 5000));
        c.tapShown("**.ShowFriend_CP.confirm_DB");
    }
    // Taps the first uncovered pet tile on the screen.
    void tapFirstTile() {
        for (auto* node : d().findAll("BagCell")) {
            auto* tile = dynamic_cast<BagCell*>(node);
            if (!tile || tile->isCovered() || tile->petUID.empty() || !rt::automation::Driver::shown(*tile)) continue;
            ASSERT_NO_FATAL_FAILURE(tapCentre(*tile));
            d().stepFrames(6);
            return;
        }
        FAIL() << "no pet tile to tap";
    }
    velmora::testing::E2EClient c{std::string("tutorial_") + GetParam()};
};

TEST_P(TutorialE2E, ANewPlayerIsLedThroughEveryLessonToTheTutorialsEnd) {
    const std::string lang = GetParam();
    ASSERT_GT(c.port(), 0);
    ASSERT_TRUE(c.start(lang == "jp" ? "ja-JP" : "en-US"));
    ASSERT_NO_FATAL_FAILURE(c.newPlayerThroughWelcome("Rin"));
    ASSERT_TRUE(c.waitScreen(PopUpType::Map_POP)) << c.serverLog();
    ASSERT_TRUE(PlayerData::instance().helpON);
    EXPECT_EQ(PlayerData::instance().stepNO(), 1);
    const Message& m = Message::instance();

    // The map's three speeches; the last one asks for the first battle.
    ASSERT_TRUE(d().runUntil(speaking, 10000));
    d().stepFrames(24);
    shot("map_speech");
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_1_1));
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_1_2));
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_1_3));
    ASSERT_TRUE(d().runUntil([&] { return shown("**.Battle_POP"); }, 15000)) << c.serverLog();
    BattleRandom::seed(20261229);

    // The opening: two cards moved on by taps on them (a tap beside moves nothing), then the board's
    // lesson speech and the first move's shade and arrow.
    auto& help = HelpController::instance();
    ASSERT_TRUE(d().runUntil([&] { return help.guideFrame() == "Intro" && help.battleGuide()->visible(); }, 10000));
    d().stepFrames(30);
    shot("intro");
    ASSERT_TRUE(d().tapAt(600, 120).ok());
    d().stepFrames(6);
    EXPECT_EQ(help.guideFrame(), "Intro");
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(help.guideFrame(), "Intro2");
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(help.guideFrame(), "Intro3");
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_1_4));
    ASSERT_TRUE(d().runUntil(speaking, 5000));
    EXPECT_EQ(help.guideFrame(), "Map_1_1");
    d().stepFrames(10);
    shot("first_move");
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_1_5));

    // The scripted moves, each along its arrow; the lines the battle speaks between them are
    // tapped away; then the battle goes on with free moves until it is won.
    ASSERT_NO_FATAL_FAILURE(playUntilWon({1, 2, 3, 4}));
    EXPECT_EQ(PlayerData::instance().stepNO(), 2);
    EXPECT_NE(c.serverLog().find("finishTutorial"), std::string::npos);

    // The result screen leads back to the map, where step 2 points at the tutorial land's area.
    ASSERT_NO_FATAL_FAILURE(resultToMap());
    ASSERT_NO_FATAL_FAILURE(pointerShot("Stage", "map_step2", 30, 10000));

    // Step 2: the area's level list, the level, the mercenary screen with its speech, a helper's card.
    c.tap("**.Map_POP.**.area_1");
    ASSERT_NO_FATAL_FAILURE(pointerShot("Map_2", "map_level2", 48));
    c.tap("**.Map_POP.**.level_2");
    ASSERT_TRUE(c.waitShown("**.MercenaryMain_POP", 10000)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_2_1));
    ASSERT_TRUE(d().runUntil([&] { return pointsAt("Mercenary") && !d().findAll("Friend_Bg_CP").empty(); }, 10000));
    d().stepFrames(24);
    shot("mercenary");
    ASSERT_NO_FATAL_FAILURE(tapCentre(*d().findAll("Friend_Bg_CP").front()));
    ASSERT_TRUE(c.waitShown("**.ShowFriend_CP.confirm_DB", 5000));
    ASSERT_NO_FATAL_FAILURE(pointerShot("MercenaryConfirm", "helper_card"));
    c.tap("**.ShowFriend_CP.confirm_DB");

    // The second battle's opening: three cards, the second after a speech with the guide away.
    ASSERT_TRUE(d().runUntil([&] { return help.guideFrame() == "Map_2_0" && help.battleGuide()->parent(); }, 15000))
        << c.serverLog();
    d().stepFrames(12);
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(help.battleGuide()->parent(), nullptr);
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_2_2));
    EXPECT_EQ(help.guideFrame(), "Map_2_01");
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(help.guideFrame(), "Map_2_02");
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(help.guideFrame(), "Map_2_1");
    ASSERT_NO_FATAL_FAILURE(playUntilWon({5, 6, 7}));
    EXPECT_EQ(PlayerData::instance().stepNO(), 3);

    // Step 3 opens on the map with its speech, then points at the hub's pet button.
    ASSERT_NO_FATAL_FAILURE(resultToMap());
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_3_1));
    ASSERT_NO_FATAL_FAILURE(pointerShot("Pet", "map_step3", 30));

    // Step 3, the team: the hub's pet button, the pet menu's team button, the team screen's speech,
    // a crew slot, a reserve put into it, and back, which saves the team and moves the step to 4.
    ASSERT_NO_FATAL_FAILURE(petMenu());
    ASSERT_NO_FATAL_FAILURE(pointerShot("TeamSet", "pet_menu"));
    c.tapShown("**.PetManagement_POP.**.team_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::TeamFormation_POP)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_3_2));
    ASSERT_NO_FATAL_FAILURE(pointerShot("MateSelect_1", "team"));
    c.tapShown("**.PetTeam_CP.slot_1");
    ASSERT_TRUE(c.waitScreen(PopUpType::TeamFormationSelection_POP));
    ASSERT_TRUE(d().runUntil([&] { return pointsAt("MateSelect_2") && TeamSecondController::instance().bagCells().size() > 1; }, 5000));
    d().stepFrames(24);
    shot("team_slot");
    {
        // The first reserve the grid offers (the first tile is the remove tile).
        BagCell* reserve = nullptr;
        for (const auto& tile : TeamSecondController::instance().bagCells())
            if (!tile->petUID.empty() && !tile->isCovered() && !reserve) reserve = tile.get();
        ASSERT_TRUE(reserve);
        ASSERT_NO_FATAL_FAILURE(tapCentre(*reserve));
    }
    ASSERT_NO_FATAL_FAILURE(pointerShot("MateSelect_3", "team_back"));
    c.tapShown("**.TeamFormationSelection_POP.**.back_DB");
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_3_3));
    EXPECT_EQ(PlayerData::instance().stepNO(), 4);
    EXPECT_EQ(c.served("petBattlePostion"), 1);
    ASSERT_NO_FATAL_FAILURE(pointerShot("Advantage", "team_saved"));

    // Step 4: explore from the hub, the map and its area, level 3, a helper, the third battle's
    // opening speech and its scripted moves.
    ASSERT_NO_FATAL_FAILURE(exploreToMap());
    ASSERT_NO_FATAL_FAILURE(mapToBattle(3, "Map_3"));
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_4_1));
    ASSERT_TRUE(d().runUntil([&] { return help.guideFrame() == "Map_3_1" && help.battleGuide()->visible(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(playUntilWon({8, 9}));
    EXPECT_EQ(PlayerData::instance().stepNO(), 5);

    // Step 5, the merge: the map's speech, the pet menu's merge button with its speech, a target,
    // its card, the merge screen's add button, a material, the material list's confirm, the merge.
    ASSERT_NO_FATAL_FAILURE(resultToMap());
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_5_1));
    ASSERT_TRUE(d().runUntil([&] { return pointsAt("Pet"); }, 5000));
    ASSERT_NO_FATAL_FAILURE(petMenu());
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_5_2));
    ASSERT_NO_FATAL_FAILURE(pointerShot("Compound", "merge_menu"));
    c.tapShown("**.PetManagement_POP.**.compound_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::PetCompoundTarget_POP)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetCompound_1", "merge_target"));
    ASSERT_NO_FATAL_FAILURE(tapFirstTile());
    ASSERT_TRUE(c.waitShown("**.ShowPet_CP.confirm_DB", 5000));
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetCompound_2", "merge_card"));
    c.tap("**.ShowPet_CP.confirm_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::PetCompoundDetail_POP)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetCompound_3", "merge_screen"));
    c.tapShown("**.PetCompoundDetail_POP.add_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::PetCompoundMaterial_POP)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetCompound_4", "merge_material"));
    ASSERT_NO_FATAL_FAILURE(tapFirstTile());
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetCompound_5", "merge_picked"));
    c.tapShown("**.PetCompoundMaterial_POP.**.confirm_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::PetCompoundDetail_POP)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetCompound_6", "merge_start"));
    c.tapShown("**.PetCompoundDetail_POP.start_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::PetCompoundResult_POP)) << c.serverLog();
    EXPECT_EQ(PlayerData::instance().stepNO(), 6);
    EXPECT_EQ(c.served("petMerge"), 1);
    // The result counts the experience up, then the lesson's two closing lines; step 6 already
    // points at the hub's explore button under the second.
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_5_3));
    ASSERT_TRUE(d().runUntil(speaking, 5000));
    EXPECT_EQ(flat(said()), flat(m.NEWBIE_5_4));
    EXPECT_TRUE(pointsAt("Advantage"));
    tapAway();

    // Step 6: explore, level 4 and its opening's three cards, then its scripted move.
    ASSERT_NO_FATAL_FAILURE(exploreToMap());
    ASSERT_NO_FATAL_FAILURE(mapToBattle(4, "Map_4"));
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_6_1));
    ASSERT_TRUE(d().runUntil([&] { return help.guideFrame() == "Map_4_01" && help.battleGuide()->visible(); }, 5000));
    d().stepFrames(12);
    shot("elements");
    for (const char* next : {"Map_4_02", "Map_4_03", "Map_4_1"}) {
        ASSERT_NO_FATAL_FAILURE(tapGuide());
        EXPECT_EQ(help.guideFrame(), next);
    }
    ASSERT_NO_FATAL_FAILURE(playUntilWon({10}));
    EXPECT_EQ(PlayerData::instance().stepNO(), 7);

    // Step 7: the map's speech at its opening, level 5 and the skill lesson: the guide shows the
    // ready skill, the skill is used, and the battle is won with free moves.
    ASSERT_NO_FATAL_FAILURE(resultToMap());
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_7_1));
    ASSERT_TRUE(d().runUntil([&] { return pointsAt("Stage"); }, 5000));
    d().stepFrames(48);  // the land view has settled
    ASSERT_NO_FATAL_FAILURE(mapToBattle(5, "Map_5"));
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_7_2));
    ASSERT_TRUE(d().runUntil([&] { return help.guideFrame() == "Map_5_1" && help.battleGuide()->visible(); }, 5000));
    ASSERT_TRUE(d().runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 10000));
    d().stepFrames(12);
    shot("skill_lesson");
    std::shared_ptr<PlayerPetCell> skilled;
    for (const auto& head : BattleController::instance().petHeadArr)
        if (head->skillActive() && !skilled) skilled = head;
    ASSERT_TRUE(skilled) << "a ready skill to show";
    ASSERT_NO_FATAL_FAILURE(tapCentre(*skilled));
    ASSERT_TRUE(d().runUntil([] { return Confirm_CP::onStage(); }, 5000));
    d().stepFrames(12);
    Confirm_CP::instance().clickOk();
    EXPECT_EQ(help.battleGuide()->parent(), nullptr) << "the guide goes as the skill is used";
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_7_3));
    ASSERT_NO_FATAL_FAILURE(playUntilWon({}));
    EXPECT_EQ(PlayerData::instance().stepNO(), 8);

    // Step 8: the summon lesson's opening speech on the map, then the pointer at the hub's summon.
    ASSERT_NO_FATAL_FAILURE(resultToMap());
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_8_1));
    ASSERT_NO_FATAL_FAILURE(pointerShot("Summon", "map_step8"));

    // The summon lesson: the hub's summon button, the gem summon and its reveal (the pointer goes),
    // and leaving the reveal opens the tutorial-end window; closing it brings the last line, then
    // the map of the next land with the tutorial over.
    ASSERT_NO_FATAL_FAILURE(tapHub("**.Common_POP.**.summon_DB"));
    ASSERT_TRUE(c.waitScreen(PopUpType::Summon_POP)) << c.serverLog();
    ASSERT_NO_FATAL_FAILURE(pointerShot("PetSummon_1", "summon"));
    c.tapShown("**.Summon_POP.magic_DB");
    c.tapShown("**.BuyConfirm_CP.**.confirm2_DB");
    ASSERT_TRUE(c.waitScreen(PopUpType::SummonResult_POP)) << c.serverLog();
    EXPECT_EQ(help.greenHand()->currentLabel(), "Empty");
    using RevealStage = SummonResultController::Stage;
    auto& reveal = SummonResultController::instance();
    ASSERT_TRUE(d().runUntil([&] { return reveal.stage() == RevealStage::WaitingOnBook; }, 30000));
    ASSERT_TRUE(d().tapAt(320, 480).ok());
    ASSERT_TRUE(d().runUntil([&] { return reveal.stage() == RevealStage::Shown; }, 30000));
    d().stepFrames(72);
    ASSERT_TRUE(d().tapAt(320, 480).ok());
    ASSERT_TRUE(c.waitShown("**.GreenHand_POP.**.close_DB", 10000)) << c.serverLog();
    d().stepFrames(24);
    shot("end");
    c.tap("**.GreenHand_POP.**.close_DB");
    ASSERT_NO_FATAL_FAILURE(hear(m.NEWBIE_8_2));
    ASSERT_TRUE(c.waitScreen(PopUpType::Map_POP)) << c.serverLog();
    ASSERT_TRUE(d().runUntil([&] { return c.served("tutorialPetBattlePostion") == 1; }, 10000)) << c.serverLog();
    EXPECT_EQ(PlayerData::instance().stepNO(), 9);
    EXPECT_FALSE(PlayerData::instance().helpON);
    EXPECT_EQ(help.greenHand(), nullptr);
    d().stepFrames(48);
    shot("end_map");
}

TEST_P(TutorialE2E, InSkipModeTheFirstSpeechSkipsToTheSummonLesson) {
    const std::string lang = GetParam();
    ASSERT_TRUE(c.start(lang == "jp" ? "ja-JP" : "en-US"));
    // The remote configuration's hidden skip mode, as its skipMode element turns it on.
    GlobalManager::instance().skipMode = true;
    ASSERT_NO_FATAL_FAILURE(c.newPlayerThroughWelcome("Rin"));
    ASSERT_TRUE(c.waitScreen(PopUpType::Map_POP)) << c.serverLog();
    ASSERT_TRUE(d().runUntil(speaking, 10000));
    ASSERT_TRUE(d().runUntil([] { return ChatBubble_CP::instance().skip_DB->visible(); }, 2000));
    d().stepFrames(12);
    shot("skip_offer");
    ASSERT_TRUE(d().tapAt(ChatBubble_CP::instance().skip_DB->getBounds(&c.app().stage()).x + 20,
                          ChatBubble_CP::instance().skip_DB->getBounds(&c.app().stage()).y + 20)
                    .ok());
    ASSERT_TRUE(d().runUntil([] { return Confirm_CP::onStage(); }, 3000));
    d().stepFrames(12);
    Confirm_CP::instance().clickOk();
    // The skip is reported, the player logged in afresh at step 8, and the map points at the hub's
    // summon button at once, without the summon lesson's opening speech.
    ASSERT_TRUE(d().runUntil([&] { return c.served("skipTutorial") == 1; }, 10000)) << c.serverLog();
    ASSERT_TRUE(c.waitScreen(PopUpType::Map_POP)) << c.serverLog();
    ASSERT_TRUE(d().runUntil([&] { return pointsAt("Summon"); }, 10000)) << c.serverLog();
    EXPECT_EQ(PlayerData::instance().stepNO(), 8);
    EXPECT_TRUE(PlayerData::instance().isSkip);
    d().stepFrames(30);
    EXPECT_FALSE(speaking());
    shot("skip_summon");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TutorialE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
