/*
 * Drives the reveal as a chain of stages: init() starts the video, a per-frame hook watches the
 * playback time, and each threshold hands over to the next step until the page accepts its closing
 * tap. The two watching phases share the one hook id m_check, so a phase stops its hook before the
 * next installs its own. m_stage records the progress and decides whether the stream must be
 * resumed, whether a tap may close the page and whether the layers need restoring. dispose() is
 * the common teardown for a new start, the return and the destructor, and it copes with a reveal
 * halted at any stage.
 */
#include "game/controller/pet/SummonResultController.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/petEvolution/pop/SummonResult_POP.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/device/AccelerometerEvent.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/media/Video.hpp"
#include "rt/media/VideoEvent.hpp"
#include "rt/media/VideoStream.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

constexpr const char* kVideo = "EvolutionResultEffect.flv";
// kCopyX is the centre line of the pet copies and kCopyBottom their lower edge. A picture 200 wide
// and 300 high is therefore placed at x 220, y 230.
constexpr double kCopyX = 320, kCopyBottom = 530;
constexpr double kStarX = 458, kStarY = 615, kStarGap = 25;

std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }

void put(const std::shared_ptr<rt::TextField>& field, const std::string& value) {
    if (field) field->setText(value);
}

// The tweens are killed first so that no motion keeps driving a picture that has been destroyed. A
// null picture is accepted, which lets dispose() pass members that were never filled.
void release(const std::shared_ptr<BitmapReuse>& picture) {
    if (!picture) return;
    rt::Tween::killTweensOf(rt::TweenTarget::of(picture));
    if (auto* p = picture->parent()) p->removeChild(picture.get());
    picture->destroy();
}

// Gives null when the sound manager does not exist, so callers test the result and the reveal runs
// on silently.
SoundManager* sound() { return SoundManager::exists() ? &SoundManager::instance() : nullptr; }

}  // namespace

SummonResultController::SummonResultController(Token) {}

SummonResultController::~SummonResultController() { dispose(); }

// A rarity outside 2 to 5 gives an empty name, which showEffcet() takes as nothing to play.
std::pair<std::string, double> SummonResultController::effectFor(int rare) {
    switch (rare) {
        case 2: return {EffectType::rare, 0};
        case 3: return {EffectType::super_rare, -10};
        case 4: return {EffectType::epic, -20};
        case 5: return {EffectType::legendary, -20};
        default: return {"", 0};
    }
}

// A screen without a payload is refused before dispose() is reached, so such a call leaves a
// running reveal untouched.
void SummonResultController::init(const std::shared_ptr<SummonResult_POP>& screen) {
    if (!screen || !screen->data) return;
    dispose();  // a reveal still running from before ends here, without its return action
    m_screen = screen;
    m_pet = screen->data->pet;
    m_callBack = screen->data->callback;
    m_type = screen->data->type;
    m_stage = Stage::Playing;
    m_grown = false;
    // The page takes no taps until onFadedIn() switches the mouse back on. doReturn() checks the
    // stage as well, because the listener is attached from the start.
    screen->setMouseEnabled(false);
    m_screenTap = screen->addEventListener(rt::MouseEvent::CLICK, [](rt::Event& e) {
        e.stopPropagation();
        instance().doReturn();
    });
    // Hidden for the length of the video; onVideoEnd() shows the layer again, and dispose() does
    // so if the reveal is cut short.
    if (GlobalManager::exists() && GlobalManager::instance().popLayer1) GlobalManager::instance().popLayer1->setVisible(false);
    showBookCloseEffect();
    if (auto* s = sound()) {
        s->stop(SoundType::bgmNoBattle, 1);
        s->playSFX(SoundType::se_summon);
    }
}

// A missing video reports the largest double, so every time threshold counts as passed. Without a
// stream the position is 0 and nothing is reached.
double SummonResultController::position() const {
    if (m_videoMissing) return std::numeric_limits<double>::max();
    return m_stream ? m_stream->time() : 0;
}

// Clearing the id makes a repeated call harmless and marks that no hook is installed.
void SummonResultController::stopCheck() {
    if (m_check) rt::FrameLoop::instance().removeHook(m_check);
    m_check = 0;
}

void SummonResultController::showBookCloseEffect() {
    // A negative duration means the length is not known yet; the end test in showBookOpenEffect()
    // waits while it stays so.
    m_duration = -1;
    m_videoMissing = false;
    m_stream = std::make_shared<rt::VideoStream>();
    m_video = std::make_shared<rt::Video>(640, 960);
    m_video->setName("revealVideo");
    if (GlobalManager::exists()) {
        auto& gm = GlobalManager::instance();
        // Inserting at the index of popLayer1 puts the video directly beneath that layer, so the
        // page can later fade in over the picture.
        if (gm.stage && gm.popLayer1) gm.stage->addChildAt(m_video, gm.stage->getChildIndex(gm.popLayer1.get()));
    }
    m_video->attachStream(m_stream.get());
    // Both listeners below hold their own copy of this lambda, because they can fire after this
    // function has returned. It drops any earlier hook first, so a repeated event does not leave
    // two hooks running.
    auto startCheck = [this] {
        stopCheck();
        m_check = rt::FrameLoop::instance().addHook(rt::FrameLoop::Phase::EnterFrame, [this] {
            if (position() < BOOK_CLOSED_AT) return;
            // The hook must go before onBookClosed() runs, because that call may install the next
            // one under the same m_check; stopping afterwards would remove the new hook.
            stopCheck();
            onBookClosed();
        });
    };
    m_meta = m_stream->addEventListener(rt::VideoEvent::METADATA, [this, startCheck](rt::Event& e) {
        if (auto* v = dynamic_cast<rt::VideoEvent*>(&e)) m_duration = v->duration();
        startCheck();
    });
    // A video that cannot be had: the sequence goes on as if it had ended (a summon still waits
    // for its tap or shake on the closed book).
    m_missing = m_stream->addEventListener(rt::VideoEvent::NOT_FOUND, [this, startCheck](rt::Event&) {
        m_videoMissing = true;
        m_duration = 0;
        startCheck();
    });
    // Started last, when both listeners are in place, so neither the metadata nor the not-found
    // event can be missed.
    m_stream->play(kVideo);
}

void SummonResultController::onBookClosed() {
    auto& gm = GlobalManager::instance();
    gm.addShakeTip(-420);
    if (auto* s = sound()) s->stop(SoundType::se_summon, 1);
    if (m_type != SummonResult_POP_VO::SUMMON) {
        showBookOpenEffect();
        return;
    }
    // This stage tells showBookOpenEffect() that the stream was paused and needs resuming. Other
    // types return above and keep the video running.
    m_stage = Stage::WaitingOnBook;
    if (m_stream) m_stream->pause();
    if (gm.stage) {
        // The dispatcher is remembered together with the listener id, since stopWaiting() needs
        // both to detach the tap.
        m_tapSource = gm.stage;
        m_stageTap = gm.stage->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) {
            // Waiting ends before the book opens, so a shake following the tap cannot open it a
            // second time.
            stopWaiting();
            showBookOpenEffect();
        });
    }
    if (rt::Accelerometer::isSupported()) {
        m_accelerometer = std::make_unique<rt::Accelerometer>();
        m_shake = m_accelerometer->addEventListener(rt::AccelerometerEvent::UPDATE, [this](rt::Event& e) {
            auto* a = dynamic_cast<rt::AccelerometerEvent*>(&e);
            // One axis is enough and the sign does not matter: x at -1.2 with y at 0 opens the
            // book, while exactly 1 on both axes does not.
            if (!a || (std::abs(a->accelerationX()) <= 1 && std::abs(a->accelerationY()) <= 1)) return;
            stopWaiting();
            showBookOpenEffect();
        });
    }
}

// Detaches both ways of opening the book, whichever of them fired. Ids and pointers are cleared,
// so dispose() can call this again or when no wait was ever started.
void SummonResultController::stopWaiting() {
    if (m_tapSource && m_stageTap) m_tapSource->removeEventListener(m_stageTap);
    m_tapSource = nullptr;
    m_stageTap = 0;
    if (m_accelerometer && m_shake) m_accelerometer->removeEventListener(m_shake);
    m_shake = 0;
    m_accelerometer.reset();
}

void SummonResultController::showBookOpenEffect() {
    // The old stage has to be read here, before the next line overwrites it; otherwise a paused
    // summon video would stay halted and its end would not be reached.
    if (m_stage == Stage::WaitingOnBook && m_stream) m_stream->resume();
    m_stage = Stage::Opening;
    auto& gm = GlobalManager::instance();
    gm.removeShakeTip();
    if (auto* s = sound()) s->playSFX(SoundType::se_summon_creature, 1, 200);
    if (m_pet) {
        const std::string name = m_pet->bigPictureName();
        for (int i = 0; i < 4; ++i) {
            auto copy = std::make_shared<BitmapReuse>(name, true);
            copy->setName("copy" + std::to_string(i));
            // Hidden until its own growth tween first updates, so the picture does not show over
            // the book before its turn.
            copy->setVisible(false);
            // Opacity rises with the index, 0.7, 0.8, 0.9 and 1.0, and each later copy is added
            // above the earlier ones, so the last and solid one ends on top.
            copy->setAlpha(0.7 + 0.1 * i);
            copy->setX(kCopyX - copy->width() / 2);
            copy->setY(kCopyBottom - copy->height());
            if (gm.stage) gm.stage->addChild(copy);
            m_copies.push_back(copy);
        }
    }
    stopCheck();
    // This hook does two jobs each frame: it starts the growth once and then watches for the end
    // of the video.
    m_check = rt::FrameLoop::instance().addHook(rt::FrameLoop::Phase::EnterFrame, [this] {
        const double at = position();
        // m_grown keeps the growth from restarting on each later frame. With a missing video it is
        // skipped, since the reported position says nothing about real playback.
        if (!m_grown && at >= GROWTH_AT && !m_videoMissing) {
            m_grown = true;
            for (std::size_t i = 0; i < m_copies.size(); ++i) {
                auto copy = m_copies[i];
                const double w = copy->width(), h = copy->height();
                const double cx = copy->x() + w / 2, cy = copy->y() + h / 2;
                rt::TweenVars v;
                // The copies start 0.25 s apart and each takes longer than the one before. The
                // last waits 0.75 s and grows for 0.75 s, so the whole growth takes 1.5 s.
                v.delay = 0.25 * static_cast<double>(i);
                // At scale 2 the copy is 2w wide, so moving its left edge to cx - w keeps the
                // centre in place. With w 200 at x 220 the centre is 320, the new x is 120 and the
                // picture ends at 520.
                v.set("x", cx - w).set("y", cy - h).set("scaleX", 2).set("scaleY", 2);
                // Held weakly so that the tween's callback does not keep a released copy alive.
                std::weak_ptr<BitmapReuse> weak = copy;
                v.onUpdate = [weak] {
                    if (auto c = weak.lock()) c->setVisible(true);
                };
                rt::Tween::to(rt::TweenTarget::of(copy), 0.3 + 0.15 * static_cast<double>(i), std::move(v));
            }
        }
        // The comparison works in tenths of a second and rounds the position up to meet a floored
        // length, so playback that halts slightly short still ends the reveal. For a length of
        // 12.37 the limit is 123: a position of 12.26 rounds to 123 and passes, 12.24 gives 122
        // and waits. A missing video has length 0 and passes at once.
        if (m_duration < 0 || std::round(at * 10) < std::floor(m_duration * 10)) return;
        stopCheck();
        onVideoEnd();
    });
    // The page is filled while popLayer1 is still hidden. The star delays therefore count from the
    // opening of the book, not from the fade-in.
    showDetail();
}

void SummonResultController::showDetail() {
    auto screen = m_screen.lock();
    if (!screen || !m_pet) return;
    const PetVO& pet = *m_pet;
    auto& player = PlayerData::instance();
    put(screen->Txt_Static_LV_EB, text("UI_PET_SORT_01"));
    put(screen->Txt_Static_Exp_EB, text("UI_PET_CONPOUND_01"));
    put(screen->Txt_Static_HP_EB, text("UI_PET_DATA_01"));
    put(screen->Txt_Static_Atk_EB, text("UI_PET_DATA_02"));
    put(screen->Txt_Static_Heal_EB, text("UI_PET_DATA_03"));
    put(screen->Txt_Static_SkillLV_EB, text("UI_PET_SORT_01"));
    put(screen->Txt_Static_LSkillLV_EB, text("UI_PET_SORT_01"));
    put(screen->Txt_Static_SkillCD_EB, text("UI_PET_SORT_06"));
    put(screen->Txt_Static_Desc_EB, text("UI_0904_24"));

    put(screen->Txt_Name_EB, pet.name);
    put(screen->Txt_Pet_LV_EB, std::to_string(pet.lvCurrent) + "/" + std::to_string(pet.lvMax));
    put(screen->Txt_Exp_EB, std::to_string(pet.expCurrent) + "/" + std::to_string(pet.expTotal));
    put(screen->Txt_HP_EB, std::to_string(pet.hpCurrent));
    put(screen->Txt_ATK_EB, std::to_string(pet.atkCurrent));
    put(screen->Txt_RE_EB, std::to_string(pet.healCurrent));
    // An id of -1 and an id absent from the dictionary both lead to end(), so the fallback texts
    // and the dash cover the two cases alike. The leader skill below follows the same pattern.
    const auto skill = pet.skillId == -1 ? player.skillDic.end() : player.skillDic.find(pet.skillId);
    const bool hasSkill = skill != player.skillDic.end();
    put(screen->Txt_Skill_Name_EB, hasSkill ? skill->second.name : text("UI_PET_DATA_11"));
    put(screen->Txt_SkillExpain_EB, hasSkill ? skill->second.description : text("UI_0904_33"));
    put(screen->Txt_SkillLV_EB, pet.skillLV > 0 ? std::to_string(pet.skillLV) : "-");
    // The skill's own cooldown, not reduced by the skill level.
    put(screen->Txt_SkillCD_EB, hasSkill ? std::to_string(skill->second.cd) : "-");
    const auto leader = pet.lskillId == -1 ? player.lskillDic.end() : player.lskillDic.find(pet.lskillId);
    const bool hasLeader = leader != player.lskillDic.end();
    put(screen->Txt_LSkill_Name_EB, hasLeader ? leader->second.name : text("UI_PET_DATA_12"));
    put(screen->Txt_LSkillExpain_EB, hasLeader ? leader->second.description : text("UI_0904_33"));
    put(screen->Txt_LSkillLV_EB, pet.lskillLV > 0 ? std::to_string(pet.lskillLV) : "-");
    put(screen->Txt_PetExpain_EB, pet.petDesc);

    if (!m_element) m_element = std::make_shared<BitmapReuse>();
    m_element->setName("element");
    m_element->setBitmapDataClassName("element_" + std::to_string(pet.element));
    m_element->setX(45);
    m_element->setY(613);
    screen->addChild(m_element);
    screen->setPetImage(pet.bigPictureName());
    screen->setHeadImg(pet.ID_prefix());

    // Taking the larger value keeps all earned stars visible even if star exceeds maxStars. A pet
    // with star 3 and maxStars 5 gets three bright stars and two dark ones.
    const int count = std::max(pet.star, pet.maxStars);
    for (int k = 0; k < count; ++k) {
        auto star = std::make_shared<BitmapReuse>(k < pet.star ? "star" : "star_dark");
        star->setName("star" + std::to_string(k));
        const double x = kStarX + kStarGap * k, y = kStarY;
        // From far above at 50 times its size, settling about its own centre.
        const double w = star->width();
        star->setScaleX(50);
        star->setScaleY(50);
        star->setX(x + w / 2 - w * 25);
        star->setY(-2000);
        screen->addChild(star);
        rt::TweenVars v;
        // The stars land one after another: the first settles 3.5 s after this call, a fifth at 3
        // + 0.8 + 0.5 = 4.3 s.
        v.delay = 3 + 0.2 * k;
        v.set("x", x).set("y", y).set("scaleX", 1).set("scaleY", 1);
        rt::Tween::to(rt::TweenTarget::of(star), 0.5, std::move(v));
        m_stars.push_back(std::move(star));
    }
}

void SummonResultController::onVideoEnd() {
    m_stage = Stage::FadingIn;
    auto screen = m_screen.lock();
    // Made transparent before the layer is shown again, otherwise the page would flash up at full
    // strength ahead of its fade.
    if (screen) screen->setAlpha(0);
    if (GlobalManager::exists() && GlobalManager::instance().popLayer1) GlobalManager::instance().popLayer1->setVisible(true);
    if (screen) {
        rt::TweenVars v;
        v.set("alpha", 1);
        v.ease = &rt::ease::linear;
        v.onComplete = [] { instance().onFadedIn(); };
        rt::Tween::to(rt::TweenTarget::of(screen), FADE_IN, std::move(v));
    }
    // The delay runs from the end of the video, alongside the 1.5 s fade, so the effect begins
    // about 0.3 s before the page is fully in.
    m_effectDelay = rt::Scheduler::instance().setTimeout(EFFECT_DELAY_MS, [] {
        // The timer has fired, so its id is forgotten; dispose() then has nothing stale to clear.
        instance().m_effectDelay = 0;
        instance().showEffcet();
    });
    // Without a screen there is no tween to report completion, so the last step is taken directly
    // and the video and copies still go.
    if (!screen) onFadedIn();
}

// The video and the copies stay until the page is opaque, so the fade has a picture behind it.
// Only the Shown stage set here lets doReturn() accept a tap.
void SummonResultController::onFadedIn() {
    removeVideo();
    if (m_stream) m_stream->close();
    for (const auto& copy : m_copies) release(copy);
    m_copies.clear();
    m_stage = Stage::Shown;
    if (auto screen = m_screen.lock()) screen->setMouseEnabled(true);
}

void SummonResultController::removeVideo() {
    if (!m_video) return;
    // The surface was given a raw pointer to the stream, so it is detached before either goes.
    // dispose() relies on this by calling removeVideo() ahead of resetting m_stream.
    m_video->attachStream(nullptr);
    if (auto* p = m_video->parent()) p->removeChild(m_video.get());
    m_video.reset();
}

void SummonResultController::removeEffect() {
    if (!m_effect) return;
    if (auto* p = m_effect->parent()) p->removeChild(m_effect.get());
    m_effect.reset();
}

void SummonResultController::showEffcet() {
    // An earlier effect is taken down before the checks, so it does not linger when the current
    // pet has none.
    removeEffect();
    if (!m_pet || !GlobalManager::exists() || !BlittingManager::exists()) return;
    const auto [name, y] = effectFor(m_pet->rare);
    if (name.empty()) return;
    m_effect = BlittingManager::instance().playEffect(name, GlobalManager::instance().tipLayer.get(), 0, y, false,
                                                      false, 3, {}, false);
    // Over the page, but the page's tap must reach the page.
    if (m_effect) {
        m_effect->setMouseEnabled(false);
        m_effect->setMouseChildren(false);
    }
}

void SummonResultController::doReturn() {
    if (m_stage != Stage::Shown) return;  // taps before the page is in are ignored
    // Taken out first because dispose() clears m_callBack. Running it after the teardown means the
    // action finds the controller idle and may itself start a new reveal.
    auto callBack = std::move(m_callBack);
    dispose();
    if (BlittingManager::exists()) {
        auto& blit = BlittingManager::instance();
        for (const char* name : {EffectType::extremely_rare, EffectType::rare, EffectType::super_rare})
            blit.removeBlitData(name);
    }
    if (auto* s = sound()) s->playBGM(SoundType::bgmNoBattle);
    if (callBack) callBack();
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_Summon_Over_COM);
}

// Each step tolerates something that was never started or is already gone, so this can run at any
// stage and more than once. The hook, the wait and the timer go first, so none of them can act on
// state being released. The return action is dropped without being run.
void SummonResultController::dispose() {
    stopCheck();
    stopWaiting();
    if (m_effectDelay) rt::Scheduler::instance().clearTimeout(m_effectDelay);
    m_effectDelay = 0;
    auto screen = m_screen.lock();
    if (screen) {
        rt::Tween::killTweensOf(rt::TweenTarget::of(screen));
        // A fade killed halfway would leave the page translucent, so full opacity is put back.
        screen->setAlpha(1);
        if (m_screenTap) screen->removeEventListener(m_screenTap);
        screen->setMouseEnabled(false);
    }
    m_screenTap = 0;
    for (const auto& star : m_stars) release(star);
    m_stars.clear();
    for (const auto& copy : m_copies) release(copy);
    m_copies.clear();
    removeEffect();
    release(m_element);
    removeVideo();
    if (m_stream) {
        if (m_meta) m_stream->removeEventListener(m_meta);
        if (m_missing) m_stream->removeEventListener(m_missing);
        m_stream->close();
        m_stream.reset();
    }
    m_meta = m_missing = 0;
    // Only a reveal that was under way touches the shared tip and layer; disposing an idle
    // controller leaves them as other code set them.
    if (m_stage != Stage::Idle && GlobalManager::exists()) {
        auto& gm = GlobalManager::instance();
        gm.removeShakeTip();
        if (gm.popLayer1) gm.popLayer1->setVisible(true);
    }
    m_stage = Stage::Idle;
    m_screen.reset();
    m_pet.reset();
    m_callBack = nullptr;
}

}  // namespace velmora
