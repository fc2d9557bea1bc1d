/*
 * Gives the dialogs their shared access to layouts, layers, captions and the back key, and keeps
 * no state of its own. The back action lives in PlayerController as one slot without a stack, so
 * the last dialog to set it wins and clearing it brings no earlier action back.
 */
#include "org/module/ui/common/component/DialogParts.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

std::shared_ptr<rt::MovieClip> DialogParts::layout(std::string_view name) {
    rt::Library* lib = rt::Library::current();
    // No current library, an unknown symbol and a symbol that is not a movie clip all end as null
    // here, and the empty clip below then lets callers bind without a null check.
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(lib ? lib->createSymbol(name) : nullptr);
    if (!clip) {
        rt::logWarn("dialog", "missing layout " + std::string(name));
        clip = std::make_shared<rt::MovieClip>();
    }
    return clip;
}

rt::Sprite* DialogParts::layer(const std::string& name) {
    return GlobalManager::exists() ? GlobalManager::instance().layer(name) : nullptr;
}

rt::Sprite* DialogParts::tipLayer() { return layer("tipLayer"); }

rt::TextField* DialogParts::caption(const rt::DisplayObject* button) {
    const auto* c = button ? button->asContainer() : nullptr;
    return c ? dynamic_cast<rt::TextField*>(c->getChildByName("_txt").get()) : nullptr;
}

void DialogParts::setCaption(const rt::DisplayObject* button, const std::string& text) {
    if (auto* t = caption(button)) t->setText(text);
}

std::shared_ptr<rt::TextField> DialogParts::textChild(const rt::DisplayObjectContainer& parent, std::string_view name) {
    return std::dynamic_pointer_cast<rt::TextField>(parent.getChildByName(name));
}

std::shared_ptr<rt::MovieClip> DialogParts::clipChild(const rt::DisplayObjectContainer& parent, std::string_view name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(parent.getChildByName(name));
}

void DialogParts::setBackAction(std::function<void()> action) { PlayerController::backFunc() = std::move(action); }

void DialogParts::clearBackAction() { PlayerController::backFunc() = nullptr; }

void DialogParts::openMotion(const std::shared_ptr<rt::DisplayObjectContainer>& box, const rt::Point& rest,
                             double fullHeight, bool replace) {
    if (replace) rt::Tween::killTweensOf(box.get());
    box->setX(320);
    // With a resting y of 300 and a full height of 200 the box starts at y 400, its later middle,
    // and grows to span 300 to 500.
    box->setY(rest.y + fullHeight / 2);
    box->setScaleX(0);
    box->setScaleY(0);
    box->setMouseChildren(false);
    // The callback holds the box weakly, so the motion's end does nothing if the box is gone by
    // then.
    std::weak_ptr<rt::DisplayObjectContainer> weak = box;
    rt::TweenVars vars;
    vars.set("x", rest.x).set("y", rest.y).set("scaleX", 1).set("scaleY", 1);
    vars.onComplete = [weak] {
        if (auto b = weak.lock()) b->setMouseChildren(true);
    };
    rt::Tween::to(box, 0.2, std::move(vars));
}

}  // namespace velmora
