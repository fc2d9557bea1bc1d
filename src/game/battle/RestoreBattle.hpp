#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora {

class BattleVO;

// The stored form of a stage battle that was running when the app exited, kept in the device
// store under the player's id followed by "_BattleData", and the records rebuilt from it.
class RestoreBattle {
public:
    static std::string storeKey();
    // The battle record with all its fields by name (bouts with their monsters).
    static nlohmann::json battleVOToJson(const BattleVO& battle);
    // A new battle record from its stored form (the story id is not read back).
    static std::shared_ptr<BattleVO> parseBattleData(const nlohmann::json& stored);
    // The player's mercenary record takes the stored mercenary (a new pet record included).
    static void parseFriend(const nlohmann::json& stored);
    // The saved entry, when one exists, parses whole and names a bout and monster positions its
    // battle record has; none otherwise.
    static std::optional<nlohmann::json> readSaved();
    // Drops the saved entry (the battle it holds has ended).
    static void removeSaved();
};

}  // namespace velmora
