// A won first battle end to end: the headless client against the stand-in server on a free port,
// from the title through the first pet and the name to the first level, played by the automation
// driver's drag until the last monster falls; the clear banner's tap, the closing story, the
// battle end and the result screen's count-up, then back to the map.
#include <gtest/gtest.h>

#include "support/GoldenPicture.hpp"

#include <filesystem>
#include <utility>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Block.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/BattleResultController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"
#include "support/E2EClient.hpp"
#include "support/MatchingSwap.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kResult = "**.BattleResult_POP";

// The drag of a swap that lines up three of a kind, or of any swap (it passes the turn) when none does.
std::pair<rt::Point, rt::Point> nextMove(const Chessboard& board) {
    using velmora::testing::cellOnStage;
    if (const auto swap = velmora::testing::matchingSwap(board))
        return {cellOnStage(board, swap->first), cellOnStage(board, swap->second)};
    return {cellOnStage(board, {4, 0}), cellOnStage(board, {4, 1})};
}

// Compares the screen with its committed picture. The coins a battle brings differ from run to run
// (the stand-in server rolls the drops) and so do the tap hint's pulse and the header's countdown:
// those spots are painted over in both, and the counted values are checked as values.
void compareMaskedShot(velmora::testing::E2EClient& client, const std::string& name) {
    const fs::path raw = client.shot("result_e2e", name + "_raw");
    auto picture = rt::BitmapData::fromFile(raw);
    ASSERT_TRUE(picture);
    for (const rt::Rect& spot : {rt::Rect{300, 316, 290, 46}, rt::Rect{500, 96, 140, 50}, rt::Rect{250, 60, 80, 40},
                                 rt::Rect{250, 770, 150, 150}})
        picture->fillRect(spot, 0xFF808080);
    const fs::path actual = raw.parent_path() / (name + ".png");
    ASSERT_TRUE(picture->writePng(actual));
    test::expectMatchesGolden(actual, fs::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png"));
}

class ResultE2E : public ::testing::TestWithParam<const char*> {};

TEST_P(ResultE2E, AWonFirstBattleCountsItsRewardsOnTheResultScreenAndReturnsToTheMap) {
    const std::string lang = GetParam();
    velmora::testing::E2EClient client("result_" + lang);
    ASSERT_GT(client.port(), 0);
    ASSERT_TRUE(client.start(lang == "jp" ? "ja-JP" : "en-US"));
    auto& driver = client.driver();
    auto shown = [&](const char* path) {
        auto* node = driver.find(path);
        return node && rt::automation::Driver::shown(*node);
    };
    auto tapStage = [&] { ASSERT_TRUE(driver.tapAt(600, 300).ok()); };
    client.newPlayerThroughWelcome("Rin");
    // The first level is played as a battle outside the tutorial (its stories and free moves); the
    // tutorial's lesson on it is walked by the tutorial's e2e.
    PlayerData::instance().helpON = false;

    // The first level with the first mercenary offered.
    ASSERT_NO_FATAL_FAILURE(client.firstLevelWithFirstHelper());
    ASSERT_TRUE(driver.runUntil([&] { return shown("**.Battle_POP"); }, 15000)) << client.serverLog();
    BattleRandom::seed(20261229);
    // The level's opening story plays first: the player skips it.
    ASSERT_TRUE(client.waitShown("**._skipBtn", 5000));
    client.tap("**._skipBtn");
    ASSERT_TRUE(driver.runUntil([] { return BattleState::currState() == BattleState::WAITING_FOR_INPUT; }, 10000));
    driver.stepFrames(12);
    const int goldBefore = PlayerData::instance().gold();

    // Play until the result screen: moves on the board, and a tap for the clear banner, each
    // story line and narration.
    bool storySeen = false, bubbleSeen = false;
    for (int i = 0; i < 400 && !shown(kResult); ++i) {
        const int state = BattleState::currState();
        storySeen = storySeen || BattleStoryManager::instance().playing();
        bubbleSeen = bubbleSeen || (ChatBubble_CP::exists() && ChatBubble_CP::instance().listening());
        if (state == BattleState::WAITING_FOR_INPUT && BattleController::instance().board &&
            !BattleStoryManager::instance().playing()) {
            const auto [a, b] = nextMove(*BattleController::instance().board);
            ASSERT_TRUE(driver.drag({a, b}, 300).ok());
            // A swap that clears nothing still passes the turn; a drag the board did not take yet
            // (its entrance still running) is tried again.
            if (!driver.runUntil([] { return BattleState::currState() != BattleState::WAITING_FOR_INPUT; }, 2000))
                continue;
        } else if (state == BattleState::GAME_OVER || state == BattleState::BATTLE_FAIL_WAIT) {
            FAIL() << "the first battle was lost";
        } else if ((ChatBubble_CP::exists() && ChatBubble_CP::instance().listening()) ||
                   (BattleStoryManager::instance().playing() && BattleStoryManager::instance().narration()->visible()) ||
                   shown("**.ClickTip_DB_view")) {
            tapStage();
        }
        driver.stepFrames(12);
    }
    ASSERT_TRUE(shown(kResult)) << client.serverLog();
    // The level was not cleared before: its closing story played, its lines tapped away.
    EXPECT_TRUE(storySeen);
    EXPECT_TRUE(bubbleSeen);
    EXPECT_FALSE(BattleStoryManager::instance().playing());
    EXPECT_NE(client.serverLog().find("battleEnd"), std::string::npos);
    auto record = BattleResultController::instance().record();
    ASSERT_TRUE(record);
    EXPECT_GT(record->money, 0);

    // The coins and the experience counted up.
    driver.stepFrames(60);
    compareMaskedShot(client, "result_" + lang);
    EXPECT_EQ(PlayerData::instance().gold(), goldBefore + record->money);
    auto* coins = dynamic_cast<rt::TextField*>(driver.find("**.BattleResult_POP.Txt_moneyadd_EB"));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->text(), "+" + std::to_string(record->money));
    auto* exp = dynamic_cast<rt::TextField*>(driver.find("**.BattleResult_POP.Txt_expadd_EB"));
    ASSERT_TRUE(exp);
    EXPECT_EQ(exp->text(), "+" + std::to_string(record->experience));

    // Taps through the level-ups, bonuses and eggs (and past a befriend offer) to the map.
    for (int i = 0; i < 60 && PopUpManager::instance().currPop == PopUpType::BattleResult_POP; ++i) {
        if (Confirm_CP::onStage()) Confirm_CP::instance().clickCancel();
        else tapStage();
        driver.stepFrames(24);
    }
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    ASSERT_TRUE(client.waitShown("**.Map_POP", 5000));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ResultE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
