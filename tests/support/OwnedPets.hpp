#pragma once
// Pets of a screen test's player: an owned pet put into the player's pets and, for a slot of 0 to
// 4, into the team at that slot (slot 0 also making it the leader).
#include <cstddef>
#include <memory>

#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"

namespace velmora::testing {

inline std::shared_ptr<PetVO> ownPet(std::shared_ptr<PetVO> vo, int slot = -1) {
    vo->position = slot;
    auto& p = PlayerData::instance();
    p.addPetOwn(vo);
    if (slot >= 0 && slot < static_cast<int>(p.petsForBattle.size()))
        p.petsForBattle[static_cast<std::size_t>(slot)] = vo;
    if (slot == 0) p.petLeader = vo;
    return vo;
}

}  // namespace velmora::testing
