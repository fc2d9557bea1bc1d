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

std::shared_ptr<PetVO> PlayerData::getPetOwnBuUid(const std::string& uid) const {
    auto it = petsOwn.find(uid);
    return it == petsOwn.end() ? nullptr : it->second;
}

std::shared_ptr<PetVO> PlayerData::getPetVOById(int id) {
    if (m_collectionIndex.empty())
        for (auto& p : petCollection)
            if (p) m_collectionIndex.emplace(p->id, p);
    auto it = m_collectionIndex.find(id);
    return it == m_collectionIndex.end() ? nullptr : it->second;
}

}  // namespace velmora
