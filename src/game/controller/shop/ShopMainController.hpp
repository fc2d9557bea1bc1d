#pragma once
#include <memory>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCRequestObject.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/Event.hpp"

namespace velmora {

class BackBar_CP;
class NoticeBoxLite_CP;
class ShopMain_POP;

// The shop screen's controller and the one place where the game spends a gem on an energy refill
// (kind 1), an arena-energy refill (kind 2) or four more bag places: each asks with the gem-price
// confirm, checks the gauge and the gems only after OK, and leaves the change to the server's
// reply. A refused purchase sends nothing; a failed call takes the common error policy and keeps
// the player record as it was. Dropped by the teardown before a language switch.
class ShopMainController : public Singleton<ShopMainController> {
public:
    explicit ShopMainController(Token);
    ~ShopMainController();

    // At every opening of the shop screen: the first time it keeps the screen, adds the back bar
    // (back button hidden) and writes the texts; every time it shows the shop notices and wires
    // the five buttons again.
    void inil(const std::shared_ptr<ShopMain_POP>& screen);

    // Offers a refill of the energy of the kind (1 energy, 2 arena energy) for a gem.
    void clickToBuyEnergy(int kind);
    void onClickBuyStamina();
    void onClickBuyPVPStamina();
    void onClickBuyGold();
    // Offers four more bag places for a gem. The reply goes to onResult when given (the caller
    // then does all the updating), else to the shop's own handler.
    void onClickBuyBag(rt::Event* event = nullptr, ZRPCResultHandler onResult = {});
    // Where too few gems lead: the gem purchase from the battle screen or from anywhere else.
    void onClickPurchase(rt::Event* event = nullptr);

    // The shop's reply handlers: the new gems and energies, or the new gems and bag size.
    void confirmBuyStamina(const WireValue& reply);
    void confirmBuyBag(const WireValue& reply);

    // The energy kind of the refill last offered (1 until the first offer).
    int energyKind() const { return m_energyKind; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void toBuyStamina();
    void buyStamina();
    void buyBag(ZRPCResultHandler onResult);
    // The not-enough-gems question, whose OK leads to the gem purchase.
    static void askForGems();

    std::weak_ptr<ShopMain_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<NoticeBoxLite_CP> m_noticeBox;
    int m_energyKind = 1;
    bool m_firstOpen = true;
};

}  // namespace velmora
