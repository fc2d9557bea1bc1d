#include "rt/device/SilentSwitch.hpp"

namespace velmora::rt {

namespace {
int g_applied = 0;
}

void SilentSwitch::apply() { ++g_applied; }
int SilentSwitch::applyCount() { return g_applied; }
void SilentSwitch::resetForTests() { g_applied = 0; }

}  // namespace velmora::rt
