/*
 * Runs the menu of further functions: labels and wires its buttons, then passes each tap to a
 * pop-up, another screen or the device. kEntries ties a button of the screen to its label and its
 * handler, and inil walks it twice, once to outline the labels and once to set the taps. The
 * labelling happens once per controller, because it replaces text fields inside a screen that
 * outlives it; the destructor puts those fields back. Clearing the stored data and returning to
 * the title go through a confirmation first.
 */
#include "game/controller/others/OthersMainController.hpp"

#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/gameStart/component/Calendar_CP.hpp"
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"
#include "org/module/ui/others/pop/OtherMain_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/store/DeviceStore.hpp"

#ifndef VELMORA_SUPPORT_MAIL
// The guard lets a build supply its own value; it has to be a string literal, as supportAddress
// returns it as a const char pointer.
#define VELMORA_SUPPORT_MAIL "support@velmora.example"
#endif

namespace velmora {

namespace {

// One row of the menu table. Both the button and the action are pointers to members, so the table
// can be constant and is applied to whichever screen and controller exist at the time.
struct Entry {
    std::shared_ptr<rt::MovieClip> OtherMain_POP::*button;
    const char* label;
    void (OthersMainController::*action)();
};

// The six labelled buttons; the layout's names do not match the roles (bbs_DB is the mail,
// help_DB the forum).
const Entry kEntries[] = {
    {&OtherMain_POP::news_DB, "MENU_MISC_01", &OthersMainController::clickNews},
    {&OtherMain_POP::setting_DB, "MENU_MISC_02", &OthersMainController::clickSetting},
    {&OtherMain_POP::rename_DB, "MENU_MISC_03", &OthersMainController::clickRename},
    {&OtherMain_POP::bbs_DB, "EVENT_1023_27", &OthersMainController::clickSupport},
    {&OtherMain_POP::clear_DB, "UI_DATA_16", &OthersMainController::clearCache},
    {&OtherMain_POP::help_DB, "UI_DATA_21", &OthersMainController::clickBBS},
};

}  // namespace

const char* OthersMainController::supportAddress() { return VELMORA_SUPPORT_MAIL; }

OthersMainController::OthersMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("GUIDE_06"));
}

OthersMainController::~OthersMainController() {
    // The screen is kept: each label field goes back into its button in place of its outline,
    // so the next controller finds the layout as it was made.
    for (auto& widget : m_stkArray) {
        if (!widget) continue;
        // The order matters: the field is inserted at the outline's index while the outline is
        // still there to give it. With the outline at index 2, the field takes 2, the outline
        // moves to 3 and is removed, and the field ends up where it began.
        widget->dispose();
        if (auto* parent = widget->parent()) {
            if (const auto& field = widget->textField()) parent->addChildAt(field, parent->getChildIndex(widget.get()));
            parent->removeChild(widget.get());
        }
    }
    m_stkArray.clear();
    // The screen would otherwise keep showing this controller's bar next to the one a later
    // controller adds.
    if (auto* p = m_backBar->parent()) p->removeChild(m_backBar.get());
}

void OthersMainController::inil(const std::shared_ptr<OtherMain_POP>& screen) {
    if (!screen) return;
    // Guards against outlining the labels twice and adding the bar again.
    if (m_work == 0) {
        m_screen = screen;
        m_backBar->back_DB->setVisible(false);
        screen->addChild(m_backBar);
        auto& lang = LanguageManager::instance();
        for (const Entry& e : kEntries) {
            const auto& button = (*screen).*e.button;
            auto field = button ? DialogParts::textChild(*button, "_txt") : nullptr;
            // A button that is missing or has no _txt field is left without an outline; the other
            // entries go on.
            if (!field) continue;
            // The text is set before the outline is created from the field and drawn.
            field->setText(lang.getValueById(e.label));
            auto widget = StrokeText_CP::create(field);
            widget->drawStroke(true);
            m_stkArray.push_back(std::move(widget));
        }
        m_work = 1;
    }
    auto shown = m_screen.lock();
    if (!shown) return;
    for (const Entry& e : kEntries) {
        // Copied into a local so that the tap handler holds the member pointer itself and no
        // reference to the table row.
        const auto action = e.action;
        ButtonUtil::createButton((*shown).*e.button, [action] { (instance().*action)(); });
    }
    if (shown->help_DB) shown->help_DB->setVisible(true);
    // In reviewMode the mail button is hidden although its tap handler is set above.
    if (shown->bbs_DB && GlobalManager::exists() && GlobalManager::instance().reviewMode) shown->bbs_DB->setVisible(false);
}

void OthersMainController::clickNews() { PictureNews_POP::instance().show(false); }

void OthersMainController::clickSetting() { PopUpManager::othersToSetting(); }

void OthersMainController::clickRename() { PopUpManager::othersToRename(); }

void OthersMainController::clickSupport() {
    (void)rt::UrlOpener::open(std::string("mailto:") + supportAddress());  // nothing is reported
}

void OthersMainController::clickBBS() {
    if (!GlobalManager::exists()) return;
    const std::string& url = GlobalManager::instance().bbsUrl;
    // An empty bbsUrl means there is no forum to open, and the tap does nothing.
    if (!url.empty()) (void)rt::UrlOpener::open(url);
}

void OthersMainController::clearCache() {
    // The wipe runs from the callback, not from the tap; by then the controller may be gone, hence
    // the exists() check.
    Confirm_CP::instance().show(Message::instance().DEL_CACHE, [] {
        if (OthersMainController::exists()) OthersMainController::instance().wipeStore();
    });
}

void OthersMainController::wipeStore() {
    auto& pd = PlayerData::instance();
    pd.idSaved = true;
    // The login data in memory is emptied along with the store, since wiping the store alone would
    // leave the running game holding it. This part happens even when there is no current store.
    pd.loginName.clear();
    pd.password.clear();
    if (auto store = rt::DeviceStore::current()) (void)store->wipe();  // a failing wipe is ignored
}

void OthersMainController::clickTitle() {
    // The screen changes from the callback, so the menu stays while the question is open.
    Confirm_CP::instance().show(Message::instance().BACK_TITLE, [] { PopUpManager::othersToTitle(); });
}

void OthersMainController::clickTeams() { PopUpManager::othersToNews(); }

void OthersMainController::clickCalendar() { Calendar_CP::instance().show(false, true); }

}  // namespace velmora
