#pragma once
#include <functional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The pet card over the current screen. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the pet card (with the pet detail screens)
class ShowPet_CP : public Singleton<ShowPet_CP> {
public:
    explicit ShowPet_CP(Token) {}
    // Shows the card at (x, y) with callbacks confirm, details, quit.
    void show(std::vector<std::function<void()>> callbacks, double x = 140, double y = 260) {
        (void)callbacks; (void)x; (void)y; ++m_shown;
    }
    // Times show() was asked for (the window itself is not built yet).
    int shownCount() const { return m_shown; }

protected:
    int m_shown = 0;
};

}  // namespace velmora
