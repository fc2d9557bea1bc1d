#pragma once
#include <string>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the merge and evolution target choice: "compound" or "evolution".
struct PetCompoundTarget_POP_VO : IVO {
    explicit PetCompoundTarget_POP_VO(std::string t = "") : previousWindow(std::move(t)) {}
    std::string previousWindow;
};

}  // namespace velmora
