/*
 * Lets the player pick the pet to merge or evolve. inil reads the mode from the screen's data,
 * builds the tiles and passes them to the sort component, whose callback sortUpdata puts them in
 * the grid and marks them for the mode. A tap runs doClick, which stores the selection and opens
 * the pet card; the card's actions come back to doConfirm, showDetail and doquit. The selection
 * can also arrive over the event bus through onTeamClick. stageDestroy drops the tiles when the
 * screen leaves.
 */
#include "game/controller/pet/CompoundEvolutionMainController.hpp"

#include "game/bag/BagCell.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/petCompound/PetCompound_PetSelected_VO.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundTarget_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

namespace {

void dispatchHelp(const std::string& name) {
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(name);
}

// Covering and lighting are left to sortUpdata, because they depend on the mode and not on the pet
// alone.
std::shared_ptr<BagCell> makeCell(const PetVO& pet, bool inTeam) {
    auto cell = std::make_shared<BagCell>();
    cell->showPet(pet);
    cell->inTeam = inTeam;
    cell->setIsNewPet(pet.newPet);
    cell->setMouseEnabled(true);
    return cell;
}

}  // namespace

// The bus listener is made once here and kept, so that inil and the destructor name the same one
// when adding and removing it. Its exists() test drops events that arrive without a living
// controller.
CompoundEvolutionMainController::CompoundEvolutionMainController(Token)
    : _backBar(std::make_shared<BackBar_CP>()), m_onTeamClick(AbcDispatcher::listener([](const IVOPtr& payload) {
          if (exists()) instance().onTeamClick(payload);
      })) {
    _backBar->setName("backBar");
    _backBar->setX(0);
    _backBar->setY(170);
}

CompoundEvolutionMainController::~CompoundEvolutionMainController() {
    AbcDispatcher::removeEventListener(ComController_org::instance().PetCompound_PetSelected_COM, m_onTeamClick);
    stageDestroy();
    if (_backBar->parent()) _backBar->parent()->removeChild(_backBar.get());
}

void CompoundEvolutionMainController::inil(const std::shared_ptr<PetCompoundTarget_POP>& screen) {
    if (!screen) return;
    if (m_firstOpen) {
        m_firstOpen = false;
        _petCompoundTarget_POP = screen;
    }
    auto shown = _petCompoundTarget_POP.lock();
    if (!shown) return;
    if (!shown->contains(_backBar.get())) shown->addChild(_backBar);
    m_backEnabled = true;
    ButtonUtil::createButton(_backBar->back_DB, [] { instance().doReturn(); });
    // stageDestroy sets the id back to 0, so each arrival gets one listener and repeated calls in
    // between add no second one.
    if (!m_removedId)
        m_removedId = shown->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = shown.get()](rt::Event& e) {
            if (e.target() == raw && exists()) instance().stageDestroy();
        });
    TeamController::instance().show(shown, false, false);
    // Without data the mode of the last visit stays, which is "compound" at the start. Any value
    // other than "evolution" counts as merge.
    if (shown->data) _targetWindow = shown->data->previousWindow;

    BagCell::clearBagCells(&_arr);
    auto& pd = PlayerData::instance();
    for (const auto& pet : pd.petsForBattle)
        if (pet) _arr.push_back(makeCell(*pet, true));
    // Pets with a position of 0 or more are left out, so team members added by the loop above do
    // not appear twice.
    for (const auto& pet : pd.petsOwn())
        if (pet && pet->position < 0) _arr.push_back(makeCell(*pet, false));

    AbcDispatcher::addEventListener(ComController_org::instance().PetCompound_PetSelected_COM, m_onTeamClick);
    const bool merge = _targetWindow != "evolution";
    _backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById(merge ? "MENU_PET_02" : "MENU_PET_03"));
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(
            CommonInfo_CP::HINT, {LanguageManager::instance().getValueById(merge ? "UI_0904_17" : "UI_0904_20")});
    Sort_CP::instance().initial(shown, _arr, [](const Cells& sorted) { instance().sortUpdata(sorted); });
}

// The player data is asked first; the general search is the fallback when it has no entry for the
// id.
std::shared_ptr<PetVO> CompoundEvolutionMainController::kindOf(const BagCell& cell) const {
    if (auto kind = PlayerData::instance().getPetVOById(cell.petID())) return kind;
    return SearchUtil::searchPetID(cell.petID());
}

void CompoundEvolutionMainController::sortUpdata(const Cells& cells) {
    auto screen = _petCompoundTarget_POP.lock();
    if (!screen) return;
    PetListController::instance().showCells(screen, cells, m_shown, [](BagCell& cell) { instance().doClick(cell); },
                                            false);
    // Covers are set here but not lifted, so a tile stays covered through later sorts until inil
    // builds new ones. The lit state is cleared first and worked out again at each sort.
    const bool merge = _targetWindow != "evolution";
    for (const auto& cell : cells) {
        auto kind = kindOf(*cell);
        if (!kind) continue;
        if (merge) {
            // With a maximum of 30, a pet at level 30 is covered and one at 29 stays open.
            if (kind->lvMax == 1 || cell->petLevel == kind->lvMax) cell->setIsCovered(true);
            continue;
        }
        cell->setActive(false);
        if (kind->evoTo == -1)
            cell->setIsCovered(true);
        else if (cell->petLevel == kind->lvMax && hasEnoughMaterial(*kind))
            cell->setActive(true);
    }
}

int CompoundEvolutionMainController::hasMaterial(int kindId) {
    int count = 0;
    for (const auto& pet : PlayerData::instance().petsOwn())
        if (pet && pet->id == kindId && !pet->isInTeam) ++count;
    return count;
}

// A material may fill several slots, so the result is the number of pets of that kind used up
// together, from 0 to 5.
int CompoundEvolutionMainController::needMaterial(const PetVO& kind, int materialKind) {
    int count = 0;
    for (int n = 1; n <= 5; ++n)
        if (kind.evoMaterial(n) == materialKind) ++count;
    return count;
}

// A slot of -1 is empty. For slots 7, 7, 9, -1, -1 the pet needs two of kind 7 and one of kind 9;
// with a single 7 on hand, 1 < 2 ends the test with false. A kind with five empty slots passes.
bool CompoundEvolutionMainController::hasEnoughMaterial(const PetVO& kind) {
    for (int n = 1; n <= 5; ++n) {
        const int material = kind.evoMaterial(n);
        if (material == -1) continue;
        if (hasMaterial(material) < needMaterial(kind, material)) return false;
    }
    return true;
}

// The lookup goes by the pet's own id, as several tiles can show the same kind. No card opens for
// a covered tile or an id that finds no pet.
void CompoundEvolutionMainController::doClick(BagCell& cell) {
    _selectedPet = SearchUtil::searchPetUID(cell.petUID);
    if (cell.isCovered() || !_selectedPet) return;
    PopUpManager::secondWinShowPet(
        _selectedPet, {[] { instance().doConfirm(); }, [] { instance().showDetail(); }, [] { instance().doquit(); }});
    dispatchHelp(ComController_org::instance().Help_ShowPetInfo2_COM);
}

// The selection can also come from onTeamClick, which checks no cover, so evolution tests again
// that the kind evolves.
void CompoundEvolutionMainController::doConfirm() {
    if (!_selectedPet) return;
    if (_targetWindow == "evolution") {
        if (_selectedPet->evoTo == -1) return;
        PopUpManager::targetToEvolution(_selectedPet);
        return;
    }
    PopUpManager::targetToCompoundDetail(_selectedPet);
    dispatchHelp(ComController_org::instance().Help_ConfirmPetInfo_COM);
}

void CompoundEvolutionMainController::showDetail() {
    if (_selectedPet) PopUpManager::goToPetDetail(_selectedPet, "", 1);
}

// Makes doReturn the back action again after the card is closed.
void CompoundEvolutionMainController::doquit() {
    PlayerController::backFunc() = [] { instance().doReturn(); };
}

// One return per arrival: a second tap does nothing until inil sets the flag again.
void CompoundEvolutionMainController::doReturn() {
    if (!m_backEnabled) return;
    m_backEnabled = false;
    PopUpManager::targetToManagement();
}

// A payload of another type, or one without a tile, leaves the selection as it was.
void CompoundEvolutionMainController::onTeamClick(const IVOPtr& payload) {
    auto vo = std::dynamic_pointer_cast<PetCompound_PetSelected_VO>(payload);
    if (vo && vo->cell) _selectedPet = SearchUtil::searchPetUID(vo->cell->petUID);
}

// Runs from the screen's removal and from the destructor; a repeated call finds the id at 0 and
// empty lists.
void CompoundEvolutionMainController::stageDestroy() {
    if (m_removedId) {
        if (auto screen = _petCompoundTarget_POP.lock()) screen->removeEventListener(m_removedId);
        m_removedId = 0;
    }
    m_shown.clear();
    BagCell::clearBagCells(&_arr);
}

}  // namespace velmora
