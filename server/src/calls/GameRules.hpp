#pragma once
// Content values the data-endpoint calls need beyond the shared content: shop prices, arena win
// rewards, friend-point awards and notices. Read once per content folder from the same files; a
// missing or mistyped value falls back to the default written here.
#include "Content.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velmora::server {

struct Notice {
    std::string id;
    int type = 1;
    LocalText content;
    std::int64_t time = 0;
};

struct GameRules {
    int staminaRefillGems = 1;
    int bagExtendGems = 1;
    int bagExtendSlots = 4;
    int bagSizeLimit = 200;
    std::vector<std::pair<int, int>> goldTiles{{1, 5000}, {2, 11000}, {5, 30000}, {10, 70000}, {20, 160000}, {50, 500000}};
    int reliveGems = 1;
    int arenaWinCoins = 300;
    int arenaWinExperience = 30;
    int arenaEnergyBonus = 0;
    int friendPointsPerMercenary = 10;
    int friendPointsForLending = 5;
    std::vector<Notice> notices;

    // The rules of a content folder, loaded at the first use and kept.
    static const GameRules& of(const std::filesystem::path& contentDir);
    static GameRules load(const std::filesystem::path& contentDir);
};

}  // namespace velmora::server
