#pragma once

namespace velmora {

// Element of pets and monsters, and the colour type of a board block.
struct ElementType {
    static constexpr int FIRE = 0;
    static constexpr int WATER = 1;
    static constexpr int NATURAL = 2;
    static constexpr int LIGHT = 3;
    static constexpr int SHADOW = 4;
    static constexpr int LIFE = 5;  // heart block (healing)
};

}  // namespace velmora
