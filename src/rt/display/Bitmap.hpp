#pragma once
#include <memory>

#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObject.hpp"

namespace velmora::rt {

// Shows a BitmapData at the origin. Hits by its bounding rectangle; not interactive (hits go
// to its container).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return m_data; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool on);

    bool isInteractive() const override { return false; }
    void drawContent(cairo_t* cr, const RenderState& state) override;
    Rect contentBounds() const override;
    bool appliesAlpha() const override { return true; }

private:
    std::shared_ptr<BitmapData> m_data;
    bool m_smoothing;
};

}  // namespace velmora::rt
