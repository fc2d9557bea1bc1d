#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class BitmapReuse;
class ColorNumber_CP;

// The topmost layer of the battle screen, one for the life of the app. Missiles, hit effects,
// skill effects and the board's move timer are put on it by their owners; it shows the damage
// numbers and keeps the drops of dead monsters (eggs and coin bags) until the bout ends, then
// flies them into the egg and coin counters. Nothing on it takes input. Points are stage points.
class EffectLayer : public rt::Sprite {
public:
    EffectLayer();
    ~EffectLayer() override;

    static std::shared_ptr<EffectLayer> instance();

    // A hidden egg picture of that name at (at.x, at.y - 40), waiting for the bout's end.
    void dropPet(const std::string& eggPicture, const rt::Point& at);
    // A hidden coin bag at (at.x + 20, at.y) holding the amount.
    void dropCoin(int amount, const rt::Point& at);
    // Shows every waiting drop (when the dead monsters are cleared).
    void showEgg();
    // The collection at a bout's end: every drop flies in 0.5 s to its counter (eggs to (240, 30),
    // coin bags to (30, 30)) shrinking to nothing; when the last has arrived the egg counter grows
    // by the eggs (the egg frame shakes) and the coin counter by the coins, and both lists empty.
    void removeDropGoods();
    // Releases every waiting drop at once (clearing a battle); nothing is counted.
    void clearDropGoods();
    // A damage number in the digit set at the point; after the delay it rises 100 px while fading
    // out over 1 s, then goes back to the pool of numbers.
    void addHurtText(int value, int digitSet, const rt::Point& at, double delay);

    // A missile from one stage point to another in the given time: the looping missile effect
    // centred on the path or, without the effect's frames, a plain spark, so a volley still takes
    // its time. With grow it reaches that scale on the way (else its scale is left alone). When it
    // lands it is stopped and taken off the layer, then landed runs with it.
    std::shared_ptr<rt::DisplayObject> flyMissle(
        const rt::Point& from, const rt::Point& to, double seconds, std::optional<double> grow,
        std::function<void(const std::shared_ptr<rt::DisplayObject>&)> landed = {});

    // The drops waiting for the bout's end, in drop order; each is named "egg" or "coin".
    std::vector<std::shared_ptr<BitmapReuse>> goods;
    // The coin amounts of the waiting coin bags, in drop order.
    std::vector<int> golds;
    // Drops of the running collection that have arrived.
    int arrived() const { return m_arrived; }
    // Damage numbers on the layer now.
    std::vector<std::shared_ptr<ColorNumber_CP>> hurtNumbers() const;

    // Where drops fly to, in the layer's coordinates.
    static constexpr double kEggX = 240, kEggY = 30, kCoinX = 30, kCoinY = 30;
    static constexpr double kCollectTime = 0.5;

private:
    struct Slot : Singleton<Slot> {
        explicit Slot(Token) {}
        std::shared_ptr<EffectLayer> layer;
    };
    void removeComplete();
    void addDrop(const std::shared_ptr<BitmapReuse>& drop, double x, double y, const char* tag);
    int m_arrived = 0;
};

}  // namespace velmora
