#pragma once
#include <array>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The model of the logged-in player. This holds what the framework reads of it before the player
// record lands: the tutorial flag, the request head and the device identity sent by start-up.
class PlayerData : public Singleton<PlayerData>, public IVO {
public:
    explicit PlayerData(Token) {}
    // The tutorial is running.
    bool helpON = false;

    // The request head written before every batch: [appID, UID, key], "-1" each before login.
    static inline std::array<std::string, 3> idArr{"-1", "-1", "-1"};

    // Device identity from the device kit ("null" and "" count as missing).
    static std::string DeviceType();     // lower-cased; "ipad" when missing
    static std::string DeviceVersion();  // lower-cased; "ios 5.0.1" when missing
    static std::string DeviceUID();      // the kit's id, else the configured debug device id
    static std::string UDID();
    static std::string ADID();
    static std::string IP();
    static std::string MAC();
};

}  // namespace velmora
