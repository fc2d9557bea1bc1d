/*
 * Runs the rival's side of an arena battle: a wall of ten segments with up to five pets behind it.
 * During a volley the damage is booked when each missile is fired, while attackEnemy() shows the
 * losses later, drops wall segments and exposes pets. attackEnemyWait() then holds until the cells
 * and effects are done, rebuilds the target list and reports a win once no pet is left. A result
 * goes to the server one request at a time, guarded by m_pending, and replies and errors alike
 * lead to doReturn(), which clears the battle and opens the arena.
 */
#include "game/battle/BattlePVPPanel.hpp"

#include <algorithm>
#include <cmath>

#include "game/battle/BattleState.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/EnemyPetCell.hpp"
#include "game/battle/GameOver.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "game/data/vo/PVPActivityVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/effect/Blitting.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
// Shared by the HP per segment, the depth of the first whole wall picture and the aiming point,
// which have to agree.
constexpr int kSegments = 10;
// Without a language manager the id itself is shown.
std::string text(std::string_view id) {
    return LanguageManager::exists() ? LanguageManager::instance().getValueById(id) : std::string(id);
}
rt::EventDispatcher* tapTarget() {
    if (GlobalManager::exists() && GlobalManager::instance().stage) return GlobalManager::instance().stage;
    return nullptr;
}
// Runs fn once at the next tap on the stage (at once without a stage).
void onceOnTap(std::function<void()> fn) {
    rt::EventDispatcher* on = tapTarget();
    if (!on) {
        fn();
        return;
    }
    // The listener needs its own id to remove itself, but the id is known only after registration,
    // so both share this cell and it is filled afterwards.
    auto id = std::make_shared<rt::ListenerId>(0);
    std::weak_ptr<bool> alive = on->aliveToken();
    *id = on->addEventListener(rt::MouseEvent::CLICK, [on, id, alive, fn = std::move(fn)](rt::Event&) {
        // The token tells whether the dispatcher still exists. The listener goes before fn runs,
        // so a tap that follows cannot start fn again.
        if (!alive.expired()) on->removeEventListener(*id);
        fn();
    });
}
void clickTip(bool on) {
    if (!GlobalManager::exists()) return;
    if (on) GlobalManager::instance().addClickTip();
    else GlobalManager::instance().removeClickTip();
}
}  // namespace

std::shared_ptr<BattlePVPPanel> BattlePVPPanel::instance() {
    auto& slot = Slot::instance().panel;
    if (!slot) slot = std::make_shared<BattlePVPPanel>();
    return slot;
}

BattlePVPPanel::BattlePVPPanel() {
    // The panel takes no taps of its own; the wait after a level-up listens on the stage instead.
    setMouseEnabled(false);
    setMouseChildren(false);
    setY(20);
    if (rt::Library* lib = rt::Library::current())
        defendWall = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("DefendWall"));
    // An empty holder stands in when the library or symbol is not there, so the wall code can run
    // over it without null checks on the holder.
    if (!defendWall) defendWall = std::make_shared<rt::Sprite>();
    addChild(defendWall);
    // The index in cellDic is the pet's team position, and setEnemyData() relies on that. The
    // cells are kept from battle to battle and become children only when a pet fills them.
    for (int i = 0; i < 5; ++i) cellDic.push_back(std::make_shared<EnemyPetCell>(i));
    m_rivalHP = std::make_shared<ShadowText_CP>(300);
    m_rivalHP->setSize(26);
    m_rivalHP->setColor(0xFFFFFF);
    m_rivalHP->setScolor(0x1D1B3A);
    m_rivalHP->setShadow(2);
    m_rivalHP->setAutoSize(rt::TextFieldAutoSize::CENTER);
    m_rivalHP->setX(170);
    m_rivalHP->setY(150);
    addChild(m_rivalHP);
    // Held as a function so that the last step of doReturn() can be replaced.
    openArena = [] { PopUpManager::pvpMain(); };
}

BattlePVPPanel::~BattlePVPPanel() = default;

std::shared_ptr<rt::DisplayObject> BattlePVPPanel::wallPicture(int k) const {
    return defendWall->getChildByName("wall" + std::to_string(k));
}

// Starts a battle against the rival. A null rival only empties the two target lists and leaves the
// wall figures alone.
void BattlePVPPanel::setEnemyData(const std::shared_ptr<BattlePVPVO>& rival) {
    m_enemyData = rival;
    enemyPetArr.clear();
    exposePetArr.clear();
    if (!rival) return;
    for (const auto& pet : rival->petTeam) {
        // The position is used as an index into five cells, so anything outside 0..4 must be
        // skipped.
        if (!pet || pet->position < 0 || pet->position > 4) continue;
        auto& cell = cellDic[static_cast<std::size_t>(pet->position)];
        cell->setPetVO(pet);
        cell->setVisible(true);
        cell->setAlpha(1);
        cell->setIsExpose(false);
        // Index 0 puts the pet behind the wall, and each later pet behind the earlier ones.
        addChildAt(cell, 0);
        enemyPetArr.push_back(cell);
    }
    totalWallHP = currWallHP = std::max(0, rival->wallDef);
    // A wall weaker than ten still falls in ten segments of at least 1 HP, and it is down whenever
    // its HP is gone, so every rival pet can be reached.
    unitWallHP = std::max(1, totalWallHP / kSegments);
    destoryWallNum = 0;
    destoryAllWall = false;
    hasExpose = false;
    hurtWallNum = 0;
    showWallPictures(false);
    if (m_rivalName && m_rivalName->parent()) m_rivalName->destory();
    m_rivalName = std::make_shared<ShadowText_CP>(400);
    m_rivalName->setSize(24);
    m_rivalName->setColor(0xE03131);
    m_rivalName->setScolor(0x1D1B3A);
    m_rivalName->setShadow(2);
    m_rivalName->setAutoSize(rt::TextFieldAutoSize::CENTER);
    m_rivalName->setText(text("UI_0904_03") + " " + std::to_string(rival->level) + " - " + rival->name);
    m_rivalName->setX(120);
    m_rivalName->setY(212);
    addChild(m_rivalName);
    refreshHPText();
    // Added again after the name label so that the HP text lies above it.
    addChild(m_rivalHP);
}

void BattlePVPPanel::showWallPictures(bool) {
    // The children from depth 9 up show; those below (the broken walls) wait hidden.
    for (int i = 0; i < defendWall->numChildren(); ++i) {
        auto c = defendWall->getChildAt(i);
        // A fade left from the last battle would otherwise go on changing the alpha set on the
        // next line.
        rt::Tween::killTweensOf(rt::TweenTarget::of(c));
        c->setAlpha(1);
        c->setVisible(i >= kSegments - 1);
    }
}

// Reads for example "1800/2500", and nothing once the wall has no HP. It is not called when a
// missile is fired, so the number shown changes only when attackEnemy() runs.
void BattlePVPPanel::refreshHPText() {
    m_rivalHP->setText(currWallHP > 0 ? std::to_string(currWallHP) + "/" + std::to_string(totalWallHP) : "");
}

// ---------------------------------------------------------------- the volley

void BattlePVPPanel::flyMissle(const rt::Point& from, const rt::Point& to, double seconds, double grow, bool track) {
    // An untracked missile flies the same way, but missleWait() does not wait for it.
    auto m = EffectLayer::instance()->flyMissle(from, to, seconds, grow, [this](const auto& me) {
        // Finds nothing, and does no harm, for an untracked missile or after clear() has emptied
        // the list.
        missleArr.erase(std::remove(missleArr.begin(), missleArr.end(), me), missleArr.end());
    });
    if (track) missleArr.push_back(m);
}

// Picks the exposed pet against which the element has the highest factor; equal factors go to the
// lower tempHP. Returns null when there is no target, and the caller then fires nothing.
EnemyPetCell* BattlePVPPanel::selectPet(int element) {
    if (exposePetArr.empty()) return nullptr;
    // A single exposed pet is taken without looking at its tempHP or its data, so misslePet() has
    // to cope with a target without a pet.
    if (exposePetArr.size() == 1) return exposePetArr.front().get();
    EnemyPetCell* pick = nullptr;
    double best = -1;
    for (const auto& c : exposePetArr) {
        if (c->tempHP <= 0 || !c->petVO()) continue;
        const double m = Constants::restriction[element % 5][c->petVO()->element % 5];
        // With factors 1, 2, 2 and tempHP 50, 80, 30 the second replaces the first by factor, and
        // the third replaces the second because 30 is below 80.
        if (!pick || m > best || (m == best && c->tempHP < pick->tempHP)) {
            pick = c.get();
            best = m;
        }
    }
    return pick;
}

void BattlePVPPanel::misslePet(PlayerPetCell& cell, EnemyPetCell& target) {
    flyMissle(cell.getCenterToGlobal(), target.getCenterToGlobel());
    const int element = cell.petVO()->element;
    // A target without pet data is treated as having the attacker's own element.
    const int damage = cell.calculateElementAttack(target.petVO() ? target.petVO()->element : element);
    target.hurt(damage, element);
    cell.isAttack = false;
    auto layer = EffectLayer::instance();
    // The callback has to name an effect that does not exist yet, so it reads this slot, which is
    // filled once the effect is returned. The pointer is weak so that the callback does not keep
    // the effect alive.
    auto slot = std::make_shared<std::weak_ptr<rt::DisplayObject>>();
    const rt::Point centre = layer->globalToLocal(target.getCenterToGlobel());
    // A fixed line at y 225 of the panel: effects stand on it with their lower edge, centred on
    // the target, whatever their height.
    const rt::Point foot = layer->globalToLocal(localToGlobal({0, 225}));
    auto fx = BlittingManager::instance().playElementEffect(element, layer.get(), 0, 0, false, false, 2, [this, slot] {
        auto done = slot->lock();
        effectArr.erase(std::remove(effectArr.begin(), effectArr.end(), done), effectArr.end());
    });
    // Without an effect nothing enters effectArr, so attackEnemyWait() is not held up by it.
    if (!fx) return;
    fx->setX(centre.x - fx->width() / 2);
    fx->setY(foot.y - fx->height());
    *slot = fx;
    effectArr.push_back(fx);
}

void BattlePVPPanel::missleOnePet(PlayerPetCell& cell) {
    if (!cell.petVO()) return;
    if (EnemyPetCell* target = selectPet(cell.petVO()->element)) misslePet(cell, *target);
}

void BattlePVPPanel::missleAll(PlayerPetCell& cell) {
    if (!cell.petVO()) return;
    // Works on a copy, so a change to the list while firing cannot break the loop.
    auto targets = exposePetArr;
    for (auto& t : targets) misslePet(cell, *t);
    // The wall is hit as well, unless all of it is down.
    missleWall(cell);
}

void BattlePVPPanel::missleWall(PlayerPetCell& cell) {
    if (destoryAllWall || !cell.petVO()) return;
    // The wall has no element, so the plain attack value counts here, without the factor used
    // against pets.
    const int damage = cell.currAttack();
    const int element = cell.petVO()->element;
    // Each element is kept once, in order of its first hit, because attackEnemy() plays one wall
    // effect per element.
    if (std::find(elementArrWall.begin(), elementArrWall.end(), element) == elementArrWall.end())
        elementArrWall.push_back(element);
    flyMissle(cell.getCenterToGlobal(), getWallAttackPoint());
    cell.isAttack = false;
    // Booked at once and held at 0: 120 HP hit by 300 leaves 0. The pictures and the HP text
    // follow in reduceWallHPAnimation().
    currWallHP = std::max(0, currWallHP - damage);
    showWallHurt(damage, element);
}

void BattlePVPPanel::showWallHurt(int damage, int element) {
    ++hurtWallNum;
    rt::Point at = getWallAttackPoint();
    // Spreads the numbers of one volley to both sides: the first hit goes 50 to the left, the
    // second 50 to the right, the third 100 left and the fourth 100 right.
    const double step = std::ceil(hurtWallNum / 2.0) * 50;
    at.x += hurtWallNum % 2 == 1 ? -step : step;
    EffectLayer::instance()->addHurtText(damage, element, at, hurtWallNum * 0.1);
}

rt::Point BattlePVPPanel::getWallAttackPoint() const {
    // Aims at about the middle of what still stands: 5 * 108 = 540 with no segment down, 4 * 108 =
    // 432 with three down.
    const double x = std::ceil((kSegments - destoryWallNum) / 2.0) * 108;
    return localToGlobal({x, 123});
}

void BattlePVPPanel::missleWait() {
    // Missiles leave the list as they land, so the battle moves on only when the last tracked one
    // is gone, or at once if none was fired.
    if (missleArr.empty()) BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
}

void BattlePVPPanel::attackEnemy() {
    auto layer = EffectLayer::instance();
    // The same x as in getWallAttackPoint(), but kept in panel coordinates because the shift is
    // added before the conversion.
    const double base = std::ceil((kSegments - destoryWallNum) / 2.0) * 108;
    for (std::size_t i = 0; i < elementArrWall.size(); ++i) {
        auto slot = std::make_shared<std::weak_ptr<rt::DisplayObject>>();
        auto fx = BlittingManager::instance().playElementEffect(
            elementArrWall[i], layer.get(), 0, 0, false, false, 2, [this, slot] {
                auto done = slot->lock();
                effectArr.erase(std::remove(effectArr.begin(), effectArr.end(), done), effectArr.end());
            });
        if (!fx) continue;
        // Effects fan out around the aiming point: 0, -40, 80, -120 for the first four elements.
        const double shift = static_cast<double>(i) * 40 * (i % 2 == 0 ? 1 : -1);
        const rt::Point at = layer->globalToLocal(localToGlobal({base + shift, 275}));
        fx->setX(at.x - fx->width() / 2);
        fx->setY(at.y - fx->height());
        *slot = fx;
        effectArr.push_back(fx);
    }
    // Emptied here so that the next volley collects its own elements.
    elementArrWall.clear();
    auto targets = exposePetArr;
    // The cells show the damage booked during the volley; the loop uses a copy in case a cell's
    // reaction changes the list.
    for (auto& c : targets) c->reduceHP();
    reduceWallHPAnimation();
    BattleController::instance().addPlayerHP();
    BattleState::setCurrState(BattleState::ATTACK_MONSTER_WAIT);
}

// Turns the HP lost so far into fallen segments, fades their pictures and exposes the pets behind
// them. It works from totals, so one heavy volley can drop several segments.
void BattlePVPPanel::reduceWallHPAnimation() {
    if (destoryAllWall) return;
    refreshHPText();
    // A wall of 2500 has a unit of 250; at 1800 HP left, 700 / 250 gives 2 fallen segments.
    int fallen = (totalWallHP - currWallHP) / unitWallHP;
    // With 7 HP and a unit of 1 the division gives only 7 when the wall is gone, so zero HP is set
    // to ten directly.
    if (currWallHP <= 0) fallen = kSegments;
    if (fallen >= kSegments) {
        fallen = kSegments;
        destoryAllWall = true;
    }
    // Damage that finishes no further segment changes the HP text only, without shake or fade.
    if (fallen <= destoryWallNum) return;
    destoryWallNum = fallen;
    // Shows the picture of the next standing state, such as "wall3" after two segments have
    // fallen; after the tenth there is none to show.
    if (fallen < kSegments)
        if (auto next = wallPicture(fallen + 1)) {
            rt::Tween::killTweensOf(rt::TweenTarget::of(next));
            next->setAlpha(1);
            next->setVisible(true);
        }
    {
        // An earlier shake is ended first, because the new one takes the wall's present x as its
        // end point and could otherwise leave it displaced.
        rt::Tween::killTweensOf(rt::TweenTarget::of(defendWall), true);
        rt::TweenVars v;
        v.set("x", defendWall->x() - 10);
        v.ease = &rt::ease::elasticOut;
        rt::Tween::from(rt::TweenTarget::of(defendWall), 1, std::move(v));
    }
    for (int k = 1; k <= fallen; ++k) {
        auto pic = wallPicture(k);
        // Pictures already hidden or already fading are passed over, so a fade is not started
        // twice.
        if (!pic || !pic->visible() || rt::Tween::isTweening(pic.get())) continue;
        // Weak, so the fade's end does nothing if the picture is gone by then.
        std::weak_ptr<rt::DisplayObject> weak = pic;
        rt::TweenVars v;
        v.set("alpha", 0);
        v.onComplete = [weak] {
            if (auto p = weak.lock()) p->setVisible(false);
        };
        rt::Tween::to(rt::TweenTarget::of(pic), 0.2, std::move(v));
    }
    // Two segments free one position, from 4 down to the leader at 0: two fallen expose position
    // 4, five expose 4 and 3, ten expose all five. Positions without a pet are passed over.
    for (int pos = 4; pos >= 5 - fallen / 2; --pos) {
        auto& cell = cellDic[static_cast<std::size_t>(pos)];
        if (!cell->isExpose() && cell->petVO()) cell->setIsExpose(true);
        hasExpose = true;
    }
}

// Returns early until the round has played out, so it has to be called again until it gets
// through. Dead pets leave enemyPetArr first, which is safe to repeat.
void BattlePVPPanel::attackEnemyWait(const std::function<void()>& win) {
    for (const auto& c : exposePetArr)
        if (c->currHP() == 0) enemyPetArr.erase(std::remove(enemyPetArr.begin(), enemyPetArr.end(), c), enemyPetArr.end());
    for (const auto& c : exposePetArr)
        if (c->attacking) return;
    if (!effectArr.empty()) return;
    hurtWallNum = 0;
    effectArr.clear();
    exposePetArr.clear();
    // Pets uncovered in this round become targets only here, which is why they cannot be hit
    // before the next volley.
    for (const auto& c : enemyPetArr)
        if (c->isExpose()) exposePetArr.push_back(c);
    hasExpose = !exposePetArr.empty();
    BattleController::instance().playerAttackComplete();
    // The win depends on the pets alone; the wall's HP is not asked.
    if (enemyPetArr.empty() && win) win();
}

// Counts the pets still in the list, including those hidden behind the wall.
int BattlePVPPanel::getEnemyAttack() const {
    int sum = 0;
    for (const auto& c : enemyPetArr)
        if (c->petVO()) sum += c->petVO()->atkCurrent;
    return sum;
}

// ---------------------------------------------------------------- the result

void BattlePVPPanel::pvpResultRequest() {
    if (!m_enemyData || m_pending) return;
    _costDiamonCount = 0;
    BattleState::setCurrState(BattleState::WAITING);
    SoundManager::instance().stopAll();
    // Set before the request goes out. Both callbacks return when it is false, so only the first
    // answer is used, and a second report cannot start while one is open.
    m_pending = true;
    ServerInterfaceManager::instance().callDataServer(
        ServerInterfaceManager::Request{"endPVPBattle", {m_enemyData->rivalID},
                                        {[this](const WireValue& r) { pvpResultCallBack(r); }}},
        [this](const ServerInterfaceManager::ErrorRecord& e) { resultError(e.msg); });
}

void BattlePVPPanel::pvpResultCallBack(const WireValue& reply) {
    if (!m_pending) return;
    m_pending = false;
    PlayerData& pd = PlayerData::instance();
    // Field 0 is a gain and is added. The ranking, win count, stamina, experience and level fields
    // hold new totals, with the present value as fallback.
    pd.setGold(pd.gold() + static_cast<int>(reply[0].asInt(0)));
    pd.pvpRanking = static_cast<int>(reply[1].asInt(pd.pvpRanking));
    // The loader takes a list of reports, so the single one is wrapped in an array.
    PVPData::instance().loadBattleReport(WireValue::array(WireValue::Array{reply[2]}));
    pd.pvpWinNum = static_cast<int>(reply[3].asInt(pd.pvpWinNum));
    const int bonus = static_cast<int>(reply[4].asInt(0));
    // Must be read before the stamina and its maximum change below. A player who was already full
    // is shown the other text instead of the bonus.
    const bool belowCap = pd.stamina() < pd.staminaMax;
    const bool showBonus = bonus > 0 && belowCap;
    const std::string energy = showBonus ? "+" + std::to_string(bonus) : text("UI_DATA_27");
    const int after = static_cast<int>(reply[5].asInt(pd.stamina()));
    // Stamina may end above the maximum, which then rises with it: a maximum of 50 and a new value
    // of 55 make both 55.
    if (after >= pd.staminaMax) {
        pd.staminaMax = after;
        if (showBonus && NotificationManager::exists()) NotificationManager::instance().renewStaminaMax();
    }
    pd.setStamina(after);
    const std::string gain = "+" + std::to_string(reply[6].asInt(0));
    pd.setExpCurrent(static_cast<int>(reply[7].asInt(pd.expCurrent())));
    const int levelBefore = pd.level;
    const int level = static_cast<int>(reply[8].asInt(pd.level));
    const bool levelUp = level > levelBefore;
    // The level is only ever raised here; a lower one in the reply is ignored.
    if (levelUp) pd.level = level;
    pd.expRequire = static_cast<int>(reply[9].asInt(pd.expRequire));
    const std::string message = LanguageManager::exists()
                                    ? LanguageManager::instance().getTextByID(
                                          "UI_0928_20", {std::to_string(pd.pvpRanking), energy, gain})
                                    : std::to_string(pd.pvpRanking);
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
    // The box must be closed before the panel goes on; a level-up adds its effect and one more tap
    // before the return.
    MessageBox_CP::instance().show(message, [this, levelUp] {
        if (levelUp) showEffect();
        else doReturn();
    }, std::nullopt, "center");
}

void BattlePVPPanel::showEffect() {
    std::shared_ptr<rt::DisplayObjectContainer> tips =
        GlobalManager::exists() ? GlobalManager::instance().tipLayer : nullptr;
    // Without a tip layer there is no effect, but the wait for the tap and the return still take
    // place.
    m_levelUp = tips ? BlittingManager::instance().playEffect(EffectType::level_up, tips.get(), 0, 500, false, false, 3,
                                                              {}, false)
                     : nullptr;
    clickTip(true);
    onceOnTap([this] {
        // The effect lies on the global tip layer, which clear() does not touch, so it has to be
        // taken off here.
        if (m_levelUp && m_levelUp->parent()) m_levelUp->parent()->removeChild(m_levelUp.get());
        m_levelUp = nullptr;
        doReturn();
    });
}

// Called when the player has lost. With a limit of 3, two paid relives still bring an offer, while
// three report the loss at once; without season data the limit is 0 and no offer is made.
void BattlePVPPanel::checkPvpFail(const std::function<void(std::function<void()>)>& offer) {
    PVPData& data = PVPData::instance();
    const int limit = data.activityData() ? data.activityData()->costDiamondCount : 0;
    // The season's limit counts relives paid for; declining an offer reports the loss.
    if (_costDiamonCount < limit && offer) {
        offer([this] {
            // Remembered for pvpFailCallBack(), which then skips the defeat message, as the player
            // has already chosen to stop.
            m_gaveUp = true;
            pvpFail();
        });
        return;
    }
    _costDiamonCount = 0;
    pvpFail();
}

void BattlePVPPanel::pvpFail() {
    // The same guard as for a win: without a rival, or with a report still open, nothing is sent.
    if (!m_enemyData || m_pending) return;
    BattleState::setCurrState(BattleState::WAITING);
    SoundManager::instance().stopAll();
    m_pending = true;
    ServerInterfaceManager::instance().callDataServer(
        ServerInterfaceManager::Request{"pvpBattleEndFail", {m_enemyData->rivalID},
                                        {[this](const WireValue& r) { pvpFailCallBack(r); }}},
        [this](const ServerInterfaceManager::ErrorRecord& e) { resultError(e.msg); });
}

void BattlePVPPanel::pvpFailCallBack(const WireValue& reply) {
    if (!m_pending) return;
    m_pending = false;
    BattleController& ctrl = BattleController::instance();
    if (ctrl.gameOver) {
        ctrl.gameOver->hide();
        ctrl.gameOver = nullptr;
    }
    PVPData::instance().loadBattleReport(WireValue::array(WireValue::Array{reply[0]}));
    PlayerData& pd = PlayerData::instance();
    pd.pvpWinNum = static_cast<int>(reply[1].asInt(pd.pvpWinNum));
    // Copied and reset before the return, so the choice does not carry over to the next battle.
    const bool gaveUp = m_gaveUp;
    m_gaveUp = false;
    _costDiamonCount = 0;
    if (gaveUp) {
        doReturn();
        return;
    }
    MessageBox_CP::instance().show(Message::instance().BATTLE_FAIL, [this] { doReturn(); });
}

void BattlePVPPanel::resultError(const std::string& message) {
    // The battle is over either way: the server's text, then back to the arena.
    if (!m_pending) return;
    // Clears the same request state as a normal reply, so that a later battle can report its
    // result.
    m_pending = false;
    m_gaveUp = false;
    _costDiamonCount = 0;
    BattleController& ctrl = BattleController::instance();
    if (ctrl.gameOver) {
        ctrl.gameOver->hide();
        ctrl.gameOver = nullptr;
    }
    clickTip(false);
    MessageBox_CP::instance().show(message, [this] { doReturn(); });
}

void BattlePVPPanel::doReturn() {
    // Comes first, so that the rival, the lists and the battle are gone before the arena data is
    // requested.
    clear();
    clickTip(false);
    BattleController& ctrl = BattleController::instance();
    if (ctrl.boutNumSP) ctrl.boutNumSP->removeCloth();
    // A ranking of 0 or less does not count as top ten; only 1 to 10 do.
    const bool top10 = PlayerData::instance().pvpRanking > 0 && PlayerData::instance().pvpRanking <= 10;
    PVPData::instance().loadRivalsAndTop10ByServer(top10, [this] {
        // Runs once the loading calls back. The check is needed because calling an empty
        // std::function throws.
        if (openArena) openArena();
    });
    // The music changes right after the request and does not wait for the arena to open.
    SoundManager::instance().playBGM(SoundType::bgmNoBattle);
}

void BattlePVPPanel::clear() {
    // The rival's data is cleared while the pointer still holds it.
    if (m_enemyData) m_enemyData->clear();
    m_enemyData = nullptr;
    destoryWallNum = 0;
    destoryAllWall = false;
    missleArr.clear();
    elementArrWall.clear();
    // Effects still playing find nothing to erase when their callbacks run later.
    effectArr.clear();
    exposePetArr.clear();
    enemyPetArr.clear();
    hasExpose = false;
    hurtWallNum = 0;
    if (m_rivalName) {
        m_rivalName->destory();
        m_rivalName = nullptr;
    }
    // The five cells are emptied but stay in cellDic, ready for the next rival.
    for (auto& c : cellDic) c->clear();
    BattleController::instance().clearBattle();
}

}  // namespace velmora
