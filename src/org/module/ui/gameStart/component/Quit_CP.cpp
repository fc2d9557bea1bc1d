#include "org/module/ui/gameStart/component/Quit_CP.hpp"

#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

Quit_CP::Quit_CP(Token) : m_view(DialogParts::layout("Quit_CP_view")) {
    m_view->setName("Quit_CP");
    m_view->setMouseEnabled(false);  // the box itself takes no taps, only its buttons do
    resume_DB = DialogParts::clipChild(*m_view, "resume_DB");
    quit_DB = DialogParts::clipChild(*m_view, "quit_DB");
    DialogParts::setCaption(resume_DB.get(), LanguageManager::instance().getValueById("UI_DATA_17"));
    DialogParts::setCaption(quit_DB.get(), LanguageManager::instance().getValueById("UI_DATA_18"));
    m_fullWidth = m_view->width();
    m_fullHeight = m_view->height();
}

Quit_CP::~Quit_CP() {
    rt::Tween::killTweensOf(m_view.get());
    if (auto* p = m_view->parent()) p->removeChild(m_view.get());
}

void Quit_CP::close() {
    if (!shown()) return;
    rt::Tween::killTweensOf(m_view.get());
    m_view->parent()->removeChild(m_view.get());
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("tipLayer");
}

void Quit_CP::show(const std::string& message, std::function<void()> okCallBack,
                   std::function<void()> cancelCallBack) {
    (void)message;
    if (shown()) {
        close();
        return;
    }
    rt::Sprite* layer = DialogParts::tipLayer();
    if (!layer) return;
    GlobalManager::instance().addCover("tipLayer", 0, 0);
    m_okFun = nullptr;
    m_cancelFun = nullptr;
    const rt::Stage* st = GlobalManager::instance().stage;
    m_view->setX(((st ? st->stageWidth() : 640) - m_fullWidth) / 2);
    m_view->setY(((st ? st->stageHeight() : 960) - m_fullHeight) / 2);
    layer->addChild(m_view);
    m_okFun = std::move(okCallBack);
    m_cancelFun = std::move(cancelCallBack);
    rt::Tween::killTweensOf(m_view.get());
    m_view->setMouseChildren(false);
    m_view->setWidth(0);
    m_view->setHeight(0);
    rt::TweenVars vars;
    vars.set("width", m_fullWidth).set("height", m_fullHeight);
    vars.onComplete = [this] {
        m_view->setMouseChildren(true);
        ButtonUtil::createButton(quit_DB, [this] { quit(); });
        ButtonUtil::createButton(resume_DB, [this] { resume(); });
    };
    rt::Tween::to(m_view, 0.2, std::move(vars));
}

void Quit_CP::quit() {
    close();
    if (m_okFun) m_okFun();
}

void Quit_CP::resume() {
    close();
    if (m_cancelFun) m_cancelFun();
}

}  // namespace velmora
