// The shop end to end: a player past the tutorial logs in, opens the shop from the hub bar and
// buys bag space and coins from the stand-in server, in both languages, with screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

class ShopE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_client = std::make_unique<velmora::testing::E2EClient>(std::string("shop_") + GetParam());
        ASSERT_GT(m_client->port(), 0);
        ASSERT_TRUE(m_client->start(std::string(GetParam()) == "jp" ? "ja-JP" : "en-US"));
    }
    void TearDown() override { m_client.reset(); }

    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type, int ms = 15000) {
        return driver().runUntil([type] { return PopUpManager::instance().currPop == type; }, ms);
    }
    // Waits for the node, lets a dialog's opening motion end, then taps it.
    void tap(const char* path) {
        ASSERT_TRUE(client().waitShown(path)) << path << ": " << driver().resolve(path).error().message;
        driver().stepFrames(8);
        client().tap(path);
    }
    // The price confirm's OK, then the message box it leads to; the message is returned.
    std::string confirmAndReadMessage() {
        tap("**.BuyConfirm_CP.**.confirm2_DB");
        EXPECT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
        return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : "";
    }
    void shot(const std::string& name) {
        driver().stepFrames(24);
        // The hub bar's news ticker and its looping glow on the summon button (a free draw is due)
        // move with the real time the server's answers take, so they are left out of the pictures.
        Common_POP::instance().removeEffectByName("summon_DB");
        auto& strip = Common_POP::instance().textScroll_DB;
        const bool ticker = strip && strip->visible();
        if (strip) strip->setVisible(false);
        client().compareShot("shop", name);
        if (strip) strip->setVisible(ticker);
    }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(ShopE2E, TheHubBarOpensTheShopAndGemsBuyBagSpaceAndCoins) {
    const std::string lang = GetParam();
    // A new player, made over the title, the first-pet and the name screens.
    ASSERT_NO_FATAL_FAILURE(client().newPlayerThroughWelcome("Shopper"));
    ASSERT_TRUE(onScreen(PopUpType::Map_POP)) << client().serverLog();
    ASSERT_TRUE(client().waitShown("**.Map_POP"));
    driver().stepFrames(24);
    // The tutorial's lessons reported done, then a fresh login opens home with the hub bar.
    bool done = false;
    std::vector<ServerInterfaceManager::Request> steps;
    for (int step = 1; step < 9; ++step)
        steps.emplace_back("finishTutorial", WireValue::Array{step, step + 1},
                           std::vector<ZRPCResultHandler>{[&done, step](const WireValue&) { done = step == 8; }});
    ServerInterfaceManager::instance().callMoreRequest(std::move(steps));
    ASSERT_TRUE(driver().runUntil([&] { return done; }, 10000)) << client().serverLog();
    PopUpManager::othersToTitle();
    tap("**.Game_Start_POP.**.confirm_start_DB");
    ASSERT_TRUE(onScreen(PopUpType::Home_Page_POP)) << client().serverLog();
    // The picture news greets a returning player first.
    tap("**.PictureNews_POP.**.close_DB");
    driver().stepFrames(30);
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    auto& pd = PlayerData::instance();
    const int gems = pd.diamond, bag = pd.bagSizeMax, gold = pd.gold();
    ASSERT_GE(gems, 2);
    tap("**.Common_POP.**.shop_DB");
    ASSERT_TRUE(onScreen(PopUpType::ShopMain_POP));
    ASSERT_TRUE(client().waitShown("**.ShopMain_POP.**.buyBag_DB"));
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
    ASSERT_TRUE(client().waitShown("**.BuyGold_POP.BuyGoldBg_CP_50"));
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
