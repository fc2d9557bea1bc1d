/*
 * Fills the pet bag with tiles and reacts to taps on them. m_cells is built in a fixed order: the
 * pets, the empty places, the lock tile and the faded sale tiles. Sort_CP gets this list and calls
 * back into sortUpdata, which passes the sorted cells to PetListController for display. A tap
 * returns through showDetail, and a bought extension is worked in by confirmBuyBag, which rebuilds
 * only the tail of the list.
 */
#include "game/controller/pet/BagMainController.hpp"

#include <string>

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petBag/pop/PetBag_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

namespace {

std::shared_ptr<BagCell> placeCell(const char* type, const char* picture) {
    auto cell = std::make_shared<BagCell>();
    cell->type = type;
    cell->setBitmapDataClassName(picture);
    return cell;
}

}  // namespace

BagMainController::BagMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_PET_04"));
}

// stageDestroy may have run already when the screen left; running it again is harmless, as the id
// is then 0 and the lists are empty.
BagMainController::~BagMainController() {
    stageDestroy();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

void BagMainController::inil(const std::shared_ptr<PetBag_POP>& screen) {
    // The old tiles are cleared before the null check, so a call without a screen still leaves an
    // empty bag behind.
    BagCell::clearBagCells(&m_cells);
    m_lock.reset();
    if (!screen) return;
    m_screen = screen;
    if (!screen->contains(m_backBar.get())) screen->addChild(m_backBar);
    ButtonUtil::createButton(m_backBar->back_DB, [] { instance().doReturn(); });
    if (!m_removedId)
        m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
            // The raw pointer is only compared, never followed. An event whose target is some
            // other object must not tear the bag down.
            if (e.target() == raw && exists()) instance().stageDestroy();
        });
    showBagPane();

    const auto& pd = PlayerData::instance();
    for (const auto& pet : pd.petsOwn()) {
        if (!pet) continue;
        auto cell = std::make_shared<BagCell>();
        cell->showPet(*pet);
        cell->type = "pet";
        cell->setIsNewPet(pet->newPet);
        m_cells.push_back(std::move(cell));
    }
    // One tile for each free place: a total of 27 with a size of 30 gives three, and a full or
    // overfull bag gives none.
    for (int i = pd.bagTotal(); i < pd.bagSizeMax; ++i) m_cells.push_back(placeCell("empty", "empty_bg"));
    addSaleBags();
    TeamController::instance().show(screen, false, false);
    Sort_CP::instance().initial(screen, m_cells, [](const Cells& sorted) { instance().sortUpdata(sorted); });
}

void BagMainController::showBagPane() {
    if (!Common_POP::exists()) return;
    const auto& pd = PlayerData::instance();
    Common_POP::instance().setInfoByType(CommonInfo_CP::BAG,
                                         {std::to_string(pd.bagTotal()) + "/" + std::to_string(pd.bagSizeMax)});
}

void BagMainController::addSaleBags() {
    const auto& pd = PlayerData::instance();
    m_lock = placeCell("lock", "bagLock_bg");
    m_lock->setName("lock");
    m_cells.push_back(m_lock);
    // Pets beyond the size take the place of sale tiles: a total of 32 with a size of 30 leaves 3
    // - 2 = 1, and three or more over leave none. The lock tile is added in every case.
    const int over = pd.bagTotal() > pd.bagSizeMax ? pd.bagTotal() - pd.bagSizeMax : 0;
    for (int i = 0; i < 3 - over; ++i) {
        auto cell = placeCell("sale", "empty_bg");
        cell->setAlpha(0.5);
        m_cells.push_back(std::move(cell));
    }
}

void BagMainController::sortUpdata(const Cells& cells) {
    auto screen = m_screen.lock();
    if (!screen) return;
    PetListController::instance().showCells(screen, cells, m_shown, [](BagCell& cell) { instance().showDetail(cell); },
                                            false);
}

// Empty and sale tiles fall through and do nothing. The pet is looked up by its id at the tap, and
// one that is no longer found opens nothing.
void BagMainController::showDetail(BagCell& cell) {
    if (cell.type == "pet") {
        if (auto pet = SearchUtil::searchPetUID(cell.petUID)) PopUpManager::goToPetDetail(pet, "", 1);
    } else if (cell.type == "lock") {
        ShopMainController::instance().onClickBuyBag(nullptr, [](const WireValue& reply) {
            if (exists()) instance().confirmBuyBag(reply);
        });
    }
}

// The reply carries the diamonds at index 1 and the new size at index 2; a value that cannot be
// read leaves the current one. The player data is updated before the screen is checked, so the
// purchase counts even when the bag was closed meanwhile.
void BagMainController::confirmBuyBag(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    pd.diamond = static_cast<int>(reply[1].asInt(pd.diamond));
    pd.bagSizeMax = static_cast<int>(reply[2].asInt(pd.bagSizeMax));
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
    if (Common_POP::exists()) Common_POP::instance().removeEffectByName("pet_DB");
    showBagPane();
    auto screen = m_screen.lock();
    // A reply that comes after the screen left finds no tiles: the next opening builds them anew.
    if (!screen || !screen->stage() || m_cells.empty()) return;
    // Relies on addSaleBags having put the lock and sale tiles last: the loop stops at the first
    // pet or empty tile, so those stay as they are.
    while (!m_cells.empty() && (m_cells.back()->type == "sale" || m_cells.back()->type == "lock")) {
        m_cells.back()->destroy();
        m_cells.pop_back();
    }
    // Empty tiles then fill the list up to the new size: 30 left and a size of 35 adds five. The
    // lock and sale tiles must follow after that, to be at the tail for the next purchase.
    m_lock.reset();
    while (static_cast<int>(m_cells.size()) < pd.bagSizeMax) m_cells.push_back(placeCell("empty", "empty_bg"));
    addSaleBags();
    Sort_CP::instance().initial(screen, m_cells, [](const Cells& sorted) { instance().sortUpdata(sorted); });
}

void BagMainController::doReturn() { PopUpManager::bagToManagement(); }

// The back bar stays on the screen, which is why inil checks for it before adding it. With the id
// back at 0, the next opening registers its leave listener again.
void BagMainController::stageDestroy() {
    if (m_removedId) {
        if (auto screen = m_screen.lock()) screen->removeEventListener(m_removedId);
        m_removedId = 0;
    }
    m_shown.clear();
    BagCell::clearBagCells(&m_cells);
    m_lock.reset();
}

}  // namespace velmora
