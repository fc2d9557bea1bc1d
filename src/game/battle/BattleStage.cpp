/*
 * Keeps one bitmap holder at scale 2 as the mouse-blind background; a stage change hands that same
 * holder a new picture name.
 */
#include "game/battle/BattleStage.hpp"

#include "org/core/BitmapReuse.hpp"

namespace velmora {

BattleStage::BattleStage() {
    setMouseEnabled(false);
    setMouseChildren(false);
    image = std::make_shared<BitmapReuse>("", true);
    image->setScaleX(2);
    image->setScaleY(2);
    addChild(image);
}

BattleStage::~BattleStage() = default;

void BattleStage::changeStage(const std::string& name) { image->setBitmapDataClassName(name); }

}  // namespace velmora
