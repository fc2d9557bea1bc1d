/*
 * Takes the new player's name through a native text input laid over the screen's name field, and
 * sends it off to create the player. Typed text is filtered on each change, and confirming checks
 * the length and sends one batch of login requests. The creation reply then waits for the game
 * dictionary before the player data is built from it and the input is given back. The native input
 * has to be closed explicitly, so the release after creation, the teardown and the destructor
 * share one routine that tolerates an input already gone.
 */
#include "game/controller/login/NameInputController.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/register/pop/Name_Input_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/device/NativeText.hpp"
#include "rt/device/SoftKeyboardEvent.hpp"
#include "rt/events/KeyboardEvent.hpp"

namespace velmora {

namespace {
std::string text(const char* id) { return LanguageManager::instance().getTextByID(id); }
}  // namespace

// Takes the pointer by reference and empties it, so a repeated call does nothing. The listeners
// come off before the disposal, so these handlers do not run for anything the closing input
// raises.
void NameInputController::closeInput(std::shared_ptr<rt::NativeText>& input) {
    if (!input) return;
    input->removeEventListeners(rt::Event::CHANGE);
    input->removeEventListeners(rt::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE);
    input->removeEventListeners(rt::KeyboardEvent::KEY_DOWN);
    input->dispose();
    input.reset();
}

// Going away (a world reset, the end of the game) only gives the input back: the stage and its
// background may already be gone.
NameInputController::~NameInputController() { closeInput(m_input); }

// Keeps ASCII letters and digits and works byte by byte, so every byte of a multi-byte UTF-8
// character is dropped: "Zoë_7" becomes "Zo7".
std::string NameInputController::filterName(const std::string& t) {
    std::string out;
    for (char c : t)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    return out;
}

void NameInputController::init(const std::shared_ptr<Name_Input_POP>& screen) {
    m_screen = screen;
    if (!screen) return;
    if (GlobalManager::exists()) GlobalManager::instance().pageBackGround();
    screen->setMouseEnabled(true);
    screen->setMouseChildren(true);
    // An input made by an earlier call is kept, so its listeners are not added again.
    if (screen->Txt_Name_EB && !m_input) {
        m_input = DisplayObjectUtil::getStageText(*screen->Txt_Name_EB, kMaxChars);
        if (m_input) {
            m_input->addEventListener(rt::Event::CHANGE, [](rt::Event&) {
                if (!NameInputController::exists()) return;
                auto& self = NameInputController::instance();
                const std::string now = self.m_input->text();
                // Stops the handler from answering its own setText. After "Max", typing "Max!" is
                // filtered and written back as "Max"; a change event for that text equals
                // m_lastFiltered and ends here.
                if (now == self.m_lastFiltered) return;
                self.m_lastFiltered = filterName(now);
                self.m_input->setText(self.m_lastFiltered);
                // The filtered text is pure ASCII, so its byte count is also the caret position
                // after the last character.
                const int end = static_cast<int>(self.m_lastFiltered.size());
                self.m_input->selectRange(end, end);
            });
            m_input->addEventListener(rt::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE, [](rt::Event&) {
                if (!NameInputController::exists()) return;
                auto& self = NameInputController::instance();
                // The keyboard can close many times; the flag lets only the first closing add the
                // key listener, so one key press is not handled twice.
                if (self.m_forwardKeys) return;
                self.m_forwardKeys = true;
                self.m_input->addEventListener(rt::KeyboardEvent::KEY_DOWN, [](rt::Event& e) {
                    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
                    // A key that the player controller has handled is kept from its default
                    // action; other keys go on as usual.
                    if (key && PlayerController::exists() && PlayerController::instance().handleKeys(key->keyCode()))
                        e.preventDefault();
                });
            });
        }
    }
    if (screen->Txt_static1_EB) screen->Txt_static1_EB->setText(text("UI_0904_44"));
    if (screen->Txt_static2_EB) screen->Txt_static2_EB->setText(text("UI_0904_45"));
    DialogParts::setCaption(screen->confirm_DB.get(), text("UI_Confirm"));
    DialogParts::setCaption(screen->cancel_DB.get(), text("UI_BACK"));
    ButtonUtil::createButton(screen->confirm_DB, [] {
        if (NameInputController::exists()) NameInputController::instance().confirm();
    });
    ButtonUtil::createButton(screen->cancel_DB, [] {
        if (NameInputController::exists()) NameInputController::instance().back();
    });
    // A name already in PlayerData is offered again, in the native input or, without one, in the
    // plain field. It is recorded as the last filtered text, so a later change event with the same
    // text leaves it alone.
    const std::string& known = PlayerData::instance().name;
    if (!known.empty()) {
        if (m_input) m_input->setText(known);
        else if (screen->Txt_Name_EB) screen->Txt_Name_EB->setText(known);
        m_lastFiltered = known;
    }
}

// Falls back to the screen's own field when there is no native input, and to an empty string when
// the screen is gone too, which confirm rejects.
std::string NameInputController::nameText() const {
    if (m_input) return m_input->text();
    auto screen = m_screen.lock();
    return screen && screen->Txt_Name_EB ? screen->Txt_Name_EB->text() : std::string();
}

// An empty name or one longer than kMaxChars bytes shows the message and sends nothing. An
// accepted name is stored in PlayerData at once, before the server has answered.
void NameInputController::confirm() {
    const std::string name = nameText();
    if (name.empty() || name.size() > static_cast<std::size_t>(kMaxChars)) {
        MessageBox_CP::instance().show(Message::instance().NICK_NAME_INVALID);
        return;
    }
    auto& pd = PlayerData::instance();
    pd.name = name;
    // Both calls take the same arguments and the same reply handler; only the server method
    // differs, by whether this login is a quick one.
    const std::string call = PlayerController::login().quickLogin ? "quickPlay" : "createPlayer";
    std::vector<ServerInterfaceManager::Request> calls;
    calls.emplace_back(call,
                       WireValue::Array{pd.name, pd.sex, pd._petSelected, PlayerData::accountID, PlayerData::securitykey},
                       std::vector<ZRPCResultHandler>{&NameInputController::onCreated});
    calls.emplace_back("getAllAdvertisement", WireValue::Array{},
                       std::vector<ZRPCResultHandler>{[](const WireValue& rows) { NewsData::instance().load(rows); }});
    calls.emplace_back("reportClientVersion", WireValue::Array{PlayerData::accountID, PlayerController::clientTag()});
    // The three requests go out as one batch, moved into the call. The version report has no reply
    // handler.
    ServerInterfaceManager::instance().callLoginRequest(std::move(calls));
}

void NameInputController::onCreated(const WireValue& reply) {
    // The reply is only borrowed for this call, so a shared copy is kept for the dictionary
    // callback, which may run later.
    auto kept = std::make_shared<WireValue>(reply);
    PlayerController::getGameDict([kept] {
        PlayerController::createPlayerData(*kept);
        // The player is created even if this controller has gone in the meantime; only the giving
        // back of the input needs it.
        if (NameInputController::exists()) NameInputController::instance().release();
    });
}

void NameInputController::back() { PopUpManager::nameInputToPetSelect(); }

// Undoes the page background set in init and closes the input, but keeps the controller itself.
void NameInputController::release() {
    if (GlobalManager::exists()) GlobalManager::instance().nomalBackGround();
    closeInput(m_input);
}

void NameInputController::destory() {
    if (!exists()) return;
    // The release must come first, because the destructor only closes the input and leaves the
    // background as it is.
    instance().release();
    destroy();
}

}  // namespace velmora
