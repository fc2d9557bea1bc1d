#pragma once
#include <string>

namespace velmora::rt {

// The advertising network's extension. Not supported on this platform: isSupported() is false and
// the session and interstitial calls do nothing (they answer false).
class Ads {
public:
    static bool isSupported() { return false; }
    static bool startSession(const std::string& appId, const std::string& signature);
    static bool showInterstitial(const std::string& location);
};

}  // namespace velmora::rt
