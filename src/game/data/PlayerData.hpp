#pragma once
#include "org/core/Singleton.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// The model of the logged-in player. This holds what the framework reads of it before the player
// record lands: the tutorial flag.
class PlayerData : public Singleton<PlayerData>, public IVO {
public:
    explicit PlayerData(Token) {}
    // The tutorial is running.
    bool helpON = false;
};

}  // namespace velmora
