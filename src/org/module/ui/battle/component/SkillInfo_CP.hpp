#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class PlayerPetCell;

// The skill tooltip of the battle: while a finger rests on a head whose active skill is not yet
// charged, it tells the skill's name, what it does and how many turns it still needs. One
// instance, on the tip layer above the rest of the battle.
class SkillInfo_CP : public PopUpBase {
    struct Key {};

public:
    explicit SkillInfo_CP(Key);
    static std::shared_ptr<SkillInfo_CP> make() { return std::make_shared<SkillInfo_CP>(Key{}); }
    static SkillInfo_CP& instance() { return DialogSlot<SkillInfo_CP>::get(); }
    static bool exists() { return DialogSlot<SkillInfo_CP>::made(); }
    static void destroy() { DialogSlot<SkillInfo_CP>::destroy(); }

    static constexpr double kX = 150, kY = 56;

    // Shows the head's skill (a second show while up replaces the texts). A head without a
    // skill shows nothing.
    void show(const PlayerPetCell& head);
    // Takes the tooltip off the screen when it is up.
    void hide();
    bool shown() const { return parent() != nullptr; }

    std::shared_ptr<rt::TextField> Txt_skill_name_EB;
    std::shared_ptr<rt::TextField> Txt_skill_desc_EB;
    std::shared_ptr<rt::TextField> Txt_skill_cd_EB;
    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
