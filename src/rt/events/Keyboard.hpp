/*
 * Plain integer constants to compare with the key code of a keyboard event; no state is kept. The
 * codes of ordinary keys are small, such as 13 for ENTER, while the three device codes lie above
 * 0x01000000.
 */
#pragma once
#include <cstdint>

namespace velmora::rt {

// Key codes carried by KeyboardEvent.
struct Keyboard {
    static constexpr std::uint32_t BACKSPACE = 8;
    static constexpr std::uint32_t TAB = 9;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t ESCAPE = 27;
    static constexpr std::uint32_t SPACE = 32;
    static constexpr std::uint32_t LEFT = 37;
    static constexpr std::uint32_t UP = 38;
    static constexpr std::uint32_t RIGHT = 39;
    static constexpr std::uint32_t DOWN = 40;
    static constexpr std::uint32_t DELETE = 46;
    // The device back key.
    static constexpr std::uint32_t BACK = 0x01000016;
    static constexpr std::uint32_t MENU = 0x01000012;
    static constexpr std::uint32_t SEARCH = 0x0100001F;
};

}  // namespace velmora::rt
