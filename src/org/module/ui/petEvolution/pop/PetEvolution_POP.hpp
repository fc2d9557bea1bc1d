#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/petEvolution/vo/PetEvolution_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The evolution screen: the pet beside the kind it becomes, the five material slots and the
// Start button. Made once and kept; each opening hands it to EvolutionSecondController.
class PetEvolution_POP : public PopUpBase {
public:
    PetEvolution_POP();

    std::shared_ptr<rt::MovieClip> img_DB, targetImg_DB, petSub_DB, start_DB;
    std::shared_ptr<rt::TextField> Txt_Name_EB, Txt_LV_EB, Txt_SLV_EB, Txt_HP_EB, Txt_ATK_EB, Txt_RE_EB;
    std::shared_ptr<rt::TextField> Txt_EvoName_EB, Txt_EvoLV_EB, Txt_EvoSLV_EB, Txt_EvoHP_EB, Txt_EvoATK_EB,
        Txt_EvoRE_EB;
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB, Txt_static4_EB, Txt_static5_EB,
        Txt_static6_EB, Txt_static7_EB, Txt_static8_EB, Txt_static9_EB, Txt_static10_EB;
    // Bound and left as the layout has them (the cost stands in the hub bar's info strip).
    std::shared_ptr<rt::TextField> Txt_GOLD_EB, Txt_GOLDMax_EB;
    // The last opening's payload.
    std::shared_ptr<PetEvolution_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
