/*
 * Keeps a single indicator in DialogSlot and moves it on and off the tip layer. Showing it starts
 * the waiting_EB clip and a frame listener, and onFrame then writes the word and its dots into the
 * clip's text. Hiding stops both but keeps the object, so the next show reuses it.
 */
#include "org/module/ui/common/component/Connecting_CP.hpp"

#include "game/util/SearchUtil.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Stage.hpp"

namespace velmora {

const ViewFieldTable& Connecting_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("waiting_EB", &Connecting_CP::waiting_EB)
                                            .field("Txt_static_EB", &Connecting_CP::Txt_static_EB);
    return table;
}

Connecting_CP::Connecting_CP(Key) : m_word(GlobalManager::language == "JP" ? "接続中" : "Connecting") {
    bindView(DialogParts::layout("Connecting_CP_view"));
    setName("Connecting_CP");  // scripts and the display tree name it so
    m_cover = std::make_shared<rt::Sprite>();
    m_cover->setName("cover");
    auto picture = SearchUtil::searchFigure("cover_bg");
    const rt::Stage* stage = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    picture->setWidth(stage ? stage->stageWidth() : 640);
    picture->setHeight(stage ? stage->stageHeight() : 960);
    m_cover->addChild(picture);
    m_cover->setAlpha(0.2);
    // Index 0 puts the cover beneath the layout's own children.
    addChildAt(m_cover, 0);
    if (waiting_EB) waiting_EB->stop();
}

void Connecting_CP::showConnecting() {
    Connecting_CP& c = DialogSlot<Connecting_CP>::get();
    c.m_up = true;
    c.setX(0);
    c.setY(0);
    if (rt::Sprite* layer = DialogParts::tipLayer()) layer->addChild(c.shared_from_this());
    if (c.waiting_EB) c.waiting_EB->play();
    // Called once directly so that the text need not wait for the first frame event.
    c.onFrame();
    // The guard keeps a repeated show from adding a second listener, whose id would replace the
    // first and leave that one impossible to remove.
    if (!c.m_frameId) c.m_frameId = c.addEventListener(rt::Event::ENTER_FRAME, [&c](rt::Event&) { c.onFrame(); });
}

void Connecting_CP::hideConnecting() {
    // Checked first because get() would build the dialog only to hide it.
    if (!DialogSlot<Connecting_CP>::made()) return;
    Connecting_CP& c = DialogSlot<Connecting_CP>::get();
    c.m_up = false;
    if (c.waiting_EB) c.waiting_EB->stop();
    if (c.m_frameId) c.removeEventListener(c.m_frameId);
    c.m_frameId = 0;
    if (auto* p = c.parent(); p && p == DialogParts::tipLayer()) p->removeChild(&c);
}

void Connecting_CP::onFrame() {
    if (!waiting_EB) return;
    const int n = waiting_EB->currentFrame();
    if (n % 2 == 0) return;
    // Frame 1 gives index 0 and one dot, frame 13 gives index 6 and seven dots. Frame 15 would
    // give 7, past the table, so the text stays as it was.
    const std::size_t dot = static_cast<std::size_t>(n / 2);
    if (dot >= kDots.size()) return;
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(waiting_EB->getChildByName("_txt")))
        text->setText(m_word + kDots[dot]);
}

}  // namespace velmora
