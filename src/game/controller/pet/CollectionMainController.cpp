/*
 * Fills the gallery screen with tiles and reacts to taps on them. init ties the controller to a
 * screen and ends in buildPage, which turns the pet dictionary into tiles and counts, sends the
 * counts to the info pane and hands the tiles to the shared list grid. The grid calls
 * clickHandler, which reads the kind back from the tapped tile. When the screen leaves the stage
 * the tiles go, while the back bar lives on for the next visit.
 */
#include "game/controller/pet/CollectionMainController.hpp"

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petCollection/pop/PetCollection_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

CollectionMainController::CollectionMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_PET_05"));
}

CollectionMainController::~CollectionMainController() {
    if (auto screen = m_screen.lock(); screen && m_removedId) screen->removeEventListener(m_removedId);
    BagCell::clearBagCells(&m_cells);
    if (auto* p = m_backBar->parent()) p->removeChild(m_backBar.get());
}

void CollectionMainController::init(const std::shared_ptr<PetCollection_POP>& screen) {
    if (!screen) return;
    // The id is valid just for the screen it came from, so the old listener has to go before
    // m_screen and m_removedId are overwritten.
    if (auto old = m_screen.lock(); old && m_removedId) old->removeEventListener(m_removedId);
    m_screen = screen;
    if (m_backBar->parent() != screen.get()) screen->addChild(m_backBar);
    // Removals reported for another target are ignored, so the tiles stay while the screen itself
    // is shown.
    m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (auto s = m_screen.lock(); s && e.target() == s.get()) removedFromStage();
    });
    TeamController::instance().show(screen, false, false);
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::collectionToManagement(); });
    buildPage();
}

void CollectionMainController::buildPage() {
    auto screen = m_screen.lock();
    if (!screen) return;
    BagCell::clearBagCells(&m_cells);
    // The counts add up over the loop, so without this reset a second visit would double them.
    m_owned = m_seen = m_total = 0;
    for (const auto& kind : PlayerData::instance().petsInCollection()) {
        if (!kind) continue;
        auto cell = std::make_shared<BagCell>();
        cell->setBitmapDataClassName(kind->ID_prefix());
        cell->setPetID(kind->id);
        cell->setPetIdPrefix(kind->ID_prefix());
        cell->setNoText(kind->id);
        ++m_total;
        // The counts overlap: three kinds with states 0, 1 and 2 give owned 1, seen 2 and total 3.
        switch (kind->displayType) {
            case 0: cell->setIsQuestion(true); break;
            case 1:
                cell->setIsQuestion(false);
                cell->setAlpha(0.5);
                ++m_seen;
                break;
            case 2:
                cell->setIsQuestion(false);
                ++m_seen;
                ++m_owned;
                break;
            default: break;  // an unknown state keeps the tile's defaults and counts in the total only
        }
        m_cells.push_back(cell);
    }
    Common_POP::instance().setInfoByType(
        CommonInfo_CP::PETDIC, {std::to_string(m_owned), std::to_string(m_seen), std::to_string(m_total)});
    std::vector<std::shared_ptr<rt::DisplayObject>> items(m_cells.begin(), m_cells.end());
    PetListController::instance().show(screen, &items, [](rt::DisplayObject* tapped) {
        CollectionMainController::instance().clickHandler(tapped);
    }, false, 0, 250, 4, 20, 0);
}

// Objects that are no tile and question mark tiles are ignored, so an unmet kind reveals nothing.
void CollectionMainController::clickHandler(rt::DisplayObject* tapped) {
    auto* cell = dynamic_cast<BagCell*>(tapped);
    if (!cell || cell->isQuestion()) return;
    if (auto kind = SearchUtil::searchPetID(cell->petID())) PopUpManager::goToPetDetail(kind, "PetCollection", 1);
}

// Clearing the id keeps a later init or the destructor from removing the same listener again.
void CollectionMainController::removedFromStage() {
    if (auto screen = m_screen.lock(); screen && m_removedId) screen->removeEventListener(m_removedId);
    m_removedId = 0;
    BagCell::clearBagCells(&m_cells);
}

}  // namespace velmora
