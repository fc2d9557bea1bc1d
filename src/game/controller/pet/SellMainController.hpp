#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class BagCell;
class PetCompoundMaterial_POP;
class PetVO;

namespace rt {
class DisplayObject;
}

// Selling reserve pets: the sale screen lists every owned pet outside the team in the short grid;
// taps choose and unchoose pets (ticked with their place in the choice), the hub bar's info strip
// shows the choice's price (coins per level times level, summed), and confirm sells the choice at
// once with "petSell". The server's reply gives the new coin total; the pet menu opens after it.
class SellMainController : public Singleton<SellMainController> {
public:
    using Cells = std::vector<std::shared_ptr<BagCell>>;

    explicit SellMainController(Token);
    ~SellMainController();

    void inil(const std::shared_ptr<PetCompoundMaterial_POP>& screen);
    void sortUpdata(const Cells& cells);
    void showPage();
    void doClick(BagCell& cell);
    // Ticks of the chosen tiles (their place in the choice, from 1) and the price in the strip.
    void indexUpdate();
    void doCancel();
    void doConfirm();
    // The reply of "petSell"; uids are the pets sent.
    void confirmHandler(const WireValue& reply, const std::vector<std::string>& uids);
    void inilDisplay();
    void doReturn();
    void stageDestroy();

    // The coins a choice brings: coinOut x lvCurrent, summed.
    static long long priceOf(const std::vector<std::shared_ptr<PetVO>>& pets);

    const Cells& cells() const { return m_cells; }
    const std::vector<std::shared_ptr<PetVO>>& selection() const { return m_selection; }
    // False from the moment a sale is sent until the screen opens again.
    bool confirmEnabled() const { return m_confirmEnabled; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void showPrice();

    std::weak_ptr<PetCompoundMaterial_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    Cells m_cells;
    std::vector<std::shared_ptr<PetVO>> m_selection;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_shown;
    bool m_confirmEnabled = true;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
