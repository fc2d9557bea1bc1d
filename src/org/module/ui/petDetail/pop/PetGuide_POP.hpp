#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The pet guide window. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the pet guide window (with the pet detail screens)
class PetGuide_POP : public Singleton<PetGuide_POP> {
public:
    explicit PetGuide_POP(Token) {}
    static void destory() { destroy(); }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
