// The home screen and the windows around login end to end: the headless client against the
// stand-in server on a free port, driven the way a player would through the automation driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Database.hpp"
#include "game/controller/FreshThingController.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"
#include "org/module/ui/gameStart/component/Quit_CP.hpp"
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/UrlOpener.hpp"
#include "support/E2EClient.hpp"
#include "support/GoldenPicture.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStart = "**.Game_Start_POP.**.confirm_start_DB";

class HomeE2E : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { rt::UrlOpener::resetRecording(); }
    std::string lang() const { return GetParam(); }

    void startServer() { ASSERT_GT(c.server().start(), 0); }
    void startClient() {
        ASSERT_TRUE(c.start(lang() == "jp" ? "ja-JP" : "en-US"));
        c.driver().setOutDir(outDir());
        ASSERT_TRUE(c.waitShown(kStart, 5000));
    }
    bool waitScreen(const std::string& type, int ms = 10000) {
        return c.driver().runUntil([&] { return PopUpManager::instance().currPop == type; }, ms);
    }
    fs::path outDir() const { return fs::path(VELMORA_BINARY_DIR) / "test-out" / "home"; }
    // Renders the stage, writes it to the out folder and compares it with the committed picture.
    // The hub bar's strip and buttons (the ticker and the looping guide glows run on their own
    // clock, checked by behaviour here and shot by the hub bar's own tests) and the assistant's
    // bobbing figure are left out.
    static inline const std::vector<test::SkippedArea> kHubBar = {{0, 822, 640, 138}};
    static inline const std::vector<test::SkippedArea> kHubBarAndAssistant = {{0, 822, 640, 138}, {0, 420, 290, 402}};
    void compareShot(const std::string& name, const std::vector<test::SkippedArea>& skipped = {}) {
        c.compareShot("home", name, skipped);
    }

    // The server keeps its players in a file: the same device comes back to it after a restart.
    velmora::testing::E2EClient c{std::string("home_") + GetParam(), velmora::testing::E2EClient::Database::File};
};

// A new account: title -> Start -> first pet -> name -> welcome -> map. Then the same device on a
// later day, the tutorial over: login -> picture news over home -> close -> banners turning and
// the ticker moving -> back -> exit box -> OK closes the app.
TEST_P(HomeE2E, NewAccountThenReturningPlayerAtHome) {
    ASSERT_GT(c.port(), 0);
    startClient();
    c.tap(kStart);
    ASSERT_TRUE(c.waitShown("**.Pet_Selecting_POP", 10000)) << c.serverLog();
    c.tap("**.Pet_Selecting_POP.**.confirmleft_DB");
    ASSERT_TRUE(c.waitShown("**.Name_Input_POP", 5000));
    c.tap("**.nativeText");
    ASSERT_TRUE(c.driver().typeText(lang() == "jp" ? "Sora" : "Nia").ok());
    c.tap("**.Name_Input_POP.**.confirm_DB");
    ASSERT_TRUE(c.waitShown("**.Welcome_POP", 15000)) << c.serverLog();
    c.driver().stepFrames(24);
    compareShot("welcome_" + lang());
    c.tap("**.Welcome_POP.**.close_DB");
    ASSERT_TRUE(waitScreen(PopUpType::Map_POP, 5000));
    ASSERT_TRUE(c.waitShown("**.Map_POP", 5000));
    EXPECT_TRUE(PlayerData::instance().helpON) << "a new account starts the tutorial on the map";
    c.driver().stepFrames(24);
    const std::string uid = PlayerData::UID;
    c.stop();
    c.server().stop();

    // Later: the tutorial is over on the server's side.
    {
        server::Database db(c.server().dbPath());
        ASSERT_EQ(db.exec("UPDATE players SET tutorial_step = 9 WHERE uid = ?", uid), 1);
    }
    startServer();
    startClient();
    rt::UrlOpener::setRecording(true);
    rt::UrlOpener::clearRecorded();
    c.tap(kStart);
    ASSERT_TRUE(waitScreen(PopUpType::Home_Page_POP, 15000)) << c.serverLog();
    ASSERT_TRUE(c.waitShown("**.PictureNews_POP.**.close_DB", 15000)) << c.serverLog();
    ASSERT_TRUE(c.waitShown("**.Home_Page_POP.**.adventure_DB", 5000)) << "home's entering motion is over";
    c.driver().stepFrames(24);
    auto& news = PictureNews_POP::instance();
    ASSERT_GE(news.rowCount(), 4u) << "the stand-in's news, the one with a web address among them";
    compareShot("picture_news_" + lang(), kHubBar);

    // Each row takes its own tap: the top row is not taken by the one below it.
    const double listTop = news.y() + 95, listBottom = listTop + 660;  // the list's window on the stage
    for (std::size_t i = 0; i < news.rowCount(); ++i) {
        const auto* row = news.rowAt(i).get();
        const rt::Rect r = row->getBounds(&c.app().stage());
        if (r.y + 4 > listBottom) break;
        const rt::DisplayObject* hit = c.app().stage().hitTest(r.x + r.width / 2, r.y + 4);
        while (hit && hit != row && hit->parent()) hit = hit->parent();
        EXPECT_EQ(hit, row) << "row " << i << " at its top edge";
    }
    // The news with a web address opens it in the browser and closes the window.
    std::size_t web = news.rowCount();
    for (std::size_t i = 0; i < news.rowCount(); ++i)
        if (!news.rowItem(i)->url.empty()) web = i;
    ASSERT_LT(web, news.rowCount());
    const rt::Rect webRow = news.rowAt(web)->getBounds(&c.app().stage());
    if (webRow.y + webRow.height > listBottom) {
        // Scroll the list up so the row is in view.
        const double x = 320, from = listBottom - 20, to = from - (webRow.y + webRow.height - listBottom) - 40;
        ASSERT_TRUE(c.driver().drag({{x, from}, {x, (from + to) / 2}, {x, to}}, 600).ok());
        c.driver().stepFrames(24);
    }
    c.tap(("**.PictureNews_POP.list.row" + std::to_string(web)).c_str());
    c.driver().stepFrames(12);
    EXPECT_FALSE(news.shown());
    EXPECT_EQ(rt::UrlOpener::recorded(), std::vector<std::string>{news.rowItem(web)->url});
    // A new player's free draw is due: the daily summon offer follows the news.
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(c));

    // Home with the banners turning and the ticker moving.
    ASSERT_TRUE(c.waitShown("**.Home_Page_POP.**.adventure_DB", 5000));
    auto box = HomePageController::instance().newsBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->bannerCount(), NewsData::instance().news().size());
    EXPECT_EQ(box->bannerCount(), 4u);
    const int before = box->currentIndex();
    c.driver().stepFrames(24 * 4 + 12);
    EXPECT_NE(box->currentIndex(), before) << "the carousel turned";
    EXPECT_TRUE(FreshThingController::instance().playing());
    std::set<double> tickerAt;  // over 3.5 s the line leaves its 2 s hold
    for (int i = 0; i < 12; ++i) {
        tickerAt.insert(FreshThingController::instance().windowX());
        c.driver().stepFrames(7);
    }
    EXPECT_GT(tickerAt.size(), 3u) << "the ticker moves";
    // The shot with the first banner in view, the carousel at rest.
    ASSERT_TRUE(c.driver().runUntil([&] { return box->currentIndex() == 0 && NewsBox_CP::RECT().x == 0; }, 30000));
    compareShot("home_" + lang(), kHubBarAndAssistant);

    // The back key at home asks whether to leave; its OK closes the app.
    EXPECT_FALSE(c.driver().pressBack());
    ASSERT_TRUE(c.waitShown("**.Quit_CP", 2000));
    c.driver().stepFrames(12);
    compareShot("exit_box_" + lang(), kHubBarAndAssistant);
    EXPECT_FALSE(c.app().quitting());
    c.tap("**.Quit_CP.**.quit_DB");
    EXPECT_TRUE(c.app().quitting());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
