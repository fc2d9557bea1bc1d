#pragma once
#include <memory>

#include "game/bag/BagCell.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// A tap on a cell of the five-pet team screen.
struct TeamFormation_Click_VO : IVO {
    explicit TeamFormation_Click_VO(std::shared_ptr<BagCell> c = nullptr) : cell(std::move(c)) {}
    std::shared_ptr<BagCell> cell;
};

}  // namespace velmora
