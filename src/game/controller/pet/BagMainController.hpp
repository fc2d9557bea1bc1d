#pragma once
#include <memory>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class BagCell;
class PetBag_POP;

namespace rt {
class DisplayObject;
}

// The bag screen's controller: one tile per owned pet (team members included), one empty tile per
// free place, the lock tile that offers more places and up to three sale tiles standing for the
// places one purchase adds; ordered by the sort button and shown in the tall grid. A tap on a pet
// opens its detail, a tap on the lock tile buys places through the shop, after which the tiles
// grow in place. The tiles are built at every arrival and destroyed when the screen leaves.
class BagMainController : public Singleton<BagMainController> {
public:
    using Cells = std::vector<std::shared_ptr<BagCell>>;

    explicit BagMainController(Token);
    ~BagMainController();

    void inil(const std::shared_ptr<PetBag_POP>& screen);
    // The sort button's result: the grid shows the tiles in that order.
    void sortUpdata(const Cells& cells);
    void showDetail(BagCell& cell);
    // Appends a lock tile and 3 - (pets over the bag size) sale tiles.
    void addSaleBags();
    // The shop's reply to a purchase made from here: new gems and bag size, the tiles grown.
    void confirmBuyBag(const WireValue& reply);
    void doReturn();
    void stageDestroy();

    // The tiles in the order built (pets, empty places, the lock tile, the sale tiles).
    const Cells& cells() const { return m_cells; }
    const std::shared_ptr<BagCell>& lockCell() const { return m_lock; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void showBagPane();

    std::weak_ptr<PetBag_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    Cells m_cells;
    std::shared_ptr<BagCell> m_lock;
    // The grid's items in the sorted order (the grid keeps its own copy).
    std::vector<std::shared_ptr<rt::DisplayObject>> m_shown;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
