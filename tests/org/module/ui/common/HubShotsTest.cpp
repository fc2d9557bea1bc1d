/*
 * Renders the home page with the hub bar and the player header in each language and compares the
 * picture with a committed one. The player record and the server clock are fixed so that two runs
 * draw the same texts, and a set number of frames brings the animations to the same point.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "support/GoldenPicture.hpp"

#include <cstdlib>
#include <filesystem>

#include "HubTestStage.hpp"
#include "org/manager/PopUpType.hpp"
#include "game/data/vo/PetVO.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// The player the pictures show: mid-game, energy recovering, a water leader.
void fixturePlayer() {
    // Recovery stamps are relative to this moment: 130 s into a 600 s step leaves 470 s, shown as
    // 8 minutes, and 20 s into a 180 s step leaves 160 s, shown as 3.
    constexpr double now = 1'780'000'000'000.0;
    ServerTime::instance().setCurrentServerTime(now);
    auto& p = PlayerData::instance();
    p.name = "Arin";
    p.level = 27;
    p.staminaMax = 40;
    p.setStamina(23);
    p.staminaRecover = now - 130'000;
    p.pvpStaminaMax = 5;
    p.setPvpStamina(2);
    p.pvpStaminaRecover = now - 20'000;
    p.expRequire = 1200;
    p.setExpCurrent(780);
    p.setGold(48250);
    p.diamond = 135;
    p.pvpRanking = 42;
    auto leader = std::make_shared<PetVO>();
    leader->element = 1;
    p.petsForBattle[0] = leader;
}

class HubShots : public ::testing::TestWithParam<const char*> {};

TEST_P(HubShots, HeaderAndHubBarMatchTheCommittedPicture) {
    const std::string language = GetParam();
    velmora::testing::HubStage world(language.c_str());
    // Must follow the stage, whose constructor drops the player record and the clock.
    fixturePlayer();
    GlobalManager::instance().popLayer1->addChild(
        DialogParts::layout(language == "JP" ? "Home_Page_POP_JP_view" : "Home_Page_POP_view"));
    PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
    Common_POP::instance().show(true);
    PlayerData::instance().setPetsNew(2);
    PlayerData::instance().setUserFriendInvitedCount(1);
    PlayerInfo_POP::show();
    world.frames(36);
    rt::Renderer renderer;
    renderer.render(*world.stage);

    const std::string name = "hub_" + std::string(language == "JP" ? "jp" : "en");
    const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/org/module/ui/common/golden" / (name + ".png");
    const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "hub";
    fs::create_directories(outDir);
    const fs::path actual = outDir / (name + ".png");
    // Written before the comparison, so the actual picture remains on disk when the two differ.
    ASSERT_TRUE(renderer.writePng(actual));
    test::expectMatchesGolden(actual, golden);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HubShots, ::testing::Values("EN", "JP"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
