#pragma once
#include <memory>

#include "game/bag/BagCell.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the team screen: a team tile (the transitions open the screen without one).
struct TeamFormation_POP_VO : IVO {
    explicit TeamFormation_POP_VO(std::shared_ptr<BagCell> c = nullptr) : cell(std::move(c)) {}
    std::shared_ptr<BagCell> cell;
};

}  // namespace velmora
