#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"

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

    // The owned pets by unique id, and the species collection of the game dictionary.
    std::map<std::string, std::shared_ptr<PetVO>> petsOwn;
    std::vector<std::shared_ptr<PetVO>> petCollection;
    // The owned pet whose UID equals the text exactly; null when none.
    std::shared_ptr<PetVO> getPetOwnBuUid(const std::string& uid) const;
    // The species of the collection with that id (index built on first use); null when none.
    std::shared_ptr<PetVO> getPetVOById(int id);
    // Drops the species index (after the collection changes).
    void collectionChanged() { m_collectionIndex.clear(); }

private:
    std::map<int, std::shared_ptr<PetVO>> m_collectionIndex;
};

}  // namespace velmora
