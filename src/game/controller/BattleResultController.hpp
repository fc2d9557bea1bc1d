#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BattleResult_POP;
class BattleResultVO;
class Blitting;
class DropPet;
class WireValue;

// Plays a won battle's rewards out on the result screen, in a fixed order: the coins counted up,
// the experience bar filled once per level gained (each level-up pausing on its effect and
// refilling the energy), the bonus lines and first-clear gems, the eggs turned over, then the
// befriend offer for a stranger's mercenary and the map. The rewards are already granted by the
// server; this only adds them to the local player record and the header as it shows them. Taps
// are heard on the whole stage, one handler at a time.
//
// Every level the record reports is shown, even where the experience shown would not reach it:
// the bar then fills with the experience that is left, so the screen always comes to its end.
class BattleResultController : public Singleton<BattleResultController> {
public:
    explicit BattleResultController(Token);
    ~BattleResultController();

    // Each arrival of the screen: the bar shows the experience the player had before the battle.
    void initialize(const std::shared_ptr<BattleResult_POP>& screen);
    // Starts playing a result out.
    void update(const std::shared_ptr<BattleResultVO>& record);
    // The screen left the stage: a result still playing stops where it is (it never opens the map
    // over whatever screen came instead).
    void screenRemoved();

    // What the steps have reached, for tests.
    int levelCounter() const { return m_levelCount; }
    int tileCounter() const { return m_tileCount; }
    double shownExperience() const { return *m_shownExp; }
    bool waitingForTap() const { return m_tapId != 0; }
    const std::shared_ptr<Blitting>& levelUpEffect() const { return m_levelUpEffect; }
    const std::vector<std::shared_ptr<DropPet>>& tiles() const { return m_tiles; }
    const std::shared_ptr<BattleResultVO>& record() const { return m_record; }

private:
    void updateMoney();
    void updateExp();
    void updateExpTxt();
    void upgradeOne();
    void upRankClick();
    void expUpComplete();
    void jewelClick();
    void showDropPet();
    void dropPetClick();
    void turnTile(std::size_t index);
    void resultComplete();
    void leave();
    static void battleFriendInvitedHandler(const WireValue& result);

    // Arms the one stage tap handler (replacing any), or disarms it with an empty handler.
    void onTap(std::function<void()> handler);
    std::function<void()> guarded(std::function<void()> fn) const;
    void setBarWidth(double width, double seconds);

    std::weak_ptr<BattleResult_POP> m_screen;
    bool m_firstInitialize = true;
    double m_fullWidth = 0;
    std::shared_ptr<BattleResultVO> m_record;
    int m_levelCount = 0;
    int m_tileCount = 0;
    int m_leftExp = 0;
    std::shared_ptr<double> m_shownExp = std::make_shared<double>(0);
    std::shared_ptr<double> m_shownMoney = std::make_shared<double>(0);
    std::shared_ptr<Blitting> m_levelUpEffect;
    unsigned m_pause = 0;
    bool m_turning = false;
    std::vector<std::shared_ptr<DropPet>> m_tiles;
    rt::EventDispatcher* m_tapOn = nullptr;
    std::weak_ptr<bool> m_tapAlive;
    rt::ListenerId m_tapId = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora
