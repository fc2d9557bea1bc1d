/*
 * Builds one set of rules per content folder and keeps it for the life of the process. The first
 * request for a folder reads the player, arena, social and news files over the built-in defaults;
 * later requests get the same object, so edits to the files are not seen until a restart. A file
 * that is absent or broken counts as an empty object, and the key checks that follow then leave
 * the defaults in place.
 */
#include "calls/GameRules.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace velmora::server {
namespace {

using nlohmann::json;

json readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return json::object();
    // The last argument turns parse exceptions off, so broken JSON comes back as a discarded value
    // instead of throwing.
    json j = json::parse(in, nullptr, false);
    return j.is_discarded() ? json::object() : j;
}

// Writes to out only when the key holds an integer. A 5.0 or a quoted "5" is not one, and out
// keeps its default.
void readInt(const json& obj, const char* key, int& out) {
    if (obj.is_object() && obj.contains(key) && obj[key].is_number_integer()) out = obj[key].get<int>();
}

}  // namespace

GameRules GameRules::load(const std::filesystem::path& dir) {
    GameRules r;
    const json player = readFile(dir / "player.json");
    if (player.contains("shop") && player["shop"].is_object()) {
        const json& shop = player["shop"];
        readInt(shop, "staminaRefillGems", r.staminaRefillGems);
        readInt(shop, "bagExtendGems", r.bagExtendGems);
        readInt(shop, "bagExtendSlots", r.bagExtendSlots);
        readInt(shop, "bagSizeLimit", r.bagSizeLimit);
        readInt(shop, "reliveGems", r.reliveGems);
        if (shop.contains("goldTiles") && shop["goldTiles"].is_array()) {
            std::vector<std::pair<int, int>> tiles;
            for (const json& t : shop["goldTiles"])
                if (t.is_array() && t.size() == 2 && t[0].is_number_integer() && t[1].is_number_integer() &&
                    t[0].get<int>() > 0 && t[1].get<int>() > 0)
                    tiles.emplace_back(t[0].get<int>(), t[1].get<int>());
            // Valid tiles replace the default list as a whole and are not merged into it. One good
            // pair among bad ones gives a shop with a single offer; no good pair keeps the
            // defaults.
            if (!tiles.empty()) r.goldTiles = std::move(tiles);
        }
    }
    const json arena = readFile(dir / "arena.json");
    readInt(arena, "winCoins", r.arenaWinCoins);
    readInt(arena, "winExperience", r.arenaWinExperience);
    readInt(arena, "energyBonus", r.arenaEnergyBonus);
    const json social = readFile(dir / "social.json");
    readInt(social, "friendPointsPerMercenary", r.friendPointsPerMercenary);
    readInt(social, "friendPointsForLending", r.friendPointsForLending);
    const json news = readFile(dir / "news.json");
    if (news.contains("notices") && news["notices"].is_array()) {
        for (const json& n : news["notices"]) {
            if (!n.is_object()) continue;
            Notice x;
            if (n.contains("id") && n["id"].is_string()) x.id = n["id"].get<std::string>();
            readInt(n, "type", x.type);
            if (n.contains("time") && n["time"].is_number_integer()) x.time = n["time"].get<std::int64_t>();
            if (n.contains("content") && n["content"].is_object()) {
                const json& c = n["content"];
                if (c.contains("EN") && c["EN"].is_string()) x.content.en = c["EN"].get<std::string>();
                if (c.contains("JP") && c["JP"].is_string()) x.content.jp = c["JP"].get<std::string>();
            }
            r.notices.push_back(std::move(x));
        }
    }
    return r;
}

const GameRules& GameRules::of(const std::filesystem::path& dir) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<GameRules>> loaded;
    // The lock is held during the load too, so two threads asking at once cannot read the same
    // folder twice. Each object sits behind its own pointer, which keeps returned references valid
    // as the map grows.
    std::lock_guard lock(mutex);
    auto& slot = loaded[dir.string()];
    if (!slot) slot = std::make_unique<GameRules>(load(dir));
    return *slot;
}

}  // namespace velmora::server
