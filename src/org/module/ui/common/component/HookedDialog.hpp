#pragma once
#include <functional>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/module/ui/common/component/DialogHook.hpp"

namespace velmora {

// A shared dialog on the top layer, before its view is built: show() records the text and the
// OK action, clickOk() runs the action once, onStage() answers whether the dialog is up.
template <class T>
class HookedDialog : public Singleton<T> {
public:
    void show(const std::string& text = "", std::function<void()> action = {}) {
        m_action = std::move(action);
        m_hook.record(T::kName, text);
    }
    // The OK button: runs the action given to show (once).
    void clickOk() {
        auto action = std::move(m_action);
        m_action = nullptr;
        if (action) action();
    }
    // True while the dialog is on the stage.
    static bool onStage() { return Singleton<T>::exists() && Singleton<T>::instance().m_hook.up; }
    const DialogHook& hook() const { return m_hook; }
    DialogHook& hook() { return m_hook; }

private:
    DialogHook m_hook;
    std::function<void()> m_action;
};

}  // namespace velmora
