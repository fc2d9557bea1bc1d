#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// A pet: a species entry of the collection, or an owned pet carrying a copy of its species' fields.
class PetVO : public IVO {
public:
    // Species key "h_NNN". Setting it also sets `id`: a text containing "h_" is the key itself and
    // its id is the number after the first two characters; otherwise the text is the id and the key
    // is "h_" plus the id padded to three digits.
    const std::string& ID_prefix() const { return m_idPrefix; }
    void setID_prefix(std::string_view t);
    void setID_prefix(long long kindId) { setID_prefix(std::to_string(kindId)); }
    // The large picture's name: the species key with "m_" in place of a leading "h_".
    std::string bigPictureName() const;
    // Owned-pet id; 1 or 2 characters are zero-padded to 3.
    const std::string& UID() const { return m_uid; }
    void setUID(std::string_view t);

    int id = 0;
    std::string name;
    std::string petDesc;
    int element = 0;
    int categoryType = 0;
    int evoLV = 0;
    int upgradeType = 0;
    int rare = 0;
    int star = 0;
    int maxStars = 0;
    int evoTo = 0;
    int lvMax = 0;
    int cost = 0;
    int hpBasic = 0;
    int atkBasic = 0;
    int healBasic = 0;
    double hpInc = 0;
    double atkInc = 0;
    double healInc = 0;
    int skillId = 0;
    int lskillId = 0;
    int evoMaterial01 = 0;
    int evoMaterial02 = 0;
    int evoMaterial03 = 0;
    int evoMaterial04 = 0;
    int evoMaterial05 = 0;
    int expOut = 0;
    int coinOut = 0;
    std::string background;
    int evalutionCost = 0;
    std::string eggStyle;
    int displayType = 0;  // 0 unknown, 1 seen, 2 owned
    int expCurrent = 0;
    int expTotal = 0;
    int lvCurrent = 0;
    int atkCurrent = 0;
    int hpCurrent = 0;
    int healCurrent = 0;
    bool highLighted = false;
    int skillLV = 0;
    int lskillLV = 0;
    int position = 0;
    bool isLeader = false;
    bool isInTeam = false;
    bool isSelected = false;
    bool newPet = false;

    // Evolution material slot 1..5 ("evoMaterial0" + n); -1 outside that range.
    int evoMaterial(int n) const;

    // Every public field and both properties under their names (the device cache's format).
    friend void to_json(nlohmann::json& j, const PetVO& p);
    friend void from_json(const nlohmann::json& j, PetVO& p);

private:
    std::string m_idPrefix;
    std::string m_uid;
};

}  // namespace velmora
