#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

// The fixed vocabulary of the game: prices, the element tables, codes and the tutorial boards.
class Constants {
public:
    Constants() = delete;

    static constexpr std::int32_t friendSummonCost = 100;
    static constexpr std::int32_t magicSummonCost = 5;
    static constexpr std::int32_t buyStaminaCost = 1;
    static constexpr std::int32_t buyBagCost = 1;
    static constexpr std::int32_t reliveCost = 1;
    static constexpr std::int32_t spellCost = 1;
    static constexpr std::array<double, 2> spellHurt{0.1, 0.3};
    // Gem summons after which the next one is free; overwritten by every login's player record.
    static inline std::int32_t magicSummonActivityNum = 7;

    static constexpr const char* LOGINTYPE_FACEBOOK = "facebook";
    static constexpr const char* LOGINTYPE_OSTREL = "ostrel";
    static constexpr const char* BACKGROUND_BG = "background";
    static constexpr const char* BACKGROUND_PAGE = "page_bg";
    static constexpr const char* IMG_EXTENSION = "png";
    static constexpr std::int32_t ENERGY = 1;
    static constexpr std::int32_t PVP_ENERGY = 2;
    static constexpr const char* Language_EN = "EN";
    static constexpr const char* Language_JP = "JP";

    // Damage multiplier of an attack, [attacker element][defender element], elements 0..4.
    static constexpr std::array<std::array<double, 5>, 5> restriction{{
        {1, 0.5, 2, 1, 1},
        {2, 1, 0.5, 1, 1},
        {0.5, 2, 1, 1, 1},
        {1, 1, 1, 1, 2},
        {1, 1, 1, 2, 1},
    }};
    // 24-bit RGB colour per element 0..4.
    static constexpr std::array<std::uint32_t, 5> colorArr{0xE7232F, 0x31BCD4, 0xA1D431, 0xE8D521, 0xC31ABB};

    using Board = std::vector<std::vector<int>>;
    // The fixed starting board (5 rows of 6 block types, row 0 on top) of tutorial level 1..5; a
    // fresh copy per call. Any other level has none.
    static std::optional<Board> getHelpBlockArr(int level);
    // Estimated width of one character in pixels: 12, or 24 in Japanese.
    static int getTextPixelWidth();
    // Language argument of the player-login calls: "1", or "2" in Japanese.
    static const char* getLanguageType();
};

}  // namespace velmora
