#pragma once
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {

// The damage report of a battle whose level asks the server to check it: the strongest player
// turn (its combos and what each monster took) and the strongest monster turn (each attacker's
// attack and the player's HP before and after). The battle fills it at fixed points of its
// turns; at the battle's end its two halves go out as "monsterDamage" and "petDamage", ahead of
// "battleEnd" in one batch.
class VerifyBattle {
public:
    // One monster hit in the recorded pet turn.
    struct PetHitRow {
        int sid = 0;
        std::vector<int> heads;  // head-cell indices of the hits, in hit order (5: the mercenary)
        int def = 0;             // defence as the hits met it
        int damage = 0;          // the turn's damage, capped at the HP before
        int hpBefore = 0;
        int hpAfter = 0;
    };
    // One attacker of the recorded monster turn.
    struct MonsterHitRow {
        int sid = 0;
        int attack = 0;
    };
    using Lists = std::array<std::vector<int>, 6>;

    // Set while the current player turn is replacing the recorded one.
    bool pInvalid = false;
    // Set while the current monster turn is replacing the recorded one.
    bool mInvalid = false;
    // The attack of every pet hit of the battle, summed.
    int petTotalAttackTemp = 0;
    // The player's HP before the recorded monster turn; 0 while none is recorded.
    int pHPBeforeHurt = 0;
    // The stance factor of the recorded monster turn; not a number until one is recorded.
    double pDef = std::numeric_limits<double>::quiet_NaN();
    // The player's HP after the recorded monster turn.
    int pHP = 0;
    // The current player turn: per block type 0..5, the block count of each cleared group.
    Lists comboBlockArr;
    std::vector<PetHitRow> petToMonData;
    std::vector<MonsterHitRow> monToPetData;

    int petTotalAttack() const { return m_petTotalAttack; }
    // A value above the record becomes the record: the pet turn is replaced (its rows dropped).
    void setPetTotalAttack(int value);
    int mTotalAttack() const { return m_mTotalAttack; }
    // A value above the record becomes the record: the monster turn is replaced (its rows dropped).
    void setMTotalAttack(int value);

    // Keeps the current lists, the combo count and the bout index as the recorded pet turn.
    void storePetAttackData(int comboNum, int boutIndex);
    // Empties the current lists and ends the pet turn's replacement.
    void clearComboData();
    // Completes the recorded monster turn.
    void storeMonsterAttackData(double defendFactor, int hp);

    const Lists& comboData() const { return m_comboData; }
    int comboNum() const { return m_comboNum; }
    int boutIndex() const { return m_boutIndex; }

    // The batch entries: "monsterDamage" [rows, pDef, leader's leader skill, mercenary's leader
    // skill, HP before, HP after] and "petDamage" [key, combo lists, combo count, bout index,
    // rows, leader's leader skill, mercenary's leader skill].
    ServerInterfaceManager::Request verifyMonsterAttack(ZRPCResultHandler handler = {}) const;
    ServerInterfaceManager::Request verifyPetAttack(const std::string& key, ZRPCResultHandler handler = {}) const;

    // The leader skill ids the report carries: the leader pet's and the mercenary pet's (-1 for none).
    static int leaderSkillOfLeader();
    static int leaderSkillOfMercenary();

private:
    int m_petTotalAttack = 0;
    int m_mTotalAttack = 0;
    Lists m_comboData;
    int m_comboNum = 0;
    int m_boutIndex = 0;
};

}  // namespace velmora
