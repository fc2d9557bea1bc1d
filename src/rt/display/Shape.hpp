#pragma once
#include "rt/display/DisplayObject.hpp"
#include "rt/display/Graphics.hpp"

namespace velmora::rt {

// A leaf that draws its Graphics list. Not interactive: hits go to its container.
class Shape : public DisplayObject {
public:
    Shape();
    ~Shape() override;

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    bool isInteractive() const override { return false; }
    void drawContent(cairo_t* cr, const RenderState& state) override;
    Rect contentBounds() const override { return m_graphics.bounds(); }
    Rect paintBounds() const override { return m_graphics.paintBounds(); }
    bool hitTestContent(double localX, double localY) const override { return m_graphics.hitTest(localX, localY); }
    bool appliesAlpha() const override { return true; }

private:
    Graphics m_graphics;
};

}  // namespace velmora::rt
