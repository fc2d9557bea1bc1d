/*
 * Gathers the figures of one player turn and one monster turn for the server's damage check. A
 * total above a side's record raises that side's flag and empties its rows; the battle fills the
 * rows while the flag is up, and the store and clear methods then close the turn. The two verify
 * methods pack what was kept into requests and leave the sending to the caller.
 */
#include "game/battle/VerifyBattle.hpp"

#include "game/data/PlayerData.hpp"

namespace velmora {

void VerifyBattle::setPetTotalAttack(int value) {
    // An equal or lower total keeps the recorded turn and its rows. As the record starts at 0, a
    // total of 0 is never recorded.
    if (value <= m_petTotalAttack) return;
    m_petTotalAttack = value;
    pInvalid = true;
    petToMonData.clear();
}

void VerifyBattle::setMTotalAttack(int value) {
    if (value <= m_mTotalAttack) return;
    m_mTotalAttack = value;
    mInvalid = true;
    monToPetData.clear();
}

// Must run before clearComboData, because it copies the lists which that call empties.
void VerifyBattle::storePetAttackData(int comboNum, int boutIndex) {
    m_comboData = comboBlockArr;
    m_comboNum = comboNum;
    m_boutIndex = boutIndex;
}

void VerifyBattle::clearComboData() {
    for (auto& list : comboBlockArr) list.clear();
    pInvalid = false;
}

void VerifyBattle::storeMonsterAttackData(double defendFactor, int hp) {
    pDef = defendFactor;
    pHP = hp;
    mInvalid = false;
}

int VerifyBattle::leaderSkillOfLeader() {
    const auto& leader = PlayerData::instance().petLeader;
    return leader ? leader->lskillId : -1;
}

int VerifyBattle::leaderSkillOfMercenary() {
    const auto& merc = PlayerData::instance().mercenary;
    return merc && merc->pet ? merc->pet->lskillId : -1;
}

namespace {
WireValue intList(const std::vector<int>& items) {
    WireValue list = WireValue::array();
    for (int v : items) list.push(v);
    return list;
}
ServerInterfaceManager::Request entry(const char* name, WireValue::Array args, ZRPCResultHandler handler) {
    ServerInterfaceManager::Request r{name, std::move(args)};
    // An empty handler, the default argument, gives a request without a callback.
    if (handler) r.callBacks.push_back(std::move(handler));
    return r;
}
}  // namespace

ServerInterfaceManager::Request VerifyBattle::verifyMonsterAttack(ZRPCResultHandler handler) const {
    WireValue rows = WireValue::array();
    for (const auto& row : monToPetData) rows.push(WireValue::array({row.sid, row.attack}));
    // The server reads the arguments by position, so their order here is part of the message
    // format.
    return entry("monsterDamage",
                 {std::move(rows), WireValue::number(pDef), leaderSkillOfLeader(), leaderSkillOfMercenary(),
                  pHPBeforeHurt, pHP},
                 std::move(handler));
}

ServerInterfaceManager::Request VerifyBattle::verifyPetAttack(const std::string& key,
                                                              ZRPCResultHandler handler) const {
    WireValue combos = WireValue::array();
    for (const auto& list : m_comboData) combos.push(intList(list));
    WireValue rows = WireValue::array();
    for (const auto& row : petToMonData)
        rows.push(WireValue::array({row.sid, intList(row.heads), row.def, row.damage, row.hpBefore, row.hpAfter}));
    return entry("petDamage",
                 {key, std::move(combos), m_comboNum, m_boutIndex, std::move(rows), leaderSkillOfLeader(),
                  leaderSkillOfMercenary()},
                 std::move(handler));
}

}  // namespace velmora
