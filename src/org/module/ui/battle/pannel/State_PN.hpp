#pragma once
#include "org/core/PopUpBase.hpp"

namespace velmora {

// The column of stance marks of the battle screen. A mark leaves the column by itself when its
// count runs out.
class State_PN : public PopUpBase {
public:
    // Adds the mark under the ones there: y 0 for the first, else (height of the first child + 5)
    // times the number of children, so marks stand 5 px apart.
    void addState(const rt::DisplayObjectPtr& mark);
};

}  // namespace velmora
