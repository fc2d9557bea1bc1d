#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/gameStart/component/LoginBox_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/device/Facebook.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/ReachabilityProbe.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
// A profile answer without an id opens Facebook again at most this many times in a row.
constexpr int kMaxReopens = 3;
}  // namespace

const ViewFieldTable& LoginOption_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("btnFB_DB", &LoginOption_CP::btnFB_DB)
                                            .field("btnOT_DB", &LoginOption_CP::btnOT_DB)
                                            .field("btnREG_DB", &LoginOption_CP::btnREG_DB);
    return table;
}

LoginOption_CP::LoginOption_CP(Key) {
    bindView(DialogParts::layout("LoginOption_CP_view"));
    setName("LoginOption_CP");
    m_restX = (640.0 - getWidth()) / 2;
    m_restY = (960.0 - getHeight()) / 2;
}

void LoginOption_CP::show(std::vector<Handler> handlers, bool isBind, int px, int py) {
    m_handlers = std::move(handlers);
    m_isBind = isBind;
    m_px = px;
    m_py = py;
    if (!m_handlers.empty()) m_confirm = m_handlers[0];
    if (m_handlers.size() >= 3) m_register = m_handlers[2];
    if (!m_shown && GlobalManager::exists()) {
        m_shown = true;
        setX(m_restX + getWidth() / 2);
        setY(m_restY + getHeight() / 2);
        setScaleX(0);
        setScaleY(0);
        rt::TweenVars vars;
        vars.set("x", m_restX).set("y", m_restY).set("scaleX", 1).set("scaleY", 1);
        rt::Tween::to(shared_from_this(), 0.2, std::move(vars));
        auto& g = GlobalManager::instance();
        g.addCover("popLayer3", 0, 1);
        if (auto* layer = g.layer("popLayer3")) layer->addChild(shared_from_this());
    }
    PlayerController::backFunc() = [] { LoginOption_CP::instance().hide(); };
}

void LoginOption_CP::hide() {
    PlayerController::backFunc() = nullptr;
    if (m_stageTap && stage()) stage()->removeEventListener(m_stageTap);
    m_stageTap = 0;
    if (!m_shown) return;
    m_shown = false;
    if (auto* p = parent()) p->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
}

void LoginOption_CP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(btnFB_DB, [] { LoginOption_CP::instance().facebookRoad(); });
    ButtonUtil::createButton(btnOT_DB, [] {
        auto& box = LoginOption_CP::instance();
        box.hide();
        LoginBox_CP::instance().show(box.m_handlers, Constants::LOGINTYPE_OSTREL, box.m_isBind, box.m_px, box.m_py);
    });
    ButtonUtil::createButton(btnREG_DB, [] {
        auto& box = LoginOption_CP::instance();
        box.hide();
        if (box.m_register) box.m_register();
    });
    if (auto* s = stage())
        m_stageTap = s->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) { LoginOption_CP::instance().hide(); });
}

void LoginOption_CP::removeStageEvent(rt::Event* event) {
    if (m_stageTap && stage()) stage()->removeEventListener(m_stageTap);
    m_stageTap = 0;
    PopUpBase::removeStageEvent(event);
}

void LoginOption_CP::quickLoginFB(Handler loginComplete) {
    m_loginComplete = std::move(loginComplete);
    facebookRoad();
}

void LoginOption_CP::facebookRoad() {
    hide();
    Connecting_CP::showConnecting();
    startProbe();
}

void LoginOption_CP::startProbe() {
    const std::string url = GlobalManager::exists() ? GlobalManager::instance().serverConfigUrl : std::string();
    m_probe = std::make_shared<rt::ReachabilityProbe>(url);
    m_probe->addEventListener(rt::ReachabilityProbe::REPORT, [](rt::Event&) {
        auto& box = LoginOption_CP::instance();
        auto probe = std::move(box.m_probe);
        if (!probe) return;
        probe->stop();
        if (probe->available()) {
            Connecting_CP::hideConnecting();
            box.m_reopens = 0;
            box.openFacebook();
        } else {
            MessageBox_CP::instance().show(Message::instance().CONNECT_FAIL,
                                           [] { LoginOption_CP::instance().startProbe(); });
        }
    });
    m_probe->start();
}

void LoginOption_CP::openFacebook() {
    auto& fb = rt::Facebook::instance();
    if (!fb.isSupported()) return;
    fb.closeSessionAndClearTokenInformation();
    fb.openSessionWithPermissions({"email"}, [](const rt::FacebookSessionAnswer& answer) {
        auto& box = LoginOption_CP::instance();
        auto& f = rt::Facebook::instance();
        if (!answer.success) {
            f.closeSessionAndClearTokenInformation();
            return;
        }
        Connecting_CP::showConnecting();
        f.requestWithGraphPath("me", nlohmann::json::object(), "GET",
                               [](const nlohmann::json& profile) { LoginOption_CP::instance().FBGraphCallback(profile); });
        if (auto done = std::move(box.m_loginComplete)) {
            box.m_loginComplete = nullptr;
            done();
        }
    });
}

void LoginOption_CP::FBGraphCallback(const nlohmann::json& answer) {
    const bool failed = !answer.is_object() || answer.contains("error");
    std::string id;
    if (!failed && answer.contains("id") && answer["id"].is_string()) id = answer["id"].get<std::string>();
    if (id.empty()) {
        // A failed profile request (or one without an id) must not leave the indicator up.
        Connecting_CP::hideConnecting();
        if (failed || ++m_reopens > kMaxReopens) {
            m_reopens = 0;
            MessageBox_CP::instance().show(Message::instance().CONNECT_FAIL);
            return;
        }
        openFacebook();
        return;
    }
    m_reopens = 0;
    if (m_confirm) {
        auto confirm = std::move(m_confirm);
        m_confirm = nullptr;
        confirm();
        return;
    }
    const std::string name = answer.value("name", std::string());
    const std::string email = answer.contains("email") && answer["email"].is_string() ? answer["email"].get<std::string>() : "";
    PlayerController::playerFBLogin(id, name, email);
}

}  // namespace velmora
