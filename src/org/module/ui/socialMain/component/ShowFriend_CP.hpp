#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The friend card over the current screen. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the friend card (with the friends screens)
class ShowFriend_CP : public Singleton<ShowFriend_CP> {
public:
    explicit ShowFriend_CP(Token) {}
    static void destory() { destroy(); }
    // kind "find" shows the apply button, "mercenary" the confirm button.
    void show(std::vector<std::function<void()>> callbacks, const std::string& kind, double x = 140, double y = 260) {
        (void)callbacks; (void)kind; (void)x; (void)y; ++m_shown;
    }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
