/*
 * Asks a question with two buttons, plus a third on request, and runs the callback of the one
 * pressed. show sets the texts and callbacks, puts the view on the tip layer, starts the opening
 * motion and wires the buttons; showButton may then add the third. Clicks and the back key end in
 * close, which takes the box down before the callback runs. The view lives as long as the
 * singleton, while the button wiring lasts only for one stay on the stage.
 */
#include "org/module/ui/common/component/Confirm_CP.hpp"

#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

Confirm_CP::Confirm_CP(Token) : m_view(DialogParts::layout("Confirm_CP_view")) {
    m_view->setName("Confirm_CP");
    m_view->setMouseEnabled(false);
    m_messege = DialogParts::textChild(*m_view, "messege");
    if (m_messege) {
        m_messege->setMouseEnabled(false);
        m_messege->setSelectable(false);
    }
    m_ok = DialogParts::clipChild(*m_view, "confirm2_DB");
    m_cancel = DialogParts::clipChild(*m_view, "cancel2_DB");
    m_start = DialogParts::clipChild(*m_view, "start_DB");
    if (m_start) m_start->setVisible(false);
    // Both captions are kept as defaults; show falls back to them when it is given an empty
    // string.
    m_okCaption = LanguageManager::instance().getValueById("UI_Confirm");
    m_cancelCaption = LanguageManager::instance().getValueById("UI_Cancel");
    // Measured once, at construction; each show hands this same height to the opening motion.
    m_fullHeight = m_view->height();
    // Button subscriptions end whenever the box leaves the stage; it is wired again on its next show.
    m_view->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (e.target() != m_view.get()) return;
        m_wired = false;
        m_thirdWired = false;
    });
}

Confirm_CP::~Confirm_CP() {
    // Removal can fire the listener above, which writes the two flags, so it is done while they
    // still exist.
    if (auto* p = m_view->parent()) p->removeChild(m_view.get());
}

void Confirm_CP::show(const std::string& message, std::function<void()> okCallBack,
                      std::function<void()> cancelCallBack, std::optional<rt::Point> p, const std::string& okStr,
                      const std::string& cancelStr, bool isBackOk) {
    ++m_record.shownCount;
    m_record.lastText = message;
    rt::logInfo("Confirm_CP", "show: " + message);
    if (GlobalManager::exists()) GlobalManager::instance().addCover("tipLayer");
    if (m_messege) m_messege->setHtmlText(message);
    if (auto title = DialogParts::textChild(*m_view, "Txt_tile_DB")) title->setText("");
    DialogParts::setCaption(m_ok.get(), okStr.empty() ? m_okCaption : okStr);
    DialogParts::setCaption(m_cancel.get(), cancelStr.empty() ? m_cancelCaption : cancelStr);
    m_okAction = std::move(okCallBack);
    m_cancelAction = std::move(cancelCallBack);
    // Each show starts without the third button, so showButton has to be called after show, not
    // before.
    if (m_start) m_start->setVisible(false);
    if (rt::Sprite* layer = DialogParts::tipLayer()) layer->addChild(m_view);
    DialogParts::openMotion(m_view, p.value_or(rt::Point{72, 300}), m_fullHeight, true);
    wire();
    // Decides which button the back key stands for: OK when isBackOk is set, otherwise cancel.
    if (isBackOk)
        DialogParts::setBackAction([] {
            if (exists()) instance().clickOk();
        });
    else
        DialogParts::setBackAction([] {
            if (exists()) instance().clickCancel();
        });
}

void Confirm_CP::wire() {
    // A second show while the box is still up returns here, so the buttons are not subscribed
    // twice. Off the stage the flag stays false and a later show tries again.
    if (m_wired || !stage()) return;
    m_wired = true;
    ButtonUtil::createButton(m_ok, [] {
        if (exists()) instance().clickOk();
    });
    ButtonUtil::createButton(m_cancel, [] {
        if (exists()) instance().clickCancel();
    });
}

void Confirm_CP::showButton(const std::string& label, std::function<void()> action) {
    (void)label;  // the third button's caption comes with the layout
    m_thirdAction = std::move(action);
    if (!m_start) return;
    m_start->setVisible(true);
    // The third button has its own flag because it is wired on first use, not by wire. Calling
    // again during the same stay replaces only the action.
    if (!m_thirdWired && stage()) {
        m_thirdWired = true;
        ButtonUtil::createButton(m_start, [] {
            if (exists()) instance().clickThird();
        });
    }
}

void Confirm_CP::close(std::function<void()> action) {
    DialogParts::clearBackAction();
    // The chosen callback was moved into the parameter, so it survives this; the callbacks not
    // chosen are released with whatever they captured.
    m_okAction = m_cancelAction = m_thirdAction = nullptr;
    if (stage()) {
        if (auto* parent = m_view->parent()) parent->removeChild(m_view.get());
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("tipLayer");
    }
    // Hidden before the action runs, so a confirm that the action shows again keeps its own.
    if (m_start) m_start->setVisible(false);
    // An empty callback simply closes the box. The call comes last, so a box shown again from
    // inside it is not taken down by the steps above.
    if (action) action();
}

void Confirm_CP::clickOk() { close(std::move(m_okAction)); }
void Confirm_CP::clickCancel() { close(std::move(m_cancelAction)); }
void Confirm_CP::clickThird() { close(std::move(m_thirdAction)); }

}  // namespace velmora
