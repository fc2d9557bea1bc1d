#pragma once
#include <memory>

#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class Blitting;

// The game-over panel: plays the game-over effect on the battle screen after the team has
// fallen, then waits for one tap anywhere on the stage, which sets the battle to GAME_OVER (the
// revival offer). Draws nothing itself.
class GameOver : public rt::Sprite {
public:
    GameOver();
    ~GameOver() override;

    // Keeps the screen and plays "GameOverEffect" on it at (0, 400), once, 2 ticks a picture, the
    // last picture staying; when it ends the tap hint shows and a tap is awaited.
    void show(const std::shared_ptr<rt::DisplayObjectContainer>& screen);
    // Awaits the tap again (after the player declined to buy gems for a revival).
    void addListener();
    // Takes the effect and the panel off, stops listening and forgets the screen.
    void hide();

    bool listening() const { return m_tapId != 0; }
    const std::shared_ptr<Blitting>& effect() const { return m_effect; }

private:
    void showClick();
    void doGameOver();
    void removeListener();
    std::weak_ptr<rt::DisplayObjectContainer> m_screen;
    std::shared_ptr<Blitting> m_effect;
    rt::EventDispatcher* m_tapOn = nullptr;
    std::weak_ptr<bool> m_tapOnAlive;
    rt::ListenerId m_tapId = 0;
};

}  // namespace velmora
