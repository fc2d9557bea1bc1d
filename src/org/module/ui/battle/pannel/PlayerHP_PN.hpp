#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"

namespace velmora {

class ColorNumber_CP;

// The team's HP bar of the battle screen with the heal number above its right part. The bar is
// the panel's first child (the layout's bar picture); the battle sets its width to the share of
// HP left, and every arrival on the stage resets it to the full width.
class PlayerHP_PN : public PopUpBase {
public:
    PlayerHP_PN();
    ~PlayerHP_PN() override;

    // 0 clears the heal number and the pending flag; any other amount shows it in digit set 2 and
    // lets it drop a little (y -10, then -5, 0.2 s each).
    void setHeal(int amount);

    const std::shared_ptr<rt::DisplayObject>& bar() const { return m_bar; }
    // The bar's full width (its width when the panel first came on the stage).
    int barWidth() const { return m_barWidth; }
    // True while a heal amount waits to be applied; the battle sets it, setHeal(0) clears it.
    bool isHeal = false;
    const std::shared_ptr<ColorNumber_CP>& healNumber() const { return m_heal; }

protected:
    void init() override;

private:
    std::shared_ptr<rt::DisplayObject> m_bar;
    int m_barWidth = 0;
    std::shared_ptr<ColorNumber_CP> m_heal;
};

}  // namespace velmora
