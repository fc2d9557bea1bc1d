/*
 * Hands its Graphics a callback that invalidates the shape, and draws it with the render state's
 * alpha.
 */
#include "rt/display/Shape.hpp"

#include "rt/render/RenderState.hpp"

namespace velmora::rt {

Shape::Shape() : m_graphics([this] { invalidate(); }) {}
Shape::~Shape() = default;

void Shape::drawContent(cairo_t* cr, const RenderState& state) { m_graphics.draw(cr, state.alpha); }

}  // namespace velmora::rt
