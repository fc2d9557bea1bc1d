/*
 * Takes a new name from the player, checks its length, sends it to the server and writes it to the
 * player record once the server accepts it. inil picks one of two inputs, a native one in m_native
 * or the layout's field in m_field, and inputValue and setInputValue hide which of them is in use.
 * doConfirm puts the text in m_name before the request goes out, and renameComplete copies that
 * stored text, not the input, to the record. When the screen leaves the stage, stageDestroy lets
 * go of the input, while the back bar and the captions stay for the next opening.
 */
#include "game/controller/others/RenameController.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/controller/login/NameInputController.hpp"
#include "game/data/PlayerData.hpp"
#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/others/pop/Rename_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/device/NativeText.hpp"
#include "rt/device/SoftKeyboardEvent.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

RenameController::RenameController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_MISC_03"));
}

// The controller can go while the screen lives on, so whatever it hung on the screen is taken off
// here: the input, the tip, the back bar and the leave listener. The screen is held weakly; if it
// is already gone, there is no listener left to remove.
RenameController::~RenameController() {
    NameInputController::closeInput(m_native);
    if (m_tfTips)
        if (auto* p = m_tfTips->parent()) p->removeChild(m_tfTips.get());
    if (auto* p = m_backBar->parent()) p->removeChild(m_backBar.get());
    if (m_leaveId)
        if (auto s = m_screen.lock()) s->removeEventListener(m_leaveId);
}

void RenameController::inil(const std::shared_ptr<Rename_POP>& screen) {
    if (!screen) return;
    auto& lang = LanguageManager::instance();
    // Back bar, captions and tip are set up once per controller, on the first screen passed in.
    // Later openings go on with the screen kept in m_screen.
    if (!m_hasScreen) {
        m_hasScreen = true;
        m_screen = screen;
        screen->addChild(m_backBar);
        if (screen->Txt_static_EB) screen->Txt_static_EB->setText(lang.getValueById("MENU_MISC_03"));
        DialogParts::setCaption(screen->confirm_DB.get(), lang.getValueById("UI_Confirm"));
        DialogParts::setCaption(screen->cancel_DB.get(), lang.getValueById("UI_Cancel"));
        // The Japanese tip copies the label's text format at size 15 and sits directly below it: a
        // label at y 300 that is 40 high puts the tip at 340. It takes no mouse input.
        if (GlobalManagerState::language == Constants::Language_JP && screen->Txt_static_EB) {
            const auto& label = *screen->Txt_static_EB;
            m_tfTips = std::make_shared<rt::TextField>();
            rt::TextFormat format = label.defaultTextFormat();
            format.size = 15;
            m_tfTips->setDefaultTextFormat(format);
            m_tfTips->setSelectable(false);
            m_tfTips->setMouseEnabled(false);
            m_tfTips->setX(label.x());
            m_tfTips->setY(label.y() + label.height());
            m_tfTips->setWidth(label.width());
            m_tfTips->setHeight(24);
            m_tfTips->setText(lang.getValueById("UI_0904_45"));
            screen->addChild(m_tfTips);
        }
    }
    auto s = m_screen.lock();
    if (!s) return;
    // An input left from an earlier call is kept, so calling inil twice without a stageDestroy
    // between does not stack a second native input over the first.
    if (!OstrelGamesKitDeviceInfo::missing(OstrelGamesKitDeviceInfo::getDeviceType()) && s->Txt_Name_EB && !m_native) {
        // A native input over the field: the field leaves the screen while it stands in.
        m_field.reset();
        m_native = DisplayObjectUtil::getStageText(*s->Txt_Name_EB, kMaxChars);
        if (m_native) {
            // The listeners capture nothing and look the controller up when they fire, so an event
            // that arrives after the controller was dropped does nothing.
            m_native->addEventListener(rt::Event::CHANGE, [](rt::Event&) {
                if (RenameController::exists()) RenameController::instance().onChange();
            });
            m_native->addEventListener(rt::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE, [](rt::Event&) {
                if (!RenameController::exists()) return;
                auto& self = RenameController::instance();
                if (!self.m_native) return;
                // One key listener: the back key keeps working while the input has focus.
                self.m_native->removeEventListeners(rt::KeyboardEvent::KEY_DOWN);
                // Added anew each time the keyboard closes, which is why the earlier listeners are
                // removed first; otherwise one key press would reach handleKeys several times. The
                // key's default action is held back only when handleKeys reports that it used the
                // key.
                self.m_native->addEventListener(rt::KeyboardEvent::KEY_DOWN, [](rt::Event& e) {
                    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
                    if (key && PlayerController::exists() && PlayerController::instance().handleKeys(key->keyCode()))
                        e.preventDefault();
                });
            });
        }
    } else if (!m_native) {
        m_field = s->Txt_Name_EB;
        // The layout's field came back with the screen when a native input stood in before.
        if (m_field && !m_field->parent()) s->addChild(m_field);
    }
    auto back = [] {
        if (RenameController::exists()) RenameController::instance().doReturn();
    };
    ButtonUtil::createButton(m_backBar->back_DB, back);
    ButtonUtil::createButton(s->cancel_DB, back);
    ButtonUtil::createButton(s->confirm_DB, [] {
        if (RenameController::exists()) RenameController::instance().doConfirm();
    });
    // stageDestroy sets the id back to 0, so each opening registers one leave listener, and a
    // repeated inil on an open screen adds none.
    if (!m_leaveId)
        m_leaveId = s->addEventListener(rt::Event::REMOVED_FROM_STAGE, [](rt::Event&) {
            if (RenameController::exists()) RenameController::instance().stageDestroy();
        });
}

// Filters the native text and writes it back, so "Ab-1" becomes "Ab1". Should that setText raise
// CHANGE again, the text then equals m_inputText and the second call returns at once, which keeps
// the two from calling each other endlessly.
void RenameController::onChange() {
    if (!m_native) return;
    const std::string now = m_native->text();
    if (m_inputText && now == *m_inputText) return;
    m_inputText = NameInputController::filterName(now);
    m_native->setText(*m_inputText);
    // The caret goes behind the last character, since the whole text was just replaced. The byte
    // count serves as the caret position because the filtered text holds one byte per character.
    const int end = static_cast<int>(m_inputText->size());
    m_native->selectRange(end, end);
}

// With neither input present the result is an empty string, which doConfirm turns down as too
// short.
std::string RenameController::inputValue() const {
    if (m_native) return m_native->text();
    return m_field ? m_field->text() : std::string();
}

void RenameController::setInputValue(const std::string& text) {
    if (m_native) m_native->setText(text);
    else if (m_field) m_field->setText(text);
}

void RenameController::doConfirm() {
    m_name = inputValue();
    // Characters, not bytes: a name typed into the unfiltered field may hold other scripts.
    std::size_t length = 0;
    // Counts the bytes that start a UTF-8 character and skips continuation bytes, which have the
    // form 10xxxxxx. For "é" (C3 A9), C3 counts and A9 does not, so the length is 1; nine kana
    // take 27 bytes but count as 9 and pass.
    for (unsigned char c : m_name)
        if ((c & 0xC0) != 0x80) ++length;
    if (length < 1 || length > static_cast<std::size_t>(kMaxChars)) {
        MessageBox_CP::instance().show(Message::instance().NICK_NAME_INVALID);
        return;
    }
    ServerInterfaceManager::instance().callDataServer(
        "playerRename", {m_name},
        [](const WireValue& reply) {
            if (RenameController::exists()) RenameController::instance().renameComplete(reply);
        },
        [](const ServerInterfaceManager::ErrorRecord& e) {
            if (RenameController::exists()) RenameController::instance().showRefusal(e.msg);
        });
}

void RenameController::showRefusal(const std::string& message) {
    // The server's words in the message box, as the common policy shows them; a native input
    // would stand over the box, so it leaves the stage until OK, keeping its text.
    if (m_native) m_native->setStage(nullptr);
    // By the time OK is tapped the controller, its input or the application state may be gone, so
    // each is checked before the input returns to the stage.
    MessageBox_CP::instance().show(message, [] {
        if (!RenameController::exists()) return;
        auto& self = RenameController::instance();
        if (self.m_native && GlobalManager::exists()) self.m_native->setStage(GlobalManager::instance().stage);
    });
}

// The input is emptied whatever the answer is, which is why the accepted name has to come from
// m_name. A first value that does not read as a number falls back to 0 and counts as a refusal.
void RenameController::renameComplete(const WireValue& reply) {
    setInputValue("");
    if (reply[0].asInt(0) == 1) {
        // The server keeps the name even when the player has left the screen meanwhile, so the
        // record takes it in any case; only the way back needs the screen.
        PlayerData::instance().name = m_name;
        if (PopUpManager::instance().currPop == PopUpType::Rename_POP) PopUpManager::connectingToOthers();
        return;
    }
    Connecting_CP::hideConnecting();
}

void RenameController::doReturn() { PopUpManager::renameToOthers(); }

// Clearing m_inputText matters for the next opening: with no earlier text to compare with, the new
// input's first change is always filtered. m_hasScreen stays set, so the captions are not built
// again.
void RenameController::stageDestroy() {
    if (m_leaveId)
        if (auto s = m_screen.lock()) s->removeEventListener(m_leaveId);
    m_leaveId = 0;
    NameInputController::closeInput(m_native);
    m_inputText.reset();
    m_field.reset();
}

}  // namespace velmora
