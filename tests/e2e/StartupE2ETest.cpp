#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/controller/PlayerController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "rt/automation/Driver.hpp"
#include "support/E2EClient.hpp"

using namespace velmora;
namespace fs = std::filesystem;

// The whole client start-up against the stand-in game server on a free port: the shipped files,
// the server's remote configuration and the start-up report, ending on the title screen.
TEST(StartupE2E, ClientStartsAgainstTheStandInServer) {
    velmora::testing::E2EClient client("startup");
    const int port = client.port();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(client.start("en-US"));
    auto& driver = client.driver();
    auto& g = GlobalManager::instance();
    EXPECT_EQ(g.loginURL_out, "http://127.0.0.1:" + std::to_string(port) + "/vmr/vmrLogin.au");
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Game_Start_POP);
    EXPECT_FALSE(LanguageManager::instance().getValueById("THEME_GameStart").empty());
    // The report reached the server and was answered without an error message.
    ASSERT_TRUE(driver.runUntil([&] { return client.serverLog().find("reportChannel") != std::string::npos; }, 5000));
    driver.stepFrames(5);
    EXPECT_FALSE(MessageBox_CP::exists() && MessageBox_CP::instance().hook().shownCount > 0);
    fs::create_directories(fs::path(VELMORA_BINARY_DIR) / "e2e");
    EXPECT_TRUE(driver.screenshot(fs::path(VELMORA_BINARY_DIR) / "e2e" / "startup_title.png").ok());
}

// A stopped client ends as the game does at exit: its scene and every game object of the run are
// gone once stop() returns, and the next start in the same data folder reaches the title again.
TEST(StartupE2E, AStoppedClientLeavesNothingOfItsRunBehind) {
    velmora::testing::E2EClient client("startup_stop");
    ASSERT_TRUE(client.start("en-US"));
    std::weak_ptr<rt::Sprite> layer = GlobalManager::instance().popLayer1;
    ASSERT_FALSE(layer.expired());
    ASSERT_TRUE(PlayerController::exists());

    client.stop();
    EXPECT_TRUE(layer.expired()) << "a screen layer outlived the client";
    EXPECT_FALSE(GlobalManager::exists());
    EXPECT_FALSE(PlayerController::exists());
    EXPECT_FALSE(InitManager::exists());

    ASSERT_TRUE(client.start("en-US"));
    EXPECT_TRUE(client.waitScreen(PopUpType::Game_Start_POP));
}
