#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/battle/ComboDelegate.hpp"
#include "game/battle/VerifyBattle.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Point.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Bitmap;
class Sprite;
}

namespace velmora {

class BattlePVPVO;
class BattleResultVO;
class BattleVO;
class BoutNumSP;
class GameOver;
class SkillState;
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
    // An arena battle against the rival's team behind its wall.
    void enterPVPBattle(const std::shared_ptr<BattlePVPVO>& rival);
    // One frame of the state machine.
    void run();
    void hideListener(bool hide = true);
    void clearBattle();
    // clearBattle and forget the screen; the next init builds everything anew.
    void destory();
    // Stores the running stage battle in the device store under UID + "_BattleData".
    void saveBattle();
    // Rebuilds the saved battle where it stood; false (and nothing started) when no whole saved
    // battle is there.
    [[nodiscard]] bool restoreBattle();

    // --- called back by the board, labels, cells ---
    void addEffect(const rt::Point& point, int comboNum, int element, int blockNum);
    // addEffect in two halves: the numbers a cleared group adds (combo, attacks, heal) and what
    // the player sees of it (the combo label, the missiles, the numbers' pictures).
    void countEffect(int comboNum, int element, int blockNum);
    void showEffect(const rt::Point& point, int comboNum, int element, int blockNum);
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
    // The end of a bout: the drops are collected, then the next bout or the win.
    void checkDrop();
    // The curtain has closed between two bouts.
    void boutAnimationComplete();

    // --- the monster turn, defeat, relive and surrender ---
    // The defend stance: while on, blows are multiplied by the factor for the given turns.
    void setDefend(double factor, int turns, bool on = true);
    bool isDefend() const { return _isDefend; }
    void setIsDefend(bool on);
    double defendFactor() const { return _defendFactor; }
    int defendBout() const { return _defendBout; }
    // The PROTECT leader-skill kind a blow asks for, given the HP before it: none (0) unless the
    // blow would take the HP to 0 or below.
    int protectKindFor(int hpBefore, int blow) const;
    // Leaves the battle for the map.
    void gotoMap();
    // Lets the game-over panel wait for a tap again (the next tap brings back the relive offer).
    void cancelBuy();
    // The menu button and the back key: the surrender question, only while input is awaited.
    void surrender() { surrenderHandler(); }
    void surrenderHandler();
    // The leader-skill check of one kind (LeaderSkillType) at the moments the turn names.
    void checkLeaderSkill(int kind);
    // The heads come back from the mass effect, then the pets' missiles follow.
    void resetHead();

    // --- the battle end ---
    // The "battleEnd" reply: the result filled slot by slot, the level passed, the result screen.
    void battleEndCallBack(const WireValue& reply);
    // A server error of "battleEnd": its text, then the map.
    void battleEndError(const ServerInterfaceManager::ErrorRecord& error);
    // The result the last "battleEnd" reply gave.
    const std::shared_ptr<BattleResultVO>& lastResult() const { return m_result; }
    // Whether the tap after the clear banner is awaited.
    bool endTapArmed() const { return m_endTap.active(); }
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
    // The bout curtain, made by the first binding.
    std::shared_ptr<BoutNumSP> boutNumSP;
    // The game-over panel, made at the first defeat, dropped when the battle is left for the map.
    std::shared_ptr<GameOver> gameOver;
    // The stance's "defend" mark while it shows a count.
    std::shared_ptr<SkillState> defendState;
    // The damage report of a battle whose level asks for it.
    std::unique_ptr<VerifyBattle> verify;
    std::shared_ptr<PlayerPetCell> mercenaryCell;
    std::vector<int> elementArr;
    std::vector<std::shared_ptr<rt::DisplayObject>> missleArr;
    std::vector<std::shared_ptr<rt::DisplayObject>> effectArr;
    bool massEffectActive = false;
    // The heads that fly in the mass effect (at most 5), the heads that have completed their
    // motion, and the five strips behind them (empty on a low-end device).
    int massEffectCount = 0;
    std::vector<std::shared_ptr<PlayerPetCell>> massEffectArray;
    std::vector<std::shared_ptr<rt::Bitmap>> massBackArray;
    bool isPVP = false;
    bool enableStory = false;
    bool isVerify = false;
    int tempHeal = 0;
    // Coins gathered in this battle: a dying monster's coin goes at once to the screen's coin
    // counter (coin bags join it when the bout's drops are collected).
    void addGoldGotten(int coins);
    int goldGotten() const { return m_goldGotten; }
    ComboDelegate& comboDelegate() { return *_comboDelegate; }
    const std::shared_ptr<rt::Sprite>& aimEffect() const { return m_aimEffect; }

private:
    void initBattle();
    void initMassEffect();
    void freeMassEffect();
    void massEffect();
    void checkMassEffect();
    void checkResetHead();
    void playOpeningStory();
    void prepareBattle();
    void initPlayer();
    void initBattleMonsters();
    void registerRun();
    void unregisterRun();
    void removeCombo();
    void calculateAttack();
    void fixAttack();
    void missleToMonster();
    void missle(MonsterCell& monster, PlayerPetCell& head);
    void missleWait();
    void attackMonsters();
    void attackMonsterWait();
    void playHitEffects(MonsterCell& cell);
    void flyEffect(const rt::Point& from, const rt::Point& to, bool track);
    void skillAttack(bool haveCombo);
    bool holdsLeaderSkill(int kind) const;
    void tutorialAfterMove();
    void checkMonsterAttack();
    bool checkCD();
    void expendSkillBout();
    void monsterAttack();
    void enemyAttack();
    void missleEnemy();
    void pvpAttackEnemyWait();
    void restoreTeam(const nlohmann::json& team);
    void shakeStage();
    void reducePlayerHP(int blow, bool check = false, int kind = 0);
    void showHP();
    void checkBattleFail();
    void battleFail();
    void gameOverChoice();
    void okRelive();
    void canelRelive();
    void requestRelive();
    void reliveCallBack(const WireValue& reply);
    void debugClick();
    void removeDropWait();
    void checkNextBout();
    void enterNextBout();
    void battleFinish();
    void armEndTap();
    void disarmEndTap();
    void battleEndRequest();
    void sendBattleEnd();
    void leaveAfterEndError();
    void resetCounters();
    void wireMenu();
    void setHudVisible(bool visible);
    std::shared_ptr<rt::DisplayObjectContainer> clothHolder() const;

    int _hpWidth = 0;
    int _totalHP = 0;
    int _currHP = 0;
    int _totalHeal = 0;
    int _currHeal = 0;
    bool m_isHeal = false;
    std::unique_ptr<ComboDelegate> _comboDelegate;
    MonsterCell* _selectedMonster = nullptr;
    std::shared_ptr<rt::Sprite> m_aimEffect;
    // A listener the battle puts on the stage and takes off again; taking it off after the
    // dispatcher is gone does nothing.
    struct StageListener {
        rt::EventDispatcher* on = nullptr;
        std::weak_ptr<bool> onAlive;
        rt::ListenerId id = 0;
        bool active() const { return id != 0; }
        // Adds fn for the type on target, unless it is on already or there is no target.
        void listen(rt::EventDispatcher* target, const std::string& type, rt::Listener fn);
        void remove();
    };
    // The frame listener that runs the state machine.
    StageListener m_run;
    int m_poisonPending = 0;
    bool m_afterPoison = false;
    std::shared_ptr<double> m_holdWait;
    bool m_dimmed = false;
    bool _isDefend = false;
    double _defendFactor = 1;
    int _defendBout = 0;
    std::function<void()> _canelReliveFunc;
    std::shared_ptr<double> m_hpWait;
    // The tap after the clear banner.
    StageListener m_endTap;
    bool m_endTapHidden = false;
    bool m_endPending = false;
    std::shared_ptr<BattleResultVO> m_result;
    std::shared_ptr<rt::DisplayObject> m_clearBanner;
    int m_goldGotten = 0;
    // The flown heads' big pictures and where their picture parts rested before the flight.
    struct MassFlight {
        std::shared_ptr<PlayerPetCell> head;
        std::shared_ptr<rt::Bitmap> big;
        rt::BitmapDataPtr picture;
        double x = 0, y = 0;
    };
    std::vector<MassFlight> m_massFlights;
};

}  // namespace velmora
