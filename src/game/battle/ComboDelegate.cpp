/*
 * Lends combo labels from the pool, puts them on the effect layer and holds them until getCombo
 * takes them or clearLabels returns them.
 */
#include "game/battle/ComboDelegate.hpp"

#include "game/battle/Combo.hpp"
#include "game/battle/EffectLayer.hpp"
#include "org/manager/ObjectPools.hpp"

namespace velmora {

ComboDelegate::~ComboDelegate() { clearLabels(); }

void ComboDelegate::addCombo(const rt::Point& point, int comboNum, int element, int blockNum) {
    countCombo(comboNum);
    showCombo(point, comboNum, element, blockNum);
}

void ComboDelegate::showCombo(const rt::Point& point, int comboNum, int element, int blockNum) {
    if (comboNum < 2) return;
    auto label = ObjectPools::fetchCombo();
    // A pooled label may still carry the scale of its last growth, so it is cleaned before it is
    // filled.
    label->reset();
    _comboArr.push_back(label);
    label->setComboValue(comboNum);
    label->element = element;
    label->blockNum = blockNum;
    auto layer = EffectLayer::instance();
    rt::Point at = layer->globalToLocal({point.x + 4, point.y});
    label->setX(at.x);
    label->setY(at.y);
    layer->addChild(label);
}

// The newest label comes out first; from then on it belongs to the caller and clearLabels no
// longer reaches it.
std::shared_ptr<Combo> ComboDelegate::getCombo() {
    if (_comboArr.empty()) return nullptr;
    auto c = std::move(_comboArr.back());
    _comboArr.pop_back();
    return c;
}

void ComboDelegate::clearLabels() {
    for (auto& c : _comboArr) {
        if (c->parent()) c->parent()->removeChild(c.get());
        c->reset();
        // The destructor also comes through here, possibly after the pool itself has gone.
        if (ObjectPools::exists()) ObjectPools::storeCombo(c);
    }
    _comboArr.clear();
}

}  // namespace velmora
