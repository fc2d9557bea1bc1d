/*
 * Lets the player pick bag pets, shows what they would bring and sends the sale to the server.
 * inil builds the tiles and hands them to the sorter, whose callback lays them out with doClick as
 * the tap action. Taps edit m_selection, which keeps the order of choosing and is the source of
 * both the tile numbers and the price. Confirming sends the chosen UIDs, and the reply updates the
 * player's data and returns to the management screen.
 */
#include "game/controller/pet/SellMainController.hpp"

#include <algorithm>

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundMaterial_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

SellMainController::SellMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("UI_0904_12"));
}

SellMainController::~SellMainController() {
    stageDestroy();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

// Sums coinOut times current level, widened before multiplying: coinOut 50 at level 10 adds 500.
// Null entries add nothing.
long long SellMainController::priceOf(const std::vector<std::shared_ptr<PetVO>>& pets) {
    long long price = 0;
    for (const auto& pet : pets)
        if (pet) price += static_cast<long long>(pet->coinOut) * pet->lvCurrent;
    return price;
}

void SellMainController::inil(const std::shared_ptr<PetCompoundMaterial_POP>& screen) {
    // Cleared ahead of the null check, so even a call without a screen drops the former choice.
    m_selection.clear();
    if (!screen) return;
    m_screen = screen;
    if (!m_removedId)
        m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
            if (e.target() == raw && exists()) instance().stageDestroy();
        });
    if (!screen->contains(m_backBar.get())) screen->addChild(m_backBar);
    const auto& pd = PlayerData::instance();
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(
            CommonInfo_CP::SELL, {"0", std::to_string(pd.bagTotal()) + "/" + std::to_string(pd.bagSizeMax)});
    if (screen->quick_DB) screen->quick_DB->setVisible(false);
    // The tiles must exist before the sorter is started, since it is given m_cells on the next
    // line.
    showPage();
    Sort_CP::instance().initial(screen, m_cells, [](const Cells& sorted) { instance().sortUpdata(sorted); }, 440, 180);
    TeamController::instance().show(screen, false, false);
    auto& lang = LanguageManager::instance();
    if (screen->cancel_DB) {
        screen->cancel_DB->setVisible(true);
        DialogParts::setCaption(screen->cancel_DB.get(), lang.getValueById("UI_0904_14"));
    }
    if (screen->confirm_DB) {
        screen->confirm_DB->setVisible(true);
        DialogParts::setCaption(screen->confirm_DB.get(), lang.getValueById("UI_0904_13"));
    }
    ButtonUtil::createButton(m_backBar->back_DB, [] { instance().doReturn(); });
    ButtonUtil::createButton(screen->cancel_DB, [] { instance().doCancel(); });
    ButtonUtil::createButton(screen->confirm_DB, [] { instance().doConfirm(); });
    m_confirmEnabled = true;
}

void SellMainController::sortUpdata(const Cells& cells) {
    auto screen = m_screen.lock();
    if (!screen) return;
    PetListController::instance().showCells(screen, cells, m_shown, [](BagCell& cell) { instance().doClick(cell); },
                                            true);
}

void SellMainController::showPage() {
    BagCell::clearBagCells(&m_cells);
    for (const auto& pet : PlayerData::instance().petsOwn()) {
        // Pets with a position of 0 or more get no tile here, so they cannot be picked for sale.
        if (!pet || pet->position >= 0) continue;
        auto cell = std::make_shared<BagCell>();
        cell->showPet(*pet);
        cell->setIsCovered(false);
        cell->setMouseEnabled(true);
        cell->setIsNewPet(pet->newPet);
        m_cells.push_back(std::move(cell));
    }
    indexUpdate();
}

// Toggles one pet. The lookup compares shared pointers, so it relies on searchPetUID giving the
// same object for a UID each time.
void SellMainController::doClick(BagCell& cell) {
    auto pet = SearchUtil::searchPetUID(cell.petUID);
    if (!pet) return;
    auto chosen = std::find(m_selection.begin(), m_selection.end(), pet);
    if (chosen != m_selection.end()) {
        cell.setMaterialIndex(-1);
        cell.setIsSelected(false);
        m_selection.erase(chosen);
    } else {
        cell.setIsSelected(true);
        // Numbered before the pet is appended, hence the + 1: the first choice shows 1.
        cell.setMaterialIndex(static_cast<int>(m_selection.size()) + 1);
        m_selection.push_back(pet);
    }
    indexUpdate();
}

// Closes gaps after a removal: with A, B, C numbered 1, 2, 3, dropping A makes B 1 and C 2.
// Unchosen tiles are not touched, so whoever deselects a pet must reset its tile to -1, as doClick
// and doCancel do.
void SellMainController::indexUpdate() {
    for (const auto& cell : m_cells) {
        auto pet = SearchUtil::searchPetUID(cell->petUID);
        auto chosen = std::find(m_selection.begin(), m_selection.end(), pet);
        if (pet && chosen != m_selection.end())
            cell->setMaterialIndex(static_cast<int>(chosen - m_selection.begin()) + 1);
    }
    showPrice();
}

void SellMainController::showPrice() {
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::SELL, {std::to_string(priceOf(m_selection))});
}

void SellMainController::doCancel() {
    if (m_selection.empty()) return;
    for (const auto& cell : m_cells) {
        auto pet = SearchUtil::searchPetUID(cell->petUID);
        // The selection is emptied only after this loop, because it decides which tiles need
        // resetting.
        if (!pet || std::find(m_selection.begin(), m_selection.end(), pet) == m_selection.end()) continue;
        cell->setIsSelected(false);
        cell->setMaterialIndex(-1);
    }
    m_selection.clear();
    showPrice();
}

void SellMainController::doConfirm() {
    if (m_selection.empty() || !m_confirmEnabled) return;
    // Blocks a second send of the same pets while the request is out; inil sets the flag again.
    m_confirmEnabled = false;
    if (auto screen = m_screen.lock(); screen && screen->confirm_DB) screen->confirm_DB->setMouseEnabled(false);
    std::vector<std::string> uids;
    WireValue::Array sent;
    for (const auto& pet : m_selection) {
        uids.push_back(pet->UID());
        sent.emplace_back(pet->UID());
    }
    // The argument list has one element, itself the array of UIDs. The callback keeps its own copy
    // of them because taps can still change m_selection before the reply, and it checks exists()
    // because the controller may be gone by then.
    ServerInterfaceManager::instance().callDataServer(
        "petSell", WireValue::Array{WireValue::array(std::move(sent))}, [uids](const WireValue& reply) {
            if (exists()) instance().confirmHandler(reply, uids);
        });
}

void SellMainController::confirmHandler(const WireValue& reply, const std::vector<std::string>& uids) {
    auto& pd = PlayerData::instance();
    // The pets sent leave the bag, whatever the choice on the screen is by now.
    for (const auto& uid : uids) pd.removePetOwnByUid(uid);
    // The gold total comes from the reply's second element, with the present amount passed as the
    // default.
    pd.setGold(static_cast<int>(reply[1].asInt(pd.gold())));
    m_selection.clear();
    PopUpManager::sellToManagement();
}

void SellMainController::inilDisplay() { m_selection.clear(); }

void SellMainController::doReturn() {
    inilDisplay();
    PopUpManager::sellToManagement();
}

// Runs when the screen leaves the stage and again from the destructor, so each step tolerates
// being repeated: the listener id is zeroed, the screen is locked before use and the bar's parent
// is checked. The selection is left alone here and cleared by the next inil.
void SellMainController::stageDestroy() {
    if (m_removedId) {
        if (auto screen = m_screen.lock()) screen->removeEventListener(m_removedId);
        m_removedId = 0;
    }
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    m_shown.clear();
    BagCell::clearBagCells(&m_cells);
}

}  // namespace velmora
