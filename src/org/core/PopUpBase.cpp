/*
 * Puts a dimming backdrop under a view and, when the view leaves the stage, removes it and stops
 * nested clips.
 */
#include "org/core/PopUpBase.hpp"

#include "rt/display/Stage.hpp"

namespace velmora {

void PopUpBase::createBg() {
    rt::DisplayObjectContainer* p = parent();
    if (!p) return;
    if (!back) back = std::make_shared<rt::Shape>();
    double w = 640, h = 960;
    if (rt::Stage* s = stage()) {
        w = s->stageWidth();
        h = s->stageHeight();
    }
    // The shape is reused across calls; without clearing, a second fill would stack on the first
    // and darken it, from 0.6 to 0.84 opacity.
    back->graphics().clear();
    back->graphics().beginFill(0x000000, 0.6);
    back->graphics().drawRect(0, 0, w, h);
    back->graphics().endFill();
    auto keep = self();
    // The backdrop is added before the view so that the view ends up above it.
    p->addChild(back);
    if (keep) p->addChild(keep);
}

void PopUpBase::addStageEvent(rt::Event* event) { AbcView::addStageEvent(event); }

void PopUpBase::removeStageEvent(rt::Event* event) {
    AbcView::removeStageEvent(event);
    if (back && back->parent()) back->parent()->removeChild(back.get());
    stopAllChild(*this);
}

void PopUpBase::stopAllChild(rt::DisplayObjectContainer& clip) {
    const std::vector<rt::DisplayObjectPtr> children = clip.children();
    for (const auto& child : children) {
        auto* mc = dynamic_cast<rt::MovieClip*>(child.get());
        if (!mc) continue;
        mc->stop();
        stopAllChild(*mc);
    }
}

}  // namespace velmora
