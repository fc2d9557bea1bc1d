#pragma once
#include <array>
#include <memory>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BagCell;
class PetTeam_CP;
class PetVO;

// The team strip: the leader tile and four crew tiles on one PetTeam_CP, filled from the team
// (petsForBattle of PlayerData). The same strip and tiles move from screen to screen; each show
// says whether its tiles take taps, are covered and glow. A tap goes to the team screen's or the
// slot screen's event on those screens, elsewhere it opens the tapped member's detail.
class TeamController : public Singleton<TeamController> {
public:
    // Places of the tiles on the strip.
    static constexpr double LEADER_X = 33, TILE_Y = 47, CREW_X = 167, CREW_STEP = 111;

    explicit TeamController(Token);
    ~TeamController();

    // Shows the strip on top of the host's children. With glow and no focus slot (-1) all five
    // glow; with a focus slot (0 the leader, 1..4 the crew) only that tile glows when glow is set,
    // and it is uncovered when the others are covered.
    void show(const std::shared_ptr<rt::DisplayObjectContainer>& host, bool tap = false, bool uncovered = false,
              bool glow = false, int focus = -1);

    std::shared_ptr<PetTeam_CP> petTeam_CP;
    // The tiles by slot: 0 the leader, 1..4 the crew.
    const std::array<std::shared_ptr<BagCell>, 5>& cells() const { return m_cells; }
    // The host of the last show.
    std::shared_ptr<rt::DisplayObjectContainer> host() const { return m_host.lock(); }

    // Shows the owned pet on the tile (picture, uid, kind and level, "MAX" at the kind's
    // maximum), or with no pet the empty slot's picture without plate.
    static void fillCell(BagCell& cell, const std::shared_ptr<PetVO>& pet);

    // Drops the singleton (the game teardown calls it by this name).
    static void destory() { destroy(); }

private:
    void doClick(BagCell& cell);

    std::array<std::shared_ptr<BagCell>, 5> m_cells;
    std::weak_ptr<rt::DisplayObjectContainer> m_host;
};

}  // namespace velmora
