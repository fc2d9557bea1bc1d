#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The welcome window. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the welcome window (with the title screen family)
class Welcome_POP : public Singleton<Welcome_POP> {
public:
    explicit Welcome_POP(Token) {}
    void show() { ++m_shown; }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
