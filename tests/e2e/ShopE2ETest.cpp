// The shop end to end: a player past the tutorial logs in, opens the shop from the hub bar and
// buys bag space and coins from the stand-in server, in both languages, with screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "Server.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/Main.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "support/GoldenPicture.hpp"
#include "support/StartupConfig.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

class ShopE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        server::ServerOptions so;
        so.port = 0;
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        const int port = m_server->start();
        ASSERT_GT(port, 0);
        m_dir = fs::temp_directory_path() / ("velmora_shop_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::remove_all(m_dir);
        velmora::testing::prepareStartup(m_dir, port);
        InitManager::localeName = std::string(GetParam()) == "jp" ? "ja-JP" : "en-US";
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        m_app = std::make_unique<rt::Application>(options);
        m_driver = std::make_unique<rt::automation::Driver>(*m_app);
        Main::start(*m_app);
        ASSERT_TRUE(m_driver->runUntil([] { return InitManager::instance().complete(); }, 20000));
    }
    void TearDown() override {
        m_driver.reset();
        m_app.reset();
        m_server->stop();
        fs::remove_all(m_dir);
    }

    std::string log() {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& l : m_log) s += l + "\n";
        return s;
    }
    bool shown(const std::string& path, int ms = 10000) {
        return m_driver->runUntil(
            [&] {
                auto* node = m_driver->find(path);
                return node && rt::automation::Driver::shown(*node);
            },
            ms);
    }
    bool onScreen(const char* type, int ms = 15000) {
        return m_driver->runUntil([type] { return PopUpManager::instance().currPop == type; }, ms);
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path << ": " << m_driver->resolve(path).error().message;
        m_driver->stepFrames(8);  // let a dialog's opening motion end
        auto r = m_driver->tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    }
    // The price confirm's OK, then the message box it leads to; the message is returned.
    std::string confirmAndReadMessage() {
        tap("**.BuyConfirm_CP.**.confirm2_DB");
        EXPECT_TRUE(shown("**.MessageBox_CP.**.okmc_DB")) << log();
        return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : "";
    }
    void shot(const std::string& name) {
        m_driver->stepFrames(24);
        // The hub bar's news ticker and its looping glow on the summon button (a free draw is due)
        // move with the real time the server's answers take, so they are left out of the pictures.
        Common_POP::instance().removeEffectByName("summon_DB");
        auto& strip = Common_POP::instance().textScroll_DB;
        const bool ticker = strip && strip->visible();
        if (strip) strip->setVisible(false);
        const fs::path out = fs::path(VELMORA_BINARY_DIR) / "test-out" / "shop" / (name + ".png");
        fs::create_directories(out.parent_path());
        ASSERT_TRUE(m_driver->screenshot(out).ok());
        if (strip) strip->setVisible(ticker);
        test::expectMatchesGolden(out, fs::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png"));
    }

    std::unique_ptr<server::Server> m_server;
    fs::path m_dir;
    std::unique_ptr<rt::Application> m_app;
    std::unique_ptr<rt::automation::Driver> m_driver;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

TEST_P(ShopE2E, TheHubBarOpensTheShopAndGemsBuyBagSpaceAndCoins) {
    const std::string lang = GetParam();
    // A new player, made over the title, the first-pet and the name screens.
    tap("**.Game_Start_POP.**.confirm_start_DB");
    tap("**.Pet_Selecting_POP.**.confirmleft_DB");
    tap("**.nativeText");
    ASSERT_TRUE(m_driver->typeText("Shopper").ok());
    tap("**.Name_Input_POP.**.confirm_DB");
    tap("**.Welcome_POP.**.close_DB");
    ASSERT_TRUE(onScreen(PopUpType::Map_POP)) << log();
    ASSERT_TRUE(shown("**.Map_POP"));
    m_driver->stepFrames(24);
    // The tutorial's lessons reported done, then a fresh login opens home with the hub bar.
    bool done = false;
    std::vector<ServerInterfaceManager::Request> steps;
    for (int step = 1; step < 9; ++step)
        steps.emplace_back("finishTutorial", WireValue::Array{step, step + 1},
                           std::vector<ZRPCResultHandler>{[&done, step](const WireValue&) { done = step == 8; }});
    ServerInterfaceManager::instance().callMoreRequest(std::move(steps));
    ASSERT_TRUE(m_driver->runUntil([&] { return done; }, 10000)) << log();
    PopUpManager::othersToTitle();
    tap("**.Game_Start_POP.**.confirm_start_DB");
    ASSERT_TRUE(onScreen(PopUpType::Home_Page_POP)) << log();
    // The picture news greets a returning player first.
    tap("**.PictureNews_POP.**.close_DB");
    m_driver->stepFrames(30);

    auto& pd = PlayerData::instance();
    const int gems = pd.diamond, bag = pd.bagSizeMax, gold = pd.gold();
    ASSERT_GE(gems, 2);
    tap("**.Common_POP.**.shop_DB");
    ASSERT_TRUE(onScreen(PopUpType::ShopMain_POP));
    ASSERT_TRUE(shown("**.ShopMain_POP.**.buyBag_DB"));
    shot("shop_" + lang);

    // Energy is full after login: the price confirm, then the refusal, and no call.
    tap("**.ShopMain_POP.**.buyStamina_DB");
    EXPECT_EQ(confirmAndReadMessage(), LanguageManager::instance().getValueById("UI_0928_25"));
    tap("**.MessageBox_CP.**.okmc_DB");

    // Four more bag places for a gem.
    tap("**.ShopMain_POP.**.buyBag_DB");
    shot("shop_bag_confirm_" + lang);
    EXPECT_EQ(confirmAndReadMessage(), LanguageManager::instance().getValueById("MESSAGE_26"));
    EXPECT_EQ(pd.bagSizeMax, bag + 4);
    EXPECT_EQ(pd.diamond, gems - 1);
    tap("**.MessageBox_CP.**.okmc_DB");

    // The coin shop: the 1-gem tile.
    tap("**.ShopMain_POP.**.buyGold_DB");
    ASSERT_TRUE(onScreen(PopUpType::BuyGold_POP));
    ASSERT_TRUE(shown("**.BuyGold_POP.BuyGoldBg_CP_50"));
    shot("shop_coins_" + lang);
    tap("**.BuyGold_POP.BuyGoldBg_CP_1");
    EXPECT_EQ(confirmAndReadMessage(), LanguageManager::instance().getValueById("MESSAGE_26"));
    EXPECT_EQ(pd.gold(), gold + 5000);
    EXPECT_EQ(pd.diamond, gems - 2);
    tap("**.MessageBox_CP.**.okmc_DB");
    // Its back button returns to the shop.
    tap("**.BuyGold_POP.**.back_DB");
    EXPECT_TRUE(onScreen(PopUpType::ShopMain_POP));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShopE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
