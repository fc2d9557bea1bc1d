/*
 * Changes one slot of the team: a tap in the grid swaps, fills or empties that slot in PlayerData
 * at once. inil picks the slot and draws the strip, showPage builds the tiles, and the sort button
 * hands them back to sortUpdata, which lays out the grid. The grid reports taps to doClick, which
 * edits the team and calls showPage again. m_cell marks the edited slot and follows the team
 * change event. Callbacks that need the controller ask exists() first, so one that comes after its
 * end does nothing.
 */
#include "game/controller/pet/TeamSecondController.hpp"

#include <string>

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/teamFormation/TeamFormation_Change_VO.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/teamFormationSelection/pop/TeamFormationSelection_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

TeamSecondController::TeamSecondController(Token)
    : m_backBar(std::make_shared<BackBar_CP>()),
      m_onTeamChange(AbcDispatcher::listener([](const IVOPtr& payload) { onTeamChange(payload); })) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("UI_0904_58"));
}

TeamSecondController::~TeamSecondController() {
    // The bus and the screen can outlive this object, so its listeners and the back bar are taken
    // off them here.
    AbcDispatcher::removeEventListener(ComController_org::instance().TeamFormation_Change_COM, m_onTeamChange);
    if (auto screen = m_screen.lock()) screen->removeEventListener(m_removedId);
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    clearCells();
}

void TeamSecondController::inil(const std::shared_ptr<TeamFormationSelection_POP>& screen) {
    if (!screen) return;
    // The listener id belongs to the screen it came from, so it is removed there before a new
    // screen overwrites both members.
    if (auto old = m_screen.lock()) old->removeEventListener(m_removedId);
    m_screen = screen;
    m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [](rt::Event&) {
        if (TeamSecondController::exists()) TeamSecondController::instance().stageDestroy();
    });
    if (m_backBar->parent() != screen.get()) screen->addChild(m_backBar);
    ButtonUtil::createButton(m_backBar->back_DB, [] { doReturn(); });
    m_cell = screen->data ? screen->data->cell : nullptr;
    // Opened without a tile (never by the team screen): the leader's slot.
    if (!m_cell) m_cell = TeamController::instance().cells()[0];
    TeamController::instance().show(screen, true, true, true, m_cell->position);
    AbcDispatcher::addEventListener(ComController_org::instance().TeamFormation_Change_COM, m_onTeamChange);
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::HINT,
                                             {LanguageManager::instance().getValueById("UI_0928_27")});
    showPage();
}

void TeamSecondController::onTeamChange(const IVOPtr& payload) {
    auto change = std::dynamic_pointer_cast<TeamFormation_Change_VO>(payload);
    // A payload of another type, or one without a tile, leaves the edited slot as it was.
    if (!change || !change->cell || !exists()) return;
    auto& self = instance();
    self.m_cell = change->cell;
    // Only the strip is drawn again: the grid is the same for each slot, as showPage never reads
    // m_cell.
    if (auto screen = self.m_screen.lock()) TeamController::instance().show(screen, true, true, true, self.m_cell->position);
}

void TeamSecondController::clearCells() {
    // m_items holds a second reference to the tiles, so both lists are emptied together; otherwise
    // old tiles would stay alive.
    m_items.clear();
    BagCell::clearBagCells(&m_bagCells);
}

void TeamSecondController::showPage() {
    clearCells();
    const auto& pd = PlayerData::instance();
    // This tile carries no pet; doClick knows it by isDel.
    auto remove = std::make_shared<BagCell>();
    remove->setIsDel(true);
    m_bagCells.push_back(remove);
    for (const auto& pet : pd.petsForBattle) {
        // An empty slot is a null entry in petsForBattle and gets no tile.
        if (!pet) continue;
        auto cell = std::make_shared<BagCell>();
        TeamController::fillCell(*cell, pet);
        // doClick ignores covered tiles, so a pet already in the team cannot be put into a second
        // slot.
        cell->setIsCovered(true);
        m_bagCells.push_back(cell);
    }
    for (const auto& pet : pd.petsOwn()) {
        // A position of 0 or more means the pet is in the team and has its covered tile from the
        // loop above; reserves carry -1.
        if (!pet || pet->position >= 0) continue;
        auto cell = std::make_shared<BagCell>();
        TeamController::fillCell(*cell, pet);
        cell->setIsNewPet(pet->newPet);
        m_bagCells.push_back(cell);
    }
    // The sort button keeps the remove tile first and the team next, and orders the reserves.
    if (auto screen = m_screen.lock())
        Sort_CP::instance().initial(screen, m_bagCells, [](const Sort_CP::Cells& ordered) {
            if (TeamSecondController::exists()) TeamSecondController::instance().sortUpdata(ordered);
        });
}

void TeamSecondController::sortUpdata(const std::vector<std::shared_ptr<BagCell>>& ordered) {
    auto screen = m_screen.lock();
    if (!screen) return;
    // PetListController gets the address of this list, so it is a member that lives on after the
    // call and not a local copy.
    m_items.assign(ordered.begin(), ordered.end());
    PetListController::instance().show(
        screen, &m_items,
        [](rt::DisplayObject* target) {
            if (TeamSecondController::exists()) TeamSecondController::instance().doClick(target);
        },
        false, 0, GRID_Y, 4, GRID_GAP, 0);
}

void TeamSecondController::doClick(rt::DisplayObject* target) {
    BagCell* tile = nullptr;
    // The tap may land on a picture or text inside a tile, so the search climbs the parents until
    // it meets a BagCell. It ends with null when there is none.
    for (rt::DisplayObject* node = target; node && !tile; node = node->parent()) tile = dynamic_cast<BagCell*>(node);
    if (!tile || !m_cell || tile->isCovered()) return;
    auto& pd = PlayerData::instance();
    const int slot = m_cell->position;
    if (slot < 0 || slot >= static_cast<int>(pd.petsForBattle.size())) return;
    // A reference into the team list: assigning to entry below changes the team itself.
    auto& entry = pd.petsForBattle[static_cast<std::size_t>(slot)];
    if (tile->isDel()) {
        // Slot 0 is the leader's. The refusal comes before any change, so team and grid stay as
        // they are.
        if (slot == 0) {
            MessageBox_CP::instance().show(Message::instance().LEADER_CANNOT_REMOVE);
            return;
        }
        // The position of -1 makes showPage list the pet among the reserves again. On a slot that
        // is already empty nothing changes.
        if (entry) {
            entry->position = -1;
            entry->isInTeam = false;
            entry = nullptr;
        }
    } else {
        auto pet = pd.getPetOwnBuUid(tile->petUID);
        // Only reserves stand uncovered in the grid; anything else is left as it is.
        if (!pet || pet->position >= 0) return;
        // The old pet is released before the new one moves in. With A in slot 2 and a tap on
        // reserve B, A gets -1, B gets 2 and petsForBattle[2] becomes B; the new grid then shows B
        // covered and A as a reserve.
        if (entry) {
            entry->position = -1;
            entry->isInTeam = false;
            entry->isLeader = false;
        }
        pet->position = slot;
        pet->isInTeam = true;
        pet->isLeader = slot == 0;
        entry = pet;
        // petLeader is a separate pointer to the pet in slot 0 and has to follow it.
        if (slot == 0) pd.petLeader = pet;
    }
    // The tiles are built from the pets' positions, so this must come after the changes above.
    showPage();
    if (auto screen = m_screen.lock()) TeamController::instance().show(screen, true, true, true, slot);
    if (pd.helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_TeamChange_COM);
}

void TeamSecondController::doReturn() { PopUpManager::teamFormationSelectToTeam(); }

// Frees the tiles once the screen is off the stage. The controller and its back bar stay for the
// next opening, where inil listens again.
void TeamSecondController::stageDestroy() {
    if (auto screen = m_screen.lock()) screen->removeEventListener(m_removedId);
    m_removedId = 0;
    clearCells();
}

// With A in slot 0, slot 1 empty and B in slot 2 the list is A's uid, "0", B's uid, "2". Empty
// slots are left out, which is why the slot number travels with each uid.
WireValue::Array TeamSecondController::positionArgument() {
    WireValue::Array list;
    for (const auto& pet : PlayerData::instance().petsForBattle) {
        if (!pet) continue;
        list.emplace_back(pet->UID());
        list.emplace_back(std::to_string(pet->position));
    }
    return list;
}

void TeamSecondController::savePositions() {
    // A screen taken down with the whole game (exit, reset) has no one left to tell.
    if (!ServerInterfaceManager::exists() || !PlayerData::exists()) return;
    // The list is wrapped once more because the whole team is a single argument of the call.
    ServerInterfaceManager::instance().callDataServer("petBattlePostion", {WireValue::array(positionArgument())},
                                                      [](const WireValue& reply) { onPositionsSaved(reply); });
}

void TeamSecondController::onPositionsSaved(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    if (pd.helpON && RowReader::truth(reply[0])) pd.setStepNO(4);
}

}  // namespace velmora
