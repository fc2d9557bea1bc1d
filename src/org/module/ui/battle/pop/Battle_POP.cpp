#include "org/module/ui/battle/pop/Battle_POP.hpp"

#include "game/battle/BattleStage.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/battle/pannel/Chess_PN.hpp"
#include "org/module/ui/battle/pannel/Head_PN.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/battle/pannel/State_PN.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"

namespace velmora {

namespace {
constexpr int kCoinDigits = 3, kEggDigits = 2;

void putOnTop(rt::DisplayObjectContainer& screen, const rt::DisplayObjectPtr& child) {
    if (child) screen.addChild(child);
}
void takeOff(const rt::DisplayObjectPtr& child) {
    if (child && child->parent()) child->parent()->removeChild(child.get());
}
}  // namespace

Battle_POP::Battle_POP() : PopUpBase(PopUpType::Battle_POP) {
    monsterPN = std::make_shared<rt::Sprite>();
    monsterPN->setName("monsterPN");
    battleStage = std::make_shared<BattleStage>();
    battleStage->setName("battleStage");
    Txt_HP_SH = std::make_shared<ShadowText_CP>(0);
    Txt_HP_SH->setName("Txt_HP_SH");
    // Cream on the green bar with a dark shadow, so the numbers read over any share of HP left.
    Txt_HP_SH->setColor(0xFFF6DC);
    Txt_HP_SH->setScolor(0x1D1B3A);
    Txt_HP_SH->setSize(19);
}

Battle_POP::~Battle_POP() = default;

const ViewFieldTable& Battle_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("chess_PN", &Battle_POP::chess_PN)
                                            .field("head_PN", &Battle_POP::head_PN)
                                            .field("state_PN", &Battle_POP::state_PN)
                                            .field("playerHP_PN", &Battle_POP::playerHP_PN)
                                            .field("money_DB", &Battle_POP::money_DB)
                                            .field("treasury_DB", &Battle_POP::treasury_DB)
                                            .field("menu_DB", &Battle_POP::menu_DB)
                                            .field("cloth_DB", &Battle_POP::cloth_DB)
                                            .field("spell_DB", &Battle_POP::spell_DB);
    return table;
}

void Battle_POP::bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all) {
    PopUpBase::bindView(clip, all);
    // Each panel took over the children of its layout child; the emptied layout child goes, so
    // a look-up by name finds the panel.
    const rt::DisplayObjectPtr panels[] = {chess_PN, head_PN, state_PN, playerHP_PN};
    for (const auto& panel : panels) {
        if (!panel) continue;
        const auto kids = children();
        for (const auto& c : kids)
            if (c != panel && c->name() == panel->name()) removeChild(c.get());
    }
}

void Battle_POP::restack() {
    // Bottom to top: the board panel, the layout's other children, the background, the HP bar and
    // text, the heads, the monsters, the curtain window, the marks, the counters' frames and the
    // menu button.
    if (chess_PN) addChildAt(chess_PN, 0);
    const rt::DisplayObjectPtr order[] = {battleStage, playerHP_PN, Txt_HP_SH, head_PN, monsterPN,
                                          cloth_DB,    state_PN,    money_DB,  treasury_DB, menu_DB};
    for (const auto& child : order) putOnTop(*this, child);
}

void Battle_POP::init() {
    PopUpBase::init();
    restack();
    if (cloth_DB) {
        cloth_DB->setMouseEnabled(false);
        cloth_DB->setMouseChildren(false);
        cloth_DB->setScrollRect(rt::Rect{0, 0, kClothW, kClothH});
    }
    // The background shows only in the monster area, above the HP strip (or the board), whatever
    // the size of the picture a level names.
    double stageBottom = kClothH;
    if (auto strip = getChildByName("hpStrip")) stageBottom = strip->y();
    else if (chess_PN) stageBottom = chess_PN->y();
    battleStage->setScrollRect(rt::Rect{0, 0, kClothW, stageBottom});
    if (menu_DB) menu_DB->setVisible(true);
    if (!goldGotten) {
        goldGotten = ObjectPools::fetchCNmber();
        goldGotten->setAlpha(1);
        goldGotten->setName("goldGotten");
        petGotten = ObjectPools::fetchCNmber();
        petGotten->setAlpha(1);
        petGotten->setName("petGotten");
    }
    if (money_DB) {
        goldGotten->setX(money_DB->x() + 60);
        goldGotten->setY(money_DB->y() + 18);
    }
    if (treasury_DB) {
        petGotten->setX(treasury_DB->x() + 20);
        petGotten->setY(treasury_DB->y() + 18);
    }
    Txt_HP_SH->setY(400);
    Txt_HP_SH->setShadow(2);
    // The field fits its text, so x is its left edge: the battle puts the right edge at x 620.
    Txt_HP_SH->setAutoSize(rt::TextFieldAutoSize::LEFT);
    BattleController::instance().init(std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()));
}

void Battle_POP::updata(const std::shared_ptr<IVO>& payload) {
    const PlayerData& pd = PlayerData::instance();
    if (!(GlobalManager::isLowDevice && pd.helpON)) BlittingManager::instance().initBattleEffect();
    if (auto rival = std::dynamic_pointer_cast<BattlePVPVO>(payload)) {
        m_arena = true;
        if (head_PN) head_PN->setX(52);
        takeOff(money_DB);
        takeOff(treasury_DB);
        takeOff(monsterPN);
        takeOff(state_PN);
        takeOff(goldGotten);
        takeOff(petGotten);
        if (menu_DB) menu_DB->setY(188);
        BattleController::instance().enterPVPBattle(rival);
        return;
    }
    stageLayout();
    BattleController::instance().enterBattle();
    if (pd.helpON && menu_DB) menu_DB->setVisible(false);
}

void Battle_POP::stageLayout() {
    m_arena = false;
    if (head_PN) head_PN->setX(0);
    goldGotten->setNumber(0, kCoinDigits);
    petGotten->destoryNumber();
    petGotten->setColor(kEggDigits);
    petGotten->setNum(0);
    putOnTop(*this, goldGotten);
    putOnTop(*this, petGotten);
    if (menu_DB) menu_DB->setY(10);
}

}  // namespace velmora
