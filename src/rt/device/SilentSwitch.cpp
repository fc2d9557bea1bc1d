/*
 * Counts apply() calls in one function-local static integer, registered with WorldRegistry under a
 * name; applyCount() reads that same integer back.
 */
#include "rt/device/SilentSwitch.hpp"

#include "rt/base/WorldRegistry.hpp"

namespace velmora::rt {

namespace {
int& applied() {
    static int n = 0;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("silent switch", n, 0);
    return n;
}
}  // namespace

void SilentSwitch::apply() { ++applied(); }
int SilentSwitch::applyCount() { return applied(); }

}  // namespace velmora::rt
