#pragma once
#include <memory>

#include "game/bag/BagCell.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// A tap on a cell of the team selection screen.
struct TeamFormation_Change_VO : IVO {
    explicit TeamFormation_Change_VO(std::shared_ptr<BagCell> c = nullptr) : cell(std::move(c)) {}
    std::shared_ptr<BagCell> cell;
};

}  // namespace velmora
