#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundResult_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class BackBar_CP;

// The merge result: the target's values from before the merge, counted up level by level to the
// merge's outcome, over the show stage of the target and its materials. Each arrival on the stage
// puts up the title bar "Effects" without its back arrow; each opening hands the screen and its
// record to CompoundResultController.
class PetCompoundResult_POP : public PopUpBase {
public:
    PetCompoundResult_POP();

    std::shared_ptr<rt::MovieClip> img_DB, expBar_DB;
    std::shared_ptr<rt::TextField> Txt_Name_EB, Txt_LV_EB, Txt_SLV_EB, Txt_HP_EB, Txt_ATK_EB, Txt_RE_EB, Txt_EXP_EB,
        Txt_CEXP_EB;
    std::shared_ptr<rt::TextField> Txt_LVplus_EB, Txt_SLVplus_EB, Txt_HPplus_EB, Txt_ATKplus_EB, Txt_REplus_EB;
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB,
        Txt_static6_EB, Txt_static7_EB;
    // The last opening's payload.
    std::shared_ptr<PetCompoundResult_POP_VO> data;
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void init() override;

private:
    std::shared_ptr<BackBar_CP> m_backBar;
};

}  // namespace velmora
