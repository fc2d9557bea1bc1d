#pragma once
#include <memory>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the evolution screen: the pet to evolve.
struct PetEvolution_POP_VO : IVO {
    explicit PetEvolution_POP_VO(std::shared_ptr<PetVO> p = nullptr) : pet(std::move(p)) {}
    std::shared_ptr<PetVO> pet;
};

}  // namespace velmora
