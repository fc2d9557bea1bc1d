/*
 * Runs the registration form from typing to server reply. arm() gives an input three listeners:
 * focus-in empties the prompt, change filters typing, and focus-out runs the check that sets that
 * input's flag. The password checks settle at once, while the account check ends in a server
 * reply, so its flag turns true only later. clickOk() reads the three flags and sends the request
 * only when all are set. The listeners exist only between show() and hide(), and server replies
 * reach the box through instance() instead of a captured pointer.
 */
#include "org/module/ui/gameStart/component/RegisterBox_CP.hpp"

#include <algorithm>

#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
// A null field is skipped, so callers need not test whether the layout supplied it.
void setText(const std::shared_ptr<rt::TextField>& field, const std::string& value) {
    if (field) field->setText(value);
}
// A null field reads as empty text, which the checks then treat as a blank input.
std::string textOf(const std::shared_ptr<rt::TextField>& field) { return field ? field->text() : std::string(); }

// Characters, not bytes: a UTF-8 lead byte starts each.
std::size_t length(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out of the count: "é1" is the
    // three bytes C3 A9 31 and counts as 2.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
bool wordChar(char c, bool capitals) {
    // Bytes of a multi-byte character are outside these ranges, so non-ASCII letters never count
    // as word characters.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || (capitals && c >= 'A' && c <= 'Z');
}
bool allWordChars(const std::string& s) {
    // True for an empty string, so callers must deal with empty input before asking.
    return std::all_of(s.begin(), s.end(), [](char c) { return wordChar(c, true); });
}
bool hasCapital(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
// A reply field as text (the registration service writes its flags as text).
std::string field(const nlohmann::json& j, const char* key) {
    // A missing key, a null, an array or an object gives an empty string, so callers can compare
    // without type checks. Boolean true and the text "true" both come out as "true", and the
    // number 10203 as "10203".
    if (!j.is_object() || !j.contains(key)) return {};
    const auto& v = j[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return v.dump();
    return {};
}

}  // namespace

const ViewFieldTable& RegisterBox_CP::fieldTable() const {
    // Built on the first call and shared afterwards; it starts from the base table so that the
    // inherited fields stay listed.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_title_EB", &RegisterBox_CP::Txt_title_EB)
                                            .field("Txt_acount_EB", &RegisterBox_CP::Txt_acount_EB)
                                            .field("Txt_password_EB", &RegisterBox_CP::Txt_password_EB)
                                            .field("Txt_confirm_EB", &RegisterBox_CP::Txt_confirm_EB)
                                            .field("Txt_Account_EB", &RegisterBox_CP::Txt_Account_EB)
                                            .field("Txt_Password_EB", &RegisterBox_CP::Txt_Password_EB)
                                            .field("Txt_PwdReinput_EB", &RegisterBox_CP::Txt_PwdReinput_EB)
                                            .field("Txt_AccountProblem_EB", &RegisterBox_CP::Txt_AccountProblem_EB)
                                            .field("Txt_PassProblem_EB", &RegisterBox_CP::Txt_PassProblem_EB)
                                            .field("Txt_ReinputProblem_EB", &RegisterBox_CP::Txt_ReinputProblem_EB)
                                            .field("okmc_DB", &RegisterBox_CP::okmc_DB)
                                            .field("cancelmc_DB", &RegisterBox_CP::cancelmc_DB);
    return table;
}

RegisterBox_CP::RegisterBox_CP(Key) {
    // Must come before the texts below: until the layout is bound the fields are null and
    // setText() would skip them.
    bindView(DialogParts::layout("RegisterBox_CP_view"));
    setName("RegisterBox_CP");
    setText(Txt_title_EB, text("THEME_Register"));
    setText(Txt_acount_EB, text("THEME_Acount"));
    setText(Txt_password_EB, text("THEME_Password"));
    setText(Txt_confirm_EB, text("UI_0904_53"));
    setText(Txt_Account_EB, text("THEME_InputAcount"));
    setText(Txt_Password_EB, text("THEME_InputPassword"));
    setText(Txt_PwdReinput_EB, text("UI_0904_54"));
    // The prompts read until the first focus masks the two password inputs.
    for (const auto* f : {&Txt_Password_EB, &Txt_PwdReinput_EB})
        if (*f) (*f)->setDisplayAsPassword(false);
    if (okmc_DB) DialogParts::setCaption(okmc_DB.get(), text("UI_Confirm"));
    if (cancelmc_DB) DialogParts::setCaption(cancelmc_DB.get(), text("UI_Cancel"));
    // The account input keeps password and capitals false, so its text is not masked and a typed
    // piece made only of capitals is refused.
    m_account.field = Txt_Account_EB;
    m_password.field = Txt_Password_EB;
    m_password.password = m_password.capitals = true;
    m_reinput.field = Txt_PwdReinput_EB;
    m_reinput.password = m_reinput.capitals = true;
}

void RegisterBox_CP::show(std::vector<Handler>& handlers, double x, double y) {
    auto& g = GlobalManager::instance();
    g.addCover("popLayer3", 10);
    // A growth tween left from an earlier showing would go on writing the same scale and position.
    rt::Tween::killTweensOf(this);
    setScaleX(0);
    setScaleY(0);
    setX(x + width() / 2);
    setY(y + height() / 2);
    rt::TweenVars vars;
    vars.set("scaleX", 1).set("scaleY", 1).set("x", x).set("y", y);
    rt::Tween::to(shared_from_this(), 0.2, std::move(vars));

    // Cleared first so that a list with fewer than two handlers cannot leave one from the previous
    // showing in place.
    m_confirm = m_cancel = nullptr;
    std::size_t taken = 0;
    Handler* slots[] = {&m_confirm, &m_cancel};
    // The first handler becomes confirm, the second cancel. The taken ones are then erased from
    // the caller's list: of three handlers one remains, and of one none remains and cancel stays
    // empty.
    for (; taken < 2 && taken < handlers.size(); ++taken) *slots[taken] = std::move(handlers[taken]);
    handlers.erase(handlers.begin(), handlers.begin() + static_cast<std::ptrdiff_t>(taken));

    if (auto* layer = g.layer("popLayer3")) layer->addChild(shared_from_this());
    arm(m_account, [this] { checkAccount(); }, [this] {
        // Runs on each accepted change and only writes the hint: 0 characters, 1 to 5, and above
        // 10 have their own text, while 6 to 10 clears the line. Setting m_accountOk is left to
        // checkAccount().
        const std::size_t n = length(textOf(Txt_Account_EB));
        setText(Txt_AccountProblem_EB,
                n == 0 ? text("UI_0904_55") : n <= 5 ? text("UI_0904_66") : n > 10 ? text("UI_0904_67") : "");
    });
    arm(m_password, [this] { checkPassword(); }, nullptr);
    arm(m_reinput, [this] { checkReinput(); }, nullptr);
    setText(Txt_AccountProblem_EB, text("UI_0904_55"));
    setText(Txt_PassProblem_EB, text("UI_0904_56"));
    setText(Txt_ReinputProblem_EB, text("UI_0904_57"));
    // Needed because a successful registration closes the box with OK still disabled by clickOk().
    enableOk();
}

void RegisterBox_CP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(okmc_DB, [] { RegisterBox_CP::instance().clickOk(); });
    ButtonUtil::createButton(cancelmc_DB, [] { RegisterBox_CP::instance().clickCancel(); });
}

void RegisterBox_CP::arm(Input& in, std::function<void()> onLeave, std::function<void()> onChange) {
    // Drops the listeners of an earlier showing; without this a show() while the box is up would
    // run each check twice.
    disarm(in);
    if (!in.field) return;
    in.armed = true;
    in.lastText = in.field->text();
    // A plain pointer, since a shared_ptr to the field held by the field's own listener would be
    // an ownership cycle. The Input is a member of the box, so its address stays valid as long as
    // the box does.
    rt::TextField* f = in.field.get();
    Input* input = &in;
    in.ids.push_back(f->addEventListener(rt::FocusEvent::FOCUS_IN, [f, input](rt::Event&) {
        // Only the first focus after arm() empties the input; coming back to it later keeps what
        // was typed.
        if (!input->armed) return;
        input->armed = false;
        f->setText("");
        input->lastText.clear();
        if (input->password) f->setDisplayAsPassword(true);
    }));
    in.ids.push_back(f->addEventListener(rt::FocusEvent::FOCUS_OUT, [onLeave = std::move(onLeave)](rt::Event&) {
        if (onLeave) onLeave();
    }));
    in.ids.push_back(f->addEventListener(rt::Event::CHANGE, [f, input, onChange = std::move(onChange)](rt::Event&) {
        // A typed piece that holds none of the allowed characters is refused as a whole.
        const std::string now = f->text();
        const std::string& was = input->lastText;
        // Only growing text is filtered; deletions and replacements of equal or smaller size pass.
        // The new piece is what lies between the common start and the common end: from "ab1" to
        // "ab!!1", head is 2, tail is 1 and the piece is "!!", which is refused. A mixed piece
        // such as "!c" passes here and is caught by the check on leaving.
        if (now.size() > was.size()) {
            std::size_t head = 0;
            while (head < was.size() && was[head] == now[head]) ++head;
            // The bound keeps head and tail from covering the same old characters. For "aa"
            // growing to "aaa", head is 2 and tail must stay 0; a tail of 2 would make the piece
            // length below wrap around.
            std::size_t tail = 0;
            while (tail < was.size() - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
            const std::string piece = now.substr(head, now.size() - head - tail);
            if (std::none_of(piece.begin(), piece.end(), [&](char c) { return wordChar(c, input->capitals); })) {
                // lastText stays at the last accepted text and onChange is not run, so the hint
                // does not react to refused typing.
                f->setText(was);
                return;
            }
        }
        input->lastText = now;
        if (onChange) onChange();
    }));
}

void RegisterBox_CP::disarm(Input& in) {
    if (in.field)
        for (auto id : in.ids) in.field->removeEventListener(id);
    // With the ids gone, a second disarm() has nothing to remove.
    in.ids.clear();
    in.armed = false;
}

// Leaves the texts, the check flags and both handlers untouched, which is why clickOk() and
// clickCancel() can still call a handler after closing.
void RegisterBox_CP::hide() {
    if (auto* p = parent()) p->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    disarm(m_account);
    disarm(m_password);
    disarm(m_reinput);
}

void RegisterBox_CP::checkAccount() {
    // Lowered first, so an early return or a reply still on its way counts as not passed.
    m_accountOk = false;
    const std::string name = textOf(Txt_Account_EB);
    const std::size_t n = length(name);
    // No message is written here because the change listener has already put the length hint on
    // the line.
    if (n < 6 || n > 10) return;
    // Tested before allWordChars(), which accepts capitals: "Player01" gets the capitals message,
    // "play-01" the message for other characters, and "player01" goes to the server.
    if (hasCapital(name)) {
        setText(Txt_AccountProblem_EB, text("UI_0904_62"));
    } else if (!allWordChars(name)) {
        setText(Txt_AccountProblem_EB, text("UI_0904_63"));
    } else {
        setText(Txt_AccountProblem_EB, text("UI_0904_64"));
        // A reply after the box was closed still updates the line.
        ServerInterfaceManager::instance().callVerifyName(name, [](const nlohmann::json& reply) {
            auto& box = RegisterBox_CP::instance();
            const std::string result = field(reply, "result"), info = field(reply, "error_info");
            // Kept apart from info because field() gives an empty string both for an absent key
            // and for an empty text, and only the absent key selects the default message.
            const bool hasInfo = reply.is_object() && reply.contains("error_info");
            if (result == "true" && field(reply, "valid") == "N") {
                setText(box.Txt_AccountProblem_EB,
                        !hasInfo ? text("UI_0904_65") : info == "用户已登录" ? text("UI_DATA_11") : info);
            } else if (result == "true") {
                setText(box.Txt_AccountProblem_EB, "");
                box.m_accountOk = true;
            } else {
                setText(box.Txt_AccountProblem_EB, info);
            }
        });
    }
}

void RegisterBox_CP::passwordsPassed() {
    // Both checks end here only when the two texts match and satisfy the rules, so whichever input
    // is left last settles both flags and clears both lines.
    setText(Txt_PassProblem_EB, "");
    setText(Txt_ReinputProblem_EB, "");
    m_passwordOk = m_reinputOk = true;
}

void RegisterBox_CP::checkPassword() {
    m_passwordOk = false;
    const std::string pwd = textOf(Txt_Password_EB);
    const std::size_t n = length(pwd);
    // The first condition that holds picks the message, so emptiness has to be asked before
    // allWordChars(). "abc!" is reported for its character, not its length; 6 and 20 characters
    // pass, 21 is too long.
    const char* problem = pwd.empty()                        ? "UI_0904_56"
                          : !allWordChars(pwd)               ? "UI_0904_68"
                          : n < 6                            ? "UI_0904_69"
                          : n > 20                           ? "UI_0904_70"
                          : pwd != textOf(Txt_PwdReinput_EB) ? "UI_0904_71"
                                                             : nullptr;
    if (problem)
        setText(Txt_PassProblem_EB, text(problem));
    else
        passwordsPassed();
}

void RegisterBox_CP::checkReinput() {
    m_reinputOk = false;
    const std::string again = textOf(Txt_PwdReinput_EB), pwd = textOf(Txt_Password_EB);
    const std::size_t n = length(pwd);
    // Equality comes before the format rules, so testing pwd alone covers both inputs from there
    // on.
    const char* problem = again.empty()       ? "UI_0904_57"
                          : again != pwd      ? "UI_0904_71"
                          : !allWordChars(pwd) ? "UI_0904_68"
                          : n < 6              ? "UI_0904_69"
                          : n > 20             ? "UI_0904_70"
                                               : nullptr;
    if (problem)
        setText(Txt_ReinputProblem_EB, text(problem));
    else
        passwordsPassed();
}

void RegisterBox_CP::enableOk() {
    if (okmc_DB) okmc_DB->setMouseEnabled(true);
}

void RegisterBox_CP::clickOk() {
    // Disabled at once so that a second tap cannot send another request while the reply is
    // pending. The failure paths enable it again when their message box calls back.
    if (okmc_DB) okmc_DB->setMouseEnabled(false);
    if (!m_accountOk || !m_passwordOk || !m_reinputOk) {
        MessageBox_CP::instance().show(Message::instance().REGISTER_ERROR, [] { RegisterBox_CP::instance().enableOk(); });
        return;
    }
    // Copied now because the reply arrives later, when the inputs may hold other text.
    const std::string name = textOf(Txt_Account_EB), pwd = textOf(Txt_Password_EB), again = textOf(Txt_PwdReinput_EB);
    ServerInterfaceManager::instance().callLpRegister(name, pwd, again, [name, pwd](const nlohmann::json& reply) {
        auto& box = RegisterBox_CP::instance();
        if (field(reply, "result") == "true") {
            box.hide();
            auto& pd = PlayerData::instance();
            // Stored before confirm runs, so the handler can already read the new login from
            // PlayerData.
            pd.loginName = name;
            pd.password = pwd;
            // Called through a copy, as the handler may open the box again and show() would
            // overwrite m_confirm while it is running.
            if (auto confirm = box.m_confirm) confirm();
            return;
        }
        const std::string info = field(reply, "error_info");
        // The known code wins over the service's own text, and the general failure text is used
        // when neither is there, for instance when the reply is not an object.
        const std::string message = field(reply, "error_code") == "10203" ? Message::instance().REGISTER_USER_ERROR
                                    : !info.empty()                       ? info
                                                                          : Message::instance().REGISTER_FAIL;
        MessageBox_CP::instance().show(message, [] { RegisterBox_CP::instance().enableOk(); });
    });
}

void RegisterBox_CP::clickCancel() {
    hide();
    // A copy for the same reason as in clickOk(): the handler may call show(), which resets
    // m_cancel.
    if (auto cancel = m_cancel) cancel();
}

}  // namespace velmora
