#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the material choice: "compound" or "sell", the materials chosen so far, the
// merge target and the material slot tapped (-1: none).
struct PetCompoundMaterial_POP_VO : IVO {
    explicit PetCompoundMaterial_POP_VO(std::string t = "", std::vector<std::shared_ptr<PetVO>> m = {},
                                        std::shared_ptr<PetVO> p = nullptr, int i = -1)
        : type(std::move(t)), petMat(std::move(m)), selectedPet(std::move(p)), matPosition(i) {}
    std::string type;
    std::vector<std::shared_ptr<PetVO>> petMat;
    std::shared_ptr<PetVO> selectedPet;
    int matPosition = -1;
};

}  // namespace velmora
