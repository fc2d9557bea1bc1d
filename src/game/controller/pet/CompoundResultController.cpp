/*
 * Plays the outcome of a merge as a series of counts. init loads the record and its level rows,
 * then update takes one row at a time and updateExp moves the bar, the pet's experience and the
 * shared experience together. A full bar leads to petLevelUp, which counts the stats up and goes
 * on by itself or after a tap through nextUpdate; the last count ends in completeExp, the closing
 * message and the return. The counters are shared values moved by tweens, and a run number cuts
 * off callbacks of an earlier run. cleanUp ends a run at any point.
 */
#include "game/controller/pet/CompoundResultController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/PetShowStageController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundResult_POP.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// Cuts toward zero, so a running count of 12.9 shows 12 and a number appears once it is fully
// reached.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// 15 after 12 gives "+3"; an equal or lower value gives an empty text, which also clears the
// label.
std::string gain(int now, int before) { return now > before ? "+" + std::to_string(now - before) : ""; }

}  // namespace

CompoundResultController::CompoundResultController(Token) : m_petCell(std::make_shared<BagCell>()) {}

CompoundResultController::~CompoundResultController() { cleanUp(); }

// Wraps a callback so that it runs just within the run that made it. The run number is copied now
// and compared at the call: a callback made in run 4 does nothing once cleanUp has raised the
// number to 5. The weak pointer covers a callback that outlives the controller.
std::function<void()> CompoundResultController::guarded(std::function<void()> fn) const {
    std::weak_ptr<unsigned> run = m_run;
    return [run, at = *m_run, fn = std::move(fn)] {
        if (auto r = run.lock(); r && *r == at) fn();
    };
}

// Holds at most one stage tap handler: the old one is removed before the new one is added, and an
// empty handler just removes. The alive token is checked first, because m_tapOn is a plain pointer
// and the stage may be gone.
void CompoundResultController::onTap(std::function<void()> handler) {
    if (m_tapId && m_tapOn && !m_tapAlive.expired()) m_tapOn->removeEventListener(m_tapId);
    m_tapId = 0;
    m_tapOn = nullptr;
    if (!handler || !GlobalManager::exists() || !GlobalManager::instance().stage) return;
    rt::Stage* stage = GlobalManager::instance().stage;
    m_tapOn = stage;
    m_tapAlive = stage->aliveToken();
    m_tapId = stage->addEventListener(rt::MouseEvent::CLICK, [handler = std::move(handler)](rt::Event&) { handler(); });
}

void CompoundResultController::init(const std::shared_ptr<PetCompoundResult_POP>& screen,
                                    const std::shared_ptr<PetCompoundResult_POP_VO>& record) {
    if (!screen || !record || !record->petVO()) return;
    // The old run must end before the fields below are replaced, since cleanUp still needs the old
    // screen, listener id and record. An unusable record has already returned above and leaves the
    // running display alone.
    cleanUp();
    ++*m_run;
    m_screen = screen;
    auto& lang = LanguageManager::instance();
    const std::pair<std::shared_ptr<rt::TextField>*, const char*> labels[] = {
        {&screen->Txt_static1_EB, "UI_PET_DATA_09"},    {&screen->Txt_static2_EB, "UI_PET_DATA_10"},
        {&screen->Txt_static3_EB, "UI_PET_SORT_04"},    {&screen->Txt_static4_EB, "UI_PET_SORT_03"},
        {&screen->Txt_static5_EB, "UI_PET_SORT_05"},    {&screen->Txt_static6_EB, "UI_PET_CONPOUND_03"},
        {&screen->Txt_static7_EB, "UI_PET_CONPOUND_01"}};
    for (const auto& [field, id] : labels) setText(*field, lang.getValueById(id));
    m_record = record;
    m_pet = record->petVO();
    m_rows = record->data();
    TeamController::instance().show(screen);
    initPetInfo();
    update();
    m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
        if (e.target() == raw && exists()) instance().cleanUp();
    });
    PetShowStageController::instance().showCompound(screen, m_pet, record->mats(), 0, 570);
    setText(screen->Txt_CEXP_EB, std::to_string(record->compoundExp()));
}

// Shows the pet as it was before the merge and sets the counters to their starting values. The bar
// starts at the share of experience, such as 50 of 200 giving 0.25, and at 0 when the total is not
// positive.
void CompoundResultController::initPetInfo() {
    auto screen = m_screen.lock();
    if (!screen) return;
    const PetVO& pet = *m_pet;
    if (screen->img_DB && !screen->img_DB->contains(m_petCell.get())) screen->img_DB->addChild(m_petCell);
    m_petCell->setBitmapDataClassName(pet.ID_prefix());
    m_petCell->setPetIdPrefix(pet.ID_prefix());
    setText(screen->Txt_Name_EB, pet.name);
    setText(screen->Txt_ATK_EB, std::to_string(pet.atkCurrent));
    setText(screen->Txt_EXP_EB, std::to_string(pet.expCurrent));
    setText(screen->Txt_HP_EB, std::to_string(pet.hpCurrent));
    setText(screen->Txt_LV_EB, std::to_string(pet.lvCurrent));
    setText(screen->Txt_RE_EB, std::to_string(pet.healCurrent));
    setText(screen->Txt_SLV_EB, std::to_string(pet.skillLV));
    *m_bar = pet.expTotal > 0 ? std::clamp(double(pet.expCurrent) / pet.expTotal, 0.0, 1.0) : 0.0;
    if (screen->expBar_DB) screen->expBar_DB->setScaleX(*m_bar);
    for (const auto& field : {screen->Txt_LVplus_EB, screen->Txt_SLVplus_EB, screen->Txt_HPplus_EB,
                              screen->Txt_ATKplus_EB, screen->Txt_REplus_EB})
        setText(field, "");
    *m_expCounter = pet.expCurrent;
    *m_sharedCounter = m_record->compoundExp();
    // These values stay fixed for the whole run, so the plus labels show the gain since the merge
    // began: going from level 5 through 6 to 7 shows "+1" and then "+2".
    m_lvBefore = pet.lvCurrent;
    m_slvBefore = pet.skillLV;
    m_hpBefore = pet.hpCurrent;
    m_atkBefore = pet.atkCurrent;
    m_reBefore = pet.healCurrent;
}

// Takes the next level row and notes the record's present stats as the start of the stat count.
// With no row left the flag stays false, and updateExp makes the closing count to the remaining
// experience.
void CompoundResultController::update() {
    m_levelFlag = false;
    if (!m_rows.empty()) {
        m_targetRow = m_rows.front();
        m_rows.erase(m_rows.begin());
        // Must be read before petLevelUp calls setNextPetInfo on the record. The order is attack,
        // health, level, healing.
        m_stats = {m_record->atkCurrent(), m_record->hpCurrent(), m_record->lvCurrent(), m_record->healCurrent()};
        m_levelFlag = true;
    }
    updateExp();
}

void CompoundResultController::updateExp() {
    const auto& r = *m_record;
    double barEnd = 0, sharedEnd = 0, expEnd = 0;
    if (m_levelFlag) {
        barEnd = 1;
        // The shared experience pays for what this level still lacks: with 100 needed, 40 reached
        // and 500 shared, it falls by 60 to 440.
        sharedEnd = *m_sharedCounter - (r.expTotal() - *m_expCounter);
        expEnd = r.expTotal();
    } else {
        if (r.expTotal() > 0)
            barEnd = std::min(1.0, std::max(0.0, double(r.expCurrent()) / r.expTotal()));
        else
            barEnd = r.expCurrent() != 0 ? 1 : 0;
        // The last count spends what the pet ends up with: from 0 to 30 of 120, the bar goes to
        // 0.25 and 30 shared points fall to 0. The limit keeps the display from going negative.
        sharedEnd = std::max(0.0, *m_sharedCounter - (r.expCurrent() - *m_expCounter));
        expEnd = r.expCurrent();
    }
    rt::TweenVars bar;
    bar.set("value", barEnd);
    bar.onUpdate = guarded([this] {
        if (auto screen = m_screen.lock(); screen && screen->expBar_DB) screen->expBar_DB->setScaleX(*m_bar);
    });
    // One tween per round carries the next step: the bar when a level is gained, the shared
    // counter at the last count. Two would move the sequence on twice.
    if (m_levelFlag) bar.onComplete = guarded([this] { petLevelUp(); });
    rt::TweenVars shared;
    shared.set("value", sharedEnd);
    shared.onUpdate = guarded([this] { onUpdateCompoundExp(); });
    if (!m_levelFlag) shared.onComplete = guarded([this] { completeExp(); });
    rt::TweenVars expVars;
    expVars.set("value", expEnd);
    expVars.onUpdate = guarded([this] { onUpdateExp(); });
    // Tweens step in the order they were made: the one whose end moves the count on comes last,
    // so the counters have written their final values before the next step writes its own.
    rt::Tween::to(rt::TweenTarget::ofValue(m_expCounter), COUNT_SECONDS, std::move(expVars));
    rt::Tween::to(rt::TweenTarget::ofValue(m_bar), COUNT_SECONDS, std::move(bar));
    rt::Tween::to(rt::TweenTarget::ofValue(m_sharedCounter), COUNT_SECONDS, std::move(shared));
}

// Empties the bar, starts the stat count and the effect, and moves the record on before deciding
// how to continue.
void CompoundResultController::petLevelUp() {
    auto screen = m_screen.lock();
    if (!screen || !m_targetRow) return;
    *m_bar = 0;
    if (screen->expBar_DB) screen->expBar_DB->setScaleX(0);
    *m_statProgress = 0;
    rt::TweenVars stats;
    stats.set("value", 1);
    stats.onUpdate = guarded([this] { onUpdateInfo(); });
    stats.onComplete = guarded([this] { refreshPlus(); });
    rt::Tween::to(rt::TweenTarget::ofValue(m_statProgress), COUNT_SECONDS, std::move(stats));
    // An effect from the level before may still be on the screen, and m_levelUpEffect can hold
    // just one.
    removeEffect();
    m_levelUpEffect = BlittingManager::instance().playEffect(EffectType::level_up, screen.get(), 236, 560, false, false,
                                                             2, {}, false);
    *m_expCounter = 0;
    m_record->setNextPetInfo();
    // After the last row no tap is needed: 0 experience left finishes at once, and more than 0
    // starts the closing count. That update finds no row and leaves m_targetRow and m_stats alone,
    // so the stat count started above runs on to its proper end.
    if (m_rows.empty() && m_record->expCurrent() >= 0) {
        if (m_record->expCurrent() == 0)
            completeExp();
        else
            update();
        return;
    }
    setText(screen->Txt_EXP_EB, "0");
    if (GlobalManager::exists()) GlobalManager::instance().addClickTip();
    onTap(guarded([this] { nextUpdate(); }));
}

void CompoundResultController::onUpdateInfo() {
    auto screen = m_screen.lock();
    if (!screen || !m_targetRow) return;
    // The row is ordered level, health, attack, healing, unlike m_stats, so the indexes are paired
    // by hand. At progress 0.5 a stat going from 100 to 120 shows 110.
    const auto& row = *m_targetRow;
    const double p = *m_statProgress;
    auto at = [p](int from, int to) { return whole(from + (to - from) * p); };
    setText(screen->Txt_ATK_EB, at(m_stats[0], row[2]));
    setText(screen->Txt_HP_EB, at(m_stats[1], row[1]));
    setText(screen->Txt_LV_EB, at(m_stats[2], row[0]));
    setText(screen->Txt_RE_EB, at(m_stats[3], row[3]));
}

void CompoundResultController::onUpdateExp() {
    if (auto screen = m_screen.lock()) setText(screen->Txt_EXP_EB, whole(*m_expCounter));
}

void CompoundResultController::onUpdateCompoundExp() {
    if (auto screen = m_screen.lock()) setText(screen->Txt_CEXP_EB, whole(*m_sharedCounter));
}

// Runs when the stat count ends, so the gains appear beside finished numbers.
void CompoundResultController::refreshPlus() {
    auto screen = m_screen.lock();
    if (!screen || !m_targetRow) return;
    const auto& row = *m_targetRow;
    setText(screen->Txt_HPplus_EB, gain(row[1], m_hpBefore));
    setText(screen->Txt_LVplus_EB, gain(row[0], m_lvBefore));
    setText(screen->Txt_ATKplus_EB, gain(row[2], m_atkBefore));
    setText(screen->Txt_REplus_EB, gain(row[3], m_reBefore));
}

void CompoundResultController::nextUpdate() {
    if (GlobalManager::exists()) GlobalManager::instance().removeClickTip();
    onTap(nullptr);
    removeEffect();
    if (!m_rows.empty()) update();
    // A final experience below 0 has no count of its own: the count ends as after any other.
    else
        completeExp();
}

// Writes the final values straight from the record; experience below 0 is shown as 0. Skill level
// has no running count and changes here in one step.
void CompoundResultController::completeExp() {
    auto screen = m_screen.lock();
    if (!screen || !m_record) return;
    setText(screen->Txt_EXP_EB, std::to_string(std::max(0, m_record->expCurrent())));
    setText(screen->Txt_SLV_EB, std::to_string(m_record->skillLV()));
    setText(screen->Txt_SLVplus_EB, gain(m_record->skillLV(), m_slvBefore));
    // In help mode the event takes over and input is switched on; no tap handler or closing
    // message is set up here.
    if (PlayerData::instance().helpON) {
        AbcDispatcher::dispatchEvent(ComController_org::instance().Help_StartCom_COM);
        if (Common_POP::exists()) Common_POP::instance().setInput(true);
        return;
    }
    if (GlobalManager::exists()) GlobalManager::instance().addClickTip();
    // The tap handler is removed before the message opens, so further taps on the stage cannot
    // open it again.
    onTap(guarded([this] {
        if (GlobalManager::exists()) GlobalManager::instance().removeClickTip();
        onTap(nullptr);
        const std::string text = LanguageManager::instance().getTextByID(
            "UI_0928_17", {m_pet ? m_pet->name : "", std::to_string(m_record ? m_record->lvCurrent() : 0)});
        MessageBox_CP::instance().show(text, [] { instance().doReturn(); });
    }));
}

void CompoundResultController::doReturn() { PopUpManager::detailToManagement(); }

void CompoundResultController::removeEffect() {
    if (!m_levelUpEffect) return;
    if (auto* parent = m_levelUpEffect->parent()) parent->removeChild(m_levelUpEffect.get());
    m_levelUpEffect.reset();
}

// Called by init, by the screen's removal and by the destructor. The run number goes up first, so
// a callback still waiting is already void while the rest is taken down.
void CompoundResultController::cleanUp() {
    ++*m_run;
    if (m_removedId) {
        if (auto screen = m_screen.lock()) screen->removeEventListener(m_removedId);
        m_removedId = 0;
    }
    // A set id means a tap was being waited for and its hint is up. This has to come before
    // onTap(nullptr), which sets the id to 0.
    if (m_tapId && GlobalManager::exists()) GlobalManager::instance().removeClickTip();
    onTap(nullptr);
    for (const auto& counter : {m_bar, m_sharedCounter, m_expCounter, m_statProgress})
        rt::Tween::killTweensOf(rt::TweenTarget::ofValue(counter));
    removeEffect();
    // The record is reset just after this block, so setOwenPetInfo is called once per run even
    // when cleanUp runs again.
    if (m_record) {
        // The player record may already be gone when the whole game is taken down.
        if (PlayerData::exists()) m_record->setOwenPetInfo();
        if (BlittingManager::exists()) BlittingManager::instance().removeBlitData(EffectType::level_up);
    }
    m_record.reset();
    m_pet.reset();
    m_rows.clear();
    m_targetRow.reset();
    m_levelFlag = false;
}

}  // namespace velmora
