#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The picture news window. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the picture news window (with the title screen family)
class PictureNews_POP : public Singleton<PictureNews_POP> {
public:
    explicit PictureNews_POP(Token) {}
    static void destory() { destroy(); }
    void show() { ++m_shown; }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
