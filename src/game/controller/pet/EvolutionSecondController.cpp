/*
 * Matches the materials a pet's evolution needs with owned pets, sends the evolution to the server
 * and applies the reply. Parts, labels and the two pet tiles' listeners are set up at the first
 * opening, while slots, buttons and texts are renewed at later ones too. Filling the screen leaves
 * its result in enough, costGold and the slots' petUID, and a press on start reads these without
 * matching again. The reply works on the pet and the uids captured at sending, so a change of
 * selection in between does not affect it.
 */
#include "game/controller/pet/EvolutionSecondController.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/bag/BagCell.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/FormatUtil.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petEvolution/pop/PetEvolution_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

namespace {

// The same name is given to a cell as its id prefix and as its picture. The cell's petID() later
// gives the kind number back from the prefix.
std::string headPrefix(int kindId) { return "h_" + FormatUtil::IDFromatChange(std::to_string(kindId)); }

}  // namespace

EvolutionSecondController::EvolutionSecondController(Token) : _evoPet(std::make_shared<BagCell>()) {
    _evoPet->setMouseEnabled(true);
}

EvolutionSecondController::~EvolutionSecondController() { _evoPet->destroy(); }

// A kind id that PlayerData does not know counts as not visible, just like a display state of 0.
bool EvolutionSecondController::materialVisible(int kindId) {
    auto kind = PlayerData::instance().getPetVOById(kindId);
    return kind && kind->displayType > 0;
}

// Empties the slots before a refill, on leaving and after an evolution. The click listeners come
// off by event type, so a slot filled again does not answer one tap twice.
void EvolutionSecondController::removeEvent() {
    for (int i = 0; i < SLOTS; ++i) {
        auto& cell = *_petSub[static_cast<std::size_t>(i)];
        cell.removeEventListeners(rt::MouseEvent::CLICK);
        cell.reset();
        cell.setMouseEnabled(false);
    }
}

// The screen of the first call is kept as a weak pointer, and later calls fill that one. The slots
// must be cleared before the pet is read, so that an opening without a pet ends with empty slots.
void EvolutionSecondController::inil(const std::shared_ptr<PetEvolution_POP>& screen) {
    if (!screen) return;
    auto& lang = LanguageManager::instance();
    if (m_firstOpen) {
        m_firstOpen = false;
        _petEvolution_POP = screen;
        placeParts(*screen, lang.getValueById("MENU_PET_03"), screen->img_DB.get(), screen->petSub_DB.get());
        if (screen->targetImg_DB) screen->targetImg_DB->addChild(_evoPet);
        const char* ids[] = {"UI_PET_DATA_09", "UI_PET_DATA_10", "UI_PET_SORT_04", "UI_PET_SORT_03", "UI_PET_SORT_05"};
        const std::array<std::shared_ptr<rt::TextField>*, 10> labels = {
            &screen->Txt_static1_EB, &screen->Txt_static2_EB, &screen->Txt_static3_EB, &screen->Txt_static4_EB,
            &screen->Txt_static5_EB, &screen->Txt_static6_EB, &screen->Txt_static7_EB, &screen->Txt_static8_EB,
            &screen->Txt_static9_EB, &screen->Txt_static10_EB};
        // Ten labels share five texts, one set for each side: labels 0 and 5 both take ids[0],
        // labels 4 and 9 both take ids[4].
        for (std::size_t i = 0; i < labels.size(); ++i) setText(*labels[i], lang.getValueById(ids[i % 5]));
        DialogParts::setCaption(screen->start_DB.get(), lang.getValueById("UI_PET_EVOLUTION_01"));
        _petCell->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) {
            if (exists()) instance().doClickPet();
        });
        _evoPet->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) {
            if (exists()) instance().doClickEvoPet();
        });
        // Taken before fitNames can shrink the names, so that it still holds the full size at
        // later openings.
        if (screen->Txt_Name_EB) _defaultFormat = screen->Txt_Name_EB->defaultTextFormat();
    }
    auto shown = _petEvolution_POP.lock();
    if (!shown) return;
    if (!shown->contains(_backBar.get())) shown->addChild(_backBar);

    removeEvent();
    ButtonUtil::createButton(_backBar->back_DB, [] { instance().doReturn(); });
    ButtonUtil::createButton(shown->start_DB, [] { instance().onClickStart(); });
    TeamController::instance().show(shown, true, false);

    auto& pd = PlayerData::instance();
    _selectedPet = shown->data ? shown->data->pet : nullptr;
    if (!_selectedPet) return;
    const PetVO& pet = *_selectedPet;
    // Undoes the shrinking done for the last pet. It has to come before the names are written,
    // because a default format applies to text set after it.
    if (_defaultFormat) {
        for (const auto& field : {shown->Txt_Name_EB, shown->Txt_EvoName_EB})
            if (field) field->setDefaultTextFormat(*_defaultFormat);
    }
    showTarget(pet, {shown->Txt_Name_EB, shown->Txt_ATK_EB, shown->Txt_HP_EB, shown->Txt_LV_EB, shown->Txt_RE_EB,
                     shown->Txt_SLV_EB});

    for (int i = 0; i < SLOTS; ++i) {
        auto& cell = *_petSub[static_cast<std::size_t>(i)];
        const int material = pet.evoMaterial(i + 1);
        // -1 means the kind asks for nothing in this slot. The mark makes the matching loop below
        // pass over it.
        if (material == -1) {
            cell.setIsDel(true);
            continue;
        }
        const std::string prefix = headPrefix(material);
        cell.setPetIdPrefix(prefix);
        cell.setBitmapDataClassName(prefix);
    }

    // Starts true and falls with the first slot that cannot be filled, so a kind without materials
    // counts as complete.
    enough = true;
    // Keeps one owned pet from filling two slots. If two slots ask for kind 12 and one such pet is
    // free, the first slot gets it, the second is covered and enough becomes false.
    std::set<std::string> used;
    for (int i = 0; i < SLOTS; ++i) {
        auto& cell = *_petSub[static_cast<std::size_t>(i)];
        if (cell.isDel()) continue;
        cell.addEventListener(rt::MouseEvent::CLICK, [i](rt::Event&) {
            if (exists()) instance().onClickMat(i);
        });
        const int material = cell.petID();
        // A kind not yet seen shows a question mark and takes no taps, so its details stay hidden.
        // It also blocks the start, even if a matching pet were owned.
        if (!materialVisible(material)) {
            cell.setIsQuestion(true);
            cell.setMouseEnabled(false);
            enough = false;
            continue;
        }
        std::shared_ptr<PetVO> found;
        // Takes the first owned pet of the kind that is not used by an earlier slot, is not the
        // evolving pet itself and has a negative position, which means it is outside the team.
        for (const auto& own : pd.petsOwn())
            if (own && own->id == material && !used.count(own->UID()) && own->UID() != pet.UID() && own->position < 0) {
                found = own;
                break;
            }
        cell.setMouseEnabled(true);
        if (found) {
            cell.setIsCovered(false);
            cell.petUID = found->UID();
            used.insert(found->UID());
        } else {
            cell.setIsCovered(true);
            enough = false;
        }
    }

    const std::string evoPrefix = headPrefix(pet.evoTo);
    _evoPet->setPetIdPrefix(evoPrefix);
    _evoPet->setIsQuestion(false);
    _evoPet->setMouseEnabled(true);
    _evoPet->setBitmapDataClassName(evoPrefix);

    // The price grows with the level cap: lvMax 30 and evalutionCost 100 give 3000 coins.
    costGold = pet.lvMax * pet.evalutionCost;

    if (auto evolved = pd.getPetVOById(pet.evoTo)) {
        setText(shown->Txt_EvoName_EB, evolved->name);
        setText(shown->Txt_EvoATK_EB, std::to_string(evolved->atkBasic));
        setText(shown->Txt_EvoHP_EB, std::to_string(evolved->hpBasic));
        setText(shown->Txt_EvoRE_EB, std::to_string(evolved->healBasic));
    } else {
        setText(shown->Txt_EvoName_EB, "");
    }
    // The evolved side is shown at level 1, which is why the texts above use the basic values.
    setText(shown->Txt_EvoLV_EB, "1");
    setText(shown->Txt_EvoSLV_EB, "1");
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::EVO, {std::to_string(costGold), std::to_string(pd.gold())});
    fitNames();
}

// Gives both names one common size, going down in steps of 2 until the wider one fits. From 22 it
// can reach 20, 18 and so on to 10; there the next step would be 8, below MIN_NAME_SIZE, so the
// loop ends even if the name is still too wide.
void EvolutionSecondController::fitNames() {
    auto screen = _petEvolution_POP.lock();
    if (!screen || !screen->Txt_Name_EB || !screen->Txt_EvoName_EB) return;
    const double room = screen->Txt_EvoName_EB->width() - 4;
    rt::TextFormat format = screen->Txt_EvoName_EB->defaultTextFormat();
    double size = format.size.value_or(22);
    auto widest = [&] { return std::max(screen->Txt_Name_EB->textWidth(), screen->Txt_EvoName_EB->textWidth()); };
    while (widest() > room && size - 2 >= MIN_NAME_SIZE) {
        size -= 2;
        format.size = size;
        for (const auto& field : {screen->Txt_Name_EB, screen->Txt_EvoName_EB}) {
            // The text is written again because the new default format does not change text
            // already in the field. Without this the measured width would stay the same.
            const std::string text = field->text();
            field->setDefaultTextFormat(format);
            field->setText(text);
        }
    }
}

// Slots without a prefix or without a matched pet are left out, so the result can be shorter than
// the number of slots.
std::vector<std::string> EvolutionSecondController::assignedMaterials() const {
    std::vector<std::string> uids;
    for (const auto& cell : _petSub)
        if (!cell->petIdPrefix().empty() && !cell->petUID.empty()) uids.push_back(cell->petUID);
    return uids;
}

void EvolutionSecondController::doReturn() {
    removeEvent();
    PopUpManager::evolutionToManager();
}

// The first failed check shows its message and ends the call. The level must have reached lvMax,
// and coins exactly equal to the cost are sufficient.
void EvolutionSecondController::onClickStart() {
    if (!_selectedPet) return;
    auto& message = Message::instance();
    if (_selectedPet->lvCurrent < _selectedPet->lvMax) {
        MessageBox_CP::instance().show(message.EVO_LEVEL_ERROR);
        return;
    }
    if (!enough) {
        MessageBox_CP::instance().show(message.EVO_MATERIAL_ERROR);
        return;
    }
    if (PlayerData::instance().gold() < costGold) {
        MessageBox_CP::instance().show(message.EVO_COIN_ERROR);
        return;
    }
    // The list is fixed here and travels with the callback, so the reply removes exactly the pets
    // that were sent, even if the slots have been refilled by then.
    const auto materials = assignedMaterials();
    WireValue::Array uids;
    for (const auto& uid : materials) uids.emplace_back(uid);
    ServerInterfaceManager::instance().callDataServer(
        "petEvoLution", WireValue::Array{_selectedPet->UID(), WireValue::array(std::move(uids))},
        [materials, pet = _selectedPet](const WireValue& reply) {
            if (exists()) instance().confirmHandler(reply, materials, pet);
        });
}

// Reply fields in order: new kind id, level, experience, coins spent, total experience. The
// argument of asInt is the fallback: id, level and total stay as they are, experience and coins
// spent become 0.
void EvolutionSecondController::confirmHandler(const WireValue& reply, const std::vector<std::string>& materials,
                                               const std::shared_ptr<PetVO>& evolved) {
    if (!evolved) return;
    auto& pd = PlayerData::instance();
    for (const auto& uid : materials) pd.removePetOwnByUid(uid);
    PetVO& pet = *evolved;
    pet.setID_prefix(reply[0].asInt(pet.id));
    pet.lvCurrent = static_cast<int>(reply[1].asInt(pet.lvCurrent));
    pet.expCurrent = static_cast<int>(reply[2].asInt(0));
    pet.expTotal = static_cast<int>(reply[4].asInt(pet.expTotal));
    // Must follow the new id and precede the sums below, which need the basic values and
    // increments of the new kind.
    SearchUtil::getPetBasicInfo(pet);
    // Level 1 means no increments. With hpBasic 200, hpInc 12.5 and level 4 the sum is 200 + 37.5
    // = 237.5, cut to 237.
    const double steps = pet.lvCurrent - 1;
    pet.hpCurrent = static_cast<int>(std::trunc(pet.hpBasic + pet.hpInc * steps));
    pet.atkCurrent = static_cast<int>(std::trunc(pet.atkBasic + pet.atkInc * steps));
    pet.healCurrent = static_cast<int>(std::trunc(pet.healBasic + pet.healInc * steps));
    PlayerController::setDisplayTypeByID(pet.id, 2);
    // The amount taken is the one in the reply, not costGold, which may belong to another pet by
    // now.
    pd.setGold(static_cast<int>(pd.gold() - reply[3].asInt(0)));
    pd.setPetsNew(pd.petsNew() + 1);
    pet.newPet = true;
    removeEvent();
    PopUpManager::EvolutionResult(
        evolved, [] { PopUpManager::evolutionToManager(); }, "evolution");
}

void EvolutionSecondController::doClickPet() {
    if (_selectedPet) PopUpManager::goToPetDetail(_selectedPet, "", 1);
}

// The target is a kind, not an owned pet, so its page opens in gallery mode with basic values.
void EvolutionSecondController::doClickEvoPet() {
    if (_evoPet->petIdPrefix().empty()) return;
    if (auto kind = PlayerData::instance().getPetVOById(_evoPet->petID()))
        PopUpManager::goToPetDetail(kind, "PetCollection", 1);
}

// A filled slot opens the page of the owned pet in it; a covered one has no pet and opens the
// gallery page of the kind it asks for.
void EvolutionSecondController::onClickMat(int slot) {
    if (slot < 0 || slot >= SLOTS) return;
    const auto& cell = *_petSub[static_cast<std::size_t>(slot)];
    if (cell.petIdPrefix().empty()) return;
    if (!cell.isCovered()) {
        if (auto pet = SearchUtil::searchPetUID(cell.petUID)) PopUpManager::goToPetDetail(pet, "", 1);
    } else if (auto kind = PlayerData::instance().getPetVOById(cell.petID())) {
        PopUpManager::goToPetDetail(kind, "PetCollection", 1);
    }
}

}  // namespace velmora
