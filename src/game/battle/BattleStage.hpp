#pragma once
#include <memory>
#include <string>

#include "rt/display/Sprite.hpp"

namespace velmora {

class BitmapReuse;

// The background picture of the battle screen, drawn at scale 2; takes no input. The battle
// shakes it on every monster turn by moving `image`.
class BattleStage : public rt::Sprite {
public:
    BattleStage();
    ~BattleStage() override;

    // Shows the picture of that name (a library picture, else fetched from the image server).
    void changeStage(const std::string& name);

    std::shared_ptr<BitmapReuse> image;
};

}  // namespace velmora
