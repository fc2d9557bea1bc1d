/*
 * Opens and closes a single centred window over a cover on popLayer3. The constructor binds the
 * layout and measures it, show uses those measures for the opening motion, and hide undoes what
 * show set up before moving the tutorial on.
 */
#include "org/module/ui/others/pop/GreenHand_POP.hpp"

#include "game/controller/help/HelpController.hpp"
#include "game/controller/PlayerController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Stage.hpp"

namespace velmora {

const ViewFieldTable& GreenHand_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable()).field("close_DB", &GreenHand_POP::close_DB);
    return table;
}

GreenHand_POP::GreenHand_POP(Key) {
    bindView(DialogParts::layout("GreenHand_POP_view"));
    setName("GreenHand_POP");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // Measured after bindView, since the size comes from the layout, and kept so each opening gets
    // the same full height.
    m_fullHeight = height();
    // Centres the window, taking 640 x 960 when there is no stage: a window 400 wide then starts
    // at x = 120.
    m_place = {((st ? st->stageWidth() : 640) - width()) / 2, ((st ? st->stageHeight() : 960) - height()) / 2};
}

void GreenHand_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(close_DB, [this] { hide(); });
}

void GreenHand_POP::show(bool ignored) {
    (void)ignored;
    if (shown()) return;
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    // Leaving before the cover is added means a missing layer leaves no cover without a window.
    if (!layer) return;
    auto self = std::static_pointer_cast<GreenHand_POP>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    PlayerController::backFunc() = [this] { hide(); };
}

void GreenHand_POP::hide(rt::Event* event) {
    (void)event;
    // The back action holds a plain pointer to this window, so it is dropped as soon as the window
    // closes.
    PlayerController::backFunc() = nullptr;
    if (shown()) {
        parent()->removeChild(this);
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    }
    // Runs even if the window was not shown, so each call to hide reaches lastStep.
    HelpController::instance().lastStep();
}

}  // namespace velmora
