/*
 * Shows a shared picture and repaints when it is swapped, edited or disposed. While m_data is set,
 * this object sits on the picture's viewer list as a raw pointer, so the constructor,
 * setBitmapData and the destructor must keep addViewer and removeViewer paired with the value of
 * m_data.
 */
#include "rt/display/Bitmap.hpp"

#include <cmath>

#include "rt/render/RenderState.hpp"

namespace velmora::rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : m_data(std::move(data)), m_smoothing(smoothing) {
    if (m_data) m_data->addViewer(this);
}

Bitmap::~Bitmap() {
    if (m_data) m_data->removeViewer(this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == m_data) return;
    if (m_data) m_data->removeViewer(this);
    m_data = std::move(data);
    if (m_data) m_data->addViewer(this);
    invalidate();
}

void Bitmap::setSmoothing(bool on) {
    if (on == m_smoothing) return;
    m_smoothing = on;
    invalidate();
}

Rect Bitmap::contentBounds() const {
    if (!m_data) return {};
    return m_data->rect();
}

void Bitmap::drawContent(cairo_t* cr, const RenderState& state) {
    if (!m_data || !m_data->surface() || m_data->width() <= 0 || m_data->height() <= 0) return;
    cairo_set_source_surface(cr, m_data->surface(), 0, 0);
    cairo_pattern_t* pat = cairo_get_source(cr);
    // Axis-aligned whole-pixel placement needs no resampling.
    const Matrix& m = state.matrix;
    bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    // With unit scale and tx = 10, ty = 4, NEAREST copies pixels one to one; tx = 10.5 needs
    // resampling, and BILINEAR then takes both this object's smoothing and the state's.
    cairo_pattern_set_filter(pat, exact ? CAIRO_FILTER_NEAREST
                                        : (m_smoothing && state.smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST));
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_NONE);
    if (state.alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, state.alpha);
}

}  // namespace velmora::rt
