#pragma once
#include <memory>
#include <string>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class ColorNumber_CP;

// A running effect's mark: a small picture with the turns left drawn over it ("defend" for the
// player's stance, "shield_break" for a broken defence). Lent by the pools; writing a count of 0
// takes it off the screen and gives it back, after which its former holder writes nothing more
// to it and takes a new mark for its next effect.
class SkillState : public rt::Sprite {
public:
    SkillState();
    ~SkillState() override;

    int bout() const { return m_bout; }
    // Keeps the count: 0 removes the digits and gives the mark back to the pool; any other count
    // is drawn in the digits of colour 1, centred on the picture.
    void setBout(int count);
    // The shared picture of that name becomes the background.
    void setBgImageClassName(const std::string& name);
    const std::string& bgImageClassName() const { return m_bgName; }
    const std::shared_ptr<ColorNumber_CP>& cNumber() const { return m_cNumber; }

    static constexpr int kDigitColour = 1;

private:
    void centreNumber();

    int m_bout = 0;
    std::string m_bgName;
    rt::BitmapDataPtr m_picture;
    std::shared_ptr<rt::Bitmap> m_bg;
    std::shared_ptr<ColorNumber_CP> m_cNumber;
};

}  // namespace velmora
