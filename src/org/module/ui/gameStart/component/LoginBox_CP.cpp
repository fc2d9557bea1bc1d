#include "org/module/ui/gameStart/component/LoginBox_CP.hpp"

#include "game/controller/login/GameStartController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/FormatUtil.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
// The maker's support page the hidden forgotten-password button opens after the forum's page.
constexpr const char* kSupportPage = "https://velmora.example/support";

std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
void setText(const std::shared_ptr<rt::TextField>& field, const char* id) {
    if (field) field->setText(text(id));
}
void setCaption(const std::shared_ptr<rt::MovieClip>& button, const char* id) {
    if (button) DialogParts::setCaption(button.get(), text(id));
}
}  // namespace

const ViewFieldTable& LoginBox_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("panel_DB", &LoginBox_CP::panel_DB)
                                            .field("temp_DB", &LoginBox_CP::temp_DB);
    return table;
}

LoginBox_CP::LoginBox_CP(Key) {
    bindView(DialogParts::layout("LoginBox_CP_view"));
    setName("LoginBox_CP");
    if (panel_DB) {
        const auto& p = *panel_DB;
        Txt_Title_EB = DialogParts::textChild(p, "Txt_Title_EB");
        Txt_Account_EB = DialogParts::textChild(p, "Txt_Account_EB");
        Txt_Password_EB = DialogParts::textChild(p, "Txt_Password_EB");
        Txt_Direct_EB = DialogParts::textChild(p, "Txt_Direct_EB");
        checkbox_DB = DialogParts::clipChild(p, "checkbox_DB");
        okmc_DB = DialogParts::clipChild(p, "okmc_DB");
        cancelmc_DB = DialogParts::clipChild(p, "cancelmc_DB");
        registermc_DB = DialogParts::clipChild(p, "registermc_DB");
        forgetmc_DB = DialogParts::clipChild(p, "forgetmc_DB");
        if (okmc_DB) Txt_Confirm_EB = DialogParts::textChild(*okmc_DB, "Txt_Confirm_EB");
        if (auto t = DialogParts::textChild(p, "_txt_acount")) t->setText(text("THEME_Acount"));
        if (auto t = DialogParts::textChild(p, "_txt_password")) t->setText(text("THEME_Password"));
        if (auto t = DialogParts::textChild(p, "_txt_save")) t->setText(text("THEME_SaveAcount"));
    }
    if (temp_DB) {
        Txt_static1_EB = DialogParts::textChild(*temp_DB, "Txt_static1_EB");
        delcache_DB = DialogParts::clipChild(*temp_DB, "delcache_DB");
    }
    setText(Txt_Account_EB, "THEME_InputAcount");
    setText(Txt_Password_EB, "THEME_InputPassword");
    if (Txt_Password_EB) Txt_Password_EB->setDisplayAsPassword(false);  // the prompt reads until the first focus
    setCaption(cancelmc_DB, "UI_Cancel");
    setCaption(registermc_DB, "THEME_Register");
    setCaption(forgetmc_DB, "UI_DATA_07");
    setCaption(delcache_DB, "UI_0904_73");
    if (forgetmc_DB) forgetmc_DB->setVisible(false);
    if (checkbox_DB) {
        if (auto picture = ObjectPools::fetchBitmapData("tick")) {
            tick = std::make_shared<rt::Bitmap>(picture, true);
            tick->setName("tick");
            tick->setX(8);
            tick->setY(8);
            tick->setWidth(32);
            tick->setHeight(32);
            checkbox_DB->addChild(tick);
        }
    }
    // The first focus of a showing empties the input (and masks the password).
    if (Txt_Account_EB)
        Txt_Account_EB->addEventListener(rt::FocusEvent::FOCUS_IN, [this](rt::Event&) {
            if (!m_armAccount) return;
            m_armAccount = false;
            Txt_Account_EB->setText("");
        });
    if (Txt_Password_EB)
        Txt_Password_EB->addEventListener(rt::FocusEvent::FOCUS_IN, [this](rt::Event&) {
            if (!m_armPassword) return;
            m_armPassword = false;
            Txt_Password_EB->setText("");
            Txt_Password_EB->setDisplayAsPassword(true);
        });
}

void LoginBox_CP::show(std::vector<Handler>& handlers, const std::string& loginType, bool isBind, double x, double y) {
    m_loginType = loginType;
    auto& g = GlobalManager::instance();
    g.addCover("popLayer3", 10);
    setX(x);
    setY(y);
    Handler* slots[] = {&m_confirm, &m_cancel, &m_register};
    for (Handler* slot : slots) *slot = nullptr;
    std::size_t taken = 0;
    for (; taken < 3 && taken < handlers.size(); ++taken) *slots[taken] = std::move(handlers[taken]);
    handlers.erase(handlers.begin(), handlers.begin() + static_cast<std::ptrdiff_t>(taken));

    if (auto* layer = g.layer("popLayer3")) layer->addChild(shared_from_this());
    if (panel_DB) {
        rt::Tween::killTweensOf(panel_DB.get());
        const double w = panel_DB->width(), h = panel_DB->height();
        panel_DB->setScaleX(0);
        panel_DB->setScaleY(0);
        panel_DB->setX(w / 2);
        panel_DB->setY(h / 2);
        rt::TweenVars vars;
        vars.set("scaleX", 1).set("scaleY", 1).set("x", 0).set("y", 0);
        rt::Tween::to(panel_DB, 0.2, std::move(vars));
    }
    m_armAccount = m_armPassword = true;
    if (okmc_DB) okmc_DB->setMouseEnabled(true);

    setText(Txt_static1_EB, "UI_0904_72");
    setText(Txt_Direct_EB, "UI_0904_52");
    setText(Txt_Title_EB, isBind ? "UI_0904_50" : "THEME_LoginAcount");
    setText(Txt_Confirm_EB, isBind ? "UI_0904_50" : "THEME_Login");
    if (temp_DB) temp_DB->setVisible(!isBind);
    loginName.reset();
    password.reset();
    if (Txt_Direct_EB) Txt_Direct_EB->setVisible(false);
}

void LoginBox_CP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(okmc_DB, [] { LoginBox_CP::instance().clickOk(); });
    ButtonUtil::createButton(cancelmc_DB, [] { LoginBox_CP::instance().clickCancel(); });
    ButtonUtil::createButton(registermc_DB, [] { LoginBox_CP::instance().clickRegister(); });
    ButtonUtil::createButton(delcache_DB, [] { LoginBox_CP::instance().clickClearData(); });
    ButtonUtil::createButton(forgetmc_DB, [] { LoginBox_CP::instance().clickForget(); });
    ButtonUtil::createButton(checkbox_DB, [] { LoginBox_CP::instance().toggleTick(); });
}

void LoginBox_CP::hide() {
    if (auto* p = parent()) p->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    if (panel_DB) {
        rt::Tween::killTweensOf(panel_DB.get());
        panel_DB->setScaleX(1);
        panel_DB->setScaleY(1);
        panel_DB->setX(0);
        panel_DB->setY(0);
    }
}

void LoginBox_CP::toggleTick() {
    if (!tick) return;
    const bool on = !tick->visible();
    tick->setVisible(on);
    PlayerData::instance().idSaved = on;
}

void LoginBox_CP::clickOk() {
    if (okmc_DB) okmc_DB->setMouseEnabled(false);
    const std::string name = FormatUtil::trim(Txt_Account_EB ? Txt_Account_EB->text() : std::string());
    const std::string pwd = Txt_Password_EB ? Txt_Password_EB->text() : std::string();
    if (name.empty() || pwd.empty()) {
        MessageBox_CP::instance().show(Message::instance().LOGIN_BLANK, [] {
            if (auto& ok = LoginBox_CP::instance().okmc_DB) ok->setMouseEnabled(true);
        });
        return;
    }
    loginName = name;
    password = pwd;
    hide();
    if (auto confirm = m_confirm) confirm();
}

void LoginBox_CP::clickCancel() {
    hide();
    if (auto cancel = m_cancel) cancel();
}

void LoginBox_CP::clickRegister() {
    hide();
    if (auto reg = m_register) reg();
}

void LoginBox_CP::clickClearData() {
    Confirm_CP::instance().show(Message::instance().DEL_CACHE, [] {
        auto& box = LoginBox_CP::instance();
        auto& pd = PlayerData::instance();
        pd.idSaved = true;
        pd.loginName.clear();
        pd.password.clear();
        box.loginName.reset();
        box.password.reset();
        if (GameStartController::exists()) GameStartController::instance().clearTxtID();
        if (auto store = rt::DeviceStore::current())
            if (!store->wipe()) rt::logWarn("account", "the device store could not be wiped");
        box.hide();
        if (auto cancel = box.m_cancel) cancel();
    });
}

void LoginBox_CP::webViewLogin() {
    m_webView = std::make_unique<rt::WebView>();
    m_webView->setViewPort({108, 110, 424, 318});
    m_webView->onLocationChange([this](const std::string& location) {
        static constexpr std::string_view kToken = "#access_token=";
        const auto at = location.find(kToken);
        if (at == std::string::npos) return;
        const auto from = at + kToken.size();
        const auto end = location.find("&expires_in=", from);
        const std::string token = location.substr(from, end == std::string::npos ? std::string::npos : end - from);
        m_webView->dispose();
        ServerInterfaceManager::instance().callLoginServer("platformLogin", {WireValue(token)});
    });
    m_webView->loadURL(GlobalManager::OSTREL_LOGIN);
}

void LoginBox_CP::clickForget() {
    if (!GlobalManager::exists() || GlobalManager::instance().bbsUrl.empty()) return;
    if (!rt::UrlOpener::open(GlobalManager::instance().forgetUrl))
        rt::logWarn("account", "forgotten-password address refused");
    if (!rt::UrlOpener::open(kSupportPage)) rt::logWarn("account", "support page refused");
}

}  // namespace velmora
