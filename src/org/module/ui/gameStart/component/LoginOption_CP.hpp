#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora::rt {
class ReachabilityProbe;
}

namespace velmora {

// The login-choice box on popLayer3: Facebook, the account login box and register. The title uses
// its Facebook road without showing it (quickLoginFB); binding flows show it with their own
// confirm handler, which the next profile answer runs instead of logging in.
class LoginOption_CP : public PopUpBase {
    struct Key {};

public:
    using Handler = std::function<void()>;
    explicit LoginOption_CP(Key);
    static std::shared_ptr<LoginOption_CP> make() { return std::make_shared<LoginOption_CP>(Key{}); }
    static LoginOption_CP& instance() { return DialogSlot<LoginOption_CP>::get(); }
    static bool exists() { return DialogSlot<LoginOption_CP>::made(); }
    static void destroy() { DialogSlot<LoginOption_CP>::destroy(); }

    std::shared_ptr<rt::MovieClip> btnFB_DB, btnOT_DB, btnREG_DB;
    const ViewFieldTable& fieldTable() const override;

    // Handler 0 is the confirm handler, handler 2 (of three or more) the register handler.
    void show(std::vector<Handler> handlers, bool isBind = false, int px = 22, int py = 22);
    void hide();
    void quickLoginFB(Handler loginComplete);
    void FBGraphCallback(const nlohmann::json& answer);
    bool shown() const { return m_shown; }
    bool confirmArmed() const { return static_cast<bool>(m_confirm); }

protected:
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;

private:
    void facebookRoad();
    void startProbe();
    void openFacebook();
    double m_restX = 0, m_restY = 0;
    bool m_shown = false;
    std::vector<Handler> m_handlers;
    bool m_isBind = false;
    int m_px = 22, m_py = 22;
    Handler m_confirm, m_register, m_loginComplete;
    std::shared_ptr<rt::ReachabilityProbe> m_probe;
    rt::ListenerId m_stageTap = 0;
    int m_reopens = 0;
};

}  // namespace velmora
