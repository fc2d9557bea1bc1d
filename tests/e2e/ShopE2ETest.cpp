// The shop end to end: a player past the tutorial logs in, opens the shop from the hub bar and
// buys bag space and coins from the stand-in server, in both languages, with screenshots.
#include <gtest/gtest.h>

#include <string>

#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

// The server without the debug grants: the player's gems and coins are those a new player has.
class ShopE2E : public velmora::testing::HubScreenCase {
protected:
    ShopE2E() : HubScreenCase("shop", false) {}
    // The price confirm's OK, then the message box it leads to; the message is returned.
    std::string confirmAndReadMessage() {
        tap("**.BuyConfirm_CP.**.confirm2_DB");
        EXPECT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
        return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : "";
    }
};

TEST_P(ShopE2E, TheHubBarOpensTheShopAndGemsBuyBagSpaceAndCoins) {
    const std::string lang = GetParam();
    // A new player, made over the title, the first-pet and the name screens, the tutorial's
    // lessons reported done, then a fresh login opens home with the hub bar (the picture news,
    // which greets a returning player first, closed).
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome("Shopper"));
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
