#pragma once
#include <memory>
#include <string>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the pet details: the pet, the kind of view ("PetCollection" shows a kind's
// base values) and which bars to show when the details close (0 to 4).
struct PetDetail_POP_VO : IVO {
    explicit PetDetail_POP_VO(std::shared_ptr<PetVO> p = nullptr, std::string t = "", int h = 0)
        : pet(std::move(p)), type(std::move(t)), hs(h) {}
    std::shared_ptr<PetVO> pet;
    std::string type;
    int hs = 0;
};

}  // namespace velmora
