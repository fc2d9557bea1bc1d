/*
 * Finds pictures and pets by key and fills a pet from its species record. Figures come from the
 * current library, while both pet lookups pass straight to the PlayerData singleton, so their
 * results depend on what it holds at that moment. getPetBasicInfo builds on searchPetID, taking
 * the pet's own id as the species key.
 */
#include "game/util/SearchUtil.hpp"

#include "game/data/PlayerData.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

std::shared_ptr<rt::Bitmap> SearchUtil::searchFigure(const std::string& name) {
    rt::Library* lib = rt::Library::current();
    std::shared_ptr<rt::BitmapData> data = lib ? lib->picture(name) : nullptr;
    if (!data && lib) data = lib->picture("unknown_bg");
    // This last step also covers a missing library, so the Bitmap below is never built on null
    // data.
    if (!data) data = std::make_shared<rt::BitmapData>(1, 1, true, 0);
    return std::make_shared<rt::Bitmap>(data);
}

std::shared_ptr<PetVO> SearchUtil::searchPetUID(const std::string& uid) {
    return PlayerData::instance().getPetOwnBuUid(uid);
}

std::shared_ptr<PetVO> SearchUtil::searchPetID(int id) { return PlayerData::instance().getPetVOById(id); }

void SearchUtil::getPetBasicInfo(PetVO& pet) {
    // The id must be set beforehand; it and other fields not assigned below keep their values.
    auto kind = searchPetID(pet.id);
    if (!kind) return;
    pet.name = kind->name;
    pet.element = kind->element;
    pet.categoryType = kind->categoryType;
    pet.rare = kind->rare;
    pet.star = kind->star;
    pet.evoLV = kind->evoLV;
    pet.evoTo = kind->evoTo;
    pet.lvMax = kind->lvMax;
    pet.maxStars = kind->maxStars;
    pet.upgradeType = kind->upgradeType;
    pet.cost = kind->cost;
    pet.hpBasic = kind->hpBasic;
    pet.hpInc = kind->hpInc;
    pet.atkBasic = kind->atkBasic;
    pet.atkInc = kind->atkInc;
    pet.healBasic = kind->healBasic;
    pet.healInc = kind->healInc;
    pet.skillId = kind->skillId;
    pet.lskillId = kind->lskillId;
    pet.evoMaterial01 = kind->evoMaterial01;
    pet.evoMaterial02 = kind->evoMaterial02;
    pet.evoMaterial03 = kind->evoMaterial03;
    pet.evoMaterial04 = kind->evoMaterial04;
    pet.evoMaterial05 = kind->evoMaterial05;
    pet.expOut = kind->expOut;
    pet.coinOut = kind->coinOut;
    pet.background = kind->background;
    pet.displayType = kind->displayType;
    pet.evalutionCost = kind->evalutionCost;
    pet.eggStyle = kind->eggStyle;
    pet.petDesc = kind->petDesc;
}

}  // namespace velmora
