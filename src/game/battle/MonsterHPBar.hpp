#pragma once
#include <functional>
#include <memory>

#include "rt/display/Sprite.hpp"

namespace velmora {

class BitmapReuse;

// The HP bar of a monster or enemy pet cell: the track "monster_hpslider" with the element's bar
// "mhp_<element>" centred on it. The bar shows HP by its horizontal scale; takes no input.
class MonsterHPBar : public rt::Sprite {
public:
    MonsterHPBar();
    ~MonsterHPBar() override;

    // Loads the track and the bar of the element (0..4) and centres the bar on the track.
    void setBitmap(int element);
    // The ratio clamped to 0..1 becomes the bar's scale; animated over 0.4 s (then done) or at once.
    void setBarWidth(double ratio, bool animate = false, std::function<void()> done = {});
    // Stops the bar's motion and releases both pictures.
    void destroy();

    const std::shared_ptr<BitmapReuse>& background() const { return m_back; }
    const std::shared_ptr<BitmapReuse>& bar() const { return m_bar; }
    double barWidth() const { return m_barWidth; }

private:
    std::shared_ptr<BitmapReuse> m_back, m_bar;
    double m_barWidth = 0;
};

}  // namespace velmora
