#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// A text over a copy of itself shifted by the shadow offset (coin, gem and HP counters). Both
// fields come from the asset pools in the shared default format, then Arial 24; the main text is
// green and the shadow black until set otherwise.
class ShadowText_CP : public rt::Sprite {
public:
    explicit ShadowText_CP(double width = 100);

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb);
    std::uint32_t scolor() const { return m_scolor; }
    void setScolor(std::uint32_t rgb);
    int shadow() const { return m_shadow; }
    // Moves the shadow to the main field's position plus the offset in x and y.
    void setShadow(int offset);
    double textWidth() const { return m_main->textWidth(); }
    double textHeight() const { return m_main->textHeight(); }
    void setSize(double size);
    void setTfwidth(double w);
    void setTfheight(double h);
    void setAutoSize(rt::TextFieldAutoSize mode);
    // Applied to both fields' current text.
    void setTextFormat(const rt::TextFormat& format);
    // Clears both texts and takes the widget off its parent.
    void destory();

    const std::shared_ptr<rt::TextField>& mainField() const { return m_main; }
    const std::shared_ptr<rt::TextField>& shadowField() const { return m_shade; }

private:
    static void paint(rt::TextField& field, std::uint32_t rgb);
    std::shared_ptr<rt::TextField> m_main;
    std::shared_ptr<rt::TextField> m_shade;
    std::string m_text;
    std::uint32_t m_color = 0x00FF00;
    std::uint32_t m_scolor = 0x000000;
    int m_shadow = 1;
};

}  // namespace velmora
