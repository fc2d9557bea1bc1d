#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// A text shown with a dark outline rendered into a picture (names, labels, menu captions). The
// outline is a snapshot: changing the text, colour or format shows nothing new until drawStroke
// runs again (before the first outline the inner field itself shows). Takes no input itself.
class StrokeText_CP : public rt::Sprite {
public:
    // With a field: the field becomes the inner field (made visible, its text remembered; a
    // left-aligned field is widened to its text + 20 px when fit is set). Without one: a new
    // field in Arial 24 white. Either way the field keeps its own position in the widget.
    explicit StrokeText_CP(std::shared_ptr<rt::TextField> field = nullptr, bool fit = true);
    // The same, and when the field has a parent the widget takes the field's depth there (the
    // way a layout's label is taken over).
    static std::shared_ptr<StrokeText_CP> create(std::shared_ptr<rt::TextField> field = nullptr, bool fit = true);

    const std::string& text() const { return m_text; }
    // Also sets the inner field's text; the outline is not redrawn.
    void setText(std::string_view text);
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);
    void setSize(double size);
    void setAutoSize(rt::TextFieldAutoSize mode);
    // The inner field's format for texts set later.
    void setTextFormat(const rt::TextFormat& format);
    double tfwidth() const { return m_field->width(); }
    void setTfwidth(double w) { m_field->setWidth(w); }
    double tfheigth() const { return m_field->height(); }
    void setTfheigth(double h) { m_field->setHeight(h); }
    const std::shared_ptr<rt::TextField>& textField() const { return m_field; }
    void setTextField(std::shared_ptr<rt::TextField> field);
    // The outline picture shown (null before the first outline).
    const std::shared_ptr<rt::Bitmap>& stroke() const { return m_stroke; }

    // Renders the outline anew. In centre mode (captions of the 126 px menu buttons) a text wider
    // than 120 px is squeezed to 120 px at x 8, a narrower one placed at x 63 - width / 2.
    void drawStroke(bool center = false, std::uint32_t glowColor = 0, bool noThicken = false);
    // Frees the outline's pixels.
    void dispose();
    // Clears the text, frees the outline and takes the field and the outline out of the widget.
    void destory();

private:
    void dropStroke();
    std::shared_ptr<rt::TextField> m_field;
    std::shared_ptr<rt::Bitmap> m_stroke;
    std::string m_text;
};

}  // namespace velmora
