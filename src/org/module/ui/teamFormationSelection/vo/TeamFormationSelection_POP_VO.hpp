#pragma once
#include <memory>

#include "game/bag/BagCell.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the team slot choice: the team cell that was tapped.
struct TeamFormationSelection_POP_VO : IVO {
    explicit TeamFormationSelection_POP_VO(std::shared_ptr<BagCell> c = nullptr) : cell(std::move(c)) {}
    std::shared_ptr<BagCell> cell;
};

}  // namespace velmora
