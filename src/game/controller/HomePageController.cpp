/*
 * Lets the user drag a button bar vertically and settles it within its limits on release. A press
 * on the screen stops any running settle motion and adds move and release listeners to the stage,
 * which stay until the release, the next press or destroy. Moves shift the bar freely, even past
 * its limits; onRelease then picks between springing back, gliding on after a quick flick, or
 * leaving the bar where it is.
 */
#include "game/controller/HomePageController.hpp"

#include <algorithm>
#include <cmath>

#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr double kTapSlop = 5;        // a bigger move step makes it a drag
constexpr std::int64_t kFlickMs = 300;
constexpr double kSettleSeconds = 0.5;
double stageY(rt::Event& e) {
    auto* m = dynamic_cast<rt::MouseEvent*>(&e);
    return m ? m->stageY() : 0;
}
}  // namespace

HomePageController::~HomePageController() { destroy(); }

// The screen is held weakly, so a new one is accepted once the old one has died. Later calls with
// a live screen just put the bar back to the top.
void HomePageController::init(const std::shared_ptr<rt::DisplayObjectContainer>& screen) {
    if (!screen) return;
    if (!m_screen.lock()) {
        m_screen = screen;
        m_bar = screen->getChildByName("buttonBar_DB");
        m_pressId = screen->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) { onPress(stageY(e)); });
    }
    if (m_bar) m_bar->setY(0);
}

void HomePageController::destroy() {
    // This must come before m_screen is reset, because the stage is reached through the screen.
    stopFollowing();
    if (m_bar) rt::Tween::killTweensOf(m_bar.get());
    if (auto screen = m_screen.lock()) screen->removeEventListener(m_pressId);
    m_pressId = 0;
    m_screen.reset();
    m_bar.reset();
}

// With a stage of 960, a bar of 1100 and a hub bar of 100 the result is -240; a bar of 700 would
// give 160 and is held at 0.
double HomePageController::lowerBound() const {
    auto screen = m_screen.lock();
    const rt::Stage* st = screen ? screen->stage() : nullptr;
    if (!m_bar || !st) return 0;
    return std::min(0.0, st->stageHeight() - m_bar->height() - hubBarHeight);
}

void HomePageController::onPress(double y) {
    auto screen = m_screen.lock();
    rt::Stage* st = screen ? screen->stage() : nullptr;
    if (!m_bar || !st) return;
    rt::Tween::killTweensOf(m_bar.get());
    stopFollowing();
    // Listening on the stage keeps the drag going when the pointer leaves the screen's area.
    m_moveId = st->addEventListener(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event& e) { onMove(stageY(e)); });
    m_upId = st->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) { onRelease(stageY(e)); });
    m_firstY = m_lastY = y;
    m_pressMs = rt::Clock::instance().nowMs();
}

void HomePageController::onMove(double y) {
    const double step = y - m_lastY;
    // Switching the children off keeps a drag from ending as a tap on a button; onRelease switches
    // them on again.
    if (std::abs(step) > kTapSlop)
        if (auto screen = m_screen.lock()) screen->setMouseChildren(false);
    if (m_bar) m_bar->setY(m_bar->y() + step);
    m_lastY = y;
}

void HomePageController::onRelease(double y) {
    stopFollowing();
    if (auto screen = m_screen.lock()) screen->setMouseChildren(true);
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
    auto screen = m_screen.lock();
    if (rt::Stage* st = screen ? screen->stage() : nullptr) {
        st->removeEventListener(m_moveId);
        st->removeEventListener(m_upId);
    }
    m_moveId = m_upId = 0;
}

// With clampEachFrame the target may lie outside the limits; the first frame beyond one puts the
// bar on the limit and ends the motion there.
void HomePageController::moveBarTo(double y, bool clampEachFrame) {
    rt::TweenVars vars;
    vars.set("y", y);
    if (clampEachFrame) {
        const double lower = lowerBound();
        vars.onUpdate = [this, lower] {
            if (!m_bar) return;
            const double at = m_bar->y();
            if (at > 0 || at < lower) {
                m_bar->setY(std::clamp(at, lower, 0.0));
                rt::Tween::killTweensOf(m_bar.get());
            }
        };
    }
    rt::Tween::to(m_bar, kSettleSeconds, std::move(vars));
}

}  // namespace velmora
