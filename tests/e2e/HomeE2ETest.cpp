// The home screen and the windows around login end to end: the headless client against the
// stand-in server on a free port, driven the way a player would through the automation driver.
#include <gtest/gtest.h>

#include "support/GoldenPicture.hpp"

#include <filesystem>
#include <mutex>
#include <set>

#include "Database.hpp"
#include "Server.hpp"
#include "game/controller/FreshThingController.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/Main.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"
#include "org/module/ui/gameStart/component/Quit_CP.hpp"
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/UrlOpener.hpp"
#include "support/StartupConfig.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStart = "**.Game_Start_POP.**.confirm_start_DB";

class HomeE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_dir = fs::temp_directory_path() / ("velmora_home_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_db = (m_dir / "server.db").string();
    }
    void TearDown() override {
        stopClient();
        if (m_server) m_server->stop();
        rt::UrlOpener::resetRecording();
        fs::remove_all(m_dir);
    }
    std::string lang() const { return GetParam(); }

    void startServer() {
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = m_db;
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        ASSERT_GT(m_port, 0);
    }
    void startClient() {
        velmora::testing::prepareStartup(m_dir, m_port);
        InitManager::localeName = lang() == "jp" ? "ja-JP" : "en-US";
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        m_app = std::make_unique<rt::Application>(options);
        m_driver = std::make_unique<rt::automation::Driver>(*m_app);
        m_driver->setOutDir(outDir());
        Main::start(*m_app);
        ASSERT_TRUE(m_driver->runUntil([] { return InitManager::instance().complete(); }, 20000));
        ASSERT_TRUE(waitShown(kStart, 5000));
    }
    void stopClient() {
        m_driver.reset();
        m_app.reset();
    }
    std::string serverLog() {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& l : m_log) s += l + "\n";
        return s;
    }
    bool waitShown(const char* path, int ms = 10000) {
        return m_driver->runUntil(
            [&] {
                auto* node = m_driver->find(path);
                return node && rt::automation::Driver::shown(*node);
            },
            ms);
    }
    bool waitScreen(const std::string& type, int ms = 10000) {
        return m_driver->runUntil([&] { return PopUpManager::instance().currPop == type; }, ms);
    }
    void tap(const char* path) {
        auto r = m_driver->tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    }
    fs::path outDir() const { return fs::path(VELMORA_BINARY_DIR) / "test-out" / "home"; }
    // Renders the stage, writes it to the out folder and compares it with the committed picture.
    // The hub bar's strip and buttons (the ticker and the looping guide glows run on their own
    // clock, checked by behaviour here and shot by the hub bar's own tests) and the assistant's
    // bobbing figure are left out.
    static inline const std::vector<test::SkippedArea> kHubBar = {{0, 822, 640, 138}};
    static inline const std::vector<test::SkippedArea> kHubBarAndAssistant = {{0, 822, 640, 138}, {0, 420, 290, 402}};
    void compareShot(const std::string& name, const std::vector<test::SkippedArea>& skipped = {}) {
        const fs::path actual = outDir() / (name + ".png");
        ASSERT_TRUE(m_driver->screenshot(actual).ok());
        const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png");
        test::expectMatchesGolden(actual, golden, skipped);
    }

    fs::path m_dir;
    std::string m_db;
    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    std::unique_ptr<rt::Application> m_app;
    std::unique_ptr<rt::automation::Driver> m_driver;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

// A new account: title -> Start -> first pet -> name -> welcome -> map. Then the same device on a
// later day, the tutorial over: login -> picture news over home -> close -> banners turning and
// the ticker moving -> back -> exit box -> OK closes the app.
TEST_P(HomeE2E, NewAccountThenReturningPlayerAtHome) {
    startServer();
    startClient();
    tap(kStart);
    ASSERT_TRUE(waitShown("**.Pet_Selecting_POP", 10000)) << serverLog();
    tap("**.Pet_Selecting_POP.**.confirmleft_DB");
    ASSERT_TRUE(waitShown("**.Name_Input_POP", 5000));
    tap("**.nativeText");
    ASSERT_TRUE(m_driver->typeText(lang() == "jp" ? "Sora" : "Nia").ok());
    tap("**.Name_Input_POP.**.confirm_DB");
    ASSERT_TRUE(waitShown("**.Welcome_POP", 15000)) << serverLog();
    m_driver->stepFrames(24);
    compareShot("welcome_" + lang());
    tap("**.Welcome_POP.**.close_DB");
    ASSERT_TRUE(waitScreen(PopUpType::Map_POP, 5000));
    ASSERT_TRUE(waitShown("**.Map_POP", 5000));
    EXPECT_TRUE(PlayerData::instance().helpON) << "a new account starts the tutorial on the map";
    m_driver->stepFrames(24);
    const std::string uid = PlayerData::UID;
    stopClient();
    m_server->stop();

    // Later: the tutorial is over on the server's side.
    {
        server::Database db(m_db);
        ASSERT_EQ(db.exec("UPDATE players SET tutorial_step = 9 WHERE uid = ?", uid), 1);
    }
    startServer();
    startClient();
    rt::UrlOpener::setRecording(true);
    rt::UrlOpener::clearRecorded();
    tap(kStart);
    ASSERT_TRUE(waitScreen(PopUpType::Home_Page_POP, 15000)) << serverLog();
    ASSERT_TRUE(waitShown("**.PictureNews_POP.**.close_DB", 15000)) << serverLog();
    ASSERT_TRUE(waitShown("**.Home_Page_POP.**.adventure_DB", 5000)) << "home's entering motion is over";
    m_driver->stepFrames(24);
    auto& news = PictureNews_POP::instance();
    ASSERT_GE(news.rowCount(), 4u) << "the stand-in's news, the one with a web address among them";
    compareShot("picture_news_" + lang(), kHubBar);

    // Each row takes its own tap: the top row is not taken by the one below it.
    const double listTop = news.y() + 95, listBottom = listTop + 660;  // the list's window on the stage
    for (std::size_t i = 0; i < news.rowCount(); ++i) {
        const auto* row = news.rowAt(i).get();
        const rt::Rect r = row->getBounds(&m_app->stage());
        if (r.y + 4 > listBottom) break;
        const rt::DisplayObject* hit = m_app->stage().hitTest(r.x + r.width / 2, r.y + 4);
        while (hit && hit != row && hit->parent()) hit = hit->parent();
        EXPECT_EQ(hit, row) << "row " << i << " at its top edge";
    }
    // The news with a web address opens it in the browser and closes the window.
    std::size_t web = news.rowCount();
    for (std::size_t i = 0; i < news.rowCount(); ++i)
        if (!news.rowItem(i)->url.empty()) web = i;
    ASSERT_LT(web, news.rowCount());
    const rt::Rect webRow = news.rowAt(web)->getBounds(&m_app->stage());
    if (webRow.y + webRow.height > listBottom) {
        // Scroll the list up so the row is in view.
        const double x = 320, from = listBottom - 20, to = from - (webRow.y + webRow.height - listBottom) - 40;
        ASSERT_TRUE(m_driver->drag({{x, from}, {x, (from + to) / 2}, {x, to}}, 600).ok());
        m_driver->stepFrames(24);
    }
    tap(("**.PictureNews_POP.list.row" + std::to_string(web)).c_str());
    m_driver->stepFrames(12);
    EXPECT_FALSE(news.shown());
    EXPECT_EQ(rt::UrlOpener::recorded(), std::vector<std::string>{news.rowItem(web)->url});

    // Home with the banners turning and the ticker moving.
    ASSERT_TRUE(waitShown("**.Home_Page_POP.**.adventure_DB", 5000));
    auto box = HomePageController::instance().newsBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->bannerCount(), NewsData::instance().news().size());
    EXPECT_EQ(box->bannerCount(), 4u);
    const int before = box->currentIndex();
    m_driver->stepFrames(24 * 4 + 12);
    EXPECT_NE(box->currentIndex(), before) << "the carousel turned";
    EXPECT_TRUE(FreshThingController::instance().playing());
    std::set<double> tickerAt;  // over 3.5 s the line leaves its 2 s hold
    for (int i = 0; i < 12; ++i) {
        tickerAt.insert(FreshThingController::instance().windowX());
        m_driver->stepFrames(7);
    }
    EXPECT_GT(tickerAt.size(), 3u) << "the ticker moves";
    // The shot with the first banner in view, the carousel at rest.
    ASSERT_TRUE(m_driver->runUntil([&] { return box->currentIndex() == 0 && NewsBox_CP::RECT().x == 0; }, 30000));
    compareShot("home_" + lang(), kHubBarAndAssistant);

    // The back key at home asks whether to leave; its OK closes the app.
    EXPECT_FALSE(m_driver->pressBack());
    ASSERT_TRUE(waitShown("**.Quit_CP", 2000));
    m_driver->stepFrames(12);
    compareShot("exit_box_" + lang(), kHubBarAndAssistant);
    EXPECT_FALSE(m_app->quitting());
    tap("**.Quit_CP.**.quit_DB");
    EXPECT_TRUE(m_app->quitting());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
