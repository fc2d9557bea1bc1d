/*
 * Turns taps on reserve pets into a slot list for the merge screen and prices it as it changes.
 * inil builds the tiles and puts earlier picks back in their slots; doClick changes
 * _selectedMaterial, from which indexUpdate sums cost and experience and update makes the list of
 * pets. That list has to be made before the screen goes, because stageDestroy empties the slots.
 * Two flags, raised again by inil, let confirm and back act once each per opening.
 */
#include "game/controller/pet/CompoundThirdController.hpp"

#include <cmath>

#include "game/bag/BagCell.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/CompoundSecondController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundMaterial_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

CompoundThirdController::CompoundThirdController(Token) : _backBar(std::make_shared<BackBar_CP>()) {
    _backBar->setName("backBar");
    _backBar->setX(0);
    _backBar->setY(170);
}

CompoundThirdController::~CompoundThirdController() { stageDestroy(); }

// An expOut of 0 is a real value and gives no experience; only -1 leads to the formula. There a
// 3-star material of level 10 gives 50 x 4.5 x 10 = 2250, or 3375 when it shares the target's
// element.
double CompoundThirdController::materialShare(const PetVO& target, const PetVO& material) {
    if (material.expOut != -1) return material.expOut;
    // Stars outside 1..5 have no factor of their own: they count as the nearest end.
    static constexpr double kStarFactor[] = {1, 1.875, 4.5, 7.5, 10};
    const int star = std::clamp(material.star, 1, 5);
    double share = 50 * kStarFactor[star - 1] * material.lvCurrent;
    if (material.element == target.element) share *= 1.5;
    return share;
}

void CompoundThirdController::inil(const std::shared_ptr<PetCompoundMaterial_POP>& screen) {
    if (!screen) return;
    auto& lang = LanguageManager::instance();
    _petCompoundMaterial_POP = screen;
    if (!screen->contains(_backBar.get())) screen->addChild(_backBar);
    _backBar->Txt_name_EB->setText(lang.getValueById("UI_0904_18"));
    DialogParts::setCaption(screen->confirm_DB.get(), lang.getValueById("UI_0904_13"));
    DialogParts::setCaption(screen->cancel_DB.get(), lang.getValueById("UI_0904_14"));

    const auto& vo = screen->data;
    // Without data the screen opens for several picks with no target, and indexUpdate then leaves
    // both sums at 0.
    _selectedPet = vo ? vo->selectedPet : nullptr;
    _matPosition = vo ? vo->matPosition : -1;
    _petMat = vo ? vo->petMat : Materials{};
    // The old picks belong to the last grid. m_highestSlot restarts with them, so the length of
    // the returned list depends on this opening alone.
    _selectedMaterial = {};
    m_highestSlot = -1;

    m_backEnabled = true;
    ButtonUtil::createButton(_backBar->back_DB, [] { instance().doReturn(); });
    if (!m_removedId)
        m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
            if (e.target() == raw && exists()) instance().stageDestroy();
        });
    auto& pd = PlayerData::instance();
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::COMPOUND, {"0", "0", std::to_string(pd.gold())});
    TeamController::instance().show(screen, false, false);
    coin = 0;
    exp = 0;
    // With one slot the tap itself confirms, so the two buttons are shown only for several picks.
    const bool several = _matPosition == -1;
    for (const auto& button : {screen->cancel_DB, screen->confirm_DB})
        if (button) button->setVisible(several);
    ButtonUtil::createButton(screen->cancel_DB, [] { instance().doCancel(); });
    ButtonUtil::createButton(screen->confirm_DB, [] { instance().doConfirm(); });
    m_confirmEnabled = true;
    if (screen->confirm_DB) screen->confirm_DB->setMouseEnabled(true);
    PlayerController::backFunc() = [] { instance().doReturn(); };

    BagCell::clearBagCells(&_arr);
    // The delete tile carries no pet. The merge screen's addOneMat has already emptied the tapped
    // slot, so choosing this tile only has to send the list back as it is.
    if (!several) {
        auto del = std::make_shared<BagCell>();
        del->setIsDel(true);
        del->setMouseEnabled(true);
        _arr.push_back(std::move(del));
    }
    for (const auto& pet : pd.petsOwn()) {
        if (!pet || pet->position >= 0) continue;
        auto cell = std::make_shared<BagCell>();
        cell->showPet(*pet);
        cell->setIsNewPet(pet->newPet);
        cell->setMouseEnabled(true);
        // The target stays visible but dimmed and takes no taps, so it cannot be picked as its own
        // material.
        if (_selectedPet && pet->UID() == _selectedPet->UID()) {
            cell->setAlpha(0.5);
            cell->setMouseEnabled(false);
        }
        // Earlier picks are matched by UID and keep their slots, gaps included: {A, null, B} marks
        // slots 0 and 2 and sets m_highestSlot to 2. A pick without a tile in this grid drops out.
        for (std::size_t k = 0; k < _petMat.size() && k < SLOTS; ++k)
            if (_petMat[k] && _petMat[k]->UID() == pet->UID()) {
                cell->setMaterialIndex(static_cast<int>(k));
                cell->setIsSelected(true);
                _selectedMaterial[k] = cell;
                m_highestSlot = std::max(m_highestSlot, static_cast<int>(k));
            }
        _arr.push_back(std::move(cell));
    }
    PetListController::instance().showCells(screen, _arr, m_shown, [](BagCell& cell) { instance().doClick(cell); },
                                            true);
    // Prices the restored picks, so the zeros set above do not stay when the screen opens with
    // materials.
    indexUpdate();
}

void CompoundThirdController::dispatchSelect() const {
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_SelectMat_COM);
}

void CompoundThirdController::doClick(BagCell& cell) {
    auto slotOf = [this](const BagCell& c) -> int {
        for (int k = 0; k < SLOTS; ++k)
            if (_selectedMaterial[static_cast<std::size_t>(k)].get() == &c) return k;
        return -1;
    };
    // A slot shares ownership of its tile, so the reference is traced back to its pointer in _arr;
    // a tile from outside the grid is ignored. held also keeps the tile alive if doConfirm leads
    // to stageDestroy, which clears the grid.
    std::shared_ptr<BagCell> held;
    for (const auto& c : _arr)
        if (c.get() == &cell) held = c;
    if (!held) return;
    if (_matPosition == -1) {
        // Freeing a slot does not move the others: with 0, 1 and 2 filled, freeing 1 sends the
        // next pick to 1. With all five filled the loop below finds no place and the tile stays
        // unpicked.
        if (const int slot = slotOf(cell); slot >= 0) {
            cell.setMaterialIndex(-1);
            cell.setIsSelected(false);
            _selectedMaterial[static_cast<std::size_t>(slot)].reset();
        } else {
            for (int k = 0; k < SLOTS; ++k)
                if (!_selectedMaterial[static_cast<std::size_t>(k)]) {
                    cell.setMaterialIndex(k);
                    cell.setIsSelected(true);
                    _selectedMaterial[static_cast<std::size_t>(k)] = held;
                    m_highestSlot = std::max(m_highestSlot, k);
                    break;
                }
        }
        indexUpdate();
        dispatchSelect();
        return;
    }
    if (!cell.isDel()) {
        if (slotOf(cell) >= 0) return;  // it fills another slot already
        // Used as an index without a further check, so the position must be 0..4, the range
        // addOneMat lets through.
        const auto slot = static_cast<std::size_t>(_matPosition);
        cell.setMaterialIndex(_matPosition);
        cell.setIsSelected(true);
        _selectedMaterial[slot] = held;
        m_highestSlot = std::max(m_highestSlot, _matPosition);
    }
    // The preview is brought up to date before doConfirm, since the merge screen shows the values
    // written by it.
    indexUpdate();
    dispatchSelect();
    doConfirm();
}

// Sums the picks afresh each time instead of adding and subtracting. The cost depends on the
// target's level, not the materials': a level 12 target with three materials costs 3 x 1200 =
// 3600. A pet no longer found by its UID adds nothing.
void CompoundThirdController::indexUpdate() {
    coin = 0;
    exp = 0;
    if (_selectedPet) {
        for (const auto& cell : _selectedMaterial) {
            if (!cell) continue;
            auto material = SearchUtil::searchPetUID(cell->petUID);
            if (!material) continue;
            coin += _selectedPet->lvCurrent * 100;
            // The running sum is rounded down after every material, so fractions do not add up:
            // two shares of 93.75 give 93, then 186, not 187.
            exp = static_cast<int>(std::floor(exp + materialShare(*_selectedPet, *material)));
        }
    }
    showPreview();
}

// The bar takes the experience first and the coins second. The gold passed as a third value in
// inil is not sent again.
void CompoundThirdController::showPreview() {
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::COMPOUND, {std::to_string(exp), std::to_string(coin)});
    auto& second = CompoundSecondController::instance();
    second.coin = coin;
    second.exp = exp;
}

// Positions matter, so free slots become nulls: picks in 0 and 3 give {A, null, null, B}.
// m_highestSlot does not fall when a pick is freed, so the list can end in nulls; with no slot
// used it is empty.
void CompoundThirdController::update() {
    Materials list;
    for (int k = 0; k <= m_highestSlot && k < SLOTS; ++k) {
        const auto& cell = _selectedMaterial[static_cast<std::size_t>(k)];
        list.push_back(cell ? SearchUtil::searchPetUID(cell->petUID) : nullptr);
    }
    _petMat = std::move(list);
}

void CompoundThirdController::doConfirm() {
    if (!m_confirmEnabled) return;
    update();
    m_confirmEnabled = false;
    if (auto screen = _petCompoundMaterial_POP.lock(); screen && screen->confirm_DB)
        screen->confirm_DB->setMouseEnabled(false);
    PopUpManager::selectMaterialToDetail(_petMat, _selectedPet);
    if (PlayerData::instance().helpON)
        AbcDispatcher::dispatchEvent(ComController_org::instance().Help_ConfirmSelection_COM);
}

// Back returns the same list as confirm, so leaving this way keeps the picks.
void CompoundThirdController::doReturn() {
    if (!m_backEnabled) return;
    update();
    m_backEnabled = false;
    PopUpManager::compoundSelectToCompoundShow(_petMat, _selectedPet);
}

void CompoundThirdController::doCancel() {
    for (auto& cell : _selectedMaterial) {
        if (!cell) continue;
        cell->setMaterialIndex(-1);
        cell->setIsSelected(false);
        // Drops only the slot's hold on the tile; the tile itself stays in the grid and can be
        // picked again.
        cell.reset();
    }
    if (Common_POP::exists()) Common_POP::instance().setInfoByType(CommonInfo_CP::COMPOUND, {"0", "0"});
    coin = 0;
    exp = 0;
    auto& second = CompoundSecondController::instance();
    second.coin = 0;
    second.exp = 0;
    // After picks up to slot 2 this leaves three nulls, the list that confirm or back would then
    // return.
    update();
}

// Leaves _petMat and the sums held by the merge controller alone, because the merge screen still
// needs them after this one has gone.
void CompoundThirdController::stageDestroy() {
    if (m_removedId) {
        if (auto screen = _petCompoundMaterial_POP.lock()) screen->removeEventListener(m_removedId);
        m_removedId = 0;
    }
    if (_backBar->parent()) _backBar->parent()->removeChild(_backBar.get());
    m_shown.clear();
    _selectedMaterial = {};
    BagCell::clearBagCells(&_arr);
}

}  // namespace velmora
