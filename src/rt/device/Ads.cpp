/*
 * Answers false to both calls without reading their arguments.
 */
#include "rt/device/Ads.hpp"

namespace velmora::rt {

bool Ads::startSession(const std::string&, const std::string&) { return false; }
bool Ads::showInterstitial(const std::string&) { return false; }

}  // namespace velmora::rt
