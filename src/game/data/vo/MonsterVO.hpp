#pragma once
#include <string>
#include <string_view>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// One monster of a bout, as the battle request dealt it. The field names are a stored format
// (the saved battle writes them by name).
class MonsterVO final : public IVO {
public:
    static constexpr int DROP_MONEY = 1;
    static constexpr int DROP_PET = 3;

    const std::string& id() const { return m_id; }
    // Keeps the number in sid and the text zero-filled to three characters.
    void setId(std::string_view text);

    int sid = 0;
    std::string name;
    int element = 0;
    int hp = 0;
    int atk = 0;
    int def = 0;
    int cd = 0;
    std::string eggsytle;
    int boundID = 0;
    std::string resName;
    int coin = 0;
    int dropCoin = -1;
    int dropPetID = -1;

    // Kind 1 sets the coin drop, kind 3 the egg drop; any other kind changes nothing.
    void dropGoods(int kind, int value);

private:
    std::string m_id;
};

}  // namespace velmora
