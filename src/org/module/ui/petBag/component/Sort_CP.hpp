#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The sort window of the pet grid. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the pet grid's sort window (with the pet screens)
class Sort_CP : public Singleton<Sort_CP> {
public:
    explicit Sort_CP(Token) {}
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
