#pragma once
#include <cstdint>

#include "rt/display/Sprite.hpp"

namespace velmora {

// A number drawn with the digit pictures "N_<colour>_<digit>", left to right without spacing.
// Digit pictures come from the digit pool and go back to it when the number is cleared, so they
// are made once per digit and colour. A character without a picture (the minus sign, or any digit
// of a colour without pictures) shows the stand-by picture.
class ColorNumber_CP : public rt::Sprite {
public:
    ColorNumber_CP();

    // Draws the number in the colour. Digit pictures already showing their place's character stay;
    // the others go back to the digit pool and the new ones come from it.
    void setNumber(std::int32_t number, int color = 0);
    // Remembers the number and colour, shows the widget (alpha 1) and adds the digit pictures.
    void creatNumber(std::int32_t number, int color = 0);
    // Takes every digit picture out and gives it back to the digit pool.
    void destoryNumber();
    void addNumber(std::int32_t amount) { setNumber(m_num + amount, m_color); }
    void reduceNumber(std::int32_t amount) { setNumber(m_num - amount, m_color); }

    // Setting these only stores the value; nothing is redrawn.
    std::int32_t num() const { return m_num; }
    void setNum(std::int32_t v) { m_num = v; }
    int color() const { return m_color; }
    void setColor(int v) { m_color = v; }

private:
    std::int32_t m_num = 0;
    int m_color = 0;
};

}  // namespace velmora
