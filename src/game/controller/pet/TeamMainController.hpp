#pragma once
#include <memory>

#include "org/core/Singleton.hpp"
#include "org/events/AbcDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class TeamFormation_POP;

// The team screen's controller: the team strip with all five tiles glowing, the show stage with
// the team walking, and the team's totals. A tap on a slot of the strip opens the slot screen.
class TeamMainController : public Singleton<TeamMainController> {
public:
    explicit TeamMainController(Token);
    ~TeamMainController();

    // At every opening of the team screen: the first time it keeps the screen, adds the back bar
    // and writes the labels; every time it shows the team and its totals afresh.
    void inil(const std::shared_ptr<TeamFormation_POP>& screen);
    // Writes the team's totals, team power and leader skill into the screen's texts.
    void setProperty();

    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

    // Drops the singleton (the game teardown calls it by this name).
    static void destory() { destroy(); }

private:
    static void onTeamClick(const IVOPtr& payload);
    static void doReturn();

    std::weak_ptr<TeamFormation_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    BusListener m_onTeamClick;
    bool m_firstOpen = true;
};

}  // namespace velmora
