/*
 * Passes the result screen and its record to BattleResultController and switches the background as
 * the screen comes and goes. init hands over the screen, updata hands over the record, and
 * removeStageEvent tells the controller that the screen has gone. On arrival the pieces that are
 * revealed later are taken off the display list.
 */
#include "org/module/ui/result/pop/BattleResult_POP.hpp"

#include "game/controller/BattleResultController.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpType.hpp"

namespace velmora {

BattleResult_POP::BattleResult_POP() : PopUpBase(PopUpType::BattleResult_POP) {}

const ViewFieldTable& BattleResult_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("expBar_EB", &BattleResult_POP::expBar_EB)
                                            .field("Txt_moneyadd_EB", &BattleResult_POP::Txt_moneyadd_EB)
                                            .field("Txt_expadd_EB", &BattleResult_POP::Txt_expadd_EB)
                                            .field("Txt_money_EB", &BattleResult_POP::Txt_money_EB)
                                            .field("Txt_exp_EB", &BattleResult_POP::Txt_exp_EB)
                                            .field("Txt_sence_EB", &BattleResult_POP::Txt_sence_EB)
                                            .field("Txt_level_EB", &BattleResult_POP::Txt_level_EB)
                                            .field("Txt_static1_EB", &BattleResult_POP::Txt_static1_EB)
                                            .field("Txt_static2_EB", &BattleResult_POP::Txt_static2_EB)
                                            .field("Txt_static3_EB", &BattleResult_POP::Txt_static3_EB)
                                            .field("Txt_jewel_EB", &BattleResult_POP::Txt_jewel_EB)
                                            .field("bigJewel_EB", &BattleResult_POP::bigJewel_EB)
                                            .field("Txt_addfriend_EB", &BattleResult_POP::Txt_addfriend_EB)
                                            .field("Txt_addpower_EB", &BattleResult_POP::Txt_addpower_EB)
                                            .field("getEgg_PN", &BattleResult_POP::getEgg_PN);
    return table;
}

void BattleResult_POP::init() {
    // Without a GlobalManager the background switch is skipped, but the controller still gets the
    // screen.
    if (GlobalManager::exists()) GlobalManager::instance().pageBackGround();
    BattleResultController::instance().initialize(std::static_pointer_cast<BattleResult_POP>(shared_from_this()));
}

// Detaching a piece doesn't destroy it, since the screen's own field still holds a shared_ptr to
// it and it can be added again. A piece that is null or sits under another parent is left alone.
void BattleResult_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    // The eggs, the bonus lines and the gem reward come on only when their turn comes.
    for (const rt::DisplayObjectPtr& piece : std::initializer_list<rt::DisplayObjectPtr>{
             getEgg_PN, Txt_addfriend_EB, Txt_addpower_EB, bigJewel_EB, Txt_jewel_EB})
        if (piece && piece->parent() == this) removeChild(piece.get());
}

void BattleResult_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    // Undoes the switch made in init, under the same test for a GlobalManager.
    if (GlobalManager::exists()) GlobalManager::instance().nomalBackGround();
    // With no controller there is nobody to tell, so instance() isn't called at all here.
    if (BattleResultController::exists()) BattleResultController::instance().screenRemoved();
}

void BattleResult_POP::updata(const std::shared_ptr<IVO>& vo) {
    // A null payload, or one that isn't a BattleResultVO, reaches the controller as a null
    // pointer.
    BattleResultController::instance().update(std::dynamic_pointer_cast<BattleResultVO>(vo));
}

}  // namespace velmora
