/*
 * Runs the shop's main screen and its purchases of refills and bag places. A tap opens the
 * gem-price confirm, its OK runs the checks, and only when they pass does a call go to the server;
 * the reply handler then writes the new figures into PlayerData, redraws the header and shows the
 * finish message. The callbacks hold no pointer to the controller but fetch the singleton again
 * when they run. Coins and gems are not sold here: those taps lead on through PopUpManager.
 */
#include "game/controller/shop/ShopMainController.hpp"

#include "game/data/NoticeData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBoxLite_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/shopMain/pop/ShopMain_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"

namespace velmora {

namespace {

// Callers write PlayerData first, so the redraw comes after the new figures; without a header it
// does nothing.
void redrawHeader() {
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
}

}  // namespace

ShopMainController::ShopMainController(Token)
    : m_backBar(std::make_shared<BackBar_CP>()), m_noticeBox(std::make_shared<NoticeBoxLite_CP>()) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("GUIDE_03"));
}

ShopMainController::~ShopMainController() {
    // The bar and the box belong to this controller; a screen kept after it goes loses them.
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    // parent() is null while the box was never put on a screen, hence the test before the call.
    if (m_noticeBox->parent()) m_noticeBox->parent()->removeChild(m_noticeBox.get());
}

void ShopMainController::inil(const std::shared_ptr<ShopMain_POP>& screen) {
    if (!screen) return;
    // The setup runs once per controller. Later calls only test their argument for null and go on
    // with the screen kept in m_screen.
    if (m_firstOpen) {
        m_firstOpen = false;
        m_screen = screen;
        m_backBar->back_DB->setVisible(false);
        screen->addChild(m_backBar);
        auto& lang = LanguageManager::instance();
        if (screen->Txt_use_gems_EB) screen->Txt_use_gems_EB->setText(lang.getValueById("MENU_SHOP_06"));
        DialogParts::setCaption(screen->buyGold_DB.get(), lang.getValueById("MENU_SHOP_02"));
        DialogParts::setCaption(screen->buyStamina_DB.get(), lang.getValueById("MENU_SHOP_03"));
        DialogParts::setCaption(screen->buyPVPStamina_DB.get(), lang.getValueById("MENU_SHOP_05"));
        DialogParts::setCaption(screen->buyBag_DB.get(), lang.getValueById("MENU_SHOP_04"));
    }
    // The weak pointer does not keep the screen alive; once it is gone, neither notices nor
    // buttons are touched.
    auto shown = m_screen.lock();
    if (!shown) return;
    const NoticeData::List notices = NoticeData::instance().shopNotice();
    m_noticeBox->show(shown, &notices, 200, 500);
    ButtonUtil::createButton(shown->purchase_Gems_DB, [] { instance().onClickPurchase(); });
    ButtonUtil::createButton(shown->buyGold_DB, [] { instance().onClickBuyGold(); });
    ButtonUtil::createButton(shown->buyStamina_DB, [] { instance().onClickBuyStamina(); });
    ButtonUtil::createButton(shown->buyPVPStamina_DB, [] { instance().onClickBuyPVPStamina(); });
    // Called without arguments, so no handler is passed and the reply ends in confirmBuyBag.
    ButtonUtil::createButton(shown->buyBag_DB, [] { instance().onClickBuyBag(); });
}

void ShopMainController::onClickBuyStamina() { clickToBuyEnergy(Constants::ENERGY); }

void ShopMainController::onClickBuyPVPStamina() { clickToBuyEnergy(Constants::PVP_ENERGY); }

void ShopMainController::onClickBuyGold() { PopUpManager::shopToGold(); }

// The kind must be stored before the question is shown, because the OK callback carries no
// argument and buyStamina reads m_energyKind back.
void ShopMainController::clickToBuyEnergy(int kind) {
    m_energyKind = kind;
    toBuyStamina();
}

void ShopMainController::toBuyStamina() {
    const Message& msg = Message::instance();
    // A kind other than PVP_ENERGY gets the text for ordinary energy.
    BuyConfirm_CP::instance().show(m_energyKind == Constants::PVP_ENERGY ? msg.PVP_BUY_STAMINA : msg.BUY_STAMINA,
                                   Constants::buyStaminaCost, [] { instance().buyStamina(); });
}

void ShopMainController::askForGems() {
    Confirm_CP::instance().show(Message::instance().DIAMOND_NOT_ENOUGH, [] { instance().onClickPurchase(); });
}

void ShopMainController::buyStamina() {
    const auto& pd = PlayerData::instance();
    const Message& msg = Message::instance();
    // The gauge is checked only now, after the player confirmed the price.
    if (m_energyKind == Constants::ENERGY && pd.stamina() == pd.staminaMax) {
        MessageBox_CP::instance().show(msg.STAMINA_FULL);
        return;
    }
    if (m_energyKind == Constants::PVP_ENERGY && pd.pvpStamina() == pd.pvpStaminaMax) {
        MessageBox_CP::instance().show(msg.PVP_STAMINA_FULL);
        return;
    }
    // The gems come after the gauge, so a player with a full gauge and no gems is told about the
    // gauge instead of being led to buy gems. Gems equal to the price are enough.
    if (pd.diamond < Constants::buyStaminaCost) {
        askForGems();
        return;
    }
    // The call carries the kind alone, not the price.
    ServerInterfaceManager::instance().callDataServer("diamondTransferStaminaAndriod", {m_energyKind},
                                                      [](const WireValue& reply) { instance().confirmBuyStamina(reply); });
}

// Slot 0 of the reply is not read. Slots 1 to 3 holding 4, 20 and 5 set 4 gems, 20 energy and 5
// arena energy, whichever kind was bought; each present value is handed to asInt as the default.
void ShopMainController::confirmBuyStamina(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    pd.diamond = static_cast<int>(reply[1].asInt(pd.diamond));
    pd.setStamina(static_cast<int>(reply[2].asInt(pd.stamina())));
    pd.setPvpStamina(static_cast<int>(reply[3].asInt(pd.pvpStamina())));
    redrawHeader();
    MessageBox_CP::instance().show(Message::instance().EXCHANGE_FINISH);
}

void ShopMainController::onClickBuyBag(rt::Event* event, ZRPCResultHandler onResult) {
    (void)event;
    // The handler moves into the callback because this method returns before the player answers.
    BuyConfirm_CP::instance().show(Message::instance().BUY_BAG, Constants::buyBagCost,
                                   [onResult = std::move(onResult)] { instance().buyBag(onResult); });
}

void ShopMainController::buyBag(ZRPCResultHandler onResult) {
    if (PlayerData::instance().diamond < Constants::buyBagCost) {
        askForGems();
        return;
    }
    // An empty handler is filled in only here, once the gems suffice.
    if (!onResult) onResult = [](const WireValue& reply) { instance().confirmBuyBag(reply); };
    ServerInterfaceManager::instance().callDataServer("diamondTransferPetBag", {}, std::move(onResult));
}

void ShopMainController::confirmBuyBag(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    pd.diamond = static_cast<int>(reply[1].asInt(pd.diamond));
    pd.bagSizeMax = static_cast<int>(reply[2].asInt(pd.bagSizeMax));
    redrawHeader();
    // A purchase made with its own onResult bypasses this method, so this effect stays unless that
    // caller removes it.
    if (Common_POP::exists()) Common_POP::instance().removeEffectByName("pet_DB");
    MessageBox_CP::instance().show(Message::instance().EXCHANGE_FINISH);
}

// Also the OK action of askForGems, so a purchase refused for lack of gems on the battle screen
// takes the battle's way to the gems.
void ShopMainController::onClickPurchase(rt::Event* event) {
    (void)event;
    if (PopUpManager::instance().currPop == PopUpType::Battle_POP)
        PopUpManager::battleToDiamond();
    else
        PopUpManager::shopToDiamond();
}

}  // namespace velmora
