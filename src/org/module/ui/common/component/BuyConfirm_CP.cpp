/*
 * Shows a purchase question and runs the callback of the button pressed. show fills the box,
 * stores both callbacks, puts the view on the tip layer and wires the buttons; a click or the back
 * key ends in close. The same view is reused between shows, and m_wired tracks whether its buttons
 * are wired for the current stay on the stage.
 */
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"

#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/text/TextField.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

BuyConfirm_CP::BuyConfirm_CP(Token) : m_view(DialogParts::layout("BuyConfirm_CP_view")) {
    m_view->setName("BuyConfirm_CP");
    m_view->setMouseEnabled(false);
    m_messege = DialogParts::textChild(*m_view, "messege");
    m_pay = DialogParts::textChild(*m_view, "pay");
    for (auto* t : {m_messege.get(), m_pay.get()})
        if (t) {
            t->setMouseEnabled(false);
            t->setSelectable(false);
        }
    m_ok = DialogParts::clipChild(*m_view, "confirm2_DB");
    m_cancel = DialogParts::clipChild(*m_view, "cancel2_DB");
    DialogParts::setCaption(m_ok.get(), LanguageManager::instance().getValueById("UI_Confirm"));
    DialogParts::setCaption(m_cancel.get(), LanguageManager::instance().getValueById("UI_Cancel"));
    m_view->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        // Dropping the flag when the box itself leaves the stage makes the next show wire the
        // buttons again.
        if (e.target() == m_view.get()) m_wired = false;
    });
}

BuyConfirm_CP::~BuyConfirm_CP() {
    // Removal can fire the listener above, which writes m_wired, so it happens while the members
    // still exist.
    if (auto* p = m_view->parent()) p->removeChild(m_view.get());
}

void BuyConfirm_CP::show(const std::string& message, int pay, std::function<void()> okCallBack,
                         std::function<void()> cancelCallBack, std::optional<rt::Point> p) {
    ++m_record.shownCount;
    m_record.lastText = message;
    rt::logInfo("BuyConfirm_CP", "show: " + message);
    if (GlobalManager::exists()) GlobalManager::instance().addCover("tipLayer");
    if (m_messege) m_messege->setText(message);
    if (m_pay) m_pay->setText("x " + std::to_string(pay));
    m_okAction = std::move(okCallBack);
    m_cancelAction = std::move(cancelCallBack);
    if (rt::Sprite* layer = DialogParts::tipLayer()) layer->addChild(m_view);
    rt::Tween::killTweensOf(m_view.get(), true);  // measured at full size
    m_view->setScaleX(1);
    m_view->setScaleY(1);
    // Read after the scale reset: a box 200 high left at scale 0.5 would measure 100.
    const double fullHeight = m_view->height();
    DialogParts::openMotion(m_view, p.value_or(rt::Point{140, 300}), fullHeight, false);
    if (!m_wired && stage()) {
        m_wired = true;
        ButtonUtil::createButton(m_ok, [] {
            // The singleton is looked up at click time, so a click after its destruction does
            // nothing.
            if (exists()) instance().clickOk();
        });
        ButtonUtil::createButton(m_cancel, [] {
            if (exists()) instance().clickCancel();
        });
    }
    DialogParts::setBackAction([] {
        if (exists()) instance().clickCancel();
    });
}

void BuyConfirm_CP::close(std::function<void()> action) {
    DialogParts::clearBackAction();
    // The parameter already holds the chosen callback by value, so clearing the members drops only
    // the other one.
    m_okAction = m_cancelAction = nullptr;
    if (stage()) {
        if (auto* parent = m_view->parent()) parent->removeChild(m_view.get());
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("tipLayer");
    }
    // Runs last, so a callback that calls show again keeps its new box, callbacks and back action.
    if (action) action();
}

void BuyConfirm_CP::clickOk() { close(std::move(m_okAction)); }
void BuyConfirm_CP::clickCancel() { close(std::move(m_cancelAction)); }

}  // namespace velmora
