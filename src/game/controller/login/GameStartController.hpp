#pragma once

#include "rt/base/WorldRegistry.hpp"

namespace velmora {

// placeholder: the title screen's controller with the login options replaces this
// What the screen transitions use of the title screen's controller.
class GameStartController {
public:
    // Set when the first-pet screen goes back to the title.
    static bool& isNameInputBack() {
        static bool value = false;
        [[maybe_unused]] static const bool registered =
            rt::WorldRegistry::keepValue("title name-input return", value, false);
        return value;
    }
};

}  // namespace velmora
