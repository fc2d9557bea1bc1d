/*
 * Runs the end of a lost battle as one chain: show starts the effect, the effect's end calls
 * showClick, a listener goes on the stage, and the tap moves BattleState on. m_tapId doubles as
 * the waiting flag, so the panel holds at most one listener at a time. hide takes away the effect,
 * the listener and the panel at whichever step the chain stands.
 */
#include "game/battle/GameOver.hpp"

#include "game/battle/BattleState.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

GameOver::GameOver() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

GameOver::~GameOver() { removeListener(); }

void GameOver::show(const std::shared_ptr<rt::DisplayObjectContainer>& screen) {
    m_screen = screen;
    if (m_effect && m_effect->parent()) m_effect->parent()->removeChild(m_effect.get());
    m_effect = nullptr;
    // The callback may run after the panel is destroyed, so it checks this token before touching
    // the panel.
    std::weak_ptr<bool> alive = aliveToken();
    auto ended = [this, alive] {
        if (!alive.expired()) showClick();
    };
    if (screen)
        m_effect = BlittingManager::instance().playEffect(EffectType::game_over, screen.get(), 0, 400, false, false, 2,
                                                          ended, false);
    // Without the effect's frames the wait for the tap starts at once.
    if (!m_effect) showClick();
}

void GameOver::showClick() {
    if (GlobalManager::exists()) GlobalManager::instance().addClickTip();
    addListener();
}

void GameOver::addListener() {
    if (m_tapId) return;
    rt::Stage* stage = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    if (!stage) {
        auto screen = m_screen.lock();
        stage = screen ? screen->stage() : nullptr;
    }
    if (!stage) return;
    m_tapOn = stage;
    m_tapOnAlive = stage->aliveToken();
    m_tapId = stage->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) {
        e.stopImmediatePropagation();
        doGameOver();
    });
}

void GameOver::removeListener() {
    // m_tapOn is a raw pointer, so the stage's token has to be checked before the pointer is used.
    if (m_tapId && m_tapOn && !m_tapOnAlive.expired()) m_tapOn->removeEventListener(m_tapId);
    m_tapId = 0;
    m_tapOn = nullptr;
}

void GameOver::doGameOver() {
    if (GlobalManager::exists()) GlobalManager::instance().removeClickTip();
    // Clearing the id here lets addListener register again when another tap is needed.
    removeListener();
    BattleState::setCurrState(BattleState::GAME_OVER);
}

void GameOver::hide() {
    if (m_effect && m_effect->parent()) m_effect->parent()->removeChild(m_effect.get());
    m_effect = nullptr;
    if (parent()) parent()->removeChild(this);
    removeListener();
    m_screen.reset();
}

}  // namespace velmora
