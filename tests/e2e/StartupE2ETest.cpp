#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "Server.hpp"
#include "support/StartupConfig.hpp"
#include "org/core/Main.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

using namespace velmora;
namespace fs = std::filesystem;

// The whole client start-up against the stand-in game server on a free port: the shipped files,
// the server's remote configuration and the start-up report, ending on the title screen.
TEST(StartupE2E, ClientStartsAgainstTheStandInServer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    server::ServerOptions so;
    so.port = 0;
    std::vector<std::string> serverLog;
    so.logSink = [&](std::string_view line) { serverLog.emplace_back(line); };
    server::Server srv(so);
    int port = srv.start();
    ASSERT_GT(port, 0);

    fs::path dir = fs::temp_directory_path() / ("velmora_e2e_" + std::to_string(::getpid()));
    velmora::testing::prepareStartup(dir, port);
    InitManager::localeName = "en-US";

    {
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = dir;
        rt::Application app(options);
        rt::automation::Driver driver(app);
        Main::start(app);
        ASSERT_TRUE(driver.runUntil([] { return InitManager::instance().complete(); }, 20000));
        auto& g = GlobalManager::instance();
        EXPECT_EQ(g.loginURL_out, "http://127.0.0.1:" + std::to_string(port) + "/vmr/vmrLogin.au");
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Game_Start_POP);
        EXPECT_FALSE(LanguageManager::instance().getValueById("THEME_GameStart").empty());
        // The report reached the server and was answered without an error message.
        ASSERT_TRUE(driver.runUntil(
            [&] {
                for (auto& l : serverLog)
                    if (l.find("reportChannel") != std::string::npos) return true;
                return false;
            },
            5000));
        driver.stepFrames(5);
        EXPECT_FALSE(MessageBox_CP::exists() && MessageBox_CP::instance().hook().shownCount > 0);
        fs::create_directories(fs::path(VELMORA_BINARY_DIR) / "e2e");
        EXPECT_TRUE(driver.screenshot(fs::path(VELMORA_BINARY_DIR) / "e2e" / "startup_title.png").ok());
    }
    srv.stop();
    fs::remove_all(dir);
}
