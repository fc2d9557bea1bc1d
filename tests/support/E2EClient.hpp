#pragma once
// The pieces of an end-to-end case: the stand-in server in this process on a free port with its
// call log (StandInServer), the headless client in a fresh data folder, the automation driver,
// waits and taps by path, screenshots compared with the committed pictures, and the walk of a new
// player from the title to the welcome window. Link velmora_server_core.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Main.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "support/GoldenPicture.hpp"
#include "support/StandInServer.hpp"
#include "support/StartupConfig.hpp"

namespace velmora::testing {

class E2EClient {
public:
    // Where the server keeps its data: in memory, or in a file in the data folder that outlives
    // a restart of the server.
    enum class Database { Memory, File };

    // Starts the server; `name` keeps the data folders of parallel cases apart.
    explicit E2EClient(const std::string& name, Database db = Database::Memory)
        : m_dir(freshDir(name)), m_server(db == Database::File ? (m_dir / "server.db").string() : ":memory:") {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ~E2EClient() {
        stop();
        m_server.stop();
        std::filesystem::remove_all(m_dir);
    }
    E2EClient(const E2EClient&) = delete;
    E2EClient& operator=(const E2EClient&) = delete;

    int port() const { return m_server.port(); }
    StandInServer& server() { return m_server; }
    const std::filesystem::path& dataDir() const { return m_dir; }
    rt::automation::Driver& driver() { return *m_driver; }
    rt::Application& app() { return *m_app; }

    // The client in the language of the locale, run until its start-up has loaded everything;
    // beforeApp runs once the data folder and the device store are in place, before the app is
    // made.
    [[nodiscard]] bool start(const std::string& locale, const std::function<void()>& beforeApp = {}) {
        prepareStartup(m_dir, port());
        InitManager::localeName = locale;
        if (beforeApp) beforeApp();
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        m_app = std::make_unique<rt::Application>(options);
        m_driver = std::make_unique<rt::automation::Driver>(*m_app);
        Main::start(*m_app);
        return m_driver->runUntil([] { return InitManager::instance().complete(); }, 20000);
    }
    // The client closed as the game exits, by its own teardown while the application stands (the
    // data folder stays for the next start).
    void stop() {
        m_driver.reset();
        if (m_app) Main::stop(*m_app);
        m_app.reset();
    }

    std::string serverLog() { return m_server.log(); }
    // How many log lines name the call.
    int served(const std::string& call) { return m_server.served(call); }
    // Until the node at the path is on the stage and shown.
    [[nodiscard]] bool waitShown(const char* path, int ms = 10000) {
        return m_driver->runUntil(
            [&] {
                auto* node = m_driver->find(path);
                return node && rt::automation::Driver::shown(*node);
            },
            ms);
    }
    void tap(const char* path) {
        auto r = m_driver->tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    }
    // Waits for the node at the path, lets its opening motion end (8 frames), then taps it.
    void tapShown(const char* path) {
        ASSERT_TRUE(waitShown(path)) << path << ": " << m_driver->resolve(path).error().message;
        m_driver->stepFrames(8);
        tap(path);
    }
    // Until the screen of the class path is the current one.
    [[nodiscard]] bool waitScreen(const char* type, int ms = 15000) {
        return m_driver->runUntil([type] { return PopUpManager::instance().currPop == type; }, ms);
    }
    // Writes the stage to test-out/<folder>/<name>.png.
    std::filesystem::path shot(const std::string& folder, const std::string& name) {
        const auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-out" / folder;
        std::filesystem::create_directories(dir);
        const auto actual = dir / (name + ".png");
        EXPECT_TRUE(m_driver->screenshot(actual).ok());
        return actual;
    }
    // The same, compared with tests/e2e/golden/<name>.png (leaving out the skipped areas).
    void compareShot(const std::string& folder, const std::string& name,
                     const std::vector<test::SkippedArea>& skipped = {}) {
        test::expectMatchesGolden(shot(folder, name),
                                  std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png"),
                                  skipped);
    }

    // The same for a screen under the hub bar, leaving out what moves with the real time the
    // server's answers take: the news ticker, the summon button's glow (a free draw is due) and
    // the debug server's frame monitor.
    void compareHubShot(const std::string& folder, const std::string& name,
                        const std::vector<test::SkippedArea>& skipped = {}) {
        m_driver->stepFrames(24);
        Common_POP::instance().removeEffectByName("summon_DB");
        auto& ticker = Common_POP::instance().textScroll_DB;
        const bool tickerShown = ticker && ticker->visible();
        if (ticker) ticker->setVisible(false);
        rt::DisplayObject* stats = m_driver->find("**.stats");
        if (stats) stats->setVisible(false);
        compareShot(folder, name, skipped);
        if (ticker) ticker->setVisible(tickerShown);
        if (stats) stats->setVisible(true);
    }

    // A new player from the title: Start, the second first pet, the name, and the welcome
    // window closed (which opens the tutorial's map).
    void newPlayerThroughWelcome(const std::string& name) {
        ASSERT_TRUE(waitShown("**.Game_Start_POP.**.confirm_start_DB", 5000));
        tap("**.Game_Start_POP.**.confirm_start_DB");
        ASSERT_TRUE(waitShown("**.Pet_Selecting_POP", 10000)) << serverLog();
        tap("**.Pet_Selecting_POP.pet2_DB");
        tap("**.Pet_Selecting_POP.**.confirmleft_DB");
        ASSERT_TRUE(waitShown("**.Name_Input_POP", 5000));
        tap("**.nativeText");
        ASSERT_TRUE(m_driver->typeText(name).ok());
        m_driver->stepFrames(2);
        tap("**.Name_Input_POP.**.confirm_DB");
        ASSERT_TRUE(waitShown("**.Welcome_POP.**.close_DB", 15000)) << serverLog();
        m_driver->stepFrames(24);  // the window has grown to its size
        tap("**.Welcome_POP.**.close_DB");
    }

    // From the title: Start, the home screen, the picture news closed.
    void titleToHome() {
        ASSERT_NO_FATAL_FAILURE(tapShown("**.Game_Start_POP.**.confirm_start_DB"));
        ASSERT_TRUE(waitScreen(PopUpType::Home_Page_POP)) << serverLog();
        ASSERT_NO_FATAL_FAILURE(tapShown("**.PictureNews_POP.**.close_DB"));
        m_driver->stepFrames(30);
    }
    // A fresh login from wherever the client is: back to the title, then titleToHome, so the home
    // screen reads what the server holds now.
    void loginAgain() {
        PopUpManager::othersToTitle();
        ASSERT_NO_FATAL_FAILURE(titleToHome());
    }

    // From the tutorial's map: the lessons reported done (with any further data calls in the same
    // batch), then, once those are answered, one pet of each kind from the debug grant (the server
    // must be started with debugGrants). In that order because the team lesson's step gives a
    // reserve pet to a player who has none.
    void pastTutorialWithPets(const std::vector<int>& kinds, std::vector<ServerInterfaceManager::Request> more = {}) {
        int done = 0;
        std::vector<ServerInterfaceManager::Request> steps;
        for (int step = 1; step < 9; ++step)
            steps.emplace_back("finishTutorial", WireValue::Array{step, step + 1},
                               std::vector<ZRPCResultHandler>{[&done](const WireValue&) { ++done; }});
        const int first = 8 + static_cast<int>(more.size());
        for (auto& call : more) {
            call.callBacks.push_back([&done](const WireValue&) { ++done; });
            steps.push_back(std::move(call));
        }
        ServerInterfaceManager::instance().callMoreRequest(std::move(steps));
        ASSERT_TRUE(m_driver->runUntil([&] { return done == first; }, 10000)) << serverLog();
        std::vector<ServerInterfaceManager::Request> grants;
        for (int kind : kinds)
            grants.emplace_back("addPet", WireValue::Array{PlayerData::UID, kind, 1},
                                std::vector<ZRPCResultHandler>{[&done](const WireValue&) { ++done; }});
        if (grants.empty()) return;
        ServerInterfaceManager::instance().callLoginRequest(std::move(grants));
        const int all = first + static_cast<int>(kinds.size());
        ASSERT_TRUE(m_driver->runUntil([&] { return done == all; }, 10000)) << serverLog();
    }

    // A new player through the welcome window, the tutorial's lessons reported done (with any
    // further data calls in the same batch), then a fresh login from the title that lands on the
    // home screen with the picture news closed. With pet kinds (the server started with
    // debugGrants), one pet of each is granted after the lessons.
    void returningPlayerAtHome(const std::string& name, const std::vector<int>& grantedKinds = {},
                               std::vector<ServerInterfaceManager::Request> more = {}) {
        ASSERT_NO_FATAL_FAILURE(newPlayerThroughWelcome(name));
        ASSERT_TRUE(waitScreen(PopUpType::Map_POP)) << serverLog();
        ASSERT_TRUE(waitShown("**.Map_POP"));
        m_driver->stepFrames(24);
        ASSERT_NO_FATAL_FAILURE(pastTutorialWithPets(grantedKinds, std::move(more)));
        ASSERT_NO_FATAL_FAILURE(loginAgain());
    }

    // From the map: the first area, its first level, the first helper the mercenary screen offers
    // and OK on the helper's card, which asks for the battle.
    void firstLevelWithFirstHelper() {
        ASSERT_TRUE(waitShown("**.Map_POP.**.area_1", 10000));
        tap("**.Map_POP.**.area_1");
        ASSERT_TRUE(waitShown("**.Map_POP.**.level_1", 5000));
        m_driver->stepFrames(48);  // the zoom and the rows sliding in
        tap("**.Map_POP.**.level_1");
        ASSERT_TRUE(waitShown("**.MercenaryMain_POP", 10000)) << serverLog();
        ASSERT_TRUE(m_driver->runUntil([&] { return !m_driver->findAll("Friend_Bg_CP").empty(); }, 10000))
            << serverLog();
        m_driver->stepFrames(24);
        const rt::Rect card = m_driver->findAll("Friend_Bg_CP").front()->getBounds(&m_app->stage());
        ASSERT_TRUE(m_driver->tapAt(card.x + card.width / 2, card.y + card.height / 2).ok());
        ASSERT_TRUE(waitShown("**.ShowFriend_CP.confirm_DB", 5000));
        m_driver->stepFrames(12);
        tap("**.ShowFriend_CP.confirm_DB");
    }

private:
    // The case's own empty data folder.
    static std::filesystem::path freshDir(const std::string& name) {
        std::string safe = name;  // a parameterised case's name holds a '/'
        for (char& ch : safe)
            if (ch == '/') ch = '_';
        auto dir = std::filesystem::temp_directory_path() / ("velmora_" + safe + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path m_dir;
    StandInServer m_server;
    std::unique_ptr<rt::Application> m_app;
    std::unique_ptr<rt::automation::Driver> m_driver;
};

}  // namespace velmora::testing
