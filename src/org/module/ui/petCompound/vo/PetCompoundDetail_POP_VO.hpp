#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the merge screen: the chosen materials and the merge target.
struct PetCompoundDetail_POP_VO : IVO {
    explicit PetCompoundDetail_POP_VO(std::vector<std::shared_ptr<PetVO>> m = {}, std::shared_ptr<PetVO> p = nullptr)
        : petMat(std::move(m)), pet(std::move(p)) {}
    std::vector<std::shared_ptr<PetVO>> petMat;
    std::shared_ptr<PetVO> pet;
};

}  // namespace velmora
