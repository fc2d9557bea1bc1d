/*
 * Wraps a text field in a sprite and lays a rendered, outlined picture of its text over it. The
 * setters change only the inner field; drawStroke then frees the old picture and renders a new one
 * from the field as it stands. create lets the widget step into a layout field's place.
 */
#include "org/module/ui/common/component/StrokeText_CP.hpp"

#include "org/utils/DisplayObjectUtil.hpp"

namespace velmora {

StrokeText_CP::StrokeText_CP(std::shared_ptr<rt::TextField> field, bool fit) {
    setMouseEnabled(false);
    setMouseChildren(false);
    if (field) {
        field->setVisible(true);
        m_text = field->text();
        const auto align = field->defaultTextFormat().align.value_or(rt::TextFormatAlign::LEFT);
        // An unset alignment counts as left. A text 80 px wide makes the field 100 px wide.
        if (align == rt::TextFormatAlign::LEFT && fit) field->setWidth(field->textWidth() + 20);
        m_field = std::move(field);
    } else {
        m_field = std::make_shared<rt::TextField>();
        m_field->setDefaultTextFormat(rt::TextFormat("Arial", 24, 0xFFFFFF));
    }
    m_field->setSelectable(false);
    addChild(m_field);
    m_stroke = std::make_shared<rt::Bitmap>();
    addChild(m_stroke);
}

std::shared_ptr<StrokeText_CP> StrokeText_CP::create(std::shared_ptr<rt::TextField> field, bool fit) {
    rt::DisplayObjectContainer* parent = field ? field->parent() : nullptr;
    // The depth must be read first: the constructor adds the field to the widget, which takes it
    // out of this parent.
    const int depth = parent ? parent->getChildIndex(field.get()) : -1;
    auto widget = std::make_shared<StrokeText_CP>(std::move(field), fit);
    if (parent) parent->addChildAt(widget, depth);
    return widget;
}

void StrokeText_CP::setText(std::string_view text) {
    m_text = std::string(text);
    m_field->setText(text);
}

// The present text's colour wins, then the default format's, then black.
std::uint32_t StrokeText_CP::color() const {
    return m_field->getTextFormat().color.value_or(m_field->defaultTextFormat().color.value_or(0));
}

void StrokeText_CP::setColor(std::uint32_t rgb) {
    rt::TextFormat f;
    f.color = rgb;
    rt::TextFormat d = m_field->defaultTextFormat();
    d.color = rgb;
    m_field->setDefaultTextFormat(d);
    m_field->setTextFormat(f);
}

void StrokeText_CP::setSize(double size) {
    rt::TextFormat f;
    f.size = size;
    m_field->setTextFormat(f);
}

void StrokeText_CP::setAutoSize(rt::TextFieldAutoSize mode) { m_field->setAutoSize(mode); }

void StrokeText_CP::setTextFormat(const rt::TextFormat& format) { m_field->setDefaultTextFormat(format); }

void StrokeText_CP::setTextField(std::shared_ptr<rt::TextField> field) {
    if (!field) return;
    if (m_field && m_field->parent() == this) removeChild(m_field);
    m_field = std::move(field);
    // Index 0 keeps the field below the outline picture.
    addChildAt(m_field, 0);
}

void StrokeText_CP::dropStroke() {
    if (!m_stroke) return;
    // The pixels are freed at once instead of waiting for the last reference to the picture to go.
    if (const auto& data = m_stroke->bitmapData()) data->dispose();
    if (m_stroke->parent() == this) removeChild(m_stroke);
}

void StrokeText_CP::drawStroke(bool center, std::uint32_t glowColor, bool noThicken) {
    dropStroke();
    // destory takes the field out, so a widget used again gets it back here before rendering.
    if (m_field->parent() != this) addChildAt(m_field, 0);
    m_stroke = DisplayObjectUtil::getStrokeText(*m_field, glowColor, noThicken);
    if (!center) return;
    // A text 100 px wide is placed at 63 - 50 = 13, which centres it on x 63; one 200 px wide is
    // squeezed to 120.
    const double w = m_field->textWidth();
    if (w > 120) {
        m_stroke->setWidth(120);
        m_stroke->setX(8);
    } else {
        m_stroke->setX(63 - w / 2);
    }
}

// Unlike dropStroke, this leaves the emptied picture in the widget.
void StrokeText_CP::dispose() {
    if (m_stroke && m_stroke->bitmapData()) m_stroke->bitmapData()->dispose();
}

void StrokeText_CP::destory() {
    m_text.clear();
    m_field->setText("");
    dropStroke();
    if (m_field->parent() == this) removeChild(m_field);
}

}  // namespace velmora
