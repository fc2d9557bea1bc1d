/*
 * Turns arena replies into records: rewards, season, rivals and top ten are replaced whole, while
 * the battle log grows by appending. Server replies come back to the singleton through lambdas,
 * and the rivals and the top ten share rivalList for parsing and sorting.
 */
#include "game/data/PVPData.hpp"

#include <algorithm>

#include "game/data/PlayerData.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {

void PVPData::loadRankingRewards(const WireValue& rows) {
    std::vector<PVPRankingRewardVO> list;
    for (const auto& row : rows.items()) {
        PVPRankingRewardVO r;
        r.load(row);
        list.push_back(r);
    }
    m_rewards = std::move(list);
}

void PVPData::loadActivity(const WireValue& rows) {
    auto a = std::make_shared<PVPActivityVO>();
    a->load(rows[0]);
    m_activity = std::move(a);
}

void PVPData::loadBattleReport(const WireValue& rows) {
    for (const auto& row : rows.items()) {
        auto entry = std::make_shared<PVPBattleReportVO>();
        entry->load(row);
        // The oldest entry leaves before the new one enters, so the log stays within kLogSize: 10
        // kept entries and 3 new rows leave the last 7 old ones plus the 3 new.
        if (m_log.size() >= kLogSize) m_log.erase(m_log.begin());
        m_log.push_back(std::move(entry));
    }
}

void PVPData::loadBattleReportByServer() {
    ServerInterfaceManager::instance().callDataServer(
        "getPVPHistory", {PlayerData::UID}, [](const WireValue& rows) { PVPData::instance().loadBattleReport(rows); });
}

PVPData::Rivals PVPData::rivalList(const WireValue& rows) {
    Rivals list;
    for (const auto& row : rows.items()) {
        auto r = std::make_shared<PVPRivalVO>();
        r->load(row);
        list.push_back(std::move(r));
    }
    // A stable sort leaves rivals of equal ranking in the order the server sent them.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->ranking() < b->ranking(); });
    return list;
}

void PVPData::loadRivalsAndTop10ByServer(bool needTop10, std::function<void()> callback) {
    // Both handlers hold this one function object; needTop10 decides which of them runs it.
    auto cb = std::make_shared<std::function<void()>>(std::move(callback));
    std::vector<ServerInterfaceManager::Request> batch;
    batch.push_back({"getPVPPlayers", {}, {[cb, needTop10](const WireValue& rows) {
                         PVPData::instance().m_rivals = rivalList(rows);
                         if (!needTop10 && *cb) (*cb)();
                     }}});
    if (needTop10)
        batch.push_back({"getPVPTop10Players", {}, {[cb](const WireValue& rows) {
                             // With needTop10 the callback waits for this handler, which counts on
                             // the rivals, requested first, being handled first.
                             PVPData::instance().m_top10 = rivalList(rows);
                             if (*cb) (*cb)();
                         }}});
    ServerInterfaceManager::instance().callMoreRequest(std::move(batch));
}

}  // namespace velmora
