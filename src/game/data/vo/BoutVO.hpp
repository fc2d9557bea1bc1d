#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/MonsterVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// One bout of a battle: its id (the sort key) and its monsters, left to right.
class BoutVO : public IVO {
public:
    int id = 0;
    std::vector<std::shared_ptr<MonsterVO>> monsters;
};

}  // namespace velmora
