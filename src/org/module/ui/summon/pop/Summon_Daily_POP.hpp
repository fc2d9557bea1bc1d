#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The daily summon offer. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the daily summon offer (with the summon screens)
class Summon_Daily_POP : public Singleton<Summon_Daily_POP> {
public:
    explicit Summon_Daily_POP(Token) {}
    void hide() {}
    void show() { ++m_shown; }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
