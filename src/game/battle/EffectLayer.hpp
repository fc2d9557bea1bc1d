#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

// placeholder: the battle effect layer with its damage numbers, drops and hit effects
// The topmost layer of the battle: here it keeps the damage numbers asked for and the drops laid
// by dying monsters (hidden until showEgg), so the battle's rules can be followed and checked.
class EffectLayer : public rt::Sprite {
public:
    struct HurtText {
        rt::Point at;
        int color = 0;
        int value = 0;
        double delay = 0;
    };
    struct Drop {
        bool pet = false;  // an egg, else a coin bag
        std::string style;
        int value = 0;
        rt::Point at;
        std::shared_ptr<rt::Sprite> view;
    };

    static std::shared_ptr<EffectLayer> instance();

    void addHurtText(const rt::Point& at, int color, int value, double delay);
    void dropPet(const std::string& eggStyle, int petId, const rt::Point& at);
    void dropCoin(int value, const rt::Point& at);
    // Shows the drops laid so far.
    void showEgg();
    // Takes every drop away.
    void clearDrops();

    std::vector<HurtText> hurtTexts;
    std::vector<Drop> drops;

private:
    struct Slot : Singleton<Slot> {
        explicit Slot(Token) {}
        std::shared_ptr<EffectLayer> layer;
    };
    void addDrop(Drop d);
};

}  // namespace velmora
