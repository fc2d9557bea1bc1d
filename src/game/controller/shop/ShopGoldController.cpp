/*
 * Sells gold for diamonds from a grid of offer tiles, three to a row. The tiles are built once
 * from kOffers and attached to the screen by inil. A tap runs exchange, which asks for
 * confirmation, checks the diamonds and calls the server; the reply goes to confirmExchange, which
 * stores the new balances, and the message's callback ends in finishExchange. The amounts are read
 * back from the tiles' text fields, so those texts are data as well as display.
 */
#include "game/controller/shop/ShopGoldController.hpp"

#include <charconv>
#include <string>

#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/shopMain/component/BuyGoldBg_CP.hpp"
#include "org/module/ui/shopMain/pop/BuyGold_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"

namespace velmora {

namespace {

// Tiles of 112 x 176, right of the hub bar's assistant, which stands in the lower left.
constexpr double kTileLeft = 256, kTileTop = 336, kTileStepX = 118, kTileStepY = 192;

// The whole number a tile's text holds; 0 for anything else.
int wholeNumber(const std::string& text) {
    // The whole text must parse: "1200" gives 1200, while "1,200", "12a", an empty text or a
    // number too big for int gives 0.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

ShopGoldController::ShopGoldController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_SHOP_02"));
    int index = 0;
    for (const Offer& offer : kOffers) {
        auto tile = std::make_shared<BuyGoldBg_CP>();
        tile->setName(std::string("BuyGoldBg_CP_") + offer.gems);  // scripts name a tile by its price
        // Fills row by row: index 4 is column 1 of row 1, so x = 256 + 118 = 374 and y = 336 + 192
        // = 528.
        tile->setX(kTileLeft + (index % 3) * kTileStepX);
        tile->setY(kTileTop + (index / 3) * kTileStepY);
        for (auto [field, value] : {std::pair{tile->Txt_diamond_total_EB.get(), offer.gems},
                                    std::pair{tile->Txt_gold_total_EB.get(), offer.coins}}) {
            field->setText(value);
            // Keeps the texts from taking the tap meant for the tile.
            field->setMouseEnabled(false);
            if (field->parent()) DisplayObjectUtil::getStrokeText(*field);
        }
        m_tiles.push_back(std::move(tile));
        ++index;
    }
}

ShopGoldController::~ShopGoldController() {
    // The bar and the tiles belong to this controller; a screen kept after it goes loses them.
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    for (const auto& tile : m_tiles)
        if (tile->parent()) tile->parent()->removeChild(tile.get());
}

void ShopGoldController::inil(const std::shared_ptr<BuyGold_POP>& screen) {
    if (!screen) return;
    // True at the first call and again once the earlier screen has been freed; the bar and tiles
    // are attached only then. The button handlers are set at every call.
    if (m_screen.expired()) {
        m_screen = screen;
        screen->addChild(m_backBar);
        for (const auto& tile : m_tiles) screen->addChild(tile);
    }
    for (const auto& tile : m_tiles) {
        // The handler holds the tile weakly, so a tile does not keep itself alive through its own
        // button.
        std::weak_ptr<BuyGoldBg_CP> weak = tile;
        ButtonUtil::createButton(tile, [weak] {
            if (auto t = weak.lock()) instance().exchange(*t);
        });
    }
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::goToShop(); });
}

// Both amounts are taken before the question opens and the callback captures only the cost, so
// nothing refers to the tile afterwards.
void ShopGoldController::exchange(const BuyGoldBg_CP& tile) {
    const int cost = wholeNumber(tile.Txt_diamond_total_EB->text());
    const int coins = wholeNumber(tile.Txt_gold_total_EB->text());
    const std::string question = LanguageManager::instance().getTextByID(
        "CONFIRM_WINDOW_02", {std::to_string(cost), std::to_string(coins)});
    BuyConfirm_CP::instance().show(question, cost, [cost] {
        // Checked when the player confirms, not at the tap, so the balance of that moment decides.
        // Too few diamonds leads to the purchase offer and no server call is made.
        if (PlayerData::instance().diamond < cost) {
            Confirm_CP::instance().show(Message::instance().DIAMOND_NOT_ENOUGH,
                                        [] { ShopMainController::instance().onClickPurchase(); });
            return;
        }
        ServerInterfaceManager::instance().callDataServer("diamondTransferGlod", {cost}, [](const WireValue& reply) {
            // The reply may come after the controller was dropped; without this test instance()
            // would be called for a controller that is gone.
            if (exists()) instance().confirmExchange(reply);
        });
    });
}

void ShopGoldController::confirmExchange(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    // Fields 1 and 3 of the reply are new totals that replace the balances, not amounts to add.
    // The present value is the fallback passed for each.
    pd.diamond = static_cast<int>(reply[1].asInt(pd.diamond));
    pd.setGold(static_cast<int>(reply[3].asInt(pd.gold())));
    MessageBox_CP::instance().show(Message::instance().EXCHANGE_FINISH, [] {
        if (exists()) instance().finishExchange();
    });
    // Starts while the message is still up; finishExchange later switches back to the earlier
    // music.
    SoundManager::instance().playSuccessBGM();
}

void ShopGoldController::finishExchange() {
    // The coin effect needs the header on stage and a tip layer to draw on; the sounds play either
    // way.
    const bool headerShown = PlayerInfo_POP::exists() && PlayerInfo_POP::instance().stage();
    if (headerShown && GlobalManager::exists() && GlobalManager::instance().tipLayer)
        BlittingManager::instance().playEffect(EffectType::coin, GlobalManager::instance().tipLayer.get(), 358, 65,
                                               false, false, 3, {}, true);
    auto& sound = SoundManager::instance();
    sound.playSFX(SoundType::se_animation);
    // Returns to the remembered track, or to the non-battle music when none is remembered.
    sound.playBGM(sound.preBMG().empty() ? SoundType::bgmNoBattle : sound.preBMG());
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
}

}  // namespace velmora
