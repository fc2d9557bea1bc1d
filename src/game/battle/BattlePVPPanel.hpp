#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class DisplayObjectContainer;
}

namespace velmora {

class BattlePVPVO;
class EnemyPetCell;
class PlayerPetCell;
class ShadowText_CP;
class WireValue;

// The arena battle's rival: the wall of ten segments with the rival's five pets behind it, the
// team's shots at the wall and the uncovered pets, the rival's strike, and the two result calls.
// One panel for the life of the app; it takes no taps.
class BattlePVPPanel : public rt::Sprite {
public:
    BattlePVPPanel();
    ~BattlePVPPanel() override;
    static std::shared_ptr<BattlePVPPanel> instance();

    // Prepares the panel for a battle against the rival.
    void setEnemyData(const std::shared_ptr<BattlePVPVO>& rival);
    const std::shared_ptr<BattlePVPVO>& enemyData() const { return m_enemyData; }

    // --- the volley ---
    void missleWall(PlayerPetCell& cell);
    void missleAll(PlayerPetCell& cell);
    void missleOnePet(PlayerPetCell& cell);
    EnemyPetCell* selectPet(int element);
    void missleWait();
    void attackEnemy();
    // Waits for the hits to land, then closes the player's turn; win runs when no rival pet is left.
    void attackEnemyWait(const std::function<void()>& win);
    // A missile on the effect layer from one stage point to another in the given time, growing to
    // the given scale; a tracked one stays in missleArr until it lands.
    void flyMissle(const rt::Point& from, const rt::Point& to, double seconds = 0.4, double grow = 1.5,
                   bool track = true);
    // The rival's strike: the attack of every living rival pet, covered or not.
    int getEnemyAttack() const;
    // Where shots hit the wall, in stage coordinates.
    rt::Point getWallAttackPoint() const;

    // --- the result ---
    void pvpResultRequest();
    // At the defeat: another relive offer while the season allows paid relives, else the loss.
    // offer(giveUp) shows the offer; giveUp reports the loss.
    void checkPvpFail(const std::function<void(std::function<void()>)>& offer);
    // A relive was paid for.
    void relivePaid() { ++_costDiamonCount; }
    void pvpFail();
    void clear();

    // The arena screen's opening once the rivals are reloaded; the screen manager's by default.
    std::function<void()> openArena;

    std::shared_ptr<rt::DisplayObjectContainer> defendWall;
    int currWallHP = 0, totalWallHP = 0, unitWallHP = 1;
    int destoryWallNum = 0;
    bool destoryAllWall = false;
    bool hasExpose = false;
    int hurtWallNum = 0;
    std::vector<std::shared_ptr<EnemyPetCell>> enemyPetArr;
    std::vector<std::shared_ptr<EnemyPetCell>> exposePetArr;
    std::vector<std::shared_ptr<rt::DisplayObject>> missleArr;
    std::vector<std::shared_ptr<rt::DisplayObject>> effectArr;
    std::vector<int> elementArrWall;
    int costDiamonCount() const { return _costDiamonCount; }
    const std::shared_ptr<ShadowText_CP>& rivalHP() const { return m_rivalHP; }
    const std::shared_ptr<ShadowText_CP>& rivalName() const { return m_rivalName; }
    // Whether a result call's reply or error is awaited.
    bool resultPending() const { return m_pending; }

private:
    void misslePet(PlayerPetCell& cell, EnemyPetCell& target);
    void showWallHurt(int damage, int element);
    void reduceWallHPAnimation();
    void showWallPictures(bool animate);
    void pvpResultCallBack(const WireValue& reply);
    void pvpFailCallBack(const WireValue& reply);
    void resultError(const std::string& message);
    void showEffect();
    void doReturn();
    void refreshHPText();
    std::shared_ptr<rt::DisplayObject> wallPicture(int k) const;

    std::shared_ptr<BattlePVPVO> m_enemyData;
    std::vector<std::shared_ptr<EnemyPetCell>> cellDic;
    std::shared_ptr<ShadowText_CP> m_rivalName, m_rivalHP;
    std::shared_ptr<rt::DisplayObject> m_levelUp;
    int _costDiamonCount = 0;
    bool m_gaveUp = false;
    bool m_pending = false;
    struct Slot : Singleton<Slot> {
        explicit Slot(Token) {}
        std::shared_ptr<BattlePVPPanel> panel;
    };
};

}  // namespace velmora
