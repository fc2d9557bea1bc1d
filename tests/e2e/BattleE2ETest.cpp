// The first battle of a new player end to end: the headless client against the stand-in server on
// a free port, from the title through the first pet and the name to the tutorial's first level,
// played by the automation driver's drag the way a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Block.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/E2EClient.hpp"
#include "support/MatchingSwap.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBattle = "**.Battle_POP";

class BattleE2E : public ::testing::TestWithParam<const char*> {
protected:
    static rt::Point cell(velmora::testing::BoardCell at) {
        return velmora::testing::cellOnStage(*BattleController::instance().board, at);
    }
    void compareShot(const std::string& name) { c.compareShot("battle_e2e", name); }

    velmora::testing::E2EClient c{std::string("battle_") + GetParam()};
};

TEST_P(BattleE2E, NewPlayerReachesTheFirstBattleAndPlaysAMove) {
    const std::string lang = GetParam();
    ASSERT_GT(c.port(), 0);
    ASSERT_TRUE(c.start(lang == "jp" ? "ja-JP" : "en-US"));
    auto& d = c.driver();
    d.setOutDir(fs::path(VELMORA_BINARY_DIR) / "test-out" / "battle_e2e");

    // Title, first pet, name, welcome: the tutorial opens the world map.
    ASSERT_NO_FATAL_FAILURE(c.newPlayerThroughWelcome("Rin"));
    ASSERT_TRUE(PlayerData::instance().helpON);
    // The first level is played here as a battle outside the tutorial, with its opening story, the
    // curtain and free moves; the tutorial's lesson on this level is walked by the tutorial's e2e.
    PlayerData::instance().helpON = false;

    // The map's first area and level, then OK on the first helper's card.
    ASSERT_NO_FATAL_FAILURE(c.firstLevelWithFirstHelper());
    ASSERT_TRUE(d.runUntil([&] { return d.find(kBattle) != nullptr; }, 15000)) << c.serverLog();
    BattleRandom::seed(20261229);  // refills and countdowns replay the same in every run
    ASSERT_TRUE(c.waitShown(kBattle, 5000));
    auto& ctrl = BattleController::instance();
    ASSERT_TRUE(ctrl.battleData);
    auto screen = std::dynamic_pointer_cast<Battle_POP>(ctrl.window);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->arenaLayout());
    EXPECT_EQ(screen->goldGotten->num(), 0);
    EXPECT_EQ(EffectLayer::instance()->parent(), screen.get());

    // The level's opening story plays first; the player skips it, and the curtain closes on the
    // first bout while the battle is laid out behind it.
    ASSERT_TRUE(c.waitShown("**._skipBtn", 5000));
    EXPECT_TRUE(ctrl.petHeadArr.empty());
    c.tap("**._skipBtn");
    ASSERT_TRUE(d.runUntil([&] { return !ctrl.petHeadArr.empty(); }, 5000));

    // The opening curtain stands closed over the monsters while the board drops in.
    d.stepFrames(4);
    compareShot("battle_curtain_" + lang);
    ASSERT_TRUE(d.runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 5000));
    d.stepFrames(12);

    // The driver's drag step swaps two neighbours into a line of three; the board clears them
    // while the screenshot is taken.
    auto& board = *ctrl.board;
    const auto swap = velmora::testing::matchingSwap(board);
    ASSERT_TRUE(swap) << "no move on this board";
    {
        auto r = d.drag({cell(swap->first), cell(swap->second)}, 300);
        ASSERT_TRUE(r.ok()) << r.message();
    }
    ASSERT_TRUE(d.runUntil([] { return BattleState::currState() == BattleState::FADEING_WAIT; }, 3000));
    d.stepFrames(3);
    compareShot("battle_combo_" + lang);
    ASSERT_TRUE(d.runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 20000));

    // A held finger: the block follows it, with the move bar above it on the effect layer.
    auto& stage = c.app().stage();
    const auto from = cell({4, 3});
    stage.dispatchPointer(rt::MouseEvent::MOUSE_MOVE, from.x, from.y);
    stage.dispatchPointer(rt::MouseEvent::MOUSE_DOWN, from.x, from.y);
    d.stepFrame();
    for (int i = 1; i <= 4; ++i) {
        stage.dispatchPointer(rt::MouseEvent::MOUSE_MOVE, from.x + 20 * i, from.y - 10 * i);
        d.stepFrame();
    }
    ASSERT_TRUE(board.currBlock());
    const rt::Rect held = board.currBlock()->getBounds(&stage);
    // The block rides just above the fingertip, so the finger never hides it.
    EXPECT_TRUE(held.contains(from.x + 80, from.y - 40 - 30)) << held.x << "," << held.y;
    ASSERT_TRUE(board.timer);
    EXPECT_TRUE(board.timer->visible());
    EXPECT_EQ(board.timer->parent(), EffectLayer::instance().get());
    stage.dispatchPointer(rt::MouseEvent::MOUSE_UP, from.x + 80, from.y - 40);
    d.stepFrame();
    EXPECT_FALSE(board.timer->visible());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BattleE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
