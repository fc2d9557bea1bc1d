#pragma once
#include <nlohmann/json.hpp>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// A friend-count milestone. petId is kept exactly as the server sent it (number or text).
struct MakeFriendRewardVO : public IVO {
    int friendNum = 0;
    nlohmann::json petId;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(MakeFriendRewardVO, friendNum, petId)
};

}  // namespace velmora
