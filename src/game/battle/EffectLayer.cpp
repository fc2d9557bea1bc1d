#include "game/battle/EffectLayer.hpp"

namespace velmora {

std::shared_ptr<EffectLayer> EffectLayer::instance() {
    auto& slot = Slot::instance().layer;
    if (!slot) {
        slot = std::make_shared<EffectLayer>();
        slot->setMouseEnabled(false);
    }
    return slot;
}

void EffectLayer::addHurtText(const rt::Point& at, int color, int value, double delay) {
    hurtTexts.push_back({at, color, value, delay});
}

void EffectLayer::addDrop(Drop d) {
    d.view = std::make_shared<rt::Sprite>();
    d.view->setVisible(false);
    auto local = globalToLocal(d.at);
    d.view->setX(local.x);
    d.view->setY(local.y);
    addChild(d.view);
    drops.push_back(std::move(d));
}

void EffectLayer::dropPet(const std::string& eggStyle, int petId, const rt::Point& at) {
    addDrop({true, eggStyle, petId, at, nullptr});
}

void EffectLayer::dropCoin(int value, const rt::Point& at) { addDrop({false, {}, value, at, nullptr}); }

void EffectLayer::showEgg() {
    for (auto& d : drops) d.view->setVisible(true);
}

void EffectLayer::clearDrops() {
    for (auto& d : drops) removeChild(d.view);
    drops.clear();
}

}  // namespace velmora
