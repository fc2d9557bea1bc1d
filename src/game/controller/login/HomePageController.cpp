/*
 * Runs the home screen's button bar: its entrance, its taps and its vertical drag. A press on the
 * screen starts following the pointer on the stage, each move shifts the bar freely, and the
 * release either springs it back inside its bounds, lets a quick flick run on, or leaves it where
 * it is. Taps on the buttons go to the hub bar's handlers, if there is a hub bar. The entrance and
 * the drag both switch the screen's mouse children off, so the release consults m_entering before
 * switching them on again.
 */
#include "game/controller/login/HomePageController.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/NewsData.hpp"
#include "game/event/MyMouseEvent.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"
#include "org/module/ui/gameStart/pop/Home_Page_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/HitTestUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kTapSlop = 5;  // a bigger move step makes it a drag
// A release less than this long after the press counts as a flick.
constexpr std::int64_t kFlickMs = 300;
constexpr double kSettleSeconds = 0.5;
constexpr double kEntranceSeconds = 0.4;
double stageY(rt::Event& e) {
    auto* m = dynamic_cast<rt::MouseEvent*>(&e);
    return m ? m->stageY() : 0;
}
Common_POP* hubBar() { return Common_POP::exists() ? &Common_POP::instance() : nullptr; }
}  // namespace

HomePageController::~HomePageController() { destroy(); }

// While the held screen is alive, a repeated call skips the press listener and the carousel, so
// the drag is not followed twice.
void HomePageController::init(const std::shared_ptr<Home_Page_POP>& screen) {
    if (!screen) return;
    if (!m_screen.lock()) {
        m_screen = screen;
        m_bar = screen->buttonBar_DB;
        m_pressId = screen->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) { onPress(stageY(e)); });
        const bool review = GlobalManager::exists() && GlobalManager::instance().reviewMode;
        const bool banners = NewsData::exists() && !NewsData::instance().news().empty();
        // Banners need loaded news, a box on the screen and review mode off; if one of these
        // fails, the box is hidden and m_newsBox stays null, which the entrance and the drag check
        // for.
        if (banners && !review && screen->newsBox_DB)
            m_newsBox = NewsBox_CP::create(screen->newsBox_DB);
        else
            screen->hideNewsBox();
    }
    if (m_bar) m_bar->setY(0);
    // No pressed look and no sound of their own; a press goes on to the screen, so a drag may
    // start on a button.
    ButtonUtil::createButton(screen->pvp_Arena_DB, [] { if (auto* b = hubBar()) b->pvpClick(); }, false);
    ButtonUtil::createButton(screen->summon_DB, [] { if (auto* b = hubBar()) b->summonClick(); }, false);
    ButtonUtil::createButton(screen->dungeon_DB, [] { if (auto* b = hubBar()) b->dungonClick(); }, false);
    ButtonUtil::createButton(screen->shop_DB, [] { if (auto* b = hubBar()) b->shopClick(); }, false);
    // The only button whose handler needs the event, because the tap point decides whether the
    // button or something behind it is meant.
    ButtonUtil::createButton(
        screen->adventure_DB,
        [this](rt::Event& e) {
            auto* m = dynamic_cast<rt::MouseEvent*>(&e);
            if (m) adventureTap(m->stageX(), m->stageY(), &e);
        },
        false);
}

void HomePageController::adventureTap(double stageX, double stageY, rt::Event* original) {
    auto screen = m_screen.lock();
    if (!screen || !screen->adventure_DB) return;
    // The snapshot's pixel under the point; a point outside the snapshot counts as see-through.
    if (Common_POP::opaqueAt(*screen->adventure_DB, stageX, stageY)) {
        if (auto* b = hubBar()) b->exploreClick();
        return;
    }
    rt::DisplayObject* behind = HitTestUtil::getChildrenByClick(screen.get(), stageX, stageY, screen->adventure_DB.get());
    if (!behind) return;
    // The passed-on click carries the point twice, in the target's own coordinates and in stage
    // coordinates, so the local one is worked out for the new target.
    const rt::Point local = behind->globalToLocal({stageX, stageY});
    auto* mouse = dynamic_cast<rt::MouseEvent*>(original);
    MyMouseEvent pass(rt::MouseEvent::CLICK, true, false, local.x, local.y, mouse ? mouse->relatedObject() : nullptr,
                      false, false, false, false, 0, false, false, 1, stageX, stageY);
    behind->dispatchEvent(pass);
}

// Each piece is tweened from an offset to the place it has now, so the layout must already be in
// its final position. For example, an arena button at x 500 starts at 180 and slides back to 500.
void HomePageController::resetButton() {
    auto screen = m_screen.lock();
    if (!screen) return;
    m_entering = true;
    screen->setMouseChildren(false);  // the screen itself takes no taps, only what it holds
    // With a news box the box comes in first and the buttons wait 0.1 seconds longer.
    double base = 0;
    if (m_newsBox && screen->newsBox_DB) {
        rt::TweenVars vars;
        vars.set("y", screen->newsBox_DB->y() - 160);
        rt::Tween::from(screen->newsBox_DB, kEntranceSeconds, std::move(vars));
        base = 0.1;
    }
    struct Entry {
        std::shared_ptr<rt::MovieClip> button;
        const char* prop;
        double offset;  // from where it comes, relative to its place (degrees for the turn)
        double delay;
    };
    const Entry entries[] = {{screen->adventure_DB, "rotation", 90, 0},
                             {screen->pvp_Arena_DB, "x", -320, 0.1},
                             {screen->shop_DB, "x", 320, 0.2},
                             {screen->summon_DB, "x", 320, 0.3},
                             {screen->dungeon_DB, "x", -320, 0.4}};
    for (const auto& entry : entries) {
        if (!entry.button) continue;
        const double at = std::string_view(entry.prop) == "x" ? entry.button->x() : entry.button->rotation();
        rt::TweenVars vars;
        vars.set(entry.prop, at + entry.offset);
        vars.delay = base + entry.delay;
        rt::Tween::from(entry.button, kEntranceSeconds, std::move(vars));
    }
    // The screen takes input again once the last button is in.
    if (m_entranceId) rt::Scheduler::instance().clearTimeout(m_entranceId);
    // The 0.4 is the largest delay in the table above and must change with it. Without a news box
    // this gives 0.4 + 0.4 seconds, 800 ms; with one, 900 ms.
    const auto ms = static_cast<std::int64_t>(std::lround((base + 0.4 + kEntranceSeconds) * 1000));
    m_entranceId = rt::Scheduler::instance().setTimeout(ms, [this] {
        m_entranceId = 0;
        entranceOver();
    });
}

// m_entering is cleared along with the input lock, so later releases may switch the children on
// again.
void HomePageController::entranceOver() {
    m_entering = false;
    if (auto screen = m_screen.lock()) screen->setMouseChildren(true);
    AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                 std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::CALENDAR_TYPE, true));
}

// Can run more than once, since the destructor calls it too: ids are zeroed and pointers reset, so
// a second run finds nothing left to undo. The tweens are stopped and the press listener removed
// while the screen can still be reached, before m_screen is let go.
void HomePageController::destroy() {
    stopFollowing();
    if (auto screen = m_screen.lock()) {
        if (m_bar) rt::Tween::killTweensOf(m_bar.get());
        for (const auto* b : {&screen->pvp_Arena_DB, &screen->summon_DB, &screen->adventure_DB, &screen->dungeon_DB,
                              &screen->shop_DB, &screen->newsBox_DB})
            if (*b) rt::Tween::killTweensOf(b->get());
        screen->removeEventListener(m_pressId);
    }
    m_pressId = 0;
    if (m_entranceId) rt::Scheduler::instance().clearTimeout(m_entranceId);
    m_entranceId = 0;
    m_entering = false;
    m_screen.reset();
    m_bar.reset();
    if (m_newsBox) {
        m_newsBox->destroy();
        m_newsBox.reset();
    }
}

// A hubBarHeight of 0 or more is taken as it is. Otherwise the height is measured: a stage 960
// high with the strip's top at 860 gives 100. The result is never negative when measured.
double HomePageController::hubHeight() const {
    if (hubBarHeight >= 0) return hubBarHeight;
    Common_POP* bar = hubBar();
    const rt::Stage* st = bar ? bar->stage() : nullptr;
    if (!st || !bar->textScroll_DB) return 0;
    // The hub bar covers the stage from the top of its ticker strip down.
    const rt::Rect strip = bar->textScroll_DB->getBounds(st);
    return std::max(0.0, st->stageHeight() - strip.y);
}

// With a stage of 960, a bar of 1100 and a hub height of 100 the bound is -240. A bar of 800 would
// give 60, which is cut to 0. The result is therefore never above 0, which the clamp in moveBarTo
// relies on.
double HomePageController::lowerBound() const {
    auto screen = m_screen.lock();
    const rt::Stage* st = screen ? screen->stage() : nullptr;
    if (!m_bar || !st) return 0;
    return std::min(0.0, st->stageHeight() - m_bar->height() - hubHeight());
}

void HomePageController::onPress(double y) {
    auto screen = m_screen.lock();
    rt::Stage* st = screen ? screen->stage() : nullptr;
    if (!m_bar || !st) return;
    // Stops a spring-back or flick still running, so that it does not pull the bar against the
    // finger.
    rt::Tween::killTweensOf(m_bar.get());
    // Drops listeners left from a press whose release never arrived; otherwise each move would be
    // counted twice.
    stopFollowing();
    // Moves and release are heard on the stage, so the drag goes on when the pointer leaves the
    // screen's own area. The token tells stopFollowing whether the raw pointer may still be used.
    m_stage = st;
    m_stageAlive = st->aliveToken();
    m_moveId = st->addEventListener(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event& e) { onMove(stageY(e)); });
    m_upId = st->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) { onRelease(stageY(e)); });
    m_firstY = m_lastY = y;
    m_pressMs = rt::Clock::instance().nowMs();
}

// The slop is compared with a single step, not the whole distance: ten steps of 4 move the bar by
// 40 but do not make it a drag. The bar is not held to its bounds here; onRelease brings it back.
void HomePageController::onMove(double y) {
    const double step = y - m_lastY;
    if (std::abs(step) > kTapSlop) {
        if (auto screen = m_screen.lock()) screen->setMouseChildren(false);
        if (m_newsBox) m_newsBox->parentMoving = true;
    }
    if (m_bar) m_bar->setY(m_bar->y() + step);
    m_lastY = y;
}

// A bar outside its bounds springs to the nearer one, however fast the gesture was. Inside them
// only a flick moves it further; a slow release leaves it in place.
void HomePageController::onRelease(double y) {
    if (m_newsBox) m_newsBox->parentMoving = false;
    stopFollowing();
    // A release during the entrance must not unlock the buttons early; entranceOver does that.
    if (auto screen = m_screen.lock()) screen->setMouseChildren(!m_entering);
    if (!m_bar) return;
    const double lower = lowerBound();
    if (m_bar->y() > 0)
        moveBarTo(0, false);
    else if (m_bar->y() < lower)
        moveBarTo(lower, false);
    else if (rt::Clock::instance().nowMs() - m_pressMs < kFlickMs)
        moveBarTo(m_bar->y() + (y - m_firstY) / 1.5, true);
}

void HomePageController::stopFollowing() {
    // The listeners are removed only while the stage lives; once its token has expired the pointer
    // is just forgotten.
    if (m_stage && !m_stageAlive.expired()) {
        m_stage->removeEventListener(m_moveId);
        m_stage->removeEventListener(m_upId);
    }
    m_stage = nullptr;
    m_moveId = m_upId = 0;
}

// Callers make sure m_bar is set. Clamping serves the flick, whose target may lie out of bounds;
// the spring-back targets are bounds themselves.
void HomePageController::moveBarTo(double y, bool clampEachFrame) {
    rt::TweenVars vars;
    vars.set("y", y);
    if (clampEachFrame) {
        // Measured once, at the start of the motion, and used for each of its frames.
        const double lower = lowerBound();
        vars.onUpdate = [this, lower] {
            if (!m_bar) return;
            const double at = m_bar->y();
            // The first frame past a bound puts the bar on it and ends the motion: with a lower
            // bound of -240, a frame at -260 is set to -240 and the rest of the flick is dropped.
            if (at > 0 || at < lower) {
                m_bar->setY(std::clamp(at, lower, 0.0));
                rt::Tween::killTweensOf(m_bar.get());
            }
        };
    }
    rt::Tween::to(m_bar, kSettleSeconds, std::move(vars));
}

}  // namespace velmora
