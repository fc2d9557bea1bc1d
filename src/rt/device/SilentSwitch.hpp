#pragma once

namespace velmora::rt {

// The phone's ring/silent switch. Desktops have none: apply() records the request and changes
// nothing about the sound.
class SilentSwitch {
public:
    static bool isSupported() { return false; }
    // Makes the app's sound follow the switch. A no-op here; counts the calls for tests.
    static void apply();
    static int applyCount();
};

}  // namespace velmora::rt
