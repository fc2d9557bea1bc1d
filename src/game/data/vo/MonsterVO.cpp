/*
 * Turns a monster's id text into a number and a padded text ("7" gives 7 and "007") and files
 * drops by kind.
 */
#include "game/data/vo/MonsterVO.hpp"

#include <cstdlib>

namespace velmora {

void MonsterVO::setId(std::string_view text) {
    std::string s(text);
    sid = std::atoi(s.c_str());
    if (s.size() == 1) s = "00" + s;
    else if (s.size() == 2) s = "0" + s;
    m_id = std::move(s);
}

void MonsterVO::dropGoods(int kind, int value) {
    if (kind == DROP_MONEY) dropCoin = value;
    else if (kind == DROP_PET) dropPetID = value;
}

}  // namespace velmora
