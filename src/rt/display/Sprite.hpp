#pragma once
#include <optional>

#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora::rt {

// A plain container that can be dragged by the pointer.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool on) { m_buttonMode = on; }

    // The stage moves this sprite with the pointer until stopDrag. lockCenter puts the origin
    // under the pointer; otherwise the offset at the start is kept. bounds (in the parent's
    // space) limits where the origin may go. Ignored when not on stage.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

private:
    bool m_buttonMode = false;
};

}  // namespace velmora::rt
