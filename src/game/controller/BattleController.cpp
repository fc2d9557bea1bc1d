#include "game/controller/BattleController.hpp"

#include <algorithm>

#include "game/battle/BattleStage.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/Combo.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/ElementType.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
std::shared_ptr<rt::DisplayObjectContainer> childPanel(const std::shared_ptr<rt::DisplayObjectContainer>& screen,
                                                        std::string_view name) {
    if (!screen) return nullptr;
    auto c = screen->getChildByName(name);
    return c ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c) : nullptr;
}
}  // namespace

BattleController::BattleController(Token) {}

BattleController::~BattleController() {
    unregisterRun();
    for (auto& c : monsterCellArr) c->clear();
}

// ---------------------------------------------------------------- binding

void BattleController::init(const std::shared_ptr<rt::DisplayObjectContainer>& screen) {
    if (window) return;
    window = screen;
    EffectLayer::instance();
    board = std::make_shared<Chessboard>();
    if (auto chess = childPanel(window, "chess_PN")) chess->addChild(board);
    if (auto hp = window->getChildByName("playerHP_PN")) _hpWidth = static_cast<int>(hp->width());
    if (auto heads = childPanel(window, "head_PN")) {
        if (heads->numChildren() > 0) heads->removeChildAt(0);
        for (int i = 0; i < 6; ++i) {
            auto head = std::make_shared<PlayerPetCell>(i);
            heads->addChild(head);
            ObjectPools::headCellPool()[i] = head;
        }
    } else {
        for (int i = 0; i < 6; ++i) ObjectPools::headCellPool()[i] = std::make_shared<PlayerPetCell>(i);
    }
    _comboDelegate = std::make_unique<ComboDelegate>();
    // placeholder: the bout curtain, the surrender on the menu button and the mass-effect strips
    // arrive with the battle screen and the monster turn.
}

void BattleController::enterBattle() {
    if (!board || !battleData) return;
    isPVP = false;
    BattleState::setEnableSkill(true);
    SoundManager::instance().playBGM(SoundType::bgmBattle);
    PlayerData& pd = PlayerData::instance();
    if (pd.helpON) {
        initBattle();
        auto fixed = Constants::getHelpBlockArr(battleData->levelID);
        if (fixed) board->initChessByType(*fixed, battleData->colorType);
        else board->initChessBlocks(battleData->colorType);
        AbcDispatcher::dispatchEvent(ComController_org::instance().Help_EnterBattle1_COM);
    } else {
        // placeholder: the saved-battle restore and the opening story take their turn here.
        board->initChessBlocks(battleData->colorType);
        initBattle();
    }
    board->setLevelID(battleData->levelID);
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->battleStage)
        screen->battleStage->changeStage(battleData->bgImage);
    if (window) window->addChild(EffectLayer::instance());
}

void BattleController::initBattle() {
    if (!battleData) return;
    PlayerData& pd = PlayerData::instance();
    pd.isInBattle = !pd.helpON;
    battleNum = battleData->currBout;
    isVerify = battleData->isVerify;
    monsters.clear();
    if (battleNum >= 0 && battleNum < static_cast<int>(battleData->bouts.size()))
        monsters = battleData->bouts[battleNum]->monsters;
    initPlayer();
    initBattleMonsters();
    // placeholder: the bout curtain opens here and, once open, asks for input unless blocks fall.
    if (BattleState::currState() != BattleState::FALL_BLOCKS_WAIT)
        BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
    if (board->timer) board->timer->resetTime();
}

void BattleController::initPlayer() {
    petHeadArr.clear();
    _totalHP = _totalHeal = 0;
    PlayerData& pd = PlayerData::instance();
    auto headAt = [](int i) {
        return std::static_pointer_cast<PlayerPetCell>(ObjectPools::headCellPool()[i]);
    };
    for (int pos = 0; pos < 5; ++pos) {
        const auto& pet = pd.petsForBattle[pos];
        if (!pet) continue;
        auto head = headAt(pos);
        head->setPetVO(pet);
        _totalHP += pet->hpCurrent;
        _totalHeal += pet->healCurrent;
        petHeadArr.push_back(head);
    }
    mercenaryCell = nullptr;
    if (!isPVP && pd.mercenary && pd.mercenary->pet) {
        auto head = headAt(5);
        head->setPetVO(pd.mercenary->pet);
        _totalHP += pd.mercenary->pet->hpCurrent;
        _totalHeal += pd.mercenary->pet->healCurrent;
        mercenaryCell = head;
        petHeadArr.push_back(head);
    }
    _currHP = _totalHP;
    registerRun();
}

void BattleController::initBattleMonsters() {
    monsterCellArr.clear();
    auto panel = childPanel(window, "monsterPN");
    double x = 10;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        auto cell = ObjectPools::fetchMonsterCell();
        cell->index = static_cast<int>(i);
        cell->setMonster(monsters[i]);
        monsterCellArr.push_back(cell);
        if (panel) panel->addChild(cell);
        cell->setX(x);
        double h = cell->height();
        cell->setY((cell->pictureHeight() < 200 ? 280 : 250) - h);
        x += cell->width();
        MonsterCell* raw = cell.get();
        cell->removeEventListeners(rt::MouseEvent::CLICK);
        cell->addEventListener(rt::MouseEvent::CLICK, [this, raw](rt::Event&) { aimMonster(raw); });
    }
    if (x < 640) {
        int shift = static_cast<int>((640 - x) / 2);
        for (auto& c : monsterCellArr) c->setX(c->x() + shift);
    }
}

void BattleController::registerRun() {
    if (m_runId) return;
    rt::EventDispatcher* on = GlobalManager::exists() && GlobalManager::instance().stage
                                  ? static_cast<rt::EventDispatcher*>(GlobalManager::instance().stage)
                                  : static_cast<rt::EventDispatcher*>(window.get());
    if (!on) return;
    m_runOn = on;
    m_runOnAlive = on->aliveToken();
    m_runId = on->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { run(); });
}

void BattleController::unregisterRun() {
    if (m_runId && m_runOn && !m_runOnAlive.expired()) m_runOn->removeEventListener(m_runId);
    m_runId = 0;
    m_runOn = nullptr;
}

void BattleController::hideListener(bool hide) {
    // placeholder: the end-of-battle tap is disarmed and re-armed here with the battle end.
    if (hide) unregisterRun();
    else registerRun();
}

// ---------------------------------------------------------------- the state machine

void BattleController::run() {
    if (!board) return;
    switch (BattleState::currState()) {
        case BattleState::CHECK_MATCHING: board->matchingBlocks(); break;
        case BattleState::CHECK_FADE: board->checkFadeBlocks(); break;
        case BattleState::FADEING_WAIT: board->fadingBlocks(); break;
        case BattleState::FALL_BLOCKS_WAIT: board->fallingBlocks(); break;
        case BattleState::REFRESH_BLOCKS: board->refresh(); break;
        case BattleState::MASS_EFFECT:
            // placeholder: the mass effect of big combos; without its strips it does not run.
            massEffectActive = false;
            BattleState::setCurrState(BattleState::REMOVE_COMBO);
            break;
        case BattleState::REMOVE_COMBO: removeCombo(); break;
        case BattleState::FIX_ATTACK: fixAttack(); break;
        case BattleState::MISSLE_TO_MONSTERS:
            board->blocksContainer->setAlpha(0.5);
            m_dimmed = true;
            missleToMonster();
            break;
        case BattleState::MISSLE_WAIT: missleWait(); break;
        case BattleState::ATTACK_MONSTERS: attackMonsters(); break;
        case BattleState::ATTACK_MONSTER_WAIT: attackMonsterWait(); break;
        case BattleState::MONSTER_ATTACK: monsterAttack(); break;
        case BattleState::BATTLE_FAIL: board->startOver(); break;
        case BattleState::FAIL_FALL_WAIT: board->failFallWait(); break;
        case BattleState::WAITING_FOR_INPUT:
            if (m_dimmed) {
                board->blocksContainer->setAlpha(1);
                m_dimmed = false;
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- combos, attacks, heals

void BattleController::setCurrHeal(int value) {
    _currHeal = value;
    // The HP panel shows the pending heal; its flag means a heal is pending.
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (screen && screen->playerHP_PN) {
        screen->playerHP_PN->setHeal(value);
        if (value != 0) screen->playerHP_PN->isHeal = true;
        m_isHeal = screen->playerHP_PN->isHeal;
    } else {
        m_isHeal = value != 0;
    }
}

void BattleController::flyEffect(const rt::Point& from, const rt::Point& to, bool track) {
    // The looping missile effect, centred on the path; without the effect's frames a plain spark
    // flies in its place, so the volley still takes its time.
    auto layer = EffectLayer::instance();
    rt::Point a = layer->globalToLocal(from), b = layer->globalToLocal(to);
    std::shared_ptr<rt::DisplayObject> m =
        BlittingManager::instance().playEffect(EffectType::missle, layer.get(), a.x, a.y, true, true);
    if (!m) {
        auto spark = std::make_shared<rt::Shape>();
        spark->graphics().beginFill(0xFFFFFF, 0.8);
        spark->graphics().drawCircle(0, 0, 8);
        spark->setX(a.x);
        spark->setY(a.y);
        layer->addChild(spark);
        m = spark;
    }
    b.x += m->x() - a.x;
    b.y += m->y() - a.y;
    if (track) missleArr.push_back(m);
    std::weak_ptr<rt::DisplayObject> weak = m;
    rt::TweenVars v;
    v.set("x", b.x).set("y", b.y);
    v.onComplete = [this, weak] {
        auto me = weak.lock();
        if (!me) return;
        if (auto fx = std::dynamic_pointer_cast<Blitting>(me)) fx->stop();
        if (me->parent()) me->parent()->removeChild(me.get());
        missleArr.erase(std::remove(missleArr.begin(), missleArr.end(), me), missleArr.end());
    };
    rt::Tween::to(rt::TweenTarget::of(m), 0.5, std::move(v));
}

void BattleController::addEffect(const rt::Point& point, int comboNum, int element, int blockNum) {
    if (std::find(elementArr.begin(), elementArr.end(), element) == elementArr.end()) elementArr.push_back(element);
    _comboDelegate->addCombo(point, comboNum, element, blockNum);
    const double factor = 1 + (blockNum - 3) * 0.25;
    if (element == ElementType::LIFE) {
        setCurrHeal(static_cast<int>(_currHeal + factor * _totalHeal));
        tempHeal = _currHeal;
        flyEffect(point, {320, 0}, false);
    }
    for (auto& head : petHeadArr) {
        if (!head->petVO() || head->petVO()->element != element) continue;
        head->isAttack = true;
        flyEffect(point, head->getCenterToGlobal(), false);
        head->setCurrAttack(static_cast<int>(head->currAttack() + head->petVO()->atkCurrent * factor));
        head->tempAttack = head->currAttack();
        if (blockNum > 4 && head->currAttack() > 0) head->attackAll = true;
    }
}

void BattleController::removeCombo() {
    auto label = _comboDelegate->getCombo();
    if (!label) {
        BattleState::setCurrState(BattleState::FIX_ATTACK);
        return;
    }
    label->startFade();
    calculateAttack();
    BattleState::setCurrState(BattleState::FADING_COMBO_WAIT);
}

void BattleController::calculateAttack() {
    for (auto& head : petHeadArr) {
        if (!head->isAttack) continue;
        head->setCurrAttack(static_cast<int>(head->currAttack() + head->tempAttack * 0.25));
        SoundManager::instance().playSFX(SoundType::se_numjump);
    }
    if (m_isHeal) setCurrHeal(static_cast<int>(_currHeal + tempHeal * 0.25));
}

void BattleController::comboFading(const std::shared_ptr<Combo>& combo) {
    if (combo->parent()) combo->parent()->removeChild(combo.get());
    combo->reset();
    ObjectPools::storeCombo(combo);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
}

void BattleController::fixAttack() {
    BattleState::setCurrState(BattleState::FIX_ATTACK_WAIT);
    // placeholder: the ADD_ATTACK and HEALING leader-skill checks; with none, each ends at once.
    BattleState::setCurrState(BattleState::HEAL_WAIT);
    resetHead();
}

void BattleController::resetHead() { BattleState::setCurrState(BattleState::MISSLE_TO_MONSTERS); }

MonsterCell* BattleController::selectMonster(int element) {
    _selectedMonster = nullptr;
    if (monsterCellArr.empty()) return nullptr;
    for (auto& c : monsterCellArr)
        if (c->tempHP > 0 && c->isAimed) return _selectedMonster = c.get();
    std::vector<MonsterCell*> candidates;
    double best = -1;
    for (auto& c : monsterCellArr) {
        if (c->tempHP <= 0) continue;
        double m = Constants::restriction[element % 5][c->monster()->element % 5];
        if (m > best) {
            best = m;
            candidates.clear();
        }
        if (m == best) candidates.push_back(c.get());
    }
    if (candidates.empty()) return nullptr;
    MonsterCell* pick = candidates.front();
    int lowest = 1000000;
    for (MonsterCell* c : candidates) {
        int sum = c->tempHP + c->def();
        if (sum < lowest) {
            lowest = sum;
            pick = c;
        }
    }
    return _selectedMonster = pick;
}

void BattleController::missleToMonster() {
    for (auto& c : monsterCellArr) c->hpBeforeHurt = c->currHP();
    tempHeal = 0;
    for (auto& head : petHeadArr) {
        head->tempAttack = 0;
        if (!head->isAttack) continue;
        if (head->attackAll) {
            auto targets = monsterCellArr;
            for (auto& c : targets) missle(*c, *head);
            head->attackAll = false;
        } else if (MonsterCell* target = selectMonster(head->petVO()->element)) {
            missle(*target, *head);
        }
        _selectedMonster = nullptr;
        head->isAttack = false;
    }
    BattleState::setCurrState(BattleState::MISSLE_WAIT);
}

void BattleController::missle(MonsterCell& monster, PlayerPetCell& head) {
    if (!massEffectActive) {
        rt::TweenVars v;
        v.delay = 0.1;
        v.set("scaleX", 1.2).set("scaleY", 1.2).set("x", head.x() - head.width() / 10);
        rt::Tween::from(rt::TweenTarget::of(head.bmSprite()), 0.2, std::move(v));
    }
    flyEffect(head.getCenterToGlobal(), monster.getCenterToGlobel(), true);
    SoundManager::instance().playSFX(SoundType::se_atk);
    const int el = head.petVO()->element;
    if (std::find(monster.effects.begin(), monster.effects.end(), el) == monster.effects.end())
        monster.effects.push_back(el);
    head.calculateElementAttack(monster.monster()->element);
    monster.hurt(head.elementAttack, el);
    monster.petsArr.push_back(head.index());
}

void BattleController::missleWait() {
    if (missleArr.empty()) BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
}

void BattleController::attackMonsters() {
    auto cells = monsterCellArr;
    for (auto& c : cells) {
        if (c->effects.empty()) continue;
        playHitEffects(*c);
        c->effects.clear();
        c->reduceHP();
        c->petsArr.clear();
    }
    for (auto& head : petHeadArr) {
        head->setCurrAttack(0);
        if (_comboDelegate->comboNum() > 0) head->setBoutNum(head->boutNum() + 1);
    }
    addPlayerHP();
    BattleState::setCurrState(BattleState::ATTACK_MONSTER_WAIT);
}

void BattleController::playHitEffects(MonsterCell& cell) {
    // Each element that hit the monster plays its effect at the monster's centre; the turn waits
    // for them (effectArr). Not on a low-end device during the tutorial.
    if (cell.effects.empty() || (GlobalManager::isLowDevice && PlayerData::instance().helpON)) return;
    auto layer = EffectLayer::instance();
    const rt::Point at = layer->globalToLocal(cell.getCenterToGlobel());
    for (int element : cell.effects) {
        auto slot = std::make_shared<std::weak_ptr<rt::DisplayObject>>();
        auto fx = BlittingManager::instance().playElementEffect(element, layer.get(), at.x, at.y, true, false, 2,
                                                                [this, slot] {
                                                                    auto done = slot->lock();
                                                                    effectArr.erase(std::remove(effectArr.begin(),
                                                                                                effectArr.end(), done),
                                                                                    effectArr.end());
                                                                });
        if (!fx) continue;
        *slot = fx;
        effectArr.push_back(fx);
    }
}

void BattleController::addPlayerHP() {
    if (!m_isHeal) return;
    _currHP = std::min(_totalHP, _currHP + _currHeal);
    setCurrHeal(0);
}

void BattleController::attackMonsterWait() {
    for (auto& c : monsterCellArr)
        if (c->attacking) return;
    if (!effectArr.empty()) return;
    clearDieMonster();
    if (m_afterPoison) {
        // The poison of the end of the turn has run down: the countdown follows.
        m_afterPoison = false;
        checkMonsterAttack();
        return;
    }
    playerAttackComplete();
}

void BattleController::clearDieMonster() {
    EffectLayer::instance()->showEgg();
    std::vector<std::shared_ptr<MonsterCell>> alive;
    while (!monsterCellArr.empty()) {
        auto c = std::move(monsterCellArr.back());
        monsterCellArr.pop_back();
        if (c->currHP() > 0) {
            alive.push_back(std::move(c));
            continue;
        }
        if (c->isAimed) {
            c->isAimed = false;
            if (m_aimEffect) m_aimEffect->setVisible(false);
        }
        c->clear();
    }
    monsterCellArr = std::move(alive);
    elementArr.clear();
}

void BattleController::aimMonster(MonsterCell* cell) {
    if (!cell) return;
    if (cell->isAimed) {
        cell->isAimed = false;
        if (m_aimEffect) m_aimEffect->setVisible(false);
        return;
    }
    for (auto& c : monsterCellArr) c->isAimed = false;
    if (!m_aimEffect) {
        // The aim mark of the library, a clip that pulses.
        if (rt::Library* lib = rt::Library::current())
            m_aimEffect = std::dynamic_pointer_cast<rt::Sprite>(lib->createSymbol("AimStar"));
        if (!m_aimEffect) m_aimEffect = std::make_shared<rt::Sprite>();
        m_aimEffect->setMouseEnabled(false);
        if (window) window->addChild(m_aimEffect);
    }
    rt::Point at = cell->getCenterToGlobel();
    if (m_aimEffect->parent()) at = m_aimEffect->parent()->globalToLocal(at);
    m_aimEffect->setX(at.x);
    m_aimEffect->setY(at.y);
    m_aimEffect->setVisible(true);
    cell->isAimed = true;
}

// ---------------------------------------------------------------- end of turn

void BattleController::playerAttackComplete() {
    // placeholder: the monster turn (leader attacks, defence-break counts, the joint strike)
    // replaces this short form: poison, then the countdown.
    massEffectActive = false;
    _comboDelegate->reset();
    for (auto& c : monsterCellArr)
        if (c->isBreakDef()) c->setBreakDefBout(c->breakDefBout() - 1);
    m_poisonPending = 0;
    auto cells = monsterCellArr;
    for (auto& c : cells) {
        auto handle = c->reducePoisonHurt();
        if (!handle) continue;
        ++m_poisonPending;
        handle->setOnFinish([this](rt::Tween::End) {
            // The dying cell fades after the run-down; the dead are cleared once it has.
            if (--m_poisonPending == 0) {
                m_afterPoison = true;
                BattleState::setCurrState(BattleState::ATTACK_MONSTER_WAIT);
            }
        });
    }
    if (m_poisonPending > 0) {
        BattleState::setCurrState(BattleState::WAITING);
        return;
    }
    checkMonsterAttack();
}

void BattleController::checkMonsterAttack() {
    if (monsterCellArr.empty()) {
        checkDrop();
        return;
    }
    bool due = false;
    for (auto& c : monsterCellArr) {
        c->setCd(c->cd() - 1);
        if (c->cd() <= 0) due = true;
    }
    BattleState::setCurrState(due ? BattleState::MONSTER_ATTACK : BattleState::WAITING_FOR_INPUT);
}

void BattleController::monsterAttack() {
    // placeholder: the monsters' joint strike of the monster turn.
    BattleState::setCurrState(BattleState::WAITING);
    int blow = 0;
    for (auto& c : monsterCellArr) {
        if (c->cd() > 0) continue;
        blow += c->currAttack;
        c->attackAnim();
        c->resetAttack();
        c->setCd(c->monster()->cd);
    }
    _currHP = std::max(0, _currHP - blow);
    auto wait = std::make_shared<double>(0);
    rt::TweenVars v;
    v.set("value", 1);
    v.onComplete = [this, wait] {
        BattleState::setCurrState(_currHP <= 0 ? BattleState::BATTLE_FAIL : BattleState::WAITING_FOR_INPUT);
    };
    rt::Tween::to(rt::TweenTarget::ofValue(wait), 0.5, std::move(v));
    m_holdWait = wait;
}

void BattleController::checkDrop() {
    // placeholder: the drops' collection and the next bout; the bout's end waits here.
    EffectLayer::instance()->showEgg();
    BattleState::setCurrState(BattleState::CHECK_NEXT_BOUT);
}

void BattleController::showGameOver() { ++gameOverShown; }

void BattleController::treasureShake() {
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (!screen || !screen->treasury_DB) return;
    auto frame = screen->treasury_DB;
    rt::Tween::killTweensOf(frame.get(), true);
    rt::TweenVars v;
    v.set("x", frame->x() - 10);
    v.ease = &rt::ease::elasticOut;
    rt::Tween::from(rt::TweenTarget::of(frame), 1, std::move(v));
}

void BattleController::clearBattle() {
    unregisterRun();
    BattleState::setCurrState(BattleState::WAITING);
    EffectLayer::instance()->clearDropGoods();
    battleNum = 0;
    monsters.clear();
    if (battleData) battleData->clear();
    battleData = nullptr;
    mercenaryCell = nullptr;
    if (PlayerData::exists()) PlayerData::instance().isInBattle = false;
    while (!monsterCellArr.empty()) {
        auto c = std::move(monsterCellArr.back());
        monsterCellArr.pop_back();
        c->isAimed = false;
        c->clear();
    }
    if (m_aimEffect && m_aimEffect->parent()) m_aimEffect->parent()->removeChild(m_aimEffect.get());
    m_aimEffect = nullptr;
    for (int i = 0; i < 6; ++i) {
        auto it = ObjectPools::headCellPool().find(i);
        if (it != ObjectPools::headCellPool().end() && it->second)
            std::static_pointer_cast<PlayerPetCell>(it->second)->clear();
    }
    petHeadArr.clear();
    if (_comboDelegate) _comboDelegate->clearLabels();
    missleArr.clear();
    effectArr.clear();
    elementArr.clear();
    setCurrHeal(0);
    enableStory = false;
}

void BattleController::destory() {
    clearBattle();
    window = nullptr;
    board = nullptr;
}

}  // namespace velmora
