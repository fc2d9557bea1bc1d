// From the world map to an open battle end to end: the headless client against the stand-in
// server on a free port. A new player comes from the title through the first pet, the name and the
// welcome window to the tutorial's map, opens the first area, taps its first level, refreshes and
// picks a helper on the mercenary screen, confirms on the friend card, and the battle opens.
#include <gtest/gtest.h>

#include "support/GoldenPicture.hpp"

#include <filesystem>
#include <mutex>

#include "Server.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/Main.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/map/compoent/MapItem_CP.hpp"
#include "org/module/ui/map/pop/Map_POP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "support/StartupConfig.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMap = "**.Map_POP";
constexpr const char* kFirstArea = "**.Map_POP.**.area_1";
constexpr const char* kFirstLevel = "**.Map_POP.**.level_1";
constexpr const char* kMercenary = "**.MercenaryMain_POP";
constexpr const char* kRefresh = "**.MercenaryMain_POP.refreshBtn_DB";
constexpr const char* kFriendCard = "**.ShowFriend_CP";
constexpr const char* kConfirm = "**.ShowFriend_CP.confirm_DB";
constexpr const char* kBattle = "**.Battle_POP";

class MapE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = ":memory:";
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        ASSERT_GT(m_port, 0);
        m_dir = fs::temp_directory_path() / ("velmora_map_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::remove_all(m_dir);
    }
    void TearDown() override {
        m_driver.reset();
        m_app.reset();
        m_server->stop();
        fs::remove_all(m_dir);
    }

    std::string serverLog() {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& l : m_log) s += l + "\n";
        return s;
    }
    int served(const std::string& call) {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& l : m_log)
            if (l.find(" " + call) != std::string::npos) ++n;
        return n;
    }
    bool waitShown(const char* path, int ms = 10000) {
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
    bool mapTakesInput() {
        auto w = MapController::instance().window();
        return w && w->mouseChildren();
    }
    fs::path shot(const std::string& name) {
        const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "map_e2e";
        fs::create_directories(outDir);
        const fs::path actual = outDir / (name + ".png");
        EXPECT_TRUE(m_driver->screenshot(actual).ok());
        return actual;
    }
    void compareShot(const std::string& name) {
        test::expectMatchesGolden(shot(name), fs::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png"));
    }

    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    fs::path m_dir;
    std::unique_ptr<rt::Application> m_app;
    std::unique_ptr<rt::automation::Driver> m_driver;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

TEST_P(MapE2E, MapAreaLevelMercenaryThenTheBattleOpens) {
    const std::string lang = GetParam();
    velmora::testing::prepareStartup(m_dir, m_port);
    InitManager::localeName = lang == "jp" ? "ja-JP" : "en-US";
    rt::AppOptions options;
    options.headless = true;
    options.dataDir = m_dir;
    m_app = std::make_unique<rt::Application>(options);
    m_driver = std::make_unique<rt::automation::Driver>(*m_app);
    Main::start(*m_app);
    ASSERT_TRUE(m_driver->runUntil([] { return InitManager::instance().complete(); }, 20000));

    // Title, first pet, name, welcome: a new player's first screen is the tutorial's map.
    ASSERT_TRUE(waitShown("**.Game_Start_POP.**.confirm_start_DB", 5000));
    tap("**.Game_Start_POP.**.confirm_start_DB");
    ASSERT_TRUE(waitShown("**.Pet_Selecting_POP", 10000)) << serverLog();
    tap("**.Pet_Selecting_POP.pet2_DB");
    tap("**.Pet_Selecting_POP.**.confirmleft_DB");
    ASSERT_TRUE(waitShown("**.Name_Input_POP", 5000));
    tap("**.nativeText");
    ASSERT_TRUE(m_driver->typeText("Rin").ok());
    m_driver->stepFrames(2);
    tap("**.Name_Input_POP.**.confirm_DB");
    ASSERT_TRUE(waitShown("**.Welcome_POP.**.close_DB", 15000)) << serverLog();
    m_driver->stepFrames(24);
    tap("**.Welcome_POP.**.close_DB");

    // The map: the tutorial land with its first area open.
    ASSERT_TRUE(waitShown(kFirstArea, 10000));
    ASSERT_TRUE(PlayerData::instance().helpON);
    m_driver->stepFrames(36);  // the enter motion and the land's fade-in are over
    auto& map = MapController::instance();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    EXPECT_EQ(map.currStageID, 1);
    EXPECT_EQ(map.getCurMap(), 0);
    EXPECT_TRUE(mapTakesInput());
    compareShot("map_land_" + lang);

    // The first area: the view zooms in and the level rows slide in.
    tap(kFirstArea);
    EXPECT_FALSE(mapTakesInput()) << "no taps while the view zooms";
    ASSERT_TRUE(m_driver->runUntil([&] { return map.getCurMap() == 1 && mapTakesInput(); }, 5000));
    m_driver->stepFrames(12);
    EXPECT_EQ(map.currAreaID, 1);
    ASSERT_FALSE(map.mapItems().empty());
    EXPECT_TRUE(rt::automation::Driver::shown(*m_driver->find(kFirstLevel)));
    compareShot("map_area_" + lang);

    // The first level: the mercenary choice with the players the server offers.
    tap(kFirstLevel);
    ASSERT_TRUE(waitShown(kMercenary, 10000)) << serverLog();
    EXPECT_EQ(map.currMapID, 1);
    auto& merc = MercenaryMainController::instance();
    ASSERT_TRUE(m_driver->runUntil([&] { return merc.cells().size() > 1; }, 10000)) << serverLog();
    EXPECT_EQ(served("getAllMercenary"), 1);

    // Refresh: the list is asked for again and the button rests 3 s after it is shown.
    tap(kRefresh);
    EXPECT_FALSE(merc.refreshEnabled());
    ASSERT_TRUE(m_driver->runUntil([&] { return served("getAllMercenary") == 2; }, 10000)) << serverLog();
    ASSERT_TRUE(m_driver->runUntil([&] { return merc.cells().size() > 1; }, 5000));
    m_driver->advance(2000);
    EXPECT_FALSE(merc.refreshEnabled());
    m_driver->advance(1200);
    EXPECT_TRUE(merc.refreshEnabled());
    m_driver->stepFrames(12);
    compareShot("mercenary_" + lang);

    // The first helper's card (cards carry no names of their own): the friend card with OK, Info and Back.
    auto cards = m_driver->findAll("Friend_Bg_CP");
    ASSERT_FALSE(cards.empty());
    auto* card = dynamic_cast<Friend_Bg_CP*>(cards.front());
    ASSERT_TRUE(card && card->friendVO() && card->friendVO()->pet);
    const std::string helper = card->friendVO()->UID;
    const rt::Rect b = card->getBounds(&m_app->stage());
    ASSERT_TRUE(m_driver->tapAt(b.x + b.width / 2, b.y + b.height / 2).ok());
    ASSERT_TRUE(waitShown(kFriendCard, 3000));
    m_driver->stepFrames(6);
    compareShot("mercenary_card_" + lang);

    // OK: the energy is recovered, the battle asked for and opened.
    tap(kConfirm);
    ASSERT_TRUE(m_driver->runUntil([&] { return m_driver->find(kBattle) != nullptr; }, 15000)) << serverLog();
    EXPECT_EQ(served("recoverStamina"), 1);
    EXPECT_EQ(served("battleStart"), 1);
    ASSERT_TRUE(PlayerData::instance().mercenary);
    EXPECT_EQ(PlayerData::instance().mercenary->UID, helper);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Battle_POP);
    ASSERT_TRUE(BattleController::instance().battleData);
    EXPECT_EQ(BattleController::instance().battleData->levelID, 1);
    EXPECT_FALSE(BattleController::instance().battleData->bouts.empty());
    ASSERT_TRUE(waitShown(kBattle, 5000));
    shot("battle_open_" + lang);  // the battle screen's own look is checked by its own tests
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MapE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
