/*
 * Converts a friend to and from JSON by field name, with the pet nested as its own object and left
 * out when there is none.
 */
#include "game/data/vo/FriendVO.hpp"

namespace velmora {

void to_json(nlohmann::json& j, const FriendVO& f) {
    j = nlohmann::json{{"UID", f.UID},           {"rank", f.rank},         {"name", f.name},
                       {"exitTime", f.exitTime}, {"sex", f.sex},           {"lastBattleTime", f.lastBattleTime},
                       {"photo", f.photo},       {"isFriend", f.isFriend}, {"isMakeFriend", f.isMakeFriend}};
    if (f.pet) j["pet"] = *f.pet;
}

void from_json(const nlohmann::json& j, FriendVO& f) {
    if (!j.is_object()) return;
    // Reads one field on its own: a missing key or a value of the wrong type leaves the member as
    // it was, and the remaining fields are still read.
    auto take = [&j](const char* key, auto& member) {
        auto it = j.find(key);
        if (it == j.end()) return;
        try {
            it->get_to(member);
        } catch (const nlohmann::json::exception&) {
        }
    };
    take("UID", f.UID);
    take("rank", f.rank);
    take("name", f.name);
    take("exitTime", f.exitTime);
    take("sex", f.sex);
    take("lastBattleTime", f.lastBattleTime);
    take("photo", f.photo);
    take("isFriend", f.isFriend);
    take("isMakeFriend", f.isMakeFriend);
    if (auto it = j.find("pet"); it != j.end() && it->is_object()) {
        // A new pet is made so that other holders of the previous one don't see it change.
        f.pet = std::make_shared<PetVO>();
        from_json(*it, *f.pet);
    }
}

}  // namespace velmora
