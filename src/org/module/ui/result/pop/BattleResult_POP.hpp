#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/result/pannel/GetEgg_PN.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The result screen after a won stage battle. BattleResultController plays the rewards out on it;
// the screen only hands itself and the result record over and switches the stage background.
class BattleResult_POP : public PopUpBase {
public:
    BattleResult_POP();

    std::shared_ptr<rt::MovieClip> expBar_EB;
    std::shared_ptr<rt::TextField> Txt_moneyadd_EB, Txt_expadd_EB, Txt_money_EB, Txt_exp_EB;
    std::shared_ptr<rt::TextField> Txt_sence_EB, Txt_level_EB;
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_static3_EB;
    std::shared_ptr<rt::TextField> Txt_jewel_EB;
    std::shared_ptr<rt::MovieClip> bigJewel_EB;
    std::shared_ptr<rt::TextField> Txt_addfriend_EB, Txt_addpower_EB;
    std::shared_ptr<GetEgg_PN> getEgg_PN = std::make_shared<GetEgg_PN>();

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    // The result record (a BattleResultVO) for the controller.
    void updata(const std::shared_ptr<IVO>& vo) override;

protected:
    void init() override;
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;
};

}  // namespace velmora
