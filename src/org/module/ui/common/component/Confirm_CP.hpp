#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"

namespace velmora {

// A question with OK and cancel (and, after showButton, a third button) on the top layer over the
// shared input cover. While it is up the back key presses cancel, or OK when asked to. Every
// closing clears the back action before the button's action runs, so a dialog or screen that the
// action opens keeps the back action it sets.
class Confirm_CP : public Singleton<Confirm_CP> {
public:
    explicit Confirm_CP(Token);
    ~Confirm_CP();

    // True while the dialog is on the stage.
    static bool onStage() { return exists() && instance().stage() != nullptr; }
    rt::Stage* stage() const { return m_view->stage(); }

    // The message is HTML of the text fields' subset. A null or empty caption keeps the default
    // ("UI_Confirm" / "UI_Cancel"); without p the box rests at (72, 300).
    void show(const std::string& message, std::function<void()> okCallBack = {},
              std::function<void()> cancelCallBack = {}, std::optional<rt::Point> p = std::nullopt,
              const std::string& okStr = "", const std::string& cancelStr = "", bool isBackOk = false);
    // Reveals the third button (its caption comes with the layout), which closes the dialog and
    // runs the action. Called right after show.
    void showButton(const std::string& label, std::function<void()> action = {});

    // What the buttons do.
    void clickOk();
    void clickCancel();
    void clickThird();

    const std::shared_ptr<rt::MovieClip>& view() const { return m_view; }
    const DialogRecord& hook() const { return m_record; }

private:
    void close(std::function<void()> action);
    void wire();

    std::shared_ptr<rt::MovieClip> m_view;
    std::shared_ptr<rt::TextField> m_messege;
    std::shared_ptr<rt::MovieClip> m_ok, m_cancel, m_start;
    std::string m_okCaption, m_cancelCaption;
    double m_fullHeight = 0;
    std::function<void()> m_okAction, m_cancelAction, m_thirdAction;
    bool m_wired = false;
    bool m_thirdWired = false;
    DialogRecord m_record;
};

}  // namespace velmora
