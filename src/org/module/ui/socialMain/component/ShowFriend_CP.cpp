/*
 * Shows one player's card with three callbacks held by slot: 0 for apply or confirm, 1 for info, 2
 * for back. show() stores the callbacks, builds a new card, picks the action button by mode and
 * points the buttons and the back action at step(). step() runs the callback of its slot and then
 * hide(), which drops both card and callbacks, so the next show() has to bring its own.
 */
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/library/Library.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

namespace {
// Does nothing when the view lacks the button or the button has no text field named _txt, so the
// constructor can call it for buttons that were not bound.
void caption(const std::shared_ptr<rt::MovieClip>& button, const char* id) {
    if (!button) return;
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(button->getChildByName("_txt")))
        t->setText(LanguageManager::instance().getTextByID(id));
}
}  // namespace

ShowFriend_CP::ShowFriend_CP(Key) {
    setName("ShowFriend_CP");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("ShowFriend_CP_view")))
            bindView(clip);
    caption(apply_DB, "MENU_SOCIAL_07");
    caption(confirm_DB, "UI_Confirm");
    caption(showInfo_DB, "UI_INFO");
    caption(return_DB, "UI_BACK");
}

const ViewFieldTable& ShowFriend_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("apply_DB", &ShowFriend_CP::apply_DB)
                                            .field("confirm_DB", &ShowFriend_CP::confirm_DB)
                                            .field("showInfo_DB", &ShowFriend_CP::showInfo_DB)
                                            .field("return_DB", &ShowFriend_CP::return_DB);
    return table;
}

void ShowFriend_CP::show(const std::shared_ptr<FriendVO>& player, std::vector<std::function<void()>> actions,
                         const std::string& mode, double x, double y) {
    ++m_shown;
    const bool layers = GlobalManager::exists() && GlobalManager::instance().popLayer3;
    // The cover also dims the screen below (about half black) while the card is up.
    if (layers) GlobalManager::instance().addCover("popLayer3", 0, 0.8);
    setX(x);
    setY(y);
    m_actions = std::move(actions);
    // Exactly three slots from here on: a shorter list is padded with empty functions, which
    // step() skips, and a longer one is cut.
    m_actions.resize(3);
    if (m_win) m_win->destroy();
    m_win = std::make_shared<Friend_Bg_CP>(player, Friend_Bg_CP::FRIEND_ADD_TYPE);
    // Centred in a width of 360: a card 300 wide lands at x = 30.
    m_win->setX((360 - m_win->width()) / 2);
    m_win->setY(22);
    addChild(m_win);
    auto set = [](const std::shared_ptr<rt::MovieClip>& b, bool on) {
        if (!b) return;
        b->setVisible(on);
        b->setMouseEnabled(on);
        b->setMouseChildren(on);
    };
    if (mode == "find") {
        set(apply_DB, true);
        set(confirm_DB, false);
    } else if (mode == "mercenary") {
        set(apply_DB, false);
        set(confirm_DB, true);
    }
    PlayerController::backFunc() = [] { ShowFriend_CP::instance().step(2); };
    if (layers) GlobalManager::instance().popLayer3->addChild(self());
    ButtonUtil::createButton(return_DB, [] { ShowFriend_CP::instance().step(2); });
    ButtonUtil::createButton(showInfo_DB, [] { ShowFriend_CP::instance().step(1); });
    ButtonUtil::createButton(apply_DB, [] { ShowFriend_CP::instance().step(0); });
    ButtonUtil::createButton(confirm_DB, [] { ShowFriend_CP::instance().step(0); });
}

void ShowFriend_CP::step(std::size_t which) {
    // Cleared before the action runs, so that a back action set by the callback itself stays in
    // place.
    PlayerController::backFunc() = nullptr;
    // A copy, because the callback may reach hide(), whose clear() would otherwise destroy the
    // function while it runs.
    std::function<void()> action = which < m_actions.size() ? m_actions[which] : nullptr;
    if (action) action();
    hide();
}

void ShowFriend_CP::hide() {
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    if (m_win) {
        m_win->destroy();
        m_win.reset();
    }
    m_actions.clear();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora
