#pragma once
#include <memory>
#include <vector>

#include "game/battle/ComboDelegate.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Point.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Sprite;
}

namespace velmora {

class BattleVO;
class MonsterVO;
class Chessboard;
class Combo;
class MonsterCell;
class PlayerPetCell;

// The battle engine: owns the board, the monster cells and the six team heads, and drives a battle
// frame by frame through the state register (BattleState) that run reads. Kept for the life of
// the app and reused by every battle.
class BattleController : public Singleton<BattleController> {
public:
    explicit BattleController(Token);
    ~BattleController();

    // --- binding and battles ---
    // Binds the battle screen: a container whose children "chess_PN" (board panel), "head_PN"
    // (head row) and "monsterPN" (monster row) receive the board, heads and monster cells; an
    // optional "playerHP_PN" gives the HP bar's width.
    void init(const std::shared_ptr<rt::DisplayObjectContainer>& screen);
    void enterBattle();
    // One frame of the state machine.
    void run();
    void hideListener(bool hide = true);
    void clearBattle();
    // clearBattle and forget the screen; the next init builds everything anew.
    void destory();
    // Stores the running battle in the device store under UID + "_BattleData".
    // placeholder: the saved battle writes and restores the battle records.
    void saveBattle() {}

    // --- called back by the board, labels, cells ---
    void addEffect(const rt::Point& point, int comboNum, int element, int blockNum);
    void comboFading(const std::shared_ptr<Combo>& combo);
    MonsterCell* selectMonster(int element);
    void clearDieMonster();
    void addPlayerHP();
    int currHeal() const { return _currHeal; }
    void setCurrHeal(int value);
    int totalHP() const { return _totalHP; }
    int currHP() const { return _currHP; }
    void setCurrHP(int value) { _currHP = value; }
    int totalHeal() const { return _totalHeal; }
    bool isHeal() const { return m_isHeal; }
    void playerAttackComplete();
    void showGameOver();
    // Shakes the egg counter's frame: from 10 px further left back in 1 s, elastic.
    void treasureShake();
    void checkDrop();
    // The tap on a monster cell.
    void aimMonster(MonsterCell* cell);

    // --- state other parts read ---
    std::shared_ptr<rt::DisplayObjectContainer> window;
    std::shared_ptr<Chessboard> board;
    std::shared_ptr<BattleVO> battleData;
    int battleNum = 0;
    std::vector<std::shared_ptr<MonsterVO>> monsters;
    std::vector<std::shared_ptr<MonsterCell>> monsterCellArr;
    std::vector<std::shared_ptr<PlayerPetCell>> petHeadArr;
    std::shared_ptr<PlayerPetCell> mercenaryCell;
    std::vector<int> elementArr;
    std::vector<std::shared_ptr<rt::DisplayObject>> missleArr;
    std::vector<std::shared_ptr<rt::DisplayObject>> effectArr;
    bool massEffectActive = false;
    bool isPVP = false;
    bool enableStory = false;
    bool isVerify = false;
    int tempHeal = 0;
    // placeholder: the gold counter of the battle screen's panels.
    int goldGotten = 0;
    // placeholder: the game-over panel of the effect layer; counts its showings.
    int gameOverShown = 0;
    ComboDelegate& comboDelegate() { return *_comboDelegate; }
    const std::shared_ptr<rt::Sprite>& aimEffect() const { return m_aimEffect; }

private:
    void initBattle();
    void initPlayer();
    void initBattleMonsters();
    void registerRun();
    void unregisterRun();
    void removeCombo();
    void calculateAttack();
    void fixAttack();
    void resetHead();
    void missleToMonster();
    void missle(MonsterCell& monster, PlayerPetCell& head);
    void missleWait();
    void attackMonsters();
    void attackMonsterWait();
    void playHitEffects(MonsterCell& cell);
    void flyEffect(const rt::Point& from, const rt::Point& to, bool track);
    void checkMonsterAttack();
    void monsterAttack();

    int _hpWidth = 0;
    int _totalHP = 0;
    int _currHP = 0;
    int _totalHeal = 0;
    int _currHeal = 0;
    bool m_isHeal = false;
    std::unique_ptr<ComboDelegate> _comboDelegate;
    MonsterCell* _selectedMonster = nullptr;
    std::shared_ptr<rt::Sprite> m_aimEffect;
    rt::EventDispatcher* m_runOn = nullptr;
    std::weak_ptr<bool> m_runOnAlive;
    rt::ListenerId m_runId = 0;
    int m_poisonPending = 0;
    bool m_afterPoison = false;
    std::shared_ptr<double> m_holdWait;
    bool m_dimmed = false;
};

}  // namespace velmora
