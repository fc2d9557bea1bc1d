#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"

namespace velmora {

class BitmapReuse;

// The pet card over the current screen, under the input cover on popLayer3: one owned pet's head
// icon, name, level, attack, HP, skill level and heal, with confirm, info and back. The opener
// gives the three actions; confirm and info run theirs and then close the card, back (the button
// or the device back key) clears the back action, runs its action and closes the card. A long
// name is written 2 points smaller at a time until it fits; every showing starts again from the
// layout's size.
class ShowPet_CP : public PopUpBase {
    struct Key {};

public:
    explicit ShowPet_CP(Key);
    static std::shared_ptr<ShowPet_CP> make() { return std::make_shared<ShowPet_CP>(Key{}); }
    static ShowPet_CP& instance() { return DialogSlot<ShowPet_CP>::get(); }
    static bool exists() { return DialogSlot<ShowPet_CP>::made(); }
    // Drops the card (the language switch); the next instance() binds it again in that language.
    static void destroy() { DialogSlot<ShowPet_CP>::destroy(); }

    std::shared_ptr<rt::TextField> Txt_name_EB, Txt_level_EB, Txt_attack_EB, Txt_hp_EB, Txt_skillLevel_EB,
        Txt_restore_EB, Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB;
    std::shared_ptr<rt::MovieClip> confirm_DB, showInfo_DB, return_DB;
    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override { data = payload; }
    std::shared_ptr<IVO> data;

    // actions: confirm, info, back (any may be empty).
    void show(const std::shared_ptr<PetVO>& pet, std::vector<std::function<void()>> actions, double x = 140,
              double y = 260);
    void hide();
    bool shown() const { return parent() != nullptr; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }
    const std::shared_ptr<BitmapReuse>& petHead() const { return m_petHead; }
    // Taps of the three buttons, and the device back key's action.
    void confirm();
    void info();
    void back();

private:
    void wire(const std::shared_ptr<rt::MovieClip>& button, void (ShowPet_CP::*step)());

    std::shared_ptr<BitmapReuse> m_petHead;
    rt::TextFormat m_nameFormat;
    std::shared_ptr<PetVO> m_pet;
    std::vector<std::function<void()>> m_actions;
    std::vector<std::pair<rt::DisplayObject*, rt::ListenerId>> m_taps;
};

}  // namespace velmora
