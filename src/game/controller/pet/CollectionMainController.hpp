#pragma once
#include <memory>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class DisplayObject;
}

namespace velmora {

class BackBar_CP;
class BagCell;
class PetCollection_POP;

// The gallery: one numbered tile per kind of the pet dictionary, in the dictionary's order. A kind
// never met shows the question mark, a kind seen shows half transparent, a kind owned plainly; the
// hub bar's gallery pane counts owned, seen (owned included) and all kinds. Tapping a seen or
// owned kind opens its detail page in gallery mode. The page is rebuilt at every arrival on the
// stage and its tiles destroyed when the screen leaves it.
class CollectionMainController : public Singleton<CollectionMainController> {
public:
    explicit CollectionMainController(Token);
    ~CollectionMainController();

    void init(const std::shared_ptr<PetCollection_POP>& screen);
    // The grid's tap action.
    void clickHandler(rt::DisplayObject* tapped);

    const std::vector<std::shared_ptr<BagCell>>& cells() const { return m_cells; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }
    // The counts last shown in the pane: owned, seen, all.
    int owned() const { return m_owned; }
    int seen() const { return m_seen; }
    int total() const { return m_total; }

private:
    void buildPage();
    void removedFromStage();

    std::weak_ptr<PetCollection_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::vector<std::shared_ptr<BagCell>> m_cells;
    rt::ListenerId m_removedId = 0;
    int m_owned = 0, m_seen = 0, m_total = 0;
};

}  // namespace velmora
