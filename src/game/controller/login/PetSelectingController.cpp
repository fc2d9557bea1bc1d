/*
 * Runs the choice of one pet out of three: builds the pictures and captions on the screen, marks
 * the current choice with a glow and stores the chosen kind for the player. inil does the building
 * once per controller and wires the buttons on each call. A tap goes through choose, which changes
 * m_kind and then updates the figure, the glow and the description from it. confirm and back
 * remove the glow before they switch screens, and the next inil puts it back at the kept choice.
 * The screen is held weakly, while the pictures are owned here until destory releases them.
 */
#include "game/controller/login/PetSelectingController.hpp"

#include <string>

#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "game/util/FormatUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/register/pop/Pet_Selecting_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

namespace {
std::string text(const char* id) { return LanguageManager::instance().getTextByID(id); }
// Same order as kKinds, because choose uses one index for both: index 1 is kind 5 with
// PET_DESC_02.
constexpr std::array<const char*, 3> kDescriptions{"PET_DESC_01", "PET_DESC_02", "PET_DESC_03"};
}  // namespace

void PetSelectingController::inil(const std::shared_ptr<Pet_Selecting_POP>& screen) {
    m_screen = screen;
    if (!screen) return;
    // Guards the building so that a repeated inil does not add a second set of pictures; a new
    // controller starts with the flag false.
    if (!m_prepared) {
        m_prepared = true;
        if (GlobalManager::exists()) GlobalManager::instance().pageBackGround();
        for (int i = 0; i < 3; ++i) {
            auto holder = std::make_shared<rt::Sprite>();
            holder->setName("pet" + std::to_string(i + 1) + "_DB");
            // The holders stand 120 apart, at x 150, 270 and 390; placeGlow repeats this formula,
            // so the two must change together.
            holder->setX(150 + i * 120);
            holder->setY(150);
            auto head = std::make_shared<BitmapReuse>("h_" + FormatUtil::IDFromatChange(std::to_string(kKinds[i])), true);
            holder->addChild(head);
            screen->addChild(holder);
            m_holders[i] = holder;
            m_heads[i] = head;
        }
        m_body = std::make_shared<BitmapReuse>("b_" + FormatUtil::IDFromatChange(std::to_string(m_kind)), true);
        m_body->setName("body");
        m_body->setMouseEnabled(false);
        screen->addChild(m_body);
        placeBody();
        if (GlobalManagerState::language == "JP" && screen->Txt_static1_EB) {
            // The format is a local copy, so the new size has no effect until it is written back.
            auto format = screen->Txt_static1_EB->defaultTextFormat();
            format.size = 36;
            screen->Txt_static1_EB->setDefaultTextFormat(format);
        }
        if (screen->Txt_static1_EB) screen->Txt_static1_EB->setText(text("UI_0904_46"));
        if (screen->Txt_statichint_EB) screen->Txt_statichint_EB->setText(text("UI_0904_78"));
        if (screen->Txt_static2_EB) screen->Txt_static2_EB->setText(text("UI_0904_24"));
        if (screen->Txt_PetExpain_EB) screen->Txt_PetExpain_EB->setText(text("PET_DESC_01"));
        DialogParts::setCaption(screen->confirmleft_DB.get(), text("UI_Confirm"));
        DialogParts::setCaption(screen->return_DB.get(), text("UI_BACK"));
    }
    // Turns the kept kind back into its position, so a reopened screen marks the earlier choice:
    // kind 9 gives index 2.
    int index = 0;
    for (int i = 0; i < 3; ++i)
        if (kKinds[i] == m_kind) index = i;
    placeGlow(index);
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop variable is gone by the time of a tap.
        ButtonUtil::createButton(m_holders[i], [i] {
            if (PetSelectingController::exists()) PetSelectingController::instance().choose(i);
        });
    }
    ButtonUtil::createButton(screen->return_DB, [] {
        if (PetSelectingController::exists()) PetSelectingController::instance().back();
    });
    ButtonUtil::createButton(screen->confirmleft_DB, [] {
        if (PetSelectingController::exists()) PetSelectingController::instance().confirm();
    });
}

void PetSelectingController::placeBody() {
    if (!m_body) return;
    // Centres the figure on x 320 and keeps its bottom edge at y 640 whatever its size: 200 by 240
    // gives x 220, y 400.
    m_body->setX(320 - m_body->width() / 2);
    m_body->setY(360 + (280 - m_body->height()));
}

void PetSelectingController::placeGlow(int index) {
    auto screen = m_screen.lock();
    if (!screen) return;
    // The glow starts 13 left of and above the holder's origin: index 1 gives x 257, y 137.
    const double x = 150 + index * 120 - 13;
    const double y = 150 - 13;
    // A running glow is moved, so there is one effect at a time however often the choice changes.
    if (m_glow) {
        m_glow->setX(x);
        m_glow->setY(y);
        return;
    }
    if (BlittingManager::exists())
        m_glow = BlittingManager::instance().playEffect(EffectType::skill_active, screen.get(), x, y, false, true);
}

void PetSelectingController::choose(int index) {
    // The index goes straight into kKinds and kDescriptions, so the range check must come first.
    if (index < 0 || index > 2) return;
    m_kind = kKinds[index];
    if (m_body) {
        m_body->setBitmapDataClassName("b_" + FormatUtil::IDFromatChange(std::to_string(m_kind)));
        // The new picture may differ in size, so the position is worked out again after the
        // change.
        placeBody();
    }
    placeGlow(index);
    if (auto screen = m_screen.lock(); screen && screen->Txt_PetExpain_EB)
        screen->Txt_PetExpain_EB->setText(text(kDescriptions[index]));
}

void PetSelectingController::confirm() {
    if (m_glow) {
        if (auto* p = m_glow->parent()) p->removeChild(m_glow.get());
        m_glow.reset();
    }
    PlayerData::instance()._petSelected = m_kind;
    PopUpManager::connectToNameInput();
}

void PetSelectingController::back() {
    if (m_glow) {
        if (auto* p = m_glow->parent()) p->removeChild(m_glow.get());
        m_glow.reset();
    }
    PopUpManager::nameInputToStart();
}

void PetSelectingController::destory() {
    if (!exists()) return;
    auto& self = instance();
    if (GlobalManager::exists()) GlobalManager::instance().nomalBackGround();
    for (int i = 0; i < 3; ++i) {
        // A reference to the array element, so the reset empties the member itself.
        if (auto& holder = self.m_holders[i]) {
            if (auto* p = holder->parent()) p->removeChild(holder.get());
            holder.reset();
        }
        if (auto& head = self.m_heads[i]) {
            head->destroy();
            head.reset();
        }
    }
    if (self.m_body) {
        if (auto* p = self.m_body->parent()) p->removeChild(self.m_body.get());
        self.m_body->destroy();
        self.m_body.reset();
    }
    if (self.m_glow) {
        if (auto* p = self.m_glow->parent()) p->removeChild(self.m_glow.get());
        self.m_glow.reset();
    }
    // Must stay last: self refers to the singleton that is dropped here.
    destroy();
}

}  // namespace velmora
