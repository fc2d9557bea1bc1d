/*
 * Turns a running battle into JSON and back, and decides whether a stored entry can be resumed.
 * battleVOToJson and parseBattleData share their key names, so a key changed on one side would
 * read back as a default on the other. readSaved checks the sizes and positions that the restoring
 * code later uses as indices and gives up at the first one that fails, whereas parseBattleData
 * itself falls back on defaults for missing fields. Call readSaved first and parse what it
 * returns.
 */
#include "game/battle/RestoreBattle.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "game/data/vo/BoutVO.hpp"
#include "game/data/vo/FriendVO.hpp"
#include "game/data/vo/MonsterVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "rt/store/DeviceStore.hpp"

namespace velmora {

namespace {
// Accepts a number stored as a number or as text: 12.9 and "12abc" both give 12. A missing key, a
// boolean, or text that does not start with a number gives the fallback.
int toInt(const nlohmann::json& j, const char* key, int fallback = 0) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return static_cast<int>(it->get<double>());
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        long v = std::strtol(s.c_str(), &end, 10);
        // strtol leaves end at the start of the text when it read no digits, which tells "abc"
        // from a real "0".
        return end != s.c_str() ? static_cast<int>(v) : fallback;
    }
    return fallback;
}
// An integer is turned into text, so an id stored as 42 reads as "42". A fraction, a boolean or
// null gives an empty text, the same as a missing key.
std::string toText(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}
// The range includes lo and leaves out hi. The test runs on the double before any cast, so a huge
// value is refused instead of overflowing an int. With lo at 0 or above, a fraction that passes is
// still in range once toInt has cut it.
bool isIntIn(const nlohmann::json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    return v >= lo && v < hi;
}
}  // namespace

// The key carries the player's id, so two players on one device keep separate entries. UID must be
// set before the key is used.
std::string RestoreBattle::storeKey() { return PlayerData::UID + "_BattleData"; }

// Writes the record as it stands. The running battle counts its bouts elsewhere, so saveBattle
// sets currBout just before it calls this.
nlohmann::json RestoreBattle::battleVOToJson(const BattleVO& b) {
    nlohmann::json bouts = nlohmann::json::array();
    for (const auto& bout : b.bouts) {
        nlohmann::json monsters = nlohmann::json::array();
        for (const auto& m : bout->monsters)
            monsters.push_back({{"id", m->id()},         {"sid", m->sid},           {"name", m->name},
                                {"element", m->element}, {"hp", m->hp},             {"atk", m->atk},
                                {"def", m->def},         {"cd", m->cd},             {"eggsytle", m->eggsytle},
                                {"boundID", m->boundID}, {"resName", m->resName},   {"coin", m->coin},
                                {"dropCoin", m->dropCoin}, {"dropPetID", m->dropPetID}});
        bouts.push_back({{"id", bout->id}, {"monsters", std::move(monsters)}});
    }
    return {{"boutNum", b.boutNum},     {"key", b.key},           {"experience", b.experience},
            {"bgImage", b.bgImage},     {"stageName", b.stageName}, {"areaName", b.areaName},
            {"levelName", b.levelName}, {"staminaCost", b.staminaCost}, {"currBout", b.currBout},
            {"isVerify", b.isVerify},   {"levelID", b.levelID},   {"colorType", b.colorType},
            {"storyID", b.storyID},     {"bouts", std::move(bouts)}};
}

std::shared_ptr<BattleVO> RestoreBattle::parseBattleData(const nlohmann::json& j) {
    auto b = std::make_shared<BattleVO>();
    b->key = toText(j, "key");
    b->staminaCost = toInt(j, "staminaCost");
    b->boutNum = toInt(j, "boutNum");
    b->stageName = toText(j, "stageName");
    b->bgImage = toText(j, "bgImage");
    b->areaName = toText(j, "areaName");
    b->experience = toInt(j, "experience");
    b->levelName = toText(j, "levelName");
    b->currBout = toInt(j, "currBout");
    b->levelID = toInt(j, "levelID");
    // The level's colour mask and its verification flag go on with the battle.
    b->colorType = toText(j, "colorType");
    // A missing flag, or one that is not a boolean, leaves the value the new record was built
    // with.
    if (auto v = j.find("isVerify"); v != j.end() && v->is_boolean()) b->isVerify = v->get<bool>();
    if (auto bouts = j.find("bouts"); bouts != j.end() && bouts->is_array())
        for (const auto& sb : *bouts) {
            auto bout = std::make_shared<BoutVO>();
            bout->id = toInt(sb, "id");
            if (auto ms = sb.find("monsters"); ms != sb.end() && ms->is_array())
                for (const auto& sm : *ms) {
                    auto m = std::make_shared<MonsterVO>();
                    m->setId(toText(sm, "id"));
                    m->name = toText(sm, "name");
                    m->element = toInt(sm, "element");
                    m->hp = toInt(sm, "hp");
                    m->atk = toInt(sm, "atk");
                    m->def = toInt(sm, "def");
                    m->cd = toInt(sm, "cd");
                    m->eggsytle = toText(sm, "eggsytle");
                    m->boundID = toInt(sm, "boundID");
                    m->resName = toText(sm, "resName");
                    m->coin = toInt(sm, "coin");
                    // The drops fall back to -1 and not to 0, because restoreBattle takes -1 as
                    // "nothing to drop"; a 0 would count as a drop.
                    m->dropCoin = toInt(sm, "dropCoin", -1);
                    m->dropPetID = toInt(sm, "dropPetID", -1);
                    bout->monsters.push_back(std::move(m));
                }
            b->bouts.push_back(std::move(bout));
        }
    return b;
}

// Fills the existing mercenary record in place, so others that hold the pointer see the new
// values. A value that is not an object, such as the null saved when there was no mercenary,
// changes nothing.
void RestoreBattle::parseFriend(const nlohmann::json& j) {
    if (!j.is_object()) return;
    PlayerData& pd = PlayerData::instance();
    if (!pd.mercenary) pd.mercenary = std::make_shared<FriendVO>();
    FriendVO& f = *pd.mercenary;
    f.UID = toText(j, "UID");
    f.rank = toInt(j, "rank");
    f.name = toText(j, "name");
    if (auto e = j.find("exitTime"); e != j.end() && e->is_number()) f.exitTime = e->get<double>();
    f.sex = toInt(j, "sex");
    f.photo = toText(j, "photo");
    if (auto e = j.find("isFriend"); e != j.end() && e->is_boolean()) f.isFriend = e->get<bool>();
    // The old pet goes first, so a stored mercenary without a pet does not keep the previous
    // one's.
    f.pet = nullptr;
    if (auto p = j.find("pet"); p != j.end() && p->is_object()) {
        auto pet = std::make_shared<PetVO>();
        from_json(*p, *pet);
        f.pet = std::move(pet);
    }
}

// The checks run from the outside in, as each lookup relies on the one before it. One failed check
// refuses the whole entry; nothing is repaired.
std::optional<nlohmann::json> RestoreBattle::readSaved() {
    auto text = PlayerController::readObj(storeKey());
    if (!text || text->empty()) return std::nullopt;
    // With exceptions switched off, broken text gives a discarded value, which the next line
    // refuses.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto battle = j.find("battleVO");
    if (battle == j.end() || !battle->is_object()) return std::nullopt;
    auto bouts = battle->find("bouts");
    if (bouts == battle->end() || !bouts->is_array() || bouts->empty()) return std::nullopt;
    const int boutCount = static_cast<int>(bouts->size());
    // With 3 stored bouts, boutNum may be 1 to 3 and currBout 0 to 2.
    if (!isIntIn(*battle, "boutNum", 1, boutCount + 1) || !isIntIn(*battle, "currBout", 0, boutCount))
        return std::nullopt;
    // boutNum may be smaller than the stored list, so currBout is held below it too: 3 stored
    // bouts with boutNum 2 refuse currBout 2.
    if (toInt(*battle, "currBout") >= toInt(*battle, "boutNum")) return std::nullopt;
    // The range check on currBout above is what allows this index without a further test.
    const auto& bout = (*bouts)[static_cast<std::size_t>(toInt(*battle, "currBout"))];
    auto monsters = bout.find("monsters");
    if (monsters == bout.end() || !monsters->is_array()) return std::nullopt;
    const int monsterCount = static_cast<int>(monsters->size());
    auto cells = j.find("boutMonsters");
    if (cells == j.end() || !cells->is_array()) return std::nullopt;
    // A cell must point at a monster of the current bout: with 3 monsters, index 2 passes and 3
    // refuses the entry. An empty list passes as well, since monsters already cleared are not
    // saved.
    for (const auto& c : *cells)
        if (!c.is_object() || !isIntIn(c, "index", 0, monsterCount) || !isIntIn(c, "hp", 0, 1 << 30))
            return std::nullopt;
    auto info = j.find("battleInfo");
    // The lowest HP accepted is 1, so a battle already lost is not resumed.
    if (info == j.end() || !info->is_object() || !isIntIn(*info, "currHP", 1, 1 << 30)) return std::nullopt;
    auto chess = j.find("chess");
    // Five rows of at most six blocks are required. A shorter row passes, and restoreBattle fills
    // its missing places with type 0.
    if (chess == j.end() || !chess->is_array() || chess->size() != 5) return std::nullopt;
    for (const auto& row : *chess)
        if (!row.is_array() || row.size() > 6) return std::nullopt;
    return j;
}

void RestoreBattle::removeSaved() {
    // Without a device store there is nothing to remove, and the result of the removal is ignored.
    if (auto store = rt::DeviceStore::current()) (void)store->remove(storeKey());
}

}  // namespace velmora
