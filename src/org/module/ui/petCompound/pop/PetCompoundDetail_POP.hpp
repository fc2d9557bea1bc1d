#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundDetail_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The merge screen: the target with its values and experience bar, the row of five material
// slots, the previewed coins and experience, and the Add, Clear, Super and Merge buttons. Made
// once and kept; each opening hands it to CompoundSecondController, which fills and runs it.
class PetCompoundDetail_POP : public PopUpBase {
public:
    PetCompoundDetail_POP();

    std::shared_ptr<rt::MovieClip> img_DB, petSub_DB, expBar_DB, add_DB, clear_DB, start_DB, super_DB;
    std::shared_ptr<rt::TextField> Txt_Name_EB, Txt_LV_EB, Txt_SLV_EB, Txt_HP_EB, Txt_ATK_EB, Txt_RE_EB, Txt_EXP_EB,
        Txt_PRO_EB, Txt_COIN_EB;
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB,
        Txt_static6_EB, Txt_static7_EB, Txt_static8_EB;
    // The last opening's payload.
    std::shared_ptr<PetCompoundDetail_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
