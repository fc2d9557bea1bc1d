/*
 * Scrolls the credits by moving a scroll rectangle over the screen's content, driven by a tween or
 * by the player's finger. Both work on the shared number m_y, and onUpdate clamps it and applies
 * it as the window's top edge. A touch stops the tween and adds move and release listeners; the
 * release either leaves the screen or starts a new tween from the current position. Those
 * listeners sit on the stage, which outlives the screen, so they are removed when the screen
 * leaves.
 */
#include "game/controller/others/TeamsContainer.hpp"

#include <algorithm>
#include <cmath>

#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/others/pop/Teams_POP.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
// The stage while the application state stands (a world reset may already have dropped both).
rt::Stage* currentStage() { return GlobalManager::exists() ? GlobalManager::instance().stage : nullptr; }
}  // namespace

TeamsContainer::TeamsContainer(Token) {
    // Without a stage the default size of 640 by 960 stays in force.
    m_stage = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    if (m_stage) {
        m_width = m_stage->stageWidth();
        m_height = m_stage->stageHeight();
    }
}

TeamsContainer::~TeamsContainer() {
    stopMotion();
    removeAllListeners();
}

void TeamsContainer::init(const std::shared_ptr<Teams_POP>& screen) {
    if (!screen) return;
    if (!m_measured) {
        m_measured = true;
        m_pop = screen;
        screen->setMouseEnabled(false);
        screen->setMouseChildren(false);
        // Measured once, before the first scroll rectangle is set. Content 2000 high on a stage of
        // 960 gives 2000 - 480 = 1520; with the window's top there, the content ends 480 down, at
        // mid-screen.
        m_popHeight = screen->height() - m_height / 2;
    }
    auto pop = m_pop.lock();
    if (!pop) return;
    // The old tween has to stop before m_y is set back, or it would go on writing to the same
    // number.
    stopMotion();
    removeAllListeners();
    *m_y = -m_height;
    if (m_stage) {
        m_downId = m_stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, [](rt::Event& e) {
            auto* me = dynamic_cast<rt::MouseEvent*>(&e);
            if (me && TeamsContainer::exists()) TeamsContainer::instance().onDown(me->stageY());
        });
        // The stage listeners go with the screen, whichever way it is left.
        m_leaveId = pop->addEventListener(rt::Event::REMOVED_FROM_STAGE, [](rt::Event&) {
            if (!TeamsContainer::exists()) return;
            TeamsContainer::instance().stopMotion();
            TeamsContainer::instance().removeAllListeners();
        });
    }
    autoPlay(allTime);
    onUpdate();
}

bool TeamsContainer::rolling() const { return m_motion && m_motion->active(); }

// Replaces any running tween, so no two of them move m_y at once. Linear easing keeps the speed
// even, which the remaining time worked out in onUp relies on.
void TeamsContainer::autoPlay(double seconds) {
    stopMotion();
    rt::TweenVars vars;
    vars.set("value", m_popHeight);
    vars.ease = rt::ease::linear;
    vars.onUpdate = [] {
        if (TeamsContainer::exists()) TeamsContainer::instance().onUpdate();
    };
    m_motion = rt::Tween::to(rt::TweenTarget::ofValue(m_y), seconds, std::move(vars));
}

void TeamsContainer::stopMotion() {
    if (m_motion) m_motion->kill();
    m_motion.reset();
}

// The upper bound is never let below the lower one, since std::clamp is undefined when the bounds
// are reversed.
void TeamsContainer::onUpdate() {
    *m_y = std::clamp(*m_y, -m_height, std::max(m_popHeight, -m_height));
    if (auto pop = m_pop.lock()) pop->setScrollRect(rt::Rect{0, *m_y, m_width, m_height});
}

void TeamsContainer::onDown(double stageY) {
    stopMotion();
    // A second press without a release in between would otherwise overwrite the ids and leave the
    // first pair of listeners on the stage.
    removeMoveListeners();
    if (m_stage) {
        m_moveId = m_stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, [](rt::Event& e) {
            auto* me = dynamic_cast<rt::MouseEvent*>(&e);
            if (me && TeamsContainer::exists()) TeamsContainer::instance().onMove(me->stageY());
        });
        m_upId = m_stage->addEventListener(rt::MouseEvent::MOUSE_UP, [](rt::Event&) {
            if (TeamsContainer::exists()) TeamsContainer::instance().onUp();
        });
    }
    m_downTime = rt::Clock::instance().nowMs();
    m_downY = stageY;
}

// Works in steps from the last position: a finger going up from 500 to 470 adds 30 to m_y, and the
// content follows it upwards.
void TeamsContainer::onMove(double stageY) {
    *m_y += m_downY - stageY;
    m_downY = stageY;
    onUpdate();
}

void TeamsContainer::onUp() {
    removeMoveListeners();
    if (rt::Clock::instance().nowMs() - m_downTime < 100) {
        doReturn();
        return;
    }
    // The share of the way left sets the time left. With an end at 1520, a height of 960 and m_y
    // at 280, that is 1240 / 2480 * 60 = 30 s.
    const double left = (m_popHeight - *m_y) / (m_popHeight + m_height) * allTime;
    autoPlay(std::floor(left));
}

void TeamsContainer::doReturn() {
    stopMotion();
    removeAllListeners();
    PopUpManager::mapToOthers();
}

// m_stage is a raw pointer, so it is used only while it is still the current stage; the ids are
// cleared either way.
void TeamsContainer::removeMoveListeners() {
    if (m_stage && m_stage == currentStage()) {
        if (m_moveId) m_stage->removeEventListener(m_moveId);
        if (m_upId) m_stage->removeEventListener(m_upId);
    }
    m_moveId = m_upId = 0;
}

void TeamsContainer::removeAllListeners() {
    removeMoveListeners();
    if (m_stage && m_downId && m_stage == currentStage()) m_stage->removeEventListener(m_downId);
    m_downId = 0;
    if (m_leaveId)
        if (auto pop = m_pop.lock()) pop->removeEventListener(m_leaveId);
    m_leaveId = 0;
}

}  // namespace velmora
