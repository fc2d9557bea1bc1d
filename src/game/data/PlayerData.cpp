#include "game/data/PlayerData.hpp"

#include <algorithm>
#include <cctype>

#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/manager/GlobalManager.hpp"

namespace velmora {
namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
std::string orEmpty(const std::string& v) { return OstrelGamesKitDeviceInfo::missing(v) ? std::string() : v; }
}  // namespace

std::string PlayerData::DeviceType() {
    static std::string kept;
    if (kept.empty()) {
        std::string v = orEmpty(OstrelGamesKitDeviceInfo::getDeviceType());
        kept = v.empty() ? "ipad" : lower(v);
    }
    return kept;
}

std::string PlayerData::DeviceVersion() {
    static std::string kept;
    if (kept.empty()) {
        std::string v = orEmpty(OstrelGamesKitDeviceInfo::getDeviceVersion());
        kept = v.empty() ? "ios 5.0.1" : lower(v);
    }
    return kept;
}

std::string PlayerData::DeviceUID() {
    std::string v = orEmpty(OstrelGamesKitDeviceInfo::getUUID2());
    if (!v.empty()) return v;
    return GlobalManager::exists() ? GlobalManager::instance().debugDevice : std::string();
}

std::string PlayerData::UDID() { return orEmpty(OstrelGamesKitDeviceInfo::getUDID()); }
std::string PlayerData::ADID() { return orEmpty(OstrelGamesKitDeviceInfo::getADID()); }
std::string PlayerData::IP() { return orEmpty(OstrelGamesKitDeviceInfo::getIP()); }
std::string PlayerData::MAC() { return orEmpty(OstrelGamesKitDeviceInfo::getMAC()); }

}  // namespace velmora
