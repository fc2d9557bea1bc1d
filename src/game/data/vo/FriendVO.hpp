#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora::rt {
class BitmapData;
}

namespace velmora {

// Another player as the game shows it: a friend, a player lending a pet, an invitation or a
// search result.
class FriendVO : public IVO {
public:
    std::string UID;
    int rank = 0;  // the player's level
    std::string name;
    double exitTime = 0;        // ms
    double lastBattleTime = 0;  // ms: when this player last lent a pet to us
    int sex = 0;
    std::shared_ptr<PetVO> pet;  // the leader pet, the one lent in battle
    std::string photo;           // Facebook picture address; empty when the player has no Facebook id
    std::shared_ptr<rt::BitmapData> photoBitmapData;
    bool isFriend = false;
    bool isMakeFriend = false;

    // The stored fields by name (the saved battle keeps the chosen mercenary this way); the
    // loaded photo is not stored.
    friend void to_json(nlohmann::json& j, const FriendVO& f);
    friend void from_json(const nlohmann::json& j, FriendVO& f);
};

}  // namespace velmora
