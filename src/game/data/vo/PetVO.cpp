/*
 * Keeps a pet's number and species key in step and converts the pet to and from JSON. Both JSON
 * directions expand the same field list, so they agree on names. The key and UID are private and
 * are handled separately beside that list.
 */
#include "game/data/vo/PetVO.hpp"

#include <charconv>

#include "game/util/FormatUtil.hpp"

namespace velmora {
namespace {
// Reads leading digits only: "12a" gives 12, while empty text, text without a leading number or a
// number too big for int gives 0.
int toInt(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}
}  // namespace

void PetVO::setID_prefix(std::string_view t) {
    if (t.find("h_") != std::string_view::npos) {
        m_idPrefix = std::string(t);
        // "h_012" gives id 12; a bare "h_" gives 0.
        id = toInt(t.size() > 2 ? t.substr(2) : std::string_view{});
    } else {
        id = toInt(t);
        // The text "7" gives id 7 and key "h_007".
        m_idPrefix = "h_" + FormatUtil::IDFromatChange(t);
    }
}

std::string PetVO::bigPictureName() const {
    std::string big = m_idPrefix;
    // rfind with position 0 tests only the start of the key, so an "h_" further in is left alone.
    if (big.rfind("h_", 0) == 0) big.replace(0, 2, "m_");
    return big;
}

void PetVO::setUID(std::string_view t) { m_uid = FormatUtil::IDFromatChange(t); }

int PetVO::evoMaterial(int n) const {
    switch (n) {
        case 1: return evoMaterial01;
        case 2: return evoMaterial02;
        case 3: return evoMaterial03;
        case 4: return evoMaterial04;
        case 5: return evoMaterial05;
        default: return -1;
    }
}

// A new public field must be added here to be saved and restored. Each name is also its JSON key,
// so renaming one makes values stored under the old name go unread.
#define VELMORA_PET_FIELDS(X)                                                                                  \
    X(id) X(name) X(petDesc) X(element) X(categoryType) X(evoLV) X(upgradeType) X(rare) X(star) X(maxStars)    \
    X(evoTo) X(lvMax) X(cost) X(hpBasic) X(atkBasic) X(healBasic) X(hpInc) X(atkInc) X(healInc) X(skillId)    \
    X(lskillId) X(evoMaterial01) X(evoMaterial02) X(evoMaterial03) X(evoMaterial04) X(evoMaterial05) X(expOut) \
    X(coinOut) X(background) X(evalutionCost) X(eggStyle) X(displayType) X(expCurrent) X(expTotal)            \
    X(lvCurrent) X(atkCurrent) X(hpCurrent) X(healCurrent) X(highLighted) X(skillLV) X(lskillLV) X(position)   \
    X(isLeader) X(isInTeam) X(isSelected) X(newPet)

void to_json(nlohmann::json& j, const PetVO& p) {
    j = nlohmann::json::object();
    j["ID_prefix"] = p.m_idPrefix;
    j["UID"] = p.m_uid;
#define X(f) j[#f] = p.f;
    VELMORA_PET_FIELDS(X)
#undef X
}

void from_json(const nlohmann::json& j, PetVO& p) {
    // Anything but an object leaves the pet untouched.
    if (!j.is_object()) return;
    // Fields that are missing or of the wrong type keep their current value.
#define X(f)                                                                       \
    if (auto it = j.find(#f); it != j.end()) {                                     \
        try {                                                                      \
            it->get_to(p.f);                                                       \
        } catch (const nlohmann::json::exception&) {                               \
        }                                                                          \
    }
    VELMORA_PET_FIELDS(X)
#undef X
    if (auto it = j.find("ID_prefix"); it != j.end() && it->is_string()) p.m_idPrefix = it->get<std::string>();
    // Assigned directly, so the stored text is taken as it stands, without the padding that setUID
    // applies.
    if (auto it = j.find("UID"); it != j.end() && it->is_string()) p.m_uid = it->get<std::string>();
}

}  // namespace velmora
