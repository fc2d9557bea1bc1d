/*
 * Builds one strip of five tiles and lends it to whichever screen asks, refilling the tiles from
 * PlayerData at each show(). The host of the last show is remembered weakly, and a later tap is
 * routed by that host's type, so show() must run for the screen before its taps can be told apart.
 * Slot numbers link the parts: index 0 is the leader, and a tile's position matches its index in
 * the team.
 */
#include "game/controller/pet/TeamController.hpp"

#include "game/bag/BagCell.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/teamFormation/TeamFormation_Change_VO.hpp"
#include "org/events/command/teamFormation/TeamFormation_Click_VO.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/petTeam/component/PetTeam_CP.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

TeamController::TeamController(Token) : petTeam_CP(std::make_shared<PetTeam_CP>()) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        auto cell = std::make_shared<BagCell>();
        cell->setName(i == 0 ? "leader" : "slot_" + std::to_string(i));
        // The leader has a place of its own; the crew starts at index 1, so slot 1 sits at x 167
        // and slot 4 at 167 + 3 * 111 = 500.
        cell->setX(i == 0 ? LEADER_X : CREW_X + CREW_STEP * static_cast<double>(i - 1));
        cell->setY(TILE_Y);
        cell->position = static_cast<int>(i);
        // The listener belongs to the tile itself, so it captures a raw pointer; a shared one
        // would make the tile keep itself alive.
        BagCell* raw = cell.get();
        cell->addEventListener(rt::MouseEvent::CLICK, [raw](rt::Event&) {
            if (TeamController::exists()) TeamController::instance().doClick(*raw);
        });
        petTeam_CP->addChild(cell);
        m_cells[i] = std::move(cell);
    }
}

TeamController::~TeamController() {
    if (petTeam_CP->parent()) petTeam_CP->parent()->removeChild(petTeam_CP.get());
    for (auto& cell : m_cells) cell->destroy();
}

// An empty slot must also lose its uid, not just its picture: the tile is reused, and doClick()
// reads petUID to decide whether there is a member to open.
void TeamController::fillCell(BagCell& cell, const std::shared_ptr<PetVO>& pet) {
    if (!pet) {
        cell.setBitmapDataClassName("slot");
        cell.hideLevelText();
        cell.petUID.clear();
        cell.setPetIdPrefix("");
        return;
    }
    cell.setBitmapDataClassName(pet->ID_prefix());
    cell.petUID = pet->UID();
    cell.setPetIdPrefix(pet->ID_prefix());
    cell.setLevelText(pet->lvCurrent, pet->lvCurrent >= pet->lvMax);
}

void TeamController::show(const std::shared_ptr<rt::DisplayObjectContainer>& host, bool tap, bool uncovered,
                          bool glow, int focus) {
    m_host = host;
    // Taken out first so that it goes back on top of the host's other children.
    if (host && petTeam_CP->parent() == host.get()) host->removeChild(petTeam_CP.get());
    const auto& pd = PlayerData::instance();
    fillCell(*m_cells[0], pd.petLeader);
    for (std::size_t i = 1; i < m_cells.size(); ++i) {
        fillCell(*m_cells[i], pd.petsForBattle[i]);
        // The slot number is written again at each show because the focus test below compares
        // against it.
        m_cells[i]->position = static_cast<int>(i);
    }
    for (const auto& cell : m_cells) {
        cell->setMouseEnabled(tap);
        cell->setMouseChildren(tap);
        cell->setIsCovered(!uncovered);
        // A fresh start keeps the five glows in step.
        cell->setActive(false);
        if (glow && focus == -1) cell->setActive(true);
    }
    // Runs after the loop above has given the tiles their common state, so the focus tile can
    // depart from it. With uncovered false, glow true and focus 2, tiles 0, 1, 3 and 4 stay
    // covered and dark while tile 2 is open and glows.
    for (const auto& cell : m_cells) {
        if (focus < 0 || cell->position != focus) continue;
        if (!uncovered) cell->setIsCovered(false);
        if (glow) cell->setActive(true);
    }
    if (host) host->addChild(petTeam_CP);
}

void TeamController::doClick(BagCell& cell) {
    auto host = m_host.lock();
    auto* screen = dynamic_cast<PopUpBase*>(host.get());
    // A host that is gone or is not a pop-up gives an empty type, so the tap falls through to the
    // detail branch.
    const std::string type = screen ? screen->type() : std::string();
    // The events carry a shared pointer while the listener hands over a reference, so the owning
    // pointer is looked up among the tiles.
    std::shared_ptr<BagCell> tapped;
    for (const auto& c : m_cells)
        if (c.get() == &cell) tapped = c;
    const auto& com = ComController_org::instance();
    if (type == PopUpType::TeamFormation_POP) {
        AbcDispatcher::dispatchEvent(com.TeamFormation_Click_COM, std::make_shared<TeamFormation_Click_VO>(tapped));
        if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(com.Help_ClickPet_COM);
    } else if (type == PopUpType::TeamFormationSelection_POP) {
        AbcDispatcher::dispatchEvent(com.TeamFormation_Change_COM, std::make_shared<TeamFormation_Change_VO>(tapped));
    } else if (!cell.petUID.empty()) {
        // Code 3: the hub bar with the assistant comes back when the detail closes.
        if (auto pet = PlayerData::instance().getPetOwnBuUid(cell.petUID)) PopUpManager::goToPetDetail(pet, "", 3);
    }
}

}  // namespace velmora
