/*
 * Appends marks to the column, counting the children before the new one joins them.
 */
#include "org/module/ui/battle/pannel/State_PN.hpp"

namespace velmora {

void State_PN::addState(const rt::DisplayObjectPtr& mark) {
    if (!mark) return;
    const int n = numChildren();
    mark->setY(n == 0 ? 0 : (getChildAt(0)->height() + 5) * n);
    addChild(mark);
}

}  // namespace velmora
