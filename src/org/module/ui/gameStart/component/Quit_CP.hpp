#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The exit confirmation. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the exit confirmation with its buttons (with the title screen family)
class Quit_CP : public Singleton<Quit_CP> {
public:
    explicit Quit_CP(Token) {}
    void show(const std::string& text, std::function<void()> ok, std::function<void()> cancel = {}) {
        (void)text; (void)ok; (void)cancel; ++m_shown;
    }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
