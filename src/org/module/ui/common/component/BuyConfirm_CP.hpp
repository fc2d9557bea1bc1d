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

// A confirmation showing a gem price ("x 5") with OK and cancel, on the top layer over the shared
// input cover. While it is up the back key presses cancel; every closing clears the back action
// before the button's action runs.
class BuyConfirm_CP : public Singleton<BuyConfirm_CP> {
public:
    explicit BuyConfirm_CP(Token);
    ~BuyConfirm_CP();
    static void destory() { destroy(); }

    static bool onStage() { return exists() && instance().stage() != nullptr; }
    rt::Stage* stage() const { return m_view->stage(); }

    // The message as plain text; without p the box rests at (140, 300).
    void show(const std::string& message, int pay, std::function<void()> okCallBack = {},
              std::function<void()> cancelCallBack = {}, std::optional<rt::Point> p = std::nullopt);
    void clickOk();
    void clickCancel();

    const std::shared_ptr<rt::MovieClip>& view() const { return m_view; }
    const DialogRecord& hook() const { return m_record; }

private:
    void close(std::function<void()> action);

    std::shared_ptr<rt::MovieClip> m_view;
    std::shared_ptr<rt::TextField> m_messege, m_pay;
    std::shared_ptr<rt::MovieClip> m_ok, m_cancel;
    std::function<void()> m_okAction, m_cancelAction;
    bool m_wired = false;
    DialogRecord m_record;
};

}  // namespace velmora
