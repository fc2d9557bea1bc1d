/*
 * Runs a stage or PVP battle as a state machine: run is called each frame, reads BattleState and
 * calls the step for it, and the step sets the next state or leaves that to a tween or callback. A
 * player turn passes from matched blocks through combo labels, leader skills and missiles to the
 * damage, then to the monsters' blow, and back to input or on to the next bout. init must build
 * the board and heads before either enter method works. Heads, cells and pictures are pooled, so
 * every way out goes through clearBattle to return them.
 */
#include "game/controller/BattleController.hpp"

#include <algorithm>

#include <map>

#include "game/battle/BattlePVPPanel.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/EnemyPetCell.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/Combo.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/battle/GameOver.hpp"
#include "game/battle/LeaderSkillCheck.hpp"
#include "game/battle/SkillState.hpp"
#include "game/controller/SkillController.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/battle/RestoreBattle.hpp"
#include "game/battle/BattleStage.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/BattleStoryData.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "game/util/FormatUtil.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/ElementType.hpp"
#include "org/data/enum/LeaderSkillType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/battle/pannel/State_PN.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
// Gives null both for a missing child and for one that is not a container, so callers need a
// single test.
std::shared_ptr<rt::DisplayObjectContainer> childPanel(const std::shared_ptr<rt::DisplayObjectContainer>& screen,
                                                        std::string_view name) {
    if (!screen) return nullptr;
    auto c = screen->getChildByName(name);
    return c ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c) : nullptr;
}
// The game's stage, where the battle's listeners go; without one, the fallback.
rt::EventDispatcher* stageOr(rt::EventDispatcher* fallback) {
    if (GlobalManager::exists() && GlobalManager::instance().stage) return GlobalManager::instance().stage;
    return fallback;
}
// The looping tap hint of the stage layers.
void clickTip(bool on) {
    if (!GlobalManager::exists()) return;
    if (on) GlobalManager::instance().addClickTip();
    else GlobalManager::instance().removeClickTip();
}
}  // namespace

BattleController::BattleController(Token) {}

BattleController::~BattleController() {
    // The frame listener captures this object, so it has to leave the stage before the object is
    // gone.
    unregisterRun();
    for (auto& c : monsterCellArr) c->clear();
}

// ---------------------------------------------------------------- binding

void BattleController::init(const std::shared_ptr<rt::DisplayObjectContainer>& screen) {
    if (window) {
        // A second call keeps the first screen, board and heads and renews just the menu wiring.
        // destory sets window to null, after which a new screen can be bound.
        wireMenu();
        return;
    }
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
            // The pool's map holds the heads by slot; initPlayer and clearBattle look them up
            // there and not in the panel.
            ObjectPools::headCellPool()[i] = head;
        }
    } else {
        // Without a head panel the heads are still created, so the rest of the battle can use them
        // although they are not on the screen.
        for (int i = 0; i < 6; ++i) ObjectPools::headCellPool()[i] = std::make_shared<PlayerPetCell>(i);
    }
    _comboDelegate = std::make_unique<ComboDelegate>();
    boutNumSP = std::make_shared<BoutNumSP>();
    wireMenu();
}

void BattleController::wireMenu() {
    // A button's wiring ends when it leaves the stage: wired again at every binding.
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->menu_DB)
        ButtonUtil::createButton(screen->menu_DB, [this] { surrender(); });
}

void BattleController::enterBattle() {
    PlayerData& pd = PlayerData::instance();
    // A battleData set beforehand means a new battle. Without it, a battle marked as running is
    // restored, except in the tutorial; with neither, the call does nothing.
    const bool restore = !battleData && pd.isInBattle && !pd.helpON;
    if (!board || (!battleData && !restore)) return;
    isPVP = false;
    BattleState::setEnableSkill(true);
    SoundManager::instance().playBGM(SoundType::bgmBattle);
    if (restore) {
        if (!restoreBattle()) {
            // Nothing whole to go on with: the player lands where the login would have led.
            pd.isInBattle = false;
            RestoreBattle::removeSaved();
            PopUpManager::goToHomePage(true, true);
            return;
        }
    } else if (pd.helpON) {
        initBattle();
        auto fixed = Constants::getHelpBlockArr(battleData->levelID);
        if (fixed) board->initChessByType(*fixed, battleData->colorType);
        else board->initChessBlocks(battleData->colorType);
        AbcDispatcher::dispatchEvent(ComController_org::instance().Help_EnterBattle1_COM);
    } else if (enableStory && BattleStoryData::exists() &&
               BattleStoryData::instance().getStoryByID(battleData->storyID) != nullptr) {
        // The battle is prepared later, from the story's and the curtain's callbacks, so the code
        // after this branch must not count on monsters or player HP being there.
        playOpeningStory();
    } else {
        prepareBattle();
    }
    // The back action asks about surrender. It is set again for each battle, and surrenderHandler
    // itself ignores it outside WAITING_FOR_INPUT.
    PlayerController::backFunc() = [this] { surrenderHandler(); };
    board->setLevelID(battleData->levelID);
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->battleStage)
        screen->battleStage->changeStage(battleData->bgImage);
    // Added after the rest of the screen, so that missiles and drops are drawn above it.
    if (window) window->addChild(EffectLayer::instance());
}

void BattleController::playOpeningStory() {
    // The story plays over an empty board with the counters and the menu hidden; then the curtain
    // closes on the first bout and the battle is prepared behind it.
    setHudVisible(false);
    BattleState::setCurrState(BattleState::WAITING);
    BattleStoryManager::instance().playStory(battleData->storyID, [this] {
        // The battle may have been cleared while the story played, so its data is tested again
        // before the curtain moves.
        if (!battleData || !boutNumSP) return;
        boutNumSP->totalBout = battleData->boutNum;
        boutNumSP->setCurrBout(1);
        boutNumSP->play(clothHolder(), [this] { prepareBattle(); }, false);
    });
}

void BattleController::prepareBattle() {
    if (!battleData || !board) return;
    setHudVisible(true);
    board->initChessBlocks(battleData->colorType);
    initBattle();
}

void BattleController::initBattle() {
    if (!battleData) return;
    PlayerData& pd = PlayerData::instance();
    // A tutorial battle is not marked as running here; enterBattle reads this flag to decide on a
    // restore.
    pd.isInBattle = !pd.helpON;
    // currBout counts from 0 and comes from the record, so a restored battle goes on at its saved
    // bout. The curtain shows it one higher: bout 0 reads as 1.
    battleNum = battleData->currBout;
    isVerify = battleData->isVerify;
    // verify exists just for levels that ask for the check. Its users in this class test the
    // pointer first, and new code has to do the same.
    verify = isVerify ? std::make_unique<VerifyBattle>() : nullptr;
    monsters.clear();
    if (battleNum >= 0 && battleNum < static_cast<int>(battleData->bouts.size()))
        monsters = battleData->bouts[battleNum]->monsters;
    boutNumSP->totalBout = battleData->boutNum;
    boutNumSP->setCurrBout(battleNum + 1);
    initPlayer();
    initBattleMonsters();
    // Once open, the curtain asks for input unless blocks are still falling.
    boutNumSP->moveBack(clothHolder());
    if (board->timer) board->timer->resetTime();
    // Comes after the heads and monsters are set up, so the check finds this battle's team and not
    // the last one's.
    checkLeaderSkill(LeaderSkillType::DELAY);
    initMassEffect();
}

void BattleController::initMassEffect() {
    // Low-end devices load no strips, and massEffect takes the empty array as its sign to skip the
    // flight. A filled array means they are already loaded, and fetching them again would leave
    // the first set unreturned.
    if (GlobalManagerState::isLowDevice || !massBackArray.empty()) return;
    // Each strip spans the stage's width, under one row of flown heads.
    for (int i = 0; i < 5; ++i) {
        auto strip = std::make_shared<rt::Bitmap>(ObjectPools::fetchBitmapData("me" + std::to_string(i)), true);
        strip->setName("me" + std::to_string(i));
        // A strip 320 px wide gets a scale of 2 in both directions, which keeps its proportions. A
        // width of 0 is left alone to avoid a division by zero.
        if (strip->width() > 0) strip->setScaleX(640 / strip->width());
        strip->setScaleY(strip->scaleX());
        strip->setVisible(false);
        strip->setMouseEnabled(false);
        massBackArray.push_back(strip);
    }
}

void BattleController::freeMassEffect() {
    for (auto& f : m_massFlights) {
        // The battle can end in the middle of a flight, so the tween is stopped before the old
        // scale and position are written; otherwise it would go on moving the sprite afterwards.
        rt::Tween::killTweensOf(rt::TweenTarget::of(f.head->bmSprite()));
        if (f.big && f.big->parent()) f.big->parent()->removeChild(f.big.get());
        if (f.picture) ObjectPools::disposeBitmapData(f.picture);
        f.head->bmSprite()->setScaleX(1);
        f.head->bmSprite()->setScaleY(1);
        f.head->bmSprite()->setX(f.x);
        f.head->bmSprite()->setY(f.y);
        f.head->bitmap()->setVisible(true);
        f.head->setNumberHome(25, 40);
    }
    m_massFlights.clear();
    for (auto& strip : massBackArray) {
        if (strip->parent()) strip->parent()->removeChild(strip.get());
        if (auto data = strip->bitmapData()) ObjectPools::disposeBitmapData(data);
        strip->setBitmapData(nullptr);
    }
    massBackArray.clear();
    massEffectArray.clear();
    massEffectCount = 0;
    massEffectActive = false;
}

void BattleController::initPlayer() {
    // Empty slots are skipped, so a position in petHeadArr is not the head's index: with slot 1
    // empty, the head of slot 2 stands at position 1. HP and heal totals are sums over the fielded
    // pets; pets of 300 and 250 HP with a mercenary of 200 give 750.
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
    // The mercenary takes head 5 and comes last in petHeadArr. A PVP battle leaves it out, so
    // isPVP has to be set before this method runs.
    if (!isPVP && pd.mercenary && pd.mercenary->pet) {
        auto head = headAt(5);
        head->setPetVO(pd.mercenary->pet);
        _totalHP += pd.mercenary->pet->hpCurrent;
        _totalHeal += pd.mercenary->pet->healCurrent;
        mercenaryCell = head;
        petHeadArr.push_back(head);
    }
    // Every head is offered to the skills; the tutorial's skill lesson shows each skill as ready.
    SkillController& skills = SkillController::instance();
    const bool lesson = !isPVP && pd.helpON && battleData && battleData->levelID == 5;
    if (lesson) skills.isSkillHelp = true;
    for (auto& head : petHeadArr) {
        skills.addSkillLister(head);
        // In the lesson the skills are charged at once, without waiting for the turn count. A
        // skillId of -1 means the pet has none.
        if (lesson && head->petVO() && head->petVO()->skillId != -1) head->activeSkill();
    }
    // A battle starts at full HP; restoreBattle overwrites this with the saved value afterwards.
    _currHP = _totalHP;
    registerRun();
    // The debug cheat on the gold counter's icon, only in the remote configuration's debug mode.
    if (GlobalManager::exists() && GlobalManager::instance().debugMode)
        if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->money_DB)
            ButtonUtil::createButton(screen->money_DB, [this] { debugClick(); }, false);
}

void BattleController::initBattleMonsters() {
    monsterCellArr.clear();
    auto panel = childPanel(window, "monsterPN");
    double x = 10;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        auto cell = ObjectPools::fetchMonsterCell();
        cell->index = static_cast<int>(i);
        // The monster is set before the cell is measured below, and the cell's index is its place
        // in the bout, which the saved battle refers to.
        cell->setMonster(monsters[i]);
        monsterCellArr.push_back(cell);
        if (panel) panel->addChild(cell);
        cell->setX(x);
        double h = cell->height();
        // The cells stand on a common lower edge: y 280 for pictures under 200 px high, 250 for
        // taller ones. A cell 180 px high with a small picture starts at y 100.
        cell->setY((cell->pictureHeight() < 200 ? 280 : 250) - h);
        x += cell->width();
        // The cell owns this listener, so a raw pointer is captured; a shared one would make the
        // cell keep itself alive.
        MonsterCell* raw = cell.get();
        // A pooled cell may still carry the listener of an earlier bout. With two of them, one tap
        // would aim and then cancel the aim again.
        cell->removeEventListeners(rt::MouseEvent::CLICK);
        cell->addEventListener(rt::MouseEvent::CLICK, [this, raw](rt::Event&) { aimMonster(raw); });
    }
    // Centres a row that is narrower than the screen. Two cells of 150 px end at x 310, so each
    // moves 165 px to the right; a wider row stays as it is.
    if (x < 640) {
        int shift = static_cast<int>((640 - x) / 2);
        for (auto& c : monsterCellArr) c->setX(c->x() + shift);
    }
}

void BattleController::StageListener::listen(rt::EventDispatcher* target, const std::string& type,
                                             rt::Listener fn) {
    // An id other than 0 means it is already listening, so repeated calls to registerRun or
    // armEndTap leave one listener.
    if (id || !target) return;
    on = target;
    // The token is held weakly and tells remove whether the dispatcher behind the raw pointer
    // still exists.
    onAlive = target->aliveToken();
    id = target->addEventListener(type, std::move(fn));
}

void BattleController::StageListener::remove() {
    if (id && on && !onAlive.expired()) on->removeEventListener(id);
    id = 0;
    on = nullptr;
}

void BattleController::registerRun() {
    m_run.listen(stageOr(window.get()), rt::Event::ENTER_FRAME, [this](rt::Event&) { run(); });
}

void BattleController::unregisterRun() { m_run.remove(); }

// Pauses and resumes the battle. Hiding stops the frame steps and takes an armed end tap away,
// noting that in m_endTapHidden; showing puts both back.
void BattleController::hideListener(bool hide) {
    if (hide) {
        unregisterRun();
        if (m_endTap.active()) {
            disarmEndTap();
            m_endTapHidden = true;
        }
        return;
    }
    registerRun();
    // The tap returns only if the state is still WAITING, the one battleFinish left, so a tap from
    // a finished battle cannot end a later stage of play.
    if (m_endTapHidden && BattleState::currState() == BattleState::WAITING) armEndTap();
    m_endTapHidden = false;
}

// ---------------------------------------------------------------- the state machine

void BattleController::run() {
    if (!board) return;
    // The polling states test each frame whether their effects are over; the others act once and
    // move on. A state without a case, such as WAITING, FADING_COMBO_WAIT or FIX_ATTACK_WAIT,
    // idles here until other code sets the next one.
    switch (BattleState::currState()) {
        case BattleState::CHECK_MATCHING: board->matchingBlocks(); break;
        case BattleState::CHECK_FADE: board->checkFadeBlocks(); break;
        case BattleState::FADEING_WAIT: board->fadingBlocks(); break;
        case BattleState::FALL_BLOCKS_WAIT: board->fallingBlocks(); break;
        case BattleState::REFRESH_BLOCKS: board->refresh(); break;
        case BattleState::MASS_EFFECT: massEffect(); break;
        case BattleState::MASS_EFFECT_WAIT: checkMassEffect(); break;
        case BattleState::RESET_MASS_WAIT: checkResetHead(); break;
        case BattleState::REMOVE_COMBO: removeCombo(); break;
        case BattleState::FIX_ATTACK: fixAttack(); break;
        case BattleState::MISSLE_TO_MONSTERS:
            // The board is dimmed while the missiles fly. m_dimmed remembers it, so
            // WAITING_FOR_INPUT restores the alpha once and not on every frame.
            board->blocksContainer->setAlpha(0.5);
            m_dimmed = true;
            if (isPVP) missleEnemy();
            else missleToMonster();
            break;
        case BattleState::MISSLE_WAIT:
            if (isPVP) BattlePVPPanel::instance()->missleWait();
            else missleWait();
            break;
        case BattleState::ATTACK_MONSTERS:
            if (isPVP) {
                BattlePVPPanel::instance()->attackEnemy();
                // attackMonsters removes the attack numbers in a stage battle; it does not run in
                // PVP, so they are removed here.
                for (auto& head : petHeadArr) head->setCurrAttack(0);
            } else {
                attackMonsters();
            }
            break;
        case BattleState::ATTACK_MONSTER_WAIT:
            if (isPVP) BattlePVPPanel::instance()->attackEnemyWait([this] { pvpAttackEnemyWait(); });
            else attackMonsterWait();
            break;
        case BattleState::MONSTER_ATTACK: monsterAttack(); break;
        case BattleState::REMOVE_DROP_WAIT: removeDropWait(); break;
        case BattleState::CHECK_NEXT_BOUT: checkNextBout(); break;
        case BattleState::ENTER_NEXT_BOUT: enterNextBout(); break;
        case BattleState::BATTLE_FAIL:
            // The state changes before the call, so the defeat is handled once and a state set
            // during battleFail is not overwritten.
            BattleState::setCurrState(BattleState::WAITING);
            battleFail();
            break;
        case BattleState::GAME_OVER: gameOverChoice(); break;
        case BattleState::FAIL_FALL_WAIT: board->failFallWait(); break;
        case BattleState::WAITING_FOR_INPUT:
            if (m_dimmed) {
                board->blocksContainer->setAlpha(1);
                m_dimmed = false;
            }
            break;
        default: break;
    }
    // The blocks, labels and missiles follow what this frame's step did to the board.
    if (board) board->updateView();
}

// ---------------------------------------------------------------- combos, attacks, heals

void BattleController::setCurrHeal(int value) {
    _currHeal = value;
    // The HP panel shows the pending heal; its flag means a heal is pending.
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (screen && screen->playerHP_PN) {
        screen->playerHP_PN->setHeal(value);
        // A value of 0 does not lower the panel's flag here; m_isHeal simply copies what the panel
        // holds after the call.
        if (value != 0) screen->playerHP_PN->isHeal = true;
        m_isHeal = screen->playerHP_PN->isHeal;
    } else {
        m_isHeal = value != 0;
    }
}

void BattleController::flyEffect(const rt::Point& from, const rt::Point& to, bool track) {
    // At its end every missile tries to leave missleArr; for an untracked one nothing is found and
    // nothing changes. Tracked missiles hold the battle in MISSLE_WAIT until the last has landed.
    auto m = EffectLayer::instance()->flyMissle(from, to, 0.5, std::nullopt, [this](const auto& me) {
        missleArr.erase(std::remove(missleArr.begin(), missleArr.end(), me), missleArr.end());
    });
    if (track) missleArr.push_back(m);
}

void BattleController::addEffect(const rt::Point& point, int comboNum, int element, int blockNum) {
    // Counting comes first, because showEffect displays the sums that countEffect has just
    // written.
    countEffect(comboNum, element, blockNum);
    showEffect(point, comboNum, element, blockNum);
}

void BattleController::countEffect(int comboNum, int element, int blockNum) {
    // elementArr keeps each element once, however many groups of it were cleared.
    if (std::find(elementArr.begin(), elementArr.end(), element) == elementArr.end()) elementArr.push_back(element);
    if (verify && element >= 0 && element < 6) verify->comboBlockArr[element].push_back(blockNum);
    _comboDelegate->countCombo(comboNum);
    // A group of 3 counts once and each further block adds a quarter: 4 blocks give 1.25, 5 give
    // 1.5.
    const double factor = 1 + (blockNum - 3) * 0.25;
    if (element == ElementType::LIFE) {
        // The pending heal's flag is the HP panel's, which showEffect sets from the same value.
        _currHeal = static_cast<int>(_currHeal + factor * _totalHeal);
        if (_currHeal != 0) m_isHeal = true;
        // Keeps the heal as it stands before the combo bonus; calculateAttack takes its quarters
        // from this value.
        tempHeal = _currHeal;
    }
    for (auto& head : petHeadArr) {
        if (!head->petVO() || head->petVO()->element != element) continue;
        head->isAttack = true;
        // Changes the value without touching the number on the screen, which showEffect does
        // later. A pet with attack 200 has 200 after a group of 3 and 500 after a further group of
        // 5.
        head->setCurrAttackValue(static_cast<int>(head->currAttack() + head->petVO()->atkCurrent * factor));
        head->tempAttack = head->currAttack();
        // A group of 5 or more makes the pet hit every monster. The mark stays up until the volley
        // has been fired.
        if (blockNum > 4 && head->currAttack() > 0) head->attackAll = true;
    }
}

void BattleController::showEffect(const rt::Point& point, int comboNum, int element, int blockNum) {
    _comboDelegate->showCombo(point, comboNum, element, blockNum);
    if (element == ElementType::LIFE) {
        // Passes the value on unchanged, so that the HP panel and its flag catch up with the
        // count.
        setCurrHeal(_currHeal);
        flyEffect(point, {320, 0}, false);
    }
    for (auto& head : petHeadArr) {
        if (!head->petVO() || head->petVO()->element != element) continue;
        // These missiles are for show: they stay out of missleArr, so no state waits for them.
        flyEffect(point, head->getCenterToGlobal(), false);
        // Writes the same value again, because this setter is the one that draws the number and
        // makes it jump.
        head->setCurrAttack(head->currAttack());
    }
}

// Handles one label per call. The label fades, the attacks get their bonus, and comboFading sets
// REMOVE_COMBO again, until no label is left and the turn goes on to FIX_ATTACK.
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
        // The bonus is a quarter of the base and not of the running sum, so it does not compound:
        // a base of 200 over three labels gives 250, 300 and 350.
        head->setCurrAttack(static_cast<int>(head->currAttack() + head->tempAttack * 0.25));
        SoundManager::instance().playSFX(SoundType::se_numjump);
    }
    // The pending heal grows in the same way, from tempHeal.
    if (m_isHeal) setCurrHeal(static_cast<int>(_currHeal + tempHeal * 0.25));
}

// Closes the loop that removeCombo began. The label is detached and reset before it is stored, so
// its next user finds neither the old parent nor the old values.
void BattleController::comboFading(const std::shared_ptr<Combo>& combo) {
    if (combo->parent()) combo->parent()->removeChild(combo.get());
    combo->reset();
    ObjectPools::storeCombo(combo);
    BattleState::setCurrState(BattleState::REMOVE_COMBO);
}

void BattleController::fixAttack() {
    // The arena has no leader skills: the volley follows at once.
    if (isPVP) {
        resetHead();
        return;
    }
    // Set before the check, which may finish at once and set a later state; the other order would
    // overwrite that state and stall the turn.
    BattleState::setCurrState(BattleState::FIX_ATTACK_WAIT);
    // The check hands on to the HEALING check, and that one to resetHead.
    checkLeaderSkill(LeaderSkillType::ADD_ATTACK);
}

// Flies the attacking heads, enlarged, to rows across the board before the combo bonuses are
// added. checkMassEffect waits for their arrival, and resetHead brings them back before the
// missiles start.
void BattleController::massEffect() {
    int fliers = 0;
    for (auto& head : petHeadArr)
        if (head->currAttack() > 0) ++fliers;
    // Without strips or attackers, or during the tutorial's script, the flight is skipped and the
    // turn goes straight to the combo labels.
    if (massBackArray.empty() || fliers == 0 || board->isHelp) {
        massEffectActive = false;
        BattleState::setCurrState(BattleState::REMOVE_COMBO);
        return;
    }
    // checkMassEffect compares the arrivals with this number. Five is the most, one for each row;
    // a sixth attacker stays behind.
    massEffectCount = std::min(fliers, 5);
    massEffectActive = true;
    massEffectArray.clear();
    board->blocksContainer->setAlpha(0.5);
    m_dimmed = true;
    auto panel = childPanel(window, "head_PN");
    int i = 0;
    for (auto& head : petHeadArr) {
        // Heads that do not fly are hidden during the flight; resetHead shows them again.
        if (head->currAttack() <= 0 || i >= 5 || !head->petVO()) {
            head->setVisible(false);
            continue;
        }
        // The fliers take the last slots: slot 4 is the lowest row, and flies first.
        const int slot = i + 5 - massEffectCount;
        // The side alternates by flier and not by row: three fliers take slots 2, 3 and 4 and go
        // left, right, left.
        const bool left = i % 2 == 0;
        ++i;
        auto sprite = head->bmSprite();
        // Keeps the sprite's position from before the flight; resetHead and freeMassEffect both
        // return it there.
        MassFlight flight{head, nullptr,
                          ObjectPools::fetchBitmapData("m_" + FormatUtil::IDFromatChange(std::to_string(head->petVO()->id))),
                          sprite->x(), sprite->y()};
        const double w = head->bitmap()->width() > 0 ? head->bitmap()->width() : 104;
        const double h = head->bitmap()->height() > 0 ? head->bitmap()->height() : 104;
        flight.big = std::make_shared<rt::Bitmap>(flight.picture, true);
        // The large picture is set to the size of the small one, because it sits in the sprite
        // that is scaled to 2: at 104 px it ends up 208 px wide.
        flight.big->setWidth(w);
        flight.big->setHeight(h);
        flight.big->setY(head->bitmap()->y());
        flight.big->setVisible(false);
        sprite->addChild(flight.big);
        m_massFlights.push_back(flight);
        // Even fliers reach the left edge, odd ones the right edge mirrored; a row of 120 px per slot.
        const double top = 60 + 120.0 * slot;
        // The sprite moves in its head's coordinates, so the goal on the stage is converted first.
        const rt::Point to = head->globalToLocal({left ? 0.0 : 640.0, top});
        // For a width of 104 the number stands at to.x + 216, just right of the doubled picture.
        // On the mirrored side it stands at to.x - 288, which leaves 80 px for the digits.
        const double numX = left ? to.x + 2 * w + 8 : to.x - 2 * w - 80;
        // Places the number 40 px above the lower edge of the doubled picture.
        const double numY = to.y + 2 * h - 40;
        std::shared_ptr<rt::Bitmap> strip = massBackArray[slot];
        // The callbacks hold the head and its picture weakly, so a battle cleared during the
        // flight does not leave them alive in a tween.
        std::weak_ptr<PlayerPetCell> weakHead = head;
        std::weak_ptr<rt::Bitmap> weakBig = flight.big;
        // onUpdate comes on every frame of the flight. The shared flag lets the change of pictures
        // happen once, at the first frame after the delay.
        auto started = std::make_shared<bool>(false);
        rt::TweenVars v;
        // Slot 4 starts after 0.2 s, slot 3 after 0.4 s, and slot 0 after a full second.
        v.delay = 1 - 0.2 * slot;
        v.set("x", to.x).set("y", to.y).set("scaleX", left ? 2.0 : -2.0).set("scaleY", 2.0);
        v.onUpdate = [this, started, weakHead, weakBig, strip, panel, top, h, numX, numY] {
            if (*started) return;
            *started = true;
            auto me = weakHead.lock();
            if (!me) return;
            me->bitmap()->setVisible(false);
            if (me->skillActive()) me->skillActive()->setVisible(false);
            if (auto big = weakBig.lock()) big->setVisible(true);
            if (panel) {
                // The strip's lower edge is level with that of the flown picture, whatever the
                // strip's own height.
                const rt::Point at = panel->globalToLocal({0, top + 2 * h - strip->height()});
                strip->setX(at.x);
                strip->setY(at.y);
                strip->setVisible(true);
                // Index 0 puts the strip behind the heads in the panel.
                panel->addChildAt(strip, 0);
            }
            // setCurrAttack places the number at its home on each change. Without the new home,
            // the first combo bonus would throw the number back to the row.
            me->setNumberHome(numX, numY);
            if (auto num = me->attackNumber()) {
                rt::TweenVars n;
                n.set("x", numX).set("y", numY);
                rt::Tween::to(rt::TweenTarget::of(num), 0.5, std::move(n));
            }
        };
        v.onComplete = [this, weakHead] {
            // Counts one arrival; checkMassEffect compares the size of this array with
            // massEffectCount.
            if (auto me = weakHead.lock()) massEffectArray.push_back(me);
        };
        rt::Tween::to(rt::TweenTarget::of(sprite), 0.5, std::move(v));
    }
    BattleState::setCurrState(BattleState::MASS_EFFECT_WAIT);
}

void BattleController::checkMassEffect() {
    if (static_cast<int>(massEffectArray.size()) >= massEffectCount)
        BattleState::setCurrState(BattleState::REMOVE_COMBO);
}

void BattleController::resetHead() {
    // Without a flight there is nothing to bring back, and the volley starts at once.
    if (!massEffectActive || m_massFlights.empty()) {
        BattleState::setCurrState(BattleState::MISSLE_TO_MONSTERS);
        return;
    }
    for (auto& f : m_massFlights) {
        f.head->bitmap()->setVisible(true);
        if (f.big) f.big->setVisible(false);
        std::weak_ptr<PlayerPetCell> weakHead = f.head;
        rt::TweenVars v;
        v.set("x", f.x).set("y", f.y).set("scaleX", 1.0).set("scaleY", 1.0);
        v.onComplete = [this, weakHead] {
            // Leaving the array marks a head as home; checkResetHead goes on when the array is
            // empty.
            auto me = weakHead.lock();
            massEffectArray.erase(std::remove(massEffectArray.begin(), massEffectArray.end(), me),
                                  massEffectArray.end());
        };
        rt::Tween::to(rt::TweenTarget::of(f.head->bmSprite()), 0.3, std::move(v));
        // The home changes at once and the number follows in 0.3 s, so a later change of attack
        // finds it at its place in the row.
        f.head->setNumberHome(25, 40);
        if (auto num = f.head->attackNumber()) {
            rt::TweenVars n;
            n.set("x", 25.0).set("y", 40.0);
            rt::Tween::to(rt::TweenTarget::of(num), 0.3, std::move(n));
        }
    }
    // This runs over the whole team and not just the fliers, since massEffect hid the heads that
    // stayed behind.
    for (auto& head : petHeadArr) {
        head->setVisible(true);
        if (head->skillActive()) head->skillActive()->setVisible(true);
    }
    for (auto& strip : massBackArray) {
        strip->setVisible(false);
        if (strip->parent()) strip->parent()->removeChild(strip.get());
    }
    BattleState::setCurrState(BattleState::RESET_MASS_WAIT);
}

void BattleController::checkResetHead() {
    if (!massEffectArray.empty()) return;
    // The large pictures go back to the pool only now, when the heads have returned and no tween
    // needs the stored flights.
    for (auto& f : m_massFlights) {
        if (f.big && f.big->parent()) f.big->parent()->removeChild(f.big.get());
        if (f.picture) ObjectPools::disposeBitmapData(f.picture);
    }
    m_massFlights.clear();
    BattleState::setCurrState(BattleState::MISSLE_TO_MONSTERS);
}

// Picks the target for a single shot. An aimed monster with tempHP left wins; otherwise the best
// element factor counts, and among equals the lowest sum of tempHP and defence. It judges by
// tempHP because currHP is not reduced until attackMonsters runs. Null means that no monster has
// any tempHP left.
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
        // A better factor drops the candidates found so far, so the list ends up with those that
        // share the highest one.
        if (m > best) {
            best = m;
            candidates.clear();
        }
        if (m == best) candidates.push_back(c.get());
    }
    if (candidates.empty()) return nullptr;
    MonsterCell* pick = candidates.front();
    int lowest = 1000000;
    // With 300 HP and defence 50 against 280 HP and defence 90, the first is picked: 350 is below
    // 370. On equal sums the earlier one stays.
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
            // Goes through a copy, so the loop does not depend on monsterCellArr staying unchanged
            // during the shots.
            auto targets = monsterCellArr;
            for (auto& c : targets) missle(*c, *head);
            head->attackAll = false;
        } else if (MonsterCell* target = selectMonster(head->petVO()->element)) {
            missle(*target, *head);
        }
        // The aim choice and the attack mark are spent with the shot, even if no target was found.
        // The attack value stays, because attackMonsters clears it after the hits.
        _selectedMonster = nullptr;
        head->isAttack = false;
    }
    BattleState::setCurrState(BattleState::MISSLE_WAIT);
}

// Launches one shot and books its damage with the monster at once; the HP itself falls later, in
// attackMonsters. The head must hold a pet.
void BattleController::missle(MonsterCell& monster, PlayerPetCell& head) {
    // massEffectActive stays up until playerAttackComplete, so heads that have just flown home do
    // not make this small jump as well.
    if (!massEffectActive) {
        rt::TweenVars v;
        v.delay = 0.1;
        // A from tween starts at these values and returns to the present ones, so the head jumps
        // to 1.2 times its size and settles back.
        v.set("scaleX", 1.2).set("scaleY", 1.2).set("x", head.x() - head.width() / 10);
        rt::Tween::from(rt::TweenTarget::of(head.bmSprite()), 0.2, std::move(v));
    }
    flyEffect(head.getCenterToGlobal(), monster.getCenterToGlobel(), true);
    SoundManager::instance().playSFX(SoundType::se_atk);
    const int el = head.petVO()->element;
    // Each element is listed once per monster. attackMonsters also takes a filled list as the sign
    // that the monster was hit.
    if (std::find(monster.effects.begin(), monster.effects.end(), el) == monster.effects.end())
        monster.effects.push_back(el);
    // Adds the plain attack, without the element factor, for each shot: an attack of 200 against
    // three monsters adds 600.
    if (verify) verify->petTotalAttackTemp += head.currAttack();
    // Must come before hurt, which takes its damage from the elementAttack field this call fills.
    head.calculateElementAttack(monster.monster()->element);
    monster.hurt(head.elementAttack, el);
    monster.petsArr.push_back(head.index());
}

void BattleController::missleWait() {
    if (missleArr.empty()) BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
}

void BattleController::attackMonsters() {
    // The sum is not set back between turns, so it grows through the battle. Turns of 300 and 200
    // offer 300 and then 500, and the second replaces the first as the recorded turn. The call
    // comes first because it raises pInvalid, which the loop reads.
    if (verify) verify->setPetTotalAttack(verify->petTotalAttackTemp);
    auto cells = monsterCellArr;
    for (auto& c : cells) {
        if (c->effects.empty()) continue;
        playHitEffects(*c);
        c->effects.clear();
        VerifyBattle::PetHitRow row;
        const bool record = verify && verify->pInvalid;
        // The row is built before reduceHP, while the HP, defence and hits are those the blow
        // meets; the HP afterwards is filled in below.
        if (record) row = {c->monster()->sid, c->petsArr, c->def(), c->realHurt(), c->currHP(), 0};
        c->reduceHP();
        if (record) {
            row.hpAfter = c->currHP();
            verify->petToMonData.push_back(std::move(row));
        }
        c->petsArr.clear();
    }
    if (verify) {
        // Stored before clearComboData empties the lists, and while the combo count, which
        // playerAttackComplete resets, still stands.
        if (verify->pInvalid) verify->storePetAttackData(_comboDelegate->comboNum(), battleNum);
        verify->clearComboData();
    }
    for (auto& head : petHeadArr) {
        head->setCurrAttack(0);
        // Every fielded head gains one turn of charge, whether or not it attacked, as long as the
        // move made a combo.
        if (_comboDelegate->comboNum() > 0) head->setBoutNum(head->boutNum() + 1);
    }
    // The heal is paid out before the monsters can strike, so it counts against this turn's blow.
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
        // The finish callback needs the effect that the call below has yet to return, so it reads
        // it from a shared slot filled afterwards. The slot is weak, so the callback does not keep
        // its own effect alive.
        auto slot = std::make_shared<std::weak_ptr<rt::DisplayObject>>();
        auto fx = BlittingManager::instance().playElementEffect(element, layer.get(), at.x, at.y, true, false, 2,
                                                                [this, slot] {
                                                                    auto done = slot->lock();
                                                                    effectArr.erase(std::remove(effectArr.begin(),
                                                                                                effectArr.end(), done),
                                                                                    effectArr.end());
                                                                });
        // An effect that could not be created adds nothing to wait for.
        if (!fx) continue;
        *slot = fx;
        effectArr.push_back(fx);
    }
}

void BattleController::addPlayerHP() {
    if (!m_isHeal) return;
    // Healing stops at the total: 900 of 1000 HP with a heal of 250 gives 1000, and the rest is
    // lost.
    _currHP = std::min(_totalHP, _currHP + _currHeal);
    setCurrHeal(0);
}

void BattleController::attackMonsterWait() {
    // Every cell's attack and every hit effect must be over before the dead are cleared; until
    // then the state stays and this runs again on the next frame.
    for (auto& c : monsterCellArr)
        if (c->attacking) return;
    if (!effectArr.empty()) return;
    clearDieMonster();
    // This state is reached after the player's hits and again after the poison. The flag tells
    // them apart; without it, the end of the turn would run a second time.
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
    // Cells are taken from the back, so the survivors come out in reverse: 0, 1, 2 becomes 2, 1,
    // 0. Code that needs a monster's place in the bout has to use its index and not its position
    // here.
    while (!monsterCellArr.empty()) {
        auto c = std::move(monsterCellArr.back());
        monsterCellArr.pop_back();
        if (c->currHP() > 0) {
            alive.push_back(std::move(c));
            continue;
        }
        // The aim mark belongs to the battle and not to the cell, so it is hidden along with the
        // monster it marked.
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
    // A second tap on the aimed monster takes the aim away.
    if (cell->isAimed) {
        cell->isAimed = false;
        if (m_aimEffect) m_aimEffect->setVisible(false);
        return;
    }
    // One monster at most is aimed, which selectMonster relies on when it takes the first it
    // finds.
    for (auto& c : monsterCellArr) c->isAimed = false;
    if (!m_aimEffect) {
        // The aim mark of the library, a clip that pulses.
        if (rt::Library* lib = rt::Library::current())
            m_aimEffect = std::dynamic_pointer_cast<rt::Sprite>(lib->createSymbol("AimStar"));
        // If the library has no such symbol, an empty sprite stands in, and the code below needs
        // no further test for null.
        if (!m_aimEffect) m_aimEffect = std::make_shared<rt::Sprite>();
        m_aimEffect->setMouseEnabled(false);
        if (window) window->addChild(m_aimEffect);
    }
    // The cell's centre is a stage position and is converted to the coordinates of the mark's
    // parent.
    rt::Point at = cell->getCenterToGlobel();
    if (m_aimEffect->parent()) at = m_aimEffect->parent()->globalToLocal(at);
    m_aimEffect->setX(at.x);
    m_aimEffect->setY(at.y);
    m_aimEffect->setVisible(true);
    cell->isAimed = true;
}

// ---------------------------------------------------------------- end of turn

void BattleController::playerAttackComplete() {
    // The combo count goes back to 0 before the end-of-turn step, so that a leader skill's extra
    // hit that ends within the step finds the turn's combos already counted.
    const bool haveCombo = _comboDelegate->comboNum() > 0;
    _comboDelegate->reset();
    skillAttack(haveCombo);
    tutorialAfterMove();
    // In the arena the opponent strikes after every move.
    if (isPVP) BattleState::setCurrState(BattleState::MONSTER_ATTACK);
    // Kept up to this point because missle reads it during the volley.
    massEffectActive = false;
}

bool BattleController::holdsLeaderSkill(int kind) const {
    const PlayerData& pd = PlayerData::instance();
    auto typeOf = [&pd](const std::shared_ptr<PlayerPetCell>& head) {
        if (!head || !head->petVO()) return -1;
        auto it = pd.lskillDic.find(head->petVO()->lskillId);
        return it == pd.lskillDic.end() ? -1 : it->second.type;
    };
    // The first fielded pet counts as the leader, unless the team is empty and the mercenary is
    // the first in the array. The mercenary's skill counts only when it was lent by a friend.
    if (!petHeadArr.empty() && petHeadArr.front() != mercenaryCell && typeOf(petHeadArr.front()) == kind) return true;
    return mercenaryCell && pd.mercenary && pd.mercenary->isFriend && typeOf(mercenaryCell) == kind;
}

void BattleController::checkLeaderSkill(int kind) { LeaderSkillCheck::instance().checkLeaderSkill(kind); }

void BattleController::skillAttack(bool haveCombo) {
    if (isPVP) return;
    // This branch needs a combo. The extra hit comes back through playerAttackComplete with the
    // count at 0, so it cannot set off another one.
    if (haveCombo && !monsterCellArr.empty() && holdsLeaderSkill(LeaderSkillType::ATTACK_BOUT)) {
        // The skill controller goes on with the turn (or collects the drops) once the hit is over.
        BattleState::setCurrState(BattleState::CHECK_ATTACK_BOUT);
        checkLeaderSkill(LeaderSkillType::ATTACK_BOUT);
        return;
    }
    BattleState::setCurrState(BattleState::WAITING);
    m_poisonPending = 0;
    auto cells = monsterCellArr;
    for (auto& c : cells) {
        // A broken defence loses one turn here, at the end of the player's move and before the
        // monsters strike.
        if (c->isBreakDef()) c->setBreakDefBout(c->breakDefBout() - 1);
        if (!c->isPoison()) continue;
        // A null handle means there is no run-down to wait for. Each real one raises
        // m_poisonPending, and the last to finish moves the turn on: two poisoned monsters count
        // 2, 1, 0.
        auto handle = c->reducePoisonHurt();
        if (!handle) continue;
        ++m_poisonPending;
        handle->setOnFinish([this](rt::Tween::End) {
            // The dying cell fades after the run-down; the dead are cleared once it has, so a
            // monster killed by poison pays its coin and lays its drops like any other.
            if (--m_poisonPending == 0) {
                m_afterPoison = true;
                BattleState::setCurrState(BattleState::ATTACK_MONSTER_WAIT);
            }
        });
    }
    // With poison running, the countdown waits and attackMonsterWait starts it later; otherwise it
    // follows at once.
    if (m_poisonPending > 0) return;
    checkMonsterAttack();
}

void BattleController::tutorialAfterMove() {
    if (!board || !board->isHelp) return;
    const Message& m = Message::instance();
    const int step = PlayerData::instance().stepNO();
    auto guide = [] { HelpController::instance().showBattleGuide(); };
    auto endScript = [this] {
        if (board) board->isHelp = false;
    };
    auto say = [](const std::string& line, std::function<void()> then) {
        ChatBubble_CP::instance().show(1, line, std::move(then));
    };
    // The board's step picks the line to say. Steps 5, 8 and 10 end a lesson and speak only when
    // the player's tutorial step matches; otherwise they do nothing. endScript lowers isHelp,
    // after which this method returns at its first line.
    switch (board->battleHelpStep()) {
        case 2: say(m.NEWBIE_1_6, guide); break;
        case 3: say(m.NEWBIE_1_7, guide); break;
        case 5:
            if (step == 1) say(m.NEWBIE_1_8, endScript);
            break;
        case 7: say(m.NEWBIE_2_3, guide); break;
        case 8:
            if (step == 2) say(m.NEWBIE_2_4, endScript);
            break;
        case 9: say(m.NEWBIE_4_2, guide); break;
        case 10:
            // Two lines in a row: the second opens when the first closes, and then the script
            // ends. Its text is copied into the callback.
            if (step == 4) say(m.NEWBIE_4_3, [say, endScript, line = m.NEWBIE_4_4] { say(line, endScript); });
            break;
        case 11: say(m.NEWBIE_6_2, endScript); break;
        default: guide(); break;
    }
}

void BattleController::checkMonsterAttack() {
    if (!monsterCellArr.empty()) {
        // checkCD also counts the monsters down, so it must be called exactly once per turn.
        if (checkCD()) {
            BattleState::setCurrState(BattleState::MONSTER_ATTACK);
            checkLeaderSkill(LeaderSkillType::REDUCE_DAMAGE);
        } else {
            BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
        }
    } else {
        // With no monster left, the bout is won and the drops are collected.
        checkDrop();
    }
    // The blow itself falls on a later frame, through run. A stance whose count reaches 0 here
    // therefore still covers this turn's blow.
    expendSkillBout();
}

// All monsters count down, even after one is found due. A cd of 1 becomes 0 and strikes;
// monsterAttack then sets it back to the monster's full cd.
bool BattleController::checkCD() {
    bool due = false;
    for (auto& c : monsterCellArr) {
        c->setCd(c->cd() - 1);
        if (c->cd() == 0) due = true;
    }
    return due;
}

void BattleController::expendSkillBout() {
    if (!_isDefend) return;
    // The stance ends one call after its count reached 0. With 2 turns the calls leave 1, then 0,
    // then switch it off, so two monster phases are covered.
    if (_defendBout == 0) {
        _isDefend = false;
        _defendFactor = 1;
        return;
    }
    --_defendBout;
    if (defendState) {
        // At 0 the mark leaves the panel for the pool; the stance writes nothing more to it.
        defendState->setBout(_defendBout);
        if (_defendBout == 0) defendState = nullptr;
    }
}

void BattleController::setDefend(double factor, int turns, bool on) {
    setIsDefend(on);
    // Switching off lowers just the flag; the factor and the count keep their values, but
    // reducePlayerHP ignores them without it.
    if (!on) return;
    _defendFactor = factor;
    _defendBout = turns;
    // A count of 0 hands the mark back to the pool, so the pointer is dropped with it. The stance
    // itself can still be on, as in its last turn.
    if (defendState) {
        defendState->setBout(turns);
        if (turns <= 0) defendState = nullptr;
    }
}

void BattleController::setIsDefend(bool on) {
    _isDefend = on;
    if (!on) return;
    // A stance renewed while its mark is still shown goes on using that mark.
    if (!defendState) defendState = ObjectPools::fetchState();
    defendState->setBgImageClassName("defend");
    if (!defendState->parent())
        if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->state_PN)
            screen->state_PN->addState(defendState);
}

// Tells which protecting leader skill could answer a deadly blow, judged by the HP before it. Of
// 1000 HP, 750 gives PROTECT_HP_7, 500 gives PROTECT_HP_5 and 499 gives 0. A blow that leaves any
// HP also gives 0.
int BattleController::protectKindFor(int hpBefore, int blow) const {
    if (hpBefore - blow > 0 || _totalHP <= 0) return 0;
    const double ratio = static_cast<double>(hpBefore) / _totalHP;
    if (ratio >= 0.7) return LeaderSkillType::PROTECT_HP_7;
    if (ratio >= 0.5) return LeaderSkillType::PROTECT_HP_5;
    return 0;
}

void BattleController::monsterAttack() {
    if (isPVP) {
        enemyAttack();
        return;
    }
    std::vector<std::shared_ptr<MonsterCell>> strikers;
    int blow = 0;
    for (auto& c : monsterCellArr)
        if (c->cd() == 0) {
            strikers.push_back(c);
            blow += c->currAttack;
        }
    // Judged by the plain sum of the attacks, before the stance reduces it. reducePlayerHP uses
    // the answer only if the HP really reaches 0.
    const int kind = protectKindFor(_currHP, blow);
    if (battleData && battleData->levelID == 2 && battleNum == 0 && board && board->isHelp) blow = 60;
    // Must come before the loop: a new highest blow raises mInvalid and empties the rows that the
    // loop then fills.
    if (verify) verify->setMTotalAttack(blow);
    for (auto& c : strikers) {
        c->setCd(c->monster()->cd);
        c->attackAnim();
        if (verify && verify->mInvalid) verify->monToPetData.push_back({c->monster()->sid, c->currAttack});
        // resetAttack comes last, after currAttack has gone into both the blow and the record.
        c->resetAttack();
    }
    if (verify && verify->mInvalid) verify->pHPBeforeHurt = _currHP;
    shakeStage();
    // The state rests in WAITING while the HP bar runs down; checkBattleFail sets the next one
    // when the bar's tween ends.
    BattleState::setCurrState(BattleState::WAITING);
    reducePlayerHP(blow, true, kind);
    // Called after the blow, so that _currHP is the HP left; it also lowers mInvalid and closes
    // the record.
    if (verify && verify->mInvalid) verify->storeMonsterAttackData(_isDefend ? _defendFactor : 1.0, _currHP);
}

void BattleController::enemyAttack() {
    // The rival strikes with every living pet, covered or not: no element, defence or protection.
    auto panel = BattlePVPPanel::instance();
    BattleState::setCurrState(BattleState::WAITING);
    const int blow = panel->getEnemyAttack();
    // Used as the target when the screen has no HP panel.
    rt::Point target{320, 411};
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->playerHP_PN)
        target = screen->playerHP_PN->localToGlobal({screen->playerHP_PN->width() / 2, screen->playerHP_PN->height() / 2});
    for (const auto& cell : panel->enemyPetArr) panel->flyMissle(cell->getCenterToGlobel(), target, 0.3, 1, false);
    shakeStage();
    // The stance is put aside for this one call, so that the blow arrives unreduced, and is put
    // back afterwards.
    const bool stance = _isDefend;
    _isDefend = false;
    reducePlayerHP(blow);
    _isDefend = stance;
}

void BattleController::enterPVPBattle(const std::shared_ptr<BattlePVPVO>& rival) {
    if (!board || !rival) return;
    auto panel = BattlePVPPanel::instance();
    if (window) window->addChild(panel);
    // The menu button stays in sight above the wall.
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->menu_DB)
        window->addChild(screen->menu_DB);
    // The rival's pets must be in the panel before the first turn, since missleEnemy and
    // enemyAttack read them there.
    panel->setEnemyData(rival);
    // Set before initPlayer, which then leaves the mercenary out.
    isPVP = true;
    battleNum = 0;
    monsters.clear();
    monsterCellArr.clear();
    BattleState::setEnableSkill(false);
    board->initChessBlocks();
    initPlayer();
    showHP();
    boutNumSP->totalBout = 1;
    boutNumSP->moveBack(clothHolder());
    if (board->timer) board->timer->resetTime();
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->battleStage)
        screen->battleStage->changeStage("PVP_BG");
    SoundManager::instance().playBGM(SoundType::bgmBoss);
    if (window) window->addChild(EffectLayer::instance());
    initMassEffect();
    if (PlayerData::instance().PVPhelpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_PVPEnter_COM);
    PlayerController::backFunc() = [this] { surrenderHandler(); };
}

void BattleController::missleEnemy() {
    auto panel = BattlePVPPanel::instance();
    tempHeal = 0;
    // The rival's pets can be hit only while the panel reports one as exposed. The wall comes
    // second and takes the heads whose isAttack is still up after this pass.
    if (panel->hasExpose)
        for (auto& head : petHeadArr) {
            if (!head->isAttack) continue;
            if (head->attackAll) panel->missleAll(*head);
            else panel->missleOnePet(*head);
        }
    for (auto& head : petHeadArr)
        if (head->isAttack) panel->missleWall(*head);
    // The hit-all mark lasts for the volley that earned it; a shot that found nothing is spent too.
    for (auto& head : petHeadArr) {
        head->attackAll = false;
        head->isAttack = false;
    }
    SoundManager::instance().playSFX(SoundType::se_atk);
    BattleState::setCurrState(BattleState::MISSLE_WAIT);
}

void BattleController::pvpAttackEnemyWait() {
    BattleState::setCurrState(BattleState::WAITING);
    boutNumSP->play(clothHolder(), {}, false);
    // The rival is beaten, so the battle no longer counts as running while the player is asked for
    // the tap.
    PlayerData::instance().isInBattle = false;
    auto armTap = [this] {
        clickTip(true);
        rt::EventDispatcher* on = stageOr(window ? window->stage() : nullptr);
        if (!on) return;
        // The listener has to remove itself, but its id is known only after it has been added, so
        // it reads the id from a shared place. One tap asks for the result once.
        auto id = std::make_shared<rt::ListenerId>(0);
        std::weak_ptr<bool> alive = on->aliveToken();
        *id = on->addEventListener(rt::MouseEvent::CLICK, [on, id, alive](rt::Event&) {
            if (!alive.expired()) on->removeEventListener(*id);
            BattlePVPPanel::instance()->pvpResultRequest();
        });
    };
    m_clearBanner = BlittingManager::instance().playEffect(EffectType::clear, window.get(), 0, 0, false, false, 2, armTap);
    // Without the banner no finish callback would come, and the battle would wait for ever; the
    // tap is awaited at once instead.
    if (!m_clearBanner) armTap();
}

void BattleController::shakeStage() {
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->battleStage) {
        auto picture = std::static_pointer_cast<rt::DisplayObject>(screen->battleStage);
        // The new shake takes the picture's present y as its rest position, so an earlier one has
        // to be ended first; otherwise the picture would drift.
        rt::Tween::killTweensOf(picture.get(), true);
        rt::TweenVars v;
        // A from tween: the picture jumps 10 px down and springs back to where it was.
        v.set("y", picture->y() + 10);
        v.ease = &rt::ease::elasticOut;
        rt::Tween::from(rt::TweenTarget::of(picture), 0.6, std::move(v));
    }
    SoundManager::instance().playSFX(SoundType::se_beatk);
}

void BattleController::reducePlayerHP(int blow, bool check, int kind) {
    // The result is cut to a whole number: a blow of 301 with factor 0.5 takes 150.
    if (_isDefend) blow = static_cast<int>(blow * _defendFactor);
    _currHP -= blow;
    // A blow that takes the HP to 0 or below is the one a PROTECT leader skill answers.
    if (_currHP <= 0) {
        // Held at 0, because checkBattleFail tests for exactly 0. A skill that answers here can
        // still change the HP before it is shown and judged.
        _currHP = 0;
        if (check && kind != 0) checkLeaderSkill(kind);
    }
    showHP();
    // A full bar of 600 px with 250 of 1000 HP left shrinks to 150 px. A total of 0 gives an empty
    // bar and avoids the division.
    const double width = _totalHP > 0 ? static_cast<int>(static_cast<double>(_hpWidth) * _currHP / _totalHP) : 0;
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    std::shared_ptr<rt::DisplayObject> bar = screen && screen->playerHP_PN ? screen->playerHP_PN->bar() : nullptr;
    rt::TweenVars v;
    v.delay = 0.2;
    // The HP is judged when the bar has stopped, 0.7 s after the blow, and not here.
    v.onComplete = [this] { checkBattleFail(); };
    if (bar) {
        // A bar still moving from an earlier blow is stopped, so its end does not judge the HP as
        // well.
        rt::Tween::killTweensOf(bar.get());
        v.set("width", width);
        rt::Tween::to(rt::TweenTarget::of(bar), 0.5, std::move(v));
    } else {
        // Without the HP bar the same time passes before the HP is judged.
        m_hpWait = std::make_shared<double>(0);
        v.set("value", 1);
        rt::Tween::to(rt::TweenTarget::ofValue(m_hpWait), 0.5, std::move(v));
    }
}

void BattleController::showHP() {
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (!screen || !screen->Txt_HP_SH) return;
    screen->Txt_HP_SH->setText(std::to_string(_currHP) + "/" + std::to_string(_totalHP));
    // The text is aligned on the right, with its end at x 620, and so must be placed again after
    // each change.
    screen->Txt_HP_SH->setX(620 - screen->Txt_HP_SH->textWidth());
}

void BattleController::checkBattleFail() {
    BattleState::setCurrState(_currHP == 0 ? BattleState::BATTLE_FAIL : BattleState::WAITING_FOR_INPUT);
}

// ---------------------------------------------------------------- defeat and relive

void BattleController::battleFail() {
    board->startOver();
    // A lost battle is not marked as running; reliveCallBack sets the mark again for a stage
    // battle.
    PlayerData::instance().isInBattle = false;
    SoundManager::instance().playBGM(SoundType::bgmBattle);
    if (!isPVP && battleData)
        ServerInterfaceManager::instance().callDataServer(
            ServerInterfaceManager::Request{"battleLose", {battleData->key}, {}, 60000});
}

void BattleController::showGameOver() {
    SoundManager::instance().stopAll();
    // The panel is kept for a further defeat in the same battle; gotoMap drops it.
    if (!gameOver) gameOver = std::make_shared<GameOver>();
    if (window) window->addChild(gameOver);
    gameOver->show(window);
}

void BattleController::gameOverChoice() {
    if (isPVP) {
        // Leaves GAME_OVER at once, or run would ask again on every frame.
        BattleState::setCurrState(BattleState::WAITING);
        BattlePVPPanel::instance()->checkPvpFail([this](std::function<void()> giveUp) {
            _canelReliveFunc = std::move(giveUp);
            okRelive();
        });
        return;
    }
    // Must be set before the dialogs open, since canelRelive reaches the way out through this
    // function alone.
    _canelReliveFunc = [this] { gotoMap(); };
    okRelive();
}

void BattleController::okRelive() {
    // Stops run from reopening the dialog. This one and canelRelive lead to each other, until the
    // player pays or confirms giving up.
    BattleState::setCurrState(BattleState::WAITING);
    BuyConfirm_CP::instance().show(
        Message::instance().PAY_FOR_RELIVE, Constants::reliveCost, [this] { requestRelive(); },
        [this] { canelRelive(); }, rt::Point{135, 460});
}

void BattleController::canelRelive() {
    const Message& m = Message::instance();
    Confirm_CP::instance().show(
        isPVP ? m.GIVE_UP_PVP_RELIVE : m.GIVE_UP_RELIVE,
        [this] {
            if (_canelReliveFunc) _canelReliveFunc();
        },
        [this] { okRelive(); }, rt::Point{80, 500}, "", "", true);
}

void BattleController::requestRelive() {
    // One diamond is enough to send the request; the server decides whether the relive is granted.
    // With none, the shop is offered instead.
    if (PlayerData::instance().diamond > 0) {
        // A refused relive tells why and brings the choice back; the battle stays lost meanwhile.
        ServerInterfaceManager::instance().callDataServer(
            ServerInterfaceManager::Request{"battleHPRecover", {}, {[this](const WireValue& r) { reliveCallBack(r); }}},
            [this](const ServerInterfaceManager::ErrorRecord& e) {
                MessageBox_CP::instance().show(e.msg, [this] { okRelive(); }, rt::Point{80, 500});
            });
        return;
    }
    Confirm_CP::instance().show(
        Message::instance().DIAMOND_NOT_ENOUGH, [] { ShopMainController::instance().onClickPurchase(); },
        [this] { cancelBuy(); }, rt::Point{80, 500});
}

void BattleController::cancelBuy() {
    // Gives the defeat panel its listener back after the player has turned the shop down.
    if (gameOver) gameOver->addListener();
}

void BattleController::reliveCallBack(const WireValue& reply) {
    if (gameOver) gameOver->hide();
    // With 3 bouts the last has battleNum 2.
    const bool lastBout = battleData && battleNum == battleData->boutNum - 1;
    SoundManager::instance().playBGM(isPVP || lastBout ? SoundType::bgmBoss : SoundType::bgmBattle);
    PlayerData& pd = PlayerData::instance();
    // A reply without a number leaves the count as it was.
    pd.diamond = static_cast<int>(reply[1].asInt(pd.diamond));
    // The full heal takes the same path as a heal in play: setCurrHeal raises the flag, without
    // which addPlayerHP would return at once, and addPlayerHP cuts the sum at the total.
    setCurrHeal(_totalHP);
    addPlayerHP();
    showHP();
    if (!isPVP) pd.isInBattle = true;
    else BattlePVPPanel::instance()->relivePaid();
    // From now on the board refills from all six block types.
    if (battleData) battleData->colorType = "111111";
    board->initChessBlocks();
}

void BattleController::gotoMap() {
    if (gameOver) {
        gameOver->hide();
        gameOver = nullptr;
    }
    // Everything of the battle goes back to the pools before the map takes over.
    clearBattle();
    PopUpManager::battleToMap();
    SoundManager::instance().playBGM(SoundType::bgmNoBattle);
}

void BattleController::surrenderHandler() {
    // Asked only while the board waits for a move, so that giving up cannot cut into a running
    // turn.
    if (BattleState::currState() != BattleState::WAITING_FOR_INPUT) return;
    // Declining sets the back action again, so that it can ask once more later.
    Confirm_CP::instance().show(
        Message::instance().SURRENDER_CONFIRM,
        [this] {
            if (isPVP) {
                // A PVP surrender is treated as a defeat and goes through run, where a stage
                // battle goes straight to the map.
                BattleState::setCurrState(BattleState::BATTLE_FAIL);
                return;
            }
            if (!PlayerData::instance().helpON) Common_POP::instance().showtip = true;
            gotoMap();
            PlayerController::saveDisplayType();
        },
        [this] { PlayerController::backFunc() = [this] { surrenderHandler(); }; }, rt::Point{80, 500});
}

void BattleController::debugClick() {
    if (BattleState::currState() != BattleState::WAITING_FOR_INPUT) return;
    SkillController::instance().useLeaderSkill("debugStrikeAll", -1);
}

// ---------------------------------------------------------------- bouts and the battle end

std::shared_ptr<rt::DisplayObjectContainer> BattleController::clothHolder() const {
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->cloth_DB) return screen->cloth_DB;
    return childPanel(window, "cloth_DB");
}

void BattleController::checkDrop() {
    auto layer = EffectLayer::instance();
    // Drops still lying there are collected first, and removeDropWait goes on once the list is
    // empty.
    if (!layer->goods.empty()) {
        layer->removeDropGoods();
        BattleState::setCurrState(BattleState::REMOVE_DROP_WAIT);
    } else {
        BattleState::setCurrState(BattleState::CHECK_NEXT_BOUT);
    }
}

void BattleController::removeDropWait() {
    if (EffectLayer::instance()->goods.empty()) BattleState::setCurrState(BattleState::CHECK_NEXT_BOUT);
}

void BattleController::checkNextBout() {
    // From here until the curtain has closed, battleNum names the new bout while monsters still
    // holds the old one. saveBattle recognises this phase by that difference.
    ++battleNum;
    if (battleData && battleNum < battleData->boutNum) {
        boutNumSP->setCurrBout(battleNum + 1);
        boutNumSP->play(clothHolder(), [this] { boutAnimationComplete(); }, true);
        setCurrHeal(0);
        // Rests until the curtain's callback sets ENTER_NEXT_BOUT.
        BattleState::setCurrState(BattleState::WAITING);
        if (battleNum == battleData->boutNum - 1) SoundManager::instance().playBGM(SoundType::bgmBoss);
        return;
    }
    battleFinish();
}

void BattleController::boutAnimationComplete() { BattleState::setCurrState(BattleState::ENTER_NEXT_BOUT); }

void BattleController::enterNextBout() {
    // After the last bout battleNum can equal the list's size, so it is tested before it is used
    // as an index.
    if (!battleData || battleNum >= static_cast<int>(battleData->bouts.size())) return;
    monsters = battleData->bouts[battleNum]->monsters;
    initBattleMonsters();
    // Leaves ENTER_NEXT_BOUT, so the monsters are not dealt again on the next frame.
    BattleState::setCurrState(BattleState::WAITING);
}

void BattleController::battleFinish() {
    boutNumSP->play(clothHolder(), {}, false);
    auto banner = m_clearBanner = BlittingManager::instance().playEffect(
        EffectType::clear, window.get(), 0, 0, false, false, 2, [this] {
            clickTip(true);
            armEndTap();
        });
    // Without the banner's frames the tap is awaited at once.
    if (!banner) {
        clickTip(true);
        armEndTap();
    }
    // hideListener gives a hidden tap back only in this state.
    BattleState::setCurrState(BattleState::WAITING);
    // The battle stays marked as running until the server has booked the win, so that an exit
    // before the reply keeps the battle.
    m_endPending = true;
    SoundManager::instance().playBGM(SoundType::bgmBattle);
}

// Arming it again while it is armed adds nothing, as listen keeps its first listener.
void BattleController::armEndTap() {
    m_endTap.listen(stageOr(window ? window->stage() : nullptr), rt::MouseEvent::CLICK,
                    [this](rt::Event&) { battleEndRequest(); });
}

void BattleController::disarmEndTap() { m_endTap.remove(); }

void BattleController::setHudVisible(bool visible) {
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (!screen) return;
    // The casts give the list a single type. A part the screen lacks stays null through the cast
    // and is skipped.
    for (const auto& part : {std::static_pointer_cast<rt::DisplayObject>(screen->menu_DB),
                             std::static_pointer_cast<rt::DisplayObject>(screen->money_DB),
                             std::static_pointer_cast<rt::DisplayObject>(screen->treasury_DB),
                             std::static_pointer_cast<rt::DisplayObject>(screen->goldGotten),
                             std::static_pointer_cast<rt::DisplayObject>(screen->petGotten)})
        if (part) part->setVisible(visible);
}

void BattleController::battleEndRequest() {
    // Comes first, so that a second tap sends no second request.
    disarmEndTap();
    // The closing story is found under the level's story id with "_r" added: "12" looks for
    // "12_r". Without one, the request goes out at once.
    const bool story = enableStory && battleData && BattleStoryData::exists() &&
                       BattleStoryData::instance().getStoryByID(battleData->storyID + "_r") != nullptr;
    if (!story) {
        sendBattleEnd();
        return;
    }
    // The frame steps stop for the closing story. The curtain opens, the story plays, the curtain
    // closes, and then the result is asked for.
    unregisterRun();
    clickTip(false);
    setHudVisible(false);
    if (board) board->setVisible(false);
    for (auto& head : petHeadArr) head->setVisible(false);
    BlittingManager::instance().destroyBattleEffect();
    // Copied, because the callbacks run later and should not depend on battleData still being
    // there.
    const std::string storyID = battleData->storyID + "_r";
    boutNumSP->moveBack(nullptr, [this, storyID] {
        BattleState::setCurrState(BattleState::WAITING);
        BattleStoryManager::instance().playStory(storyID, [this] {
            setHudVisible(true);
            if (board) board->setVisible(true);
            for (auto& head : petHeadArr) head->setVisible(true);
            boutNumSP->play(clothHolder(), [this] { sendBattleEnd(); }, false);
        });
    });
}

void BattleController::sendBattleEnd() {
    if (!battleData) return;
    auto& server = ServerInterfaceManager::instance();
    ServerInterfaceManager::Request end{
        "battleEnd", {battleData->key}, {[this](const WireValue& r) { battleEndCallBack(r); }}, 60000};
    auto onError = [this](const ServerInterfaceManager::ErrorRecord& e) { battleEndError(e); };
    m_endPending = true;
    if (isVerify && verify) {
        // 0 means that no monster turn was recorded; the report then gives the present HP both as
        // the HP before and after.
        if (verify->pHPBeforeHurt == 0) verify->pHPBeforeHurt = verify->pHP = _currHP;
        server.callMoreRequest({verify->verifyMonsterAttack(), verify->verifyPetAttack(battleData->key), std::move(end)},
                               onError);
    } else {
        server.callDataServer(std::move(end), onError);
    }
}

void BattleController::battleEndCallBack(const WireValue& reply) {
    // A reply that arrives after the battle was cleared is ignored.
    if (!battleData) return;
    auto result = std::make_shared<BattleResultVO>();
    PlayerData& pd = PlayerData::instance();
    result->money = static_cast<int>(reply[0][0].asInt(0));
    result->experience = static_cast<int>(reply[1][0].asInt(0));
    // The number of pets won shifts everything behind them. With k = 2 the pets are entries 3 and
    // 4, the experience list is entry 5 and the first-pass mark entry 6. A negative number counts
    // as 0.
    const int k = std::max(0, static_cast<int>(reply[2][0].asNumber(0)));
    for (int i = 0; i < k; ++i)
        if (auto pet = PlayerController::addGeneratePetForOwn(reply[3 + i])) result->rewardPets.push_back(pet);
    for (const WireValue& exp : reply[3 + k].items()) result->upgradeExpArr.push_back(static_cast<int>(exp.asInt(0)));
    result->firstPass = reply[4 + k].asInt(0) == 1;
    result->diamond = static_cast<int>(reply[5 + k].asInt(0));
    // The server sends new totals while the result screen shows gains, so the old value is kept:
    // from 50 to 52 gives 2. Friend limit and friend points work the same way.
    const int staminaBefore = pd.staminaMax;
    pd.staminaMax = static_cast<int>(reply[6 + k].asInt(pd.staminaMax));
    result->staminaMaxAdd = pd.staminaMax - staminaBefore;
    FriendData& friends = FriendData::instance();
    const int friendMaxBefore = friends.friendMax();
    friends.setFriendMax(static_cast<int>(reply[7 + k].asInt(friendMaxBefore)));
    result->frindMaxAdd = friends.friendMax() - friendMaxBefore;
    for (const WireValue& kind : reply[8 + k].items()) PlayerController::setDisplayTypeByID(static_cast<int>(kind.asInt(0)), 2);
    const int pointsBefore = pd.friendPoint;
    pd.friendPoint = static_cast<int>(reply[9 + k].asInt(pd.friendPoint));
    result->frindPointAdd = pd.friendPoint - pointsBefore;
    // This last entry is optional, so the length is tested before it is read.
    if (static_cast<int>(reply.items().size()) > 10 + k) result->isAddFriend = reply[10 + k].asInt(0) == 1;

    // All that is needed from battleData is read here, before clearBattle drops it.
    MapController::instance().passMap(battleData->levelID);
    result->areaName = battleData->areaName;
    result->levelName = battleData->levelName;
    result->experience = battleData->experience;
    if (pd.helpON) {
        // The steps do not simply count up: level 3 leads to step 5 and level 4 to step 7. A level
        // outside the list leaves the step alone.
        static const std::map<int, int> kStepAfter{{1, 2}, {2, 3}, {3, 5}, {4, 7}, {5, 8}};
        if (auto it = kStepAfter.find(battleData->levelID); it != kStepAfter.end()) pd.setStepNO(it->second);
    }
    // Lowered, so that a late error finds nothing pending and shows no message.
    m_endPending = false;
    m_result = result;
    clearBattle();
    boutNumSP->removeCloth();
    resetCounters();
    clickTip(false);
    PopUpManager::connectToBattleResult(result);
}

void BattleController::battleEndError(const ServerInterfaceManager::ErrorRecord& error) {
    // The first error lowers the flag, so a further one from the same batch opens no second
    // message.
    if (!m_endPending) return;
    m_endPending = false;
    clickTip(false);
    MessageBox_CP::instance().show(error.msg, [this] { leaveAfterEndError(); });
}

void BattleController::leaveAfterEndError() {
    clearBattle();
    boutNumSP->removeCloth();
    resetCounters();
    PopUpManager::goToMap();
}

void BattleController::treasureShake() {
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (!screen || !screen->treasury_DB) return;
    auto frame = screen->treasury_DB;
    // As in shakeStage, the earlier shake has to end before x is read as the rest position.
    rt::Tween::killTweensOf(frame.get(), true);
    rt::TweenVars v;
    v.set("x", frame->x() - 10);
    v.ease = &rt::ease::elasticOut;
    rt::Tween::from(rt::TweenTarget::of(frame), 1, std::move(v));
}

void BattleController::clearBattle() {
    // The frame steps stop first, so that none of them meets a half-cleared battle.
    unregisterRun();
    BattleState::setCurrState(BattleState::WAITING);
    EffectLayer::instance()->clearDropGoods();
    battleNum = 0;
    monsters.clear();
    if (battleData) battleData->clear();
    // enterBattle reads a null battleData as "no new battle given", so it must not survive into
    // the next entry.
    battleData = nullptr;
    mercenaryCell = nullptr;
    if (PlayerData::exists()) PlayerData::instance().isInBattle = false;
    // The battle has ended: its saved form, if any, would bring it back.
    if (!isPVP) RestoreBattle::removeSaved();
    while (!monsterCellArr.empty()) {
        // The cell leaves the list before it is cleared, so the list holds no cleared cells at any
        // moment.
        auto c = std::move(monsterCellArr.back());
        monsterCellArr.pop_back();
        c->isAimed = false;
        c->clear();
    }
    if (m_aimEffect && m_aimEffect->parent()) m_aimEffect->parent()->removeChild(m_aimEffect.get());
    m_aimEffect = nullptr;
    for (int i = 0; i < 6; ++i) {
        // Looked up with find, since indexing the map would add empty entries when the heads were
        // never built.
        auto it = ObjectPools::headCellPool().find(i);
        if (it != ObjectPools::headCellPool().end() && it->second)
            std::static_pointer_cast<PlayerPetCell>(it->second)->clear();
    }
    freeMassEffect();
    petHeadArr.clear();
    if (_comboDelegate) _comboDelegate->clearLabels();
    missleArr.clear();
    effectArr.clear();
    elementArr.clear();
    setCurrHeal(0);
    _isDefend = false;
    _defendFactor = 1;
    _defendBout = 0;
    if (defendState) {
        // A count of 0 takes the mark off the screen and gives it to the pool, so the pointer is
        // dropped right after.
        defendState->setBout(0);
        defendState = nullptr;
    }
    // The exists tests keep the clearing from creating these objects just to reset them.
    if (SkillController::exists()) SkillController::instance().reset();
    if (LeaderSkillCheck::exists()) LeaderSkillCheck::instance().reset();
    verify = nullptr;
    m_goldGotten = 0;
    m_endPending = false;
    if (m_clearBanner && m_clearBanner->parent()) m_clearBanner->parent()->removeChild(m_clearBanner.get());
    m_clearBanner = nullptr;
    // The story has to be switched on anew for each battle.
    enableStory = false;
    if (BlittingManager::exists()) BlittingManager::instance().destroyBattleEffect();
}

void BattleController::addGoldGotten(int coins) {
    m_goldGotten += coins;
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (screen && screen->goldGotten && coins != 0) screen->goldGotten->addNumber(coins);
}

void BattleController::resetCounters() {
    m_goldGotten = 0;
    auto screen = std::dynamic_pointer_cast<Battle_POP>(window);
    if (!screen) return;
    if (screen->goldGotten) screen->goldGotten->setNumber(0, screen->goldGotten->color());
    if (screen->petGotten) {
        screen->petGotten->destoryNumber();
        screen->petGotten->setNum(0);
    }
}

// ---------------------------------------------------------------- the saved battle

void BattleController::saveBattle() {
    // A PVP battle is never saved.
    if (isPVP || !battleData || !board || battleData->bouts.empty()) return;
    PlayerData& pd = PlayerData::instance();
    const int bouts = static_cast<int>(battleData->bouts.size());
    // After the last bout (the win not yet booked) the last bout is kept with nothing left in it.
    const int bout = std::min(battleNum, bouts - 1);
    nlohmann::json cells = nlohmann::json::array();
    const auto& boutMonsters = battleData->bouts[bout]->monsters;
    if (battleNum < bouts && monsters != boutMonsters) {
        // Saved while the curtain closes: the cells still belong to the bout just won, so the new
        // bout is kept with every monster as dealt.
        for (std::size_t i = 0; i < boutMonsters.size(); ++i)
            cells.push_back({{"index", static_cast<int>(i)}, {"hp", boutMonsters[i]->hp}, {"cd", boutMonsters[i]->cd},
                             {"poison", false}, {"poisonHurt", 0}, {"breakDef", false}, {"breakDefValue", 1},
                             {"breakDefBout", 0}});
    } else if (battleNum < bouts) {
        // Monsters already cleared have no cell here. Their missing index is what tells
        // restoreBattle that they died.
        for (const auto& c : monsterCellArr)
            cells.push_back({{"index", c->index}, {"hp", c->currHP()}, {"cd", c->cd()}, {"poison", c->isPoison()},
                             {"poisonHurt", c->poisonHurt}, {"breakDef", c->isBreakDef()},
                             {"breakDefValue", c->breakDefValue}, {"breakDefBout", c->breakDefBout()}});
    }
    // Keyed by position in petHeadArr and not by slot, so the counts fit again only if the
    // restored team fills the same slots.
    nlohmann::json petBout = nlohmann::json::object();
    for (std::size_t i = 0; i < petHeadArr.size(); ++i)
        petBout[std::to_string(i)] = petHeadArr[i] ? petHeadArr[i]->boutNum() : 0;
    nlohmann::json chess = nlohmann::json::array();
    for (const auto& row : board->getChessBlock()) {
        nlohmann::json r = nlohmann::json::array();
        // A negative type is stored as null, which restoreBattle reads as type 0.
        for (int t : row) r.push_back(t < 0 ? nlohmann::json() : nlohmann::json(t));
        chess.push_back(std::move(r));
    }
    // The record's own bout is brought up to date here, since battleVOToJson writes it and
    // initBattle starts from it.
    battleData->currBout = bout;
    int eggs = 0;
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->petGotten)
        eggs = screen->petGotten->num();
    // Stays null without a mercenary; parseFriend then changes nothing.
    nlohmann::json mercenary = nullptr;
    if (pd.mercenary) mercenary = *pd.mercenary;
    // The team as it fought, by pet id, slot by slot ("" for an empty slot).
    nlohmann::json team = nlohmann::json::array();
    for (const auto& pet : pd.petsForBattle) team.push_back(pet ? pet->UID() : std::string());
    const nlohmann::json record{
        {"battleVO", RestoreBattle::battleVOToJson(*battleData)},
        {"boutMonsters", std::move(cells)},
        {"friend", std::move(mercenary)},
        {"battleInfo",
         {{"currHP", _currHP}, {"isDefend", _isDefend}, {"defendFactor", _defendFactor},
          {"defendBout", _isDefend ? _defendBout : 0}}},
        {"chess", std::move(chess)},
        {"petBout", std::move(petBout)},
        {"playerInfo", {{"isInBattle", pd.isInBattle}, {"UID", PlayerData::UID}}},
        {"goldgot", m_goldGotten},
        {"petgot", eggs},
        {"team", std::move(team)}};
    // A failed save is logged and play goes on.
    if (!PlayerController::storeObj(RestoreBattle::storeKey(), record)) rt::logWarn("battle", "cannot save the battle");
}

void BattleController::restoreTeam(const nlohmann::json& team) {
    // The saved team comes back when every one of its pets is still owned; else the login's stays.
    if (!team.is_array() || team.size() != 5) return;
    PlayerData& pd = PlayerData::instance();
    // The pets are collected apart first, so that giving up halfway leaves the current team as it
    // was.
    std::array<std::shared_ptr<PetVO>, 5> slots{};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!team[i].is_string()) return;
        const std::string uid = team[i].get<std::string>();
        if (uid.empty()) continue;
        slots[i] = pd.getPetOwnBuUid(uid);
        if (!slots[i]) return;
    }
    // The first slot also provides the leader, so a team without a pet there is not taken over.
    if (!slots[0]) return;
    pd.petsForBattle = slots;
    pd.petLeader = slots[0];
}

bool BattleController::restoreBattle() {
    if (!board) return false;
    auto saved = RestoreBattle::readSaved();
    if (!saved) return false;
    const nlohmann::json& j = *saved;
    // The battle record, the mercenary and the team must be in place before initBattle, which
    // builds monsters, heads and totals from them.
    battleData = RestoreBattle::parseBattleData(j["battleVO"]);
    RestoreBattle::parseFriend(j.value("friend", nlohmann::json::object()));
    restoreTeam(j.value("team", nlohmann::json::array()));
    initBattle();
    // initBattle has dealt every monster afresh; the saved values are now written over those that
    // were alive. A cell is found by its index.
    for (const auto& s : j["boutMonsters"]) {
        const int i = s.value("index", -1);
        auto it = std::find_if(monsterCellArr.begin(), monsterCellArr.end(), [i](const auto& c) { return c->index == i; });
        if (it == monsterCellArr.end()) continue;
        MonsterCell& c = **it;
        c.setCurrHP(s.value("hp", 0));
        c.setCd(s.value("cd", c.cd()));
        c.poisonHurt = s.value("poisonHurt", 0);
        c.setIsPoison(s.value("poison", false));
        c.breakDefValue = s.value("breakDefValue", 1.0);
        c.setIsBreakDef(s.value("breakDef", false));
        c.setBreakDefBout(s.value("breakDefBout", 0));
        // Marks the cell as found in the save; those left unmarked are treated as dead below.
        c.isRestore = true;
    }
    // The others had died before the save: their egg and coin bag, not yet collected, lie again.
    for (auto& c : monsterCellArr) {
        if (c->isRestore) continue;
        c->setCurrHP(0);
        // -1 in both fields means that the monster had nothing to drop.
        if (c->monster() && (c->monster()->dropPetID != -1 || c->monster()->dropCoin != -1)) c->dropEgg();
    }
    clearDieMonster();
    const nlohmann::json info = j.value("battleInfo", nlohmann::json::object());
    // The total may have changed since the save: 900 saved HP with a total of 800 gives 800. The
    // result is at least 1, and the inner max keeps the upper bound from falling below the lower
    // one.
    _currHP = std::clamp(info.value("currHP", _totalHP), 1, std::max(1, _totalHP));
    showHP();
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window); screen && screen->playerHP_PN && _totalHP > 0)
        if (auto bar = screen->playerHP_PN->bar()) bar->setWidth(static_cast<int>(double(_hpWidth) * _currHP / _totalHP));
    // Without saved values the stance is off.
    setDefend(info.value("defendFactor", 1.0), info.value("defendBout", 0), info.value("isDefend", false));
    const nlohmann::json charges = j.value("petBout", nlohmann::json::object());
    // A count that reaches the pet's cooldown also charges its skill again, so the charge itself
    // is not saved.
    for (std::size_t i = 0; i < petHeadArr.size(); ++i)
        if (auto v = charges.find(std::to_string(i)); v != charges.end() && v->is_number())
            petHeadArr[i]->setBoutNum(v->get<int>());
    m_goldGotten = j.value("goldgot", 0);
    if (auto screen = std::dynamic_pointer_cast<Battle_POP>(window)) {
        if (screen->goldGotten) screen->goldGotten->setNumber(m_goldGotten, 3);
        if (screen->petGotten && j.value("petgot", 0) > 0) screen->petGotten->setNumber(j.value("petgot", 0), 2);
    }
    Chessboard::Types types(Chessboard::Row_Num, std::vector<int>(Chessboard::Column_Num, 0));
    const auto& rows = j["chess"];
    // Rows may be shorter than the board, as readSaved allows, so the loop also stops at the row's
    // end. Missing places and null keep the 0 set above.
    for (int r = 0; r < Chessboard::Row_Num; ++r)
        for (int c = 0; c < Chessboard::Column_Num && c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c].is_number_integer()) types[r][c] = rows[r][c].get<int>();
    // The old blocks leave before the saved ones are set; initBattle does not fill the board
    // itself.
    board->clearChess();
    board->initChessByType(types, battleData->colorType.empty() ? "111111" : battleData->colorType);
    if (battleNum == battleData->boutNum - 1) SoundManager::instance().playBGM(SoundType::bgmBoss);
    return true;
}

void BattleController::destory() {
    // Runs while window is still set, because clearing also resets the heal shown in the HP panel.
    // With window null afterwards, init can bind a new screen.
    clearBattle();
    disarmEndTap();
    m_endTapHidden = false;
    window = nullptr;
    board = nullptr;
}

}  // namespace velmora
