#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The registration box of the game's own account system on popLayer3: account, password and
// password again, each checked as the player leaves it (the account also against the
// registration web service), and OK sending the registration once all three passed. The inputs
// and the check results carry over from one showing to the next.
class RegisterBox_CP : public PopUpBase {
    struct Key {};

public:
    using Handler = std::function<void()>;
    explicit RegisterBox_CP(Key);
    static std::shared_ptr<RegisterBox_CP> make() { return std::make_shared<RegisterBox_CP>(Key{}); }
    static RegisterBox_CP& instance() { return DialogSlot<RegisterBox_CP>::get(); }
    static bool exists() { return DialogSlot<RegisterBox_CP>::made(); }
    static void destroy() { DialogSlot<RegisterBox_CP>::destroy(); }

    // Takes up to two handlers off the front of the list (confirm, cancel).
    void show(std::vector<Handler>& handlers, double x = 22, double y = 22);
    void hide();
    bool shown() const { return parent() != nullptr; }

    void clickOk();
    void clickCancel();
    // Leaving an input: its check.
    void checkAccount();
    void checkPassword();
    void checkReinput();

    bool accountOk() const { return m_accountOk; }
    bool passwordOk() const { return m_passwordOk; }
    bool reinputOk() const { return m_reinputOk; }

    std::shared_ptr<rt::TextField> Txt_title_EB, Txt_acount_EB, Txt_password_EB, Txt_confirm_EB, Txt_Account_EB,
        Txt_Password_EB, Txt_PwdReinput_EB, Txt_AccountProblem_EB, Txt_PassProblem_EB, Txt_ReinputProblem_EB;
    std::shared_ptr<rt::MovieClip> okmc_DB, cancelmc_DB;
    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override { m_payload = payload; }

protected:
    void addStageEvent(rt::Event* event) override;

private:
    struct Input {
        std::shared_ptr<rt::TextField> field;
        bool armed = false;      // the next focus empties it
        bool password = false;   // masked once focused
        bool capitals = false;   // the typing filter lets A-Z count
        std::string lastText;    // to undo a refused piece of typing
        std::vector<rt::ListenerId> ids;
    };
    void arm(Input& in, std::function<void()> onLeave, std::function<void()> onChange);
    void disarm(Input& in);
    void passwordsPassed();
    void enableOk();

    Input m_account, m_password, m_reinput;
    Handler m_confirm, m_cancel;
    bool m_accountOk = false, m_passwordOk = false, m_reinputOk = false;
    std::shared_ptr<IVO> m_payload;
};

}  // namespace velmora
