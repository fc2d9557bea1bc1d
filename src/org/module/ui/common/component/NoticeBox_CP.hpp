#pragma once
#include <functional>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/module/ui/common/component/DialogHook.hpp"

namespace velmora {

// Shared dialog on the top layer. Until its view lands, show() records the text and logs it.
class NoticeBox_CP : public Singleton<NoticeBox_CP> {
public:
    explicit NoticeBox_CP(Token) {}
    void show(const std::string& text = "", std::function<void()> action = {}) {
        m_action = std::move(action);
        m_hook.record("NoticeBox_CP", text);
    }
    // The OK button: runs the action given to show (once).
    void clickOk() {
        auto action = std::move(m_action);
        m_action = nullptr;
        if (action) action();
    }
    // True while the dialog is on the stage.
    static bool onStage() { return exists() && instance().m_hook.up; }
    const DialogHook& hook() const { return m_hook; }
    DialogHook& hook() { return m_hook; }

private:
    DialogHook m_hook;
    std::function<void()> m_action;
};

}  // namespace velmora
