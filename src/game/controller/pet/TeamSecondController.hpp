#pragma once
#include <memory>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class BagCell;
class TeamFormationSelection_POP;

namespace rt {
class DisplayObject;
}

// The slot screen's controller: one slot of the team (the edited slot, a tile of the team strip)
// is filled, replaced or emptied from a grid of the remove tile, the team's pets (covered) and the
// reserves. The team changes on the device at once; the server learns it when the screen leaves
// the stage (savePositions). The leader's slot is never emptied.
class TeamSecondController : public Singleton<TeamSecondController> {
public:
    // Where the grid stands on the screen.
    static constexpr double GRID_Y = 250, GRID_GAP = 20;

    explicit TeamSecondController(Token);
    ~TeamSecondController();

    // At every opening of the slot screen: back bar, hint, the strip with the edited slot
    // glowing, and the grid.
    void inil(const std::shared_ptr<TeamFormationSelection_POP>& screen);
    // Rebuilds the grid's tiles and hands them to the sort button.
    void showPage();
    // Lays the ordered tiles out in the grid.
    void sortUpdata(const std::vector<std::shared_ptr<BagCell>>& ordered);
    // A tap on a grid tile: see the class comment.
    void doClick(rt::DisplayObject* target);

    // The strip tile of the slot being changed.
    const std::shared_ptr<BagCell>& editedCell() const { return m_cell; }
    const std::vector<std::shared_ptr<BagCell>>& bagCells() const { return m_bagCells; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

    // The argument of "petBattlePostion": for each filled slot in slot order, the pet's uid and
    // its slot as text.
    static WireValue::Array positionArgument();
    // Sends the whole team with "petBattlePostion" (errors take the common policy).
    static void savePositions();
    // Its reply: in the tutorial, a true first element moves the tutorial to step 4.
    static void onPositionsSaved(const WireValue& reply);

private:
    static void onTeamChange(const IVOPtr& payload);
    static void doReturn();
    void stageDestroy();
    void clearCells();

    std::weak_ptr<TeamFormationSelection_POP> m_screen;
    rt::ListenerId m_removedId = 0;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<BagCell> m_cell;
    std::vector<std::shared_ptr<BagCell>> m_bagCells;
    // The grid's view of the tiles, kept alive while the grid shows them.
    std::vector<std::shared_ptr<rt::DisplayObject>> m_items;
    BusListener m_onTeamChange;
};

}  // namespace velmora
