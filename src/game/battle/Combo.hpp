#pragma once
#include <memory>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class ColorNumber_CP;

// One combo label: the picture "COMBO" at half size with the combo number above it.
class Combo : public rt::Sprite {
public:
    Combo();
    ~Combo() override;

    int comboValue() const { return m_comboValue; }
    void setComboValue(int value);
    int element = 0;
    int blockNum = 0;

    // Grows to 1.4 times in 0.4 s, moving up and left; tells the battle controller when done.
    void startFade();
    // Back to a clean label for the pool.
    void reset();

private:
    int m_comboValue = 0;
    rt::BitmapDataPtr m_picture;
    std::shared_ptr<rt::Bitmap> m_bitmap;
    std::shared_ptr<ColorNumber_CP> m_number;
};

}  // namespace velmora
