#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/device/WebView.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The game's own account login box on popLayer3: account and password inputs, a save-account
// tick, OK, cancel, register and a clear-data panel. It makes no login call itself: OK hands the
// typed name and password (loginName, password) to the caller's confirm handler. In bind mode
// (the Facebook-binding flows) the title and OK read "UI_0904_50" and the clear-data panel hides.
// It sets no back action: the back key acts as on the screen below.
class LoginBox_CP : public PopUpBase {
    struct Key {};

public:
    using Handler = std::function<void()>;
    explicit LoginBox_CP(Key);
    static std::shared_ptr<LoginBox_CP> make() { return std::make_shared<LoginBox_CP>(Key{}); }
    static LoginBox_CP& instance() { return DialogSlot<LoginBox_CP>::get(); }
    static bool exists() { return DialogSlot<LoginBox_CP>::made(); }
    static void destroy() { DialogSlot<LoginBox_CP>::destroy(); }

    // Takes up to three handlers off the front of the list (confirm, cancel, register).
    void show(std::vector<Handler>& handlers, const std::string& loginType = Constants::LOGINTYPE_OSTREL,
              bool isBind = false, double x = 22, double y = 22);
    void hide();
    bool shown() const { return parent() != nullptr; }

    // What the buttons and the tick do.
    void clickOk();
    void clickCancel();
    void clickRegister();
    void clickClearData();
    void clickForget();
    void toggleTick();
    // The social network's login page in a web view over the stage (108, 110, 424 x 318). When the
    // page's address comes back with "#access_token=", the view goes and the token is sent with
    // "platformLogin" on the login endpoint. No control calls it in this version.
    void webViewLogin();
    rt::WebView* webView() { return m_webView.get(); }

    // The name and password of the last accepted OK (none from each show until then).
    std::optional<std::string> loginName, password;
    const std::string& loginType() const { return m_loginType; }

    std::shared_ptr<rt::MovieClip> panel_DB, temp_DB;
    std::shared_ptr<rt::TextField> Txt_Title_EB, Txt_Account_EB, Txt_Password_EB, Txt_Direct_EB, Txt_Confirm_EB,
        Txt_static1_EB;
    std::shared_ptr<rt::MovieClip> checkbox_DB, okmc_DB, cancelmc_DB, registermc_DB, forgetmc_DB, delcache_DB;
    std::shared_ptr<rt::DisplayObject> tick;
    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override { m_payload = payload; }

protected:
    void addStageEvent(rt::Event* event) override;

private:
    Handler m_confirm, m_cancel, m_register;
    std::string m_loginType = Constants::LOGINTYPE_OSTREL;
    bool m_armAccount = true, m_armPassword = true;
    std::shared_ptr<IVO> m_payload;
    std::unique_ptr<rt::WebView> m_webView;
};

}  // namespace velmora
