/*
 * Draws one text in two pooled fields, the shadow beneath the main one, and keeps them alike by
 * sending text, size and format changes to both. Only colour and position are handled per field.
 */
#include "org/module/ui/common/component/ShadowText_CP.hpp"

#include "org/manager/ObjectPools.hpp"

namespace velmora {

ShadowText_CP::ShadowText_CP(double width)
    : m_main(ObjectPools::createTextField()), m_shade(ObjectPools::createTextField()) {
    for (auto* f : {m_main.get(), m_shade.get()}) {
        // Starting from the field's own default format keeps its other settings; only font and
        // size are replaced.
        rt::TextFormat format = f->defaultTextFormat();
        format.font = "Arial";
        format.size = 24;
        f->setDefaultTextFormat(format);
        f->setWidth(width);
        f->setSelectable(false);
    }
    paint(*m_main, m_color);
    paint(*m_shade, m_scolor);
    m_shade->setX(m_main->x() + m_shadow);
    m_shade->setY(m_main->y() + m_shadow);
    // The shadow is added first so that the main text lies on top of it.
    addChild(m_shade);
    addChild(m_main);
}

// The default format covers texts set later. The second format carries nothing but the colour, so
// the present text keeps its font and size.
void ShadowText_CP::paint(rt::TextField& field, std::uint32_t rgb) {
    rt::TextFormat d = field.defaultTextFormat();
    d.color = rgb;
    field.setDefaultTextFormat(d);
    rt::TextFormat f;
    f.color = rgb;
    field.setTextFormat(f);
}

void ShadowText_CP::setText(std::string_view text) {
    m_text = std::string(text);
    m_main->setText(text);
    m_shade->setText(text);
}

void ShadowText_CP::setColor(std::uint32_t rgb) {
    m_color = rgb;
    paint(*m_main, rgb);
}

void ShadowText_CP::setScolor(std::uint32_t rgb) {
    m_scolor = rgb;
    paint(*m_shade, rgb);
}

// Counted from the main field, not from the shadow's last place, so repeated calls do not add up.
void ShadowText_CP::setShadow(int offset) {
    m_shadow = offset;
    m_shade->setX(m_main->x() + offset);
    m_shade->setY(m_main->y() + offset);
}

void ShadowText_CP::setSize(double size) {
    rt::TextFormat f;
    f.size = size;
    for (auto* field : {m_main.get(), m_shade.get()}) {
        rt::TextFormat d = field->defaultTextFormat();
        d.size = size;
        field->setDefaultTextFormat(d);
        field->setTextFormat(f);
    }
}

void ShadowText_CP::setTfwidth(double w) {
    m_main->setWidth(w);
    m_shade->setWidth(w);
}

void ShadowText_CP::setTfheight(double h) {
    m_main->setHeight(h);
    m_shade->setHeight(h);
}

void ShadowText_CP::setAutoSize(rt::TextFieldAutoSize mode) {
    m_main->setAutoSize(mode);
    m_shade->setAutoSize(mode);
}

void ShadowText_CP::setTextFormat(const rt::TextFormat& format) {
    m_main->setTextFormat(format);
    m_shade->setTextFormat(format);
}

// Leaving the parent comes last, as the parent may hold the last reference to this widget.
void ShadowText_CP::destory() {
    setText("");
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
