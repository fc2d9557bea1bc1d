/*
 * Shows a message on the tip layer and runs the caller's action once it is confirmed. show fills
 * the text, places the box, starts the opening motion and points both the OK button and the back
 * key at clickOk. clickOk takes the box and its cover away before it runs the action, so the
 * action finds the layer free for another dialog.
 */
#include "org/module/ui/common/component/MessageBox_CP.hpp"

#include "org/manager/GlobalManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/base/Log.hpp"

namespace velmora {

const ViewFieldTable& MessageBox_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_tile_DB", &MessageBox_CP::Txt_tile_DB)
                                            .field("Txt_content_EB", &MessageBox_CP::Txt_content_EB)
                                            .field("okmc_DB", &MessageBox_CP::okmc_DB);
    return table;
}

MessageBox_CP::MessageBox_CP(Key) {
    bindView(DialogParts::layout("MessageBox_CP_view"));
    setName("MessageBox_CP");  // scripts and the display tree name it so
    m_message = std::make_shared<rt::TextField>();
    m_message->setName("message");
    if (Txt_content_EB) {
        m_message->setX(Txt_content_EB->x());
        m_message->setY(Txt_content_EB->y());
        m_message->setWidth(Txt_content_EB->width());
        m_message->setHeight(Txt_content_EB->height());
        m_message->setDefaultTextFormat(Txt_content_EB->defaultTextFormat());
        // The layout's field only lends its place, size and format to m_message, and stays hidden
        // so that the two texts don't overlap.
        Txt_content_EB->setVisible(false);
    }
    m_message->setWordWrap(true);
    m_message->setMultiline(true);
    m_message->setSelectable(false);
    m_message->setMouseEnabled(false);
    rt::TextFormat spacing = m_message->defaultTextFormat();
    spacing.leading = 1;
    m_message->setDefaultTextFormat(spacing);
    // One above the placeholder keeps the message under whatever the layout draws over that field.
    const int at = Txt_content_EB ? getChildIndex(Txt_content_EB.get()) + 1 : numChildren();
    addChildAt(m_message, at);
}

void MessageBox_CP::show(const std::string& message, std::function<void()> fun, std::optional<rt::Point> p,
                         const std::string& align) {
    ++m_record.shownCount;
    m_record.lastText = message;
    rt::logInfo("MessageBox_CP", "show: " + message);
    if (GlobalManager::exists()) GlobalManager::instance().addCover("tipLayer");
    if (Txt_tile_DB) Txt_tile_DB->setText("");
    rt::TextFormat format = m_message->defaultTextFormat();
    // An align value other than "center" or "right" falls back to left.
    format.align = align == "center"  ? rt::TextFormatAlign::CENTER
                   : align == "right" ? rt::TextFormatAlign::RIGHT
                                      : rt::TextFormatAlign::LEFT;
    m_message->setDefaultTextFormat(format);
    m_message->setHtmlText(message);
    m_fun = std::move(fun);
    auto self = std::static_pointer_cast<MessageBox_CP>(shared_from_this());
    if (rt::Sprite* layer = DialogParts::tipLayer()) {
        if (parent() == layer) layer->removeChild(this);
        layer->addChild(self);
    }
    const rt::Point rest = p.value_or(rt::Point{72, 300});
    // A motion cut short can leave the box partly scaled, so full scale is restored before
    // height() is measured for the new motion.
    setScaleX(1);
    setScaleY(1);
    DialogParts::openMotion(self, rest, height(), true);
    // Wiring waits until the box is on the stage, and the flag keeps a repeated show from wiring
    // the button twice.
    if (!m_wired && stage()) {
        m_wired = true;
        ButtonUtil::createButton(okmc_DB, [weak = std::weak_ptr<MessageBox_CP>(self)] {
            if (auto box = weak.lock()) box->clickOk();
        });
    }
    DialogParts::setBackAction([weak = std::weak_ptr<MessageBox_CP>(self)] {
        if (auto box = weak.lock()) box->clickOk();
    });
}

// The action is moved out and the member emptied before the call, so a second press runs nothing
// and an action that calls show again can store its own successor. The action runs even when the
// box is not on the stage; only the removal of box and cover depends on that.
void MessageBox_CP::clickOk() {
    DialogParts::clearBackAction();
    auto fun = std::move(m_fun);
    m_fun = nullptr;
    if (stage()) {
        if (auto* p = parent()) p->removeChild(this);
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("tipLayer");
    }
    if (fun) fun();
}

void MessageBox_CP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    // Lets the next show wire the button again.
    m_wired = false;
}

}  // namespace velmora
