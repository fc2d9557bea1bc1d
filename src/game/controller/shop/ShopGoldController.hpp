#pragma once
#include <memory>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

class BackBar_CP;
class BuyGold_POP;
class BuyGoldBg_CP;

// The coin shop's controller: six tiles in two rows of three, each trading its gem price for
// coins through the server. The tiles' two texts are their data: a tap reads the price back from
// them, asks with the gem-price confirm and, with enough gems, sends the price; the coins the
// player gets are those of the reply. The header shows the new figures once the player taps OK on
// the finish message. Dropped by the teardown before a language switch.
class ShopGoldController : public Singleton<ShopGoldController> {
public:
    explicit ShopGoldController(Token);
    ~ShopGoldController();
    // Drops the singleton (the game teardown calls it by this name).
    static void destory() { destroy(); }

    // Gem price and coins of each tile, row by row.
    struct Offer {
        const char* gems;
        const char* coins;
    };
    static constexpr Offer kOffers[] = {{"1", "5000"},   {"2", "11000"},  {"5", "30000"},
                                        {"10", "70000"}, {"20", "160000"}, {"50", "500000"}};

    // At every opening of the coin shop: the first time it puts the back bar and the tiles on the
    // screen; every time it wires the tiles and the back button again.
    void inil(const std::shared_ptr<BuyGold_POP>& screen);
    // The tap on a tile.
    void exchange(const BuyGoldBg_CP& tile);
    // The reply of "diamondTransferGlod": the new gems and coins.
    void confirmExchange(const WireValue& reply);
    // OK of the finish message.
    void finishExchange();

    const std::vector<std::shared_ptr<BuyGoldBg_CP>>& tiles() const { return m_tiles; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    std::weak_ptr<BuyGold_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::vector<std::shared_ptr<BuyGoldBg_CP>> m_tiles;
};

}  // namespace velmora
