/*
 * Runs the pets' active skills and leader skills in battle, each looked up by name in one of two
 * tables of closures. A tap on a charged head asks for confirmation and then runs the active
 * routine; leader routines come in through useLeaderSkill(). Most damaging routines give the
 * monsters their hit at launch, let missiles fly, call reduceHP() on landing, wait for effects and
 * HP bars, and then clear the dead and pass the turn on. While that runs the battle state is
 * WAITING, which blocks further skill taps. m_skillPet holds the acting head between these steps,
 * and m_generation lets reset() turn callbacks still pending into no-ops.
 */
#include "game/controller/SkillController.hpp"

#include <cmath>

#include "game/battle/BattlePVPPanel.hpp"
#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/battle/OperateTimer.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/ElementType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/module/ui/battle/component/SkillInfo_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/HtmlText.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kMissileTime = 0.4;
// Integer division gives 41 ms, about one frame at 24 frames per second; settle() polls at this
// pace.
constexpr std::int64_t kFrameMs = 1000 / 24;

// Row is the attacker's element, column the defender's. The remainder keeps both inside a 5 x 5
// table, so element 5 reads as 0; a negative element would not be brought into range.
double multiplier(int attacker, int defender) {
    return Constants::restriction[static_cast<std::size_t>(attacker % 5)][static_cast<std::size_t>(defender % 5)];
}

// A cell without a monster counts as element 0, so callers can look up a multiplier without a null
// check.
int elementOf(const MonsterCell& c) { return c.monster() ? c.monster()->element : 0; }

BattleController& battle() { return BattleController::instance(); }
}  // namespace

SkillController::SkillController(Token) {
    registerRoutines();
    registerLeaderRoutines();
}

// The heads can outlive this controller and their listeners capture `this`, so the listeners still
// registered are removed here. lock() skips heads that are already gone.
SkillController::~SkillController() {
    if (m_delayId) rt::Scheduler::instance().clearTimeout(m_delayId);
    for (auto& [index, wiring] : m_wired)
        if (auto head = wiring.head.lock())
            for (rt::ListenerId id : wiring.ids) head->removeEventListener(id);
}

// ---------------------------------------------------------------- the routine tables

void SkillController::registerRoutines() {
    // The keys must equal the skillFun text of the skill data letter for letter. A key that
    // differs is not found by runRoutine(), and confirmUseSkill() then spends the charge with no
    // effect.
    auto& r = m_routines;
    // Breath: every monster, A x k x multiplier of the element.
    const struct {
        const char* name;
        int k, element;
    } breaths[] = {{"fireBreath", 3, 0},      {"flameBreath", 5, 0},      {"lavaBreath", 10, 0},
                   {"coldBreah", 3, 1},       {"iceBreath", 5, 1},        {"blizzardBreath", 10, 1},
                   {"windBreath", 3, 2},      {"tornadoBreath", 5, 2},    {"hurricaneBreath", 10, 2},
                   {"blinkBreath", 3, 3},     {"lightningBreath", 5, 3},  {"thunderBreath", 10, 3},
                   {"darkBreath", 3, 4},      {"chaosBreath", 5, 4},      {"hellBreath", 10, 4}};
    // The numbers are copied into the closure because the table is a local array that is gone when
    // this function returns; capturing `b` by reference would dangle.
    for (const auto& b : breaths) r[b.name] = [this, k = b.k, e = b.element] { breath(k, e); };
    const struct {
        const char* name;
        int k;
    } blasters[] = {{"blaster", 5}, {"energyBlaster", 10}, {"powerBlaster", 20}, {"bigBangBlaster", 30}};
    for (const auto& b : blasters) r[b.name] = [this, k = b.k] { blaster(k); };
    const struct {
        const char* name;
        int base, element;
    } balls[] = {{"fireBall", 1000, 0},  {"flameBall", 3000, 0},     {"coldBall", 1000, 1},  {"iceBall", 3000, 1},
                 {"windBall", 1000, 2},  {"tornadoBall", 3000, 2},   {"blinkBall", 1000, 3}, {"lightningBall", 3000, 3},
                 {"darkBall", 1000, 4},  {"chaosBall", 3000, 4}};
    for (const auto& b : balls) r[b.name] = [this, base = b.base, e = b.element] { ball(base, e); };
    r["millionGravity"] = [this] { gravity(0.15); };
    r["billionGravity"] = [this] { gravity(0.3); };
    r["gasFog"] = [this] { fog(1); };
    r["poisonFog"] = [this] { fog(2); };
    r["hydraFog"] = [this] { fog(5); };
    r["blessLight"] = [this] { healPlayer(300); };
    r["restoreLight"] = [this] { healPlayer(500); };
    r["healLight"] = [this] { healPlayer(2000); };
    // The total HP is read when the skill runs, not at registration, so it follows the battle in
    // progress.
    r["holyLight"] = [this] { healPlayer(battle().totalHP()); };
    // The caster may be missing or have no pet; the heal is then 0, and healPlayer() still runs.
    r["heal"] = [this] { healPlayer(m_skillPet && m_skillPet->petVO() ? m_skillPet->petVO()->healCurrent * 5 : 0); };
    r["blessHeal"] = [this] {
        healPlayer(m_skillPet && m_skillPet->petVO() ? m_skillPet->petVO()->healCurrent * 10 : 0);
    };
    r["shock"] = [this] { shock(3); };
    r["powerShock"] = [this] { shock(5); };
    r["protectStance"] = [this] { stance(3); };
    r["defenseStance"] = [this] { stance(5); };
    r["defenseBreak"] = [this] { defenceBreak(0.5); };
    r["armorBreak"] = [this] { defenceBreak(0.25); };
    // Block types here run from 0 to 5: 0 to 4 are the elements used by the tables above, and 5 is
    // the heart.
    const struct {
        const char* name;
        int from, to;
    } conversions[] = {{"heartToFire", 5, 0},    {"heartToDark", 5, 4},   {"fireToHeart", 0, 5},
                       {"darkToHeart", 4, 5},    {"waterToFire", 1, 0},   {"naturalToWater", 2, 1},
                       {"fireToNatural", 0, 2},  {"darkToLight", 4, 3},   {"lightToDark", 3, 4},
                       {"heartToWood", 5, 2},    {"heartToWater", 5, 1},  {"heartToLight", 5, 3}};
    for (const auto& c : conversions) r[c.name] = [this, from = c.from, to = c.to] { conversion(from, to); };
    r["refreshGems"] = [this] { refreshBoard(); };
}

void SkillController::registerLeaderRoutines() {
    auto& r = m_leaderRoutines;
    const struct {
        const char* name;
        int element;  // -1 every head
        double factor;
    } raises[] = {{"powerOfFire", 0, 1.5},   {"powerOfWater", 1, 1.5},  {"powerOfNatural", 2, 1.5},
                  {"powerOfLight", 3, 1.5},  {"powerOfDark", 4, 1.5},   {"powerOfFlame", 0, 2},
                  {"powerOfIce", 1, 2},      {"powerOfEarth", 2, 2},    {"powerOfHoly", 3, 2},
                  {"powerOfDeath", 4, 2},    {"warriorRage", 0, 2},     {"warriorOth", 1, 1.5},
                  {"valkyrieHonor", ElementType::LIFE, 2}, {"heroism", -1, 1.2}};
    // Both leader arguments are ignored here: the raise depends on the element and factor from the
    // table, not on which head holds the skill.
    for (const auto& a : raises)
        r[a.name] = [this, e = a.element, f = a.factor](int, const std::shared_ptr<PlayerPetCell>&) {
            raiseAttack(e, f);
        };
    const struct {
        const char* name;
        int element;  // -1 every monster
        double factor;
    } guards[] = {{"protectOfFire", 0, 0.7},  {"protectOfWater", 1, 0.7}, {"protectOfNatural", 2, 0.7},
                  {"protectOfLight", 3, 0.7}, {"protectOfDark", 4, 0.7},  {"protectOfFlame", 0, 0.5},
                  {"protectOfIce", 1, 0.5},   {"protectOfEarth", 2, 0.5}, {"protectOfHoly", 3, 0.5},
                  {"protectOfDeath", 4, 0.5}, {"ironWall", -1, 0.9},      {"steelWall", -1, 0.8}};
    for (const auto& g : guards)
        r[g.name] = [this, e = g.element, f = g.factor](int, const std::shared_ptr<PlayerPetCell>&) {
            lowerAttack(e, f);
        };
    // Healing: the argument is the holder's heal value H.
    r["healingSong"] = [](int h, const std::shared_ptr<PlayerPetCell>&) {
        if (h != -1) battle().setCurrHeal(battle().currHeal() + h);
    };
    r["healingBless"] = [](int h, const std::shared_ptr<PlayerPetCell>&) {
        // The sum is cut to a whole number after adding: a heal of 200 with H = 101 gives 250.5,
        // stored as 250.
        if (h != -1) battle().setCurrHeal(static_cast<int>(battle().currHeal() + h * 0.5));
    };
    r["healingDance"] = [](int h, const std::shared_ptr<PlayerPetCell>&) {
        if (h != -1) battle().setCurrHeal(battle().currHeal() + h * 3);
    };
    r["healingWonder"] = [](int h, const std::shared_ptr<PlayerPetCell>&) {
        // This replaces the heal instead of adding to it, so order matters when two holders heal.
        // With H = 100 for both, healingSong after it gives 600, but healingSong before it is lost
        // and leaves 500.
        if (h != -1) battle().setCurrHeal(h * 5);
    };
    // These three need the holder, since their damage comes from its attack. Through the integer
    // overload the holder is null and attackBout() returns at once.
    r["hellFire"] = [this](int, const std::shared_ptr<PlayerPetCell>& holder) { attackBout(holder, 0.5); };
    r["hellFlame"] = [this](int, const std::shared_ptr<PlayerPetCell>& holder) { attackBout(holder, 2); };
    r["hellInferno"] = [this](int, const std::shared_ptr<PlayerPetCell>& holder) { attackBout(holder, 5); };
    r["rebirth"] = [](int, const std::shared_ptr<PlayerPetCell>&) { battle().setCurrHP(1); };
    r["superRebirth"] = [](int, const std::shared_ptr<PlayerPetCell>&) { battle().setCurrHP(1); };
    r["handOfExpert"] = [this](int, const std::shared_ptr<PlayerPetCell>&) { addMoveTime(1); };
    r["handOfMaster"] = [this](int, const std::shared_ptr<PlayerPetCell>&) { addMoveTime(2); };
    r["handOfGod"] = [this](int, const std::shared_ptr<PlayerPetCell>&) { addMoveTime(3); };
    // The debug tap reaches its strike through the same door.
    r["debugStrikeAll"] = [this](int, const std::shared_ptr<PlayerPetCell>&) { debugStrikeAll(); };
}

std::vector<std::string> SkillController::routineNames() const {
    std::vector<std::string> out;
    for (const auto& [name, fn] : m_routines) out.push_back(name);
    return out;
}

std::vector<std::string> SkillController::leaderRoutineNames() const {
    std::vector<std::string> out;
    // The debug entry shares the table but is no leader skill, so it is kept out of the list of
    // names.
    for (const auto& [name, fn] : m_leaderRoutines)
        if (name != "debugStrikeAll") out.push_back(name);
    return out;
}

// False means that no routine has this name. True says only that the routine was started; its
// missiles and effects may run on long after the return.
bool SkillController::runRoutine(const std::string& name) {
    auto it = m_routines.find(name);
    if (it == m_routines.end()) return false;
    it->second();
    return true;
}

// This form serves routines that need a number, such as the heal value. The holder is null, and an
// unknown name is ignored.
void SkillController::useLeaderSkill(const std::string& name, int argument) {
    auto it = m_leaderRoutines.find(name);
    if (it != m_leaderRoutines.end()) it->second(argument, nullptr);
}

// This form serves routines that need the head itself. The number is -1, which the healing
// routines take as no value.
void SkillController::useLeaderSkill(const std::string& name, const std::shared_ptr<PlayerPetCell>& holder) {
    auto it = m_leaderRoutines.find(name);
    if (it != m_leaderRoutines.end()) it->second(-1, holder);
}

// ---------------------------------------------------------------- presses and the confirmation

void SkillController::addSkillLister(const std::shared_ptr<PlayerPetCell>& head) {
    if (!head || !BattleState::EnableSkill()) return;
    wireHead(head);
}

// Each head index has one wiring slot. Wiring a new head to an index first takes the listeners off
// the old one, so wiring the same head twice does not make one tap fire twice.
void SkillController::wireHead(const std::shared_ptr<PlayerPetCell>& head) {
    auto& w = m_wired[head->index()];
    if (auto old = w.head.lock())
        for (rt::ListenerId id : w.ids) old->removeEventListener(id);
    w.ids.clear();
    w.head = head;
    // The listener lives inside the head, so a shared pointer captured in it would make the head
    // keep itself alive. The raw pointer is valid whenever the head is dispatching an event.
    PlayerPetCell* raw = head.get();
    w.ids.push_back(head->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this, raw](rt::Event& e) {
        e.stopPropagation();
        doSkillClick(raw);
    }));
    // Hiding on both release and roll-out covers a finger that slides off the head before it
    // lifts. The exists() test avoids creating the tip just to hide it.
    auto hideTip = [](rt::Event&) {
        if (SkillInfo_CP::exists()) SkillInfo_CP::instance().hide();
    };
    w.ids.push_back(head->addEventListener(rt::MouseEvent::MOUSE_UP, hideTip));
    w.ids.push_back(head->addEventListener(rt::MouseEvent::ROLL_OUT, hideTip));
}

void SkillController::doSkillClick(PlayerPetCell* head) {
    // Any other state means that a move, a flight or an effect is in progress, and a second skill
    // then would overwrite m_skillPet under the running one.
    if (!head || BattleState::currState() != BattleState::WAITING_FOR_INPUT) return;
    if (!head->skillVO()) return;
    if (head->skillCharged()) {
        // The caster is stored before the dialog opens because both answers work on it:
        // confirmUseSkill() runs its skill, notUserSkill() drops it.
        m_skillPet = std::static_pointer_cast<PlayerPetCell>(head->self());
        const SkillVO& skill = *head->skillVO();
        // The dialog shows HTML, so name and description are escaped; a "<" in either would
        // otherwise be read as a tag.
        Confirm_CP::instance().show(rt::HtmlText::escape(skill.name) + "<br>" + rt::HtmlText::escape(skill.description),
                                    [this] { confirmUseSkill(); }, [this] { notUserSkill(); }, rt::Point{80, 500});
        if (isSkillHelp) HelpController::instance().showBattleGuide();
        return;
    }
    if (!battle().isPVP) SkillInfo_CP::instance().show(*head);
}

void SkillController::notUserSkill() { m_skillPet = nullptr; }

void SkillController::confirmUseSkill() {
    if (!m_skillPet || !m_skillPet->skillVO()) {
        m_skillPet = nullptr;
        return;
    }
    const std::string name = m_skillPet->skillVO()->skillFun;
    // The charge goes to 0 before the routine runs, so it is spent even when the routine finds no
    // target.
    m_skillPet->setBoutNum(0);
    // A name without a routine spends the charge all the same.
    if (!runRoutine(name)) m_skillPet = nullptr;
    if (isSkillHelp) {
        isSkillHelp = false;
        HelpController::instance().removeBattleGuide();
        const std::uint64_t gen = m_generation;
        // If reset() runs within this half second, the generation no longer matches and the bubble
        // is not shown over another battle.
        rt::Scheduler::instance().setTimeout(500, [this, gen] {
            if (gen == m_generation) ChatBubble_CP::instance().show(1, Message::instance().NEWBIE_7_3);
        });
    }
}

// ---------------------------------------------------------------- active routine families

int SkillController::skillPetElement() const {
    return m_skillPet && m_skillPet->petVO() ? m_skillPet->petVO()->element : 0;
}

// This is the pet's own attack value, not the head's currAttack, which leader skills raise and the
// active routines overwrite.
int SkillController::attackOf(const PlayerPetCell& head) const {
    return head.petVO() ? head.petVO()->atkCurrent : 0;
}

// The base is attack times k, then each monster's element multiplier is applied and the result cut
// to a whole number. An attack of 200 with k = 3 gives 600, and a multiplier of 1.5 would make
// that 900. hurt() is called at launch; reduceHP() follows when the missiles land.
void SkillController::breath(int k, int element) {
    if (!m_skillPet) return;
    const int base = attackOf(*m_skillPet) * k;
    m_skillPet->setCurrAttack(base);
    missleAllMonster();
    // The loop runs over a copy of the list, so a change to the battle's own list during hurt()
    // cannot upset it, and the cells stay alive meanwhile.
    auto cells = battle().monsterCellArr;
    for (auto& c : cells) c->hurt(static_cast<int>(base * multiplier(element, elementOf(*c))), element);
    m_skillPet->setCurrAttack(0);
}

void SkillController::blaster(int k) {
    if (!m_skillPet) return;
    const int element = skillPetElement();
    MonsterCell* target = battle().selectMonster(element);
    // With no target nothing has been launched and the state is still open for input, so dropping
    // the caster is all that is needed.
    if (!target) {
        m_skillPet = nullptr;
        return;
    }
    const int base = attackOf(*m_skillPet) * k;
    m_skillPet->setCurrAttack(base);
    missleAllMonster(target);
    target->hurt(static_cast<int>(base * multiplier(element, elementOf(*target))), element);
    m_skillPet->setCurrAttack(0);
}

// The base is a fixed number that does not grow with the pet's attack. The hit uses the element
// from the table, while the landing effect takes the caster's element.
void SkillController::ball(int base, int element) {
    if (m_skillPet) m_skillPet->setCurrAttack(base);
    missleAllMonster();
    auto cells = battle().monsterCellArr;
    for (auto& c : cells) c->hurt(static_cast<int>(base * multiplier(element, elementOf(*c))), element);
    if (m_skillPet) m_skillPet->setCurrAttack(0);
}

void SkillController::gravity(double f) {
    const int colour = skillPetElement();
    missleAllMonster();
    auto cells = battle().monsterCellArr;
    for (auto& c : cells) {
        // A share of the HP left, defence not counted; target selection's HP is not touched.
        const int value = static_cast<int>(c->currHP() * f);
        c->setHurtValue(value);
        c->showhHurt(colour, value);
    }
}

// The amount is worked out first, while the caster is certainly still set. Poison is marked at
// once, and the effects only hold back input until they end; no missiles fly and reduceHP() is not
// called.
void SkillController::fog(int k) {
    const int amount = m_skillPet ? attackOf(*m_skillPet) * k : 0;
    playAttackEffect();
    allMonsterPosion(amount);
}

// The heal must be set before addPlayerHP(), which takes no argument. Nothing is animated from
// here, so the state stays as it is and the caster is dropped at once.
void SkillController::healPlayer(int value) {
    battle().setCurrHeal(value);
    battle().addPlayerHP();
    m_skillPet = nullptr;
}

// These missiles are for show: with thenHit false their landing goes to missleOver(), which
// reopens input without reduceHP(). The turns are added at launch, so a monster at 1 goes to 4
// with n = 3.
void SkillController::shock(int n) {
    missleAllMonster(nullptr, false);
    addAllMonsterCD(n);
}

void SkillController::stance(int turns) {
    battle().setDefend(0.5, turns);
    m_skillPet = nullptr;
}

// The break lasts 3 turns for both skills that use it; they differ only in the factor.
void SkillController::defenceBreak(double f) {
    missleAllMonster(nullptr, false);
    breakAllMonsterDef(3, f);
}

void SkillController::conversion(int from, int to) {
    if (battle().board) battle().board->changeBlockType(from, to);
    m_skillPet = nullptr;
}

void SkillController::refreshBoard() {
    if (battle().board) battle().board->changeBlock();
    m_skillPet = nullptr;
}

void SkillController::addAllMonsterCD(int n) {
    for (auto& c : battle().monsterCellArr) c->setCd(c->cd() + n);
}

void SkillController::allMonsterPosion(int amount) {
    for (auto& c : battle().monsterCellArr) {
        c->poisonHurt = amount;
        c->setIsPoison(true);
    }
}

void SkillController::breakAllMonsterDef(int turns, double factor) {
    for (auto& c : battle().monsterCellArr) {
        c->setIsBreakDef(true);
        c->breakDefValue = factor;
        c->setBreakDefBout(turns);
    }
}

// ---------------------------------------------------------------- leader routine families

void SkillController::raiseAttack(int element, double factor) {
    for (auto& head : battle().petHeadArr) {
        if (!head->petVO() || (element != -1 && head->petVO()->element != element)) continue;
        if (head->currAttack() == 0) continue;
        head->setCurrAttack(static_cast<int>(head->currAttack() * factor));
    }
}

void SkillController::lowerAttack(int element, double factor) {
    // Only the monsters that strike in this turn: each strike is lowered once by each holder,
    // however many turns a monster waited before it.
    for (auto& c : battle().monsterCellArr) {
        if (c->currHP() <= 0 || c->cd() != 0) continue;
        if (element != -1 && elementOf(*c) != element) continue;
        // Each step is rounded down: a strike of 155 becomes 108 at 0.7, and a second holder at
        // 0.5 makes it 54.
        c->currAttack = static_cast<int>(c->currAttack * factor);
    }
}

// The hit is the holder's own attack times the factor, with no element multiplier applied here.
// The holder becomes the caster so that the missiles start at its head and the effect takes its
// element; finishHits() drops it.
void SkillController::attackBout(const std::shared_ptr<PlayerPetCell>& holder, double factor) {
    if (!holder || !holder->petVO()) return;
    m_skillPet = holder;
    const int hit = static_cast<int>(attackOf(*holder) * factor);
    const int colour = holder->petVO()->element;
    missleAllMonster();
    auto cells = battle().monsterCellArr;
    for (auto& c : cells) c->hurt(hit, colour);
}

void SkillController::addMoveTime(int seconds) {
    auto& bc = battle();
    if (bc.board && bc.board->timer) bc.board->timer->setTime(bc.board->timer->time() + seconds);
}

void SkillController::spellHurtEnemy() {
    // The spell has no casting head. With none set, the missiles start from the global origin and
    // the group takes element 0, while the hurt number is shown in colour 4.
    m_skillPet = nullptr;
    const std::size_t i = BattleRandom::random() < 0.5 ? 0 : 1;
    missleAllMonster();
    auto cells = battle().monsterCellArr;
    for (auto& c : cells) {
        int value = static_cast<int>(c->currHP() * Constants::spellHurt[i]);
        // A monster low on HP would round down to 0, so the hit is raised to at least 1.
        if (value < 1) value = 1;
        c->setHurtValue(value);
        c->showhHurt(4, value);
    }
}

void SkillController::debugStrikeAll() {
    auto& bc = battle();
    if (bc.isPVP) {
        // In the arena the debug strike asks the server for the win.
        BattlePVPPanel::instance()->pvpResultRequest();
        return;
    }
    auto heads = bc.petHeadArr;
    for (auto& head : heads) {
        if (!head->petVO()) continue;
        // The caster changes for each head, so each launch starts at its own head and keeps its
        // own element. This makes one missile group per pet, all in flight together.
        m_skillPet = head;
        missleAllMonster();
        auto cells = bc.monsterCellArr;
        for (auto& c : cells) c->hurt(10000, head->petVO()->element);
    }
}

// ---------------------------------------------------------------- missiles and hits

std::size_t SkillController::missilesInFlight() const {
    std::size_t n = 0;
    for (const auto& [id, g] : m_groups) n += static_cast<std::size_t>(g.remaining);
    return n;
}

// A null target means one missile for each monster. Input closes here and is reopened by
// missleOver() or finishHits(), so a launch whose arrival never came would leave the battle in
// WAITING.
void SkillController::missleAllMonster(MonsterCell* target, bool thenHit) {
    BattleState::setCurrState(BattleState::WAITING);
    auto layer = EffectLayer::instance();
    const std::uint64_t id = m_nextGroup++;
    MissileGroup& group = m_groups[id];
    // The element is stored per group because m_skillPet may be cleared or belong to another head
    // by the time the missiles land.
    group.element = skillPetElement();
    group.thenHit = thenHit;
    std::vector<MonsterCell*> targets;
    if (target) targets.push_back(target);
    else
        for (auto& c : battle().monsterCellArr) targets.push_back(c.get());
    // The heads, the monsters and the effect layer have different parents, so both ends of the
    // flight go through global coordinates into the layer's own.
    const rt::Point from = layer->globalToLocal(m_skillPet ? m_skillPet->getCenterToGlobal() : rt::Point{0, 0});
    const std::uint64_t gen = m_generation;
    for (MonsterCell* t : targets) {
        auto missile = std::make_shared<rt::Sprite>();
        missile->setMouseEnabled(false);
        missile->setMouseChildren(false);
        BlittingManager::instance().playEffect(EffectType::missle, missile.get(), 0, 0, true, true);
        missile->setX(from.x);
        missile->setY(from.y);
        layer->addChild(missile);
        group.missiles.push_back(missile);
        ++group.remaining;
        const rt::Point to = layer->globalToLocal(t->getCenterToGlobel());
        rt::TweenVars v;
        v.set("x", to.x).set("y", to.y).set("scaleX", 1).set("scaleY", 1);
        v.onComplete = [this, gen, id] {
            if (gen == m_generation) groupArrived(id);
        };
        rt::Tween::to(rt::TweenTarget::of(missile), kMissileTime, std::move(v));
    }
    if (group.remaining == 0) {
        // Nothing to fly to: the skill goes on at the next frame as if the missiles had landed.
        ++group.remaining;
        scheduleEnd([this, id] { groupArrived(id); });
    }
}

// Each missile reports here and the last one goes on: with three monsters the count runs 3, 2, 1,
// 0. The group leaves the map before the next step, so a late call with the same id finds nothing.
void SkillController::groupArrived(std::uint64_t id) {
    auto it = m_groups.find(id);
    if (it == m_groups.end() || --it->second.remaining > 0) return;
    MissileGroup group = std::move(it->second);
    m_groups.erase(it);
    for (auto& m : group.missiles)
        if (auto* p = m->parent()) p->removeChild(m.get());
    if (group.thenHit) attackMonsters(group.element);
    else missleOver();
}

void SkillController::missleOver() {
    m_skillPet = nullptr;
    BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
}

// m_outstanding is shared by all groups, so when a second group lands while the first still has
// effects playing, settling waits for both.
void SkillController::attackMonsters(int element) {
    auto layer = EffectLayer::instance();
    auto cells = battle().monsterCellArr;
    const bool quiet = GlobalManagerState::isLowDevice && PlayerData::instance().helpON;
    const std::uint64_t gen = m_generation;
    auto done = [this, gen] {
        if (gen == m_generation) animationComplete();
    };
    if (quiet) {
        // One delay stands for every effect on a low-end device during the tutorial.
        ++m_outstanding;
        m_delayId = rt::Scheduler::instance().setTimeout(1000, [this, done] {
            m_delayId = 0;
            done();
        });
    }
    for (auto& c : cells) {
        if (!quiet) {
            ++m_outstanding;
            const rt::Point at = layer->globalToLocal(c->getCenterToGlobel());
            // When no effect could be played, nothing will call `done`, so a timer does it.
            // Calling it directly would be wrong: for the first of three monsters the count would
            // go from 1 to 0 and settle before the others were hit.
            if (!BlittingManager::instance().playElementEffect(element, layer.get(), at.x, at.y, true, false, 2, done))
                scheduleEnd(done);
        }
        c->reduceHP();
    }
    // With no monsters the loop counts nothing, so one pending end is added to still reach
    // finishHits() and its drop check.
    if (cells.empty() && !quiet) {
        ++m_outstanding;
        scheduleEnd(done);
    }
}

// Reached once per finished effect, or once for the single delay in the quiet case; the call that
// brings the count to 0 goes on to settle().
void SkillController::animationComplete() {
    if (m_outstanding > 0) --m_outstanding;
    if (m_outstanding > 0) return;
    settle();
}

void SkillController::settle() {
    // A monster that took its hit may still be running its HP bar down (or fading when dead);
    // the dead are cleared only once every run-down has ended, so each pays its coin and drops.
    for (auto& c : battle().monsterCellArr)
        if (c->attacking) {
            m_settling = true;
            // Looks again one frame later until no monster is still running down. The wait goes
            // through scheduleEnd(), so reset() also ends this polling.
            scheduleEnd([this] { settle(); }, kFrameMs);
            return;
        }
    m_settling = false;
    finishHits();
}

void SkillController::finishHits() {
    auto& bc = battle();
    m_skillPet = nullptr;
    // The dead go first, because the empty test below decides whether the wave is over. With none
    // left, checkDrop() takes over and the state is not touched here.
    bc.clearDieMonster();
    if (bc.monsterCellArr.empty()) {
        bc.checkDrop();
        return;
    }
    // The launch set WAITING, so CHECK_ATTACK_BOUT here means it was set while the missiles or
    // effects were under way; the player's attack is then completed instead of input being
    // reopened.
    if (BattleState::currState() == BattleState::CHECK_ATTACK_BOUT) bc.playerAttackComplete();
    else BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
}

// This has its own counter and its own end, apart from the missile hits: attackEffectOver()
// reopens input without clearing dead monsters or checking drops.
void SkillController::playAttackEffect() {
    BattleState::setCurrState(BattleState::WAITING);
    auto layer = EffectLayer::instance();
    const int element = skillPetElement();
    const std::uint64_t gen = m_generation;
    auto done = [this, gen] {
        if (gen == m_generation) attackEffectOver();
    };
    auto cells = battle().monsterCellArr;
    for (auto& c : cells) {
        ++m_fogOutstanding;
        const rt::Point at = layer->globalToLocal(c->getCenterToGlobel());
        if (!BlittingManager::instance().playElementEffect(element, layer.get(), at.x, at.y, true, false, 3, done))
            scheduleEnd(done);
    }
    if (cells.empty()) {
        ++m_fogOutstanding;
        scheduleEnd(done);
    }
}

void SkillController::attackEffectOver() {
    if (m_fogOutstanding > 0) --m_fogOutstanding;
    if (m_fogOutstanding > 0) return;
    m_skillPet = nullptr;
    BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
}

// The timer is not cancelled by reset(); it still fires, sees that the generation has moved on,
// and does nothing.
void SkillController::scheduleEnd(std::function<void()> fn, std::int64_t ms) {
    const std::uint64_t gen = m_generation;
    rt::Scheduler::instance().setTimeout(ms, [this, gen, fn = std::move(fn)] {
        if (gen == m_generation) fn();
    });
}

void SkillController::reset() {
    // Raised first, so that any callback from here on is stale, including one set off by the
    // clean-up below.
    ++m_generation;
    if (m_delayId) rt::Scheduler::instance().clearTimeout(m_delayId);
    m_delayId = 0;
    for (auto& [id, g] : m_groups)
        for (auto& m : g.missiles) {
            // The tweens are killed before the sprites leave the layer, so none goes on moving a
            // detached missile. The listeners in m_wired and the battle state are left as they
            // are.
            rt::Tween::killTweensOf(rt::TweenTarget::of(m));
            if (auto* p = m->parent()) p->removeChild(m.get());
        }
    m_groups.clear();
    m_outstanding = 0;
    m_fogOutstanding = 0;
    m_settling = false;
    m_skillPet = nullptr;
    if (SkillInfo_CP::exists()) SkillInfo_CP::instance().hide();
}

}  // namespace velmora
