/*
 * Builds and fills the parts that a pet screen with material slots has in common. The constructor
 * only creates them; placeParts hangs them on a concrete screen, and showTarget then writes one
 * pet to the target tile and the text fields. The object shares ownership of the parts and takes
 * them down itself.
 */
#include "game/controller/pet/PetSlotScreen.hpp"

#include "game/bag/BagCell.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

PetSlotScreen::PetSlotScreen()
    : _backBar(std::make_shared<BackBar_CP>()),
      _petCell(std::make_shared<BagCell>()),
      m_slotRow(std::make_shared<rt::Sprite>()) {
    _backBar->setName("backBar");
    _backBar->setX(0);
    _backBar->setY(170);
    for (int i = 0; i < SLOTS; ++i) {
        auto cell = std::make_shared<BagCell>();
        // Positions are relative to the row, giving x = 0, 110, 220, 330 and 440, so the five
        // tiles move as one with m_slotRow.
        cell->setX(i * SLOT_STEP);
        m_slotRow->addChild(cell);
        _petSub[static_cast<std::size_t>(i)] = std::move(cell);
    }
    _petCell->setMouseEnabled(true);
}

PetSlotScreen::~PetSlotScreen() {
    for (auto& cell : _petSub) cell->destroy();
    _petCell->destroy();
    if (_backBar->parent()) _backBar->parent()->removeChild(_backBar.get());
    if (m_slotRow->parent()) m_slotRow->parent()->removeChild(m_slotRow.get());
}

void PetSlotScreen::placeParts(rt::DisplayObjectContainer& screen, const std::string& title,
                               rt::DisplayObjectContainer* img, rt::DisplayObjectContainer* petSub) {
    screen.addChild(_backBar);
    _backBar->Txt_name_EB->setText(title);
    if (img) img->addChild(_petCell);
    if (petSub) petSub->addChild(m_slotRow);
}

void PetSlotScreen::setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

void PetSlotScreen::showTarget(const PetVO& pet, const TargetFields& fields) {
    _petCell->setBitmapDataClassName(pet.ID_prefix());
    _petCell->setPetIdPrefix(pet.ID_prefix());
    // The tile keeps the UID as well as the picture, so the pet can be identified from the tile.
    _petCell->petUID = pet.UID();
    setText(fields.name, pet.name);
    setText(fields.atk, std::to_string(pet.atkCurrent));
    setText(fields.hp, std::to_string(pet.hpCurrent));
    setText(fields.lv, std::to_string(pet.lvCurrent));
    setText(fields.re, std::to_string(pet.healCurrent));
    setText(fields.slv, std::to_string(pet.skillLV));
}

}  // namespace velmora
