#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/vo/PVPActivityVO.hpp"
#include "game/data/vo/PVPBattleReportVO.hpp"
#include "game/data/vo/PVPRankingRewardVO.hpp"
#include "game/data/vo/PVPRivalVO.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// What the arena screens show: the ranking rewards and the season (with the dictionaries), the
// battle log (newest 10, oldest first), the rivals and the top ten (ascending by ranking).
class PVPData : public Singleton<PVPData> {
public:
    using Rivals = std::vector<std::shared_ptr<PVPRivalVO>>;
    static constexpr std::size_t kLogSize = 10;
    explicit PVPData(Token) {}

    void loadRankingRewards(const WireValue& rows);
    // The season from the first row.
    void loadActivity(const WireValue& rows);
    // Appends one entry per row, dropping the oldest beyond 10.
    void loadBattleReport(const WireValue& rows);
    // "getPVPHistory" [UID]; the rows go to loadBattleReport.
    void loadBattleReportByServer();
    // One batch: "getPVPPlayers" and, with needTop10, "getPVPTop10Players"; the callback runs
    // once both requested lists have arrived.
    void loadRivalsAndTop10ByServer(bool needTop10 = false, std::function<void()> callback = {});

    // A copy; empty before the dictionaries.
    std::vector<PVPRankingRewardVO> rankingRewards() const {
        return m_rewards.value_or(std::vector<PVPRankingRewardVO>{});
    }
    void setRankingRewards(std::vector<PVPRankingRewardVO> rewards) { m_rewards = std::move(rewards); }
    bool hasRankingRewards() const { return m_rewards.has_value(); }
    // The season record itself; null before the dictionaries.
    const std::shared_ptr<PVPActivityVO>& activityData() const { return m_activity; }
    void setActivityData(std::shared_ptr<PVPActivityVO> a) { m_activity = std::move(a); }
    std::vector<std::shared_ptr<PVPBattleReportVO>> battleReport() const { return m_log; }
    // Copies; none before their first reply.
    std::optional<Rivals> rivals() const { return m_rivals; }
    std::optional<Rivals> top10() const { return m_top10; }

    static Rivals rivalList(const WireValue& rows);

private:
    std::optional<std::vector<PVPRankingRewardVO>> m_rewards;
    std::shared_ptr<PVPActivityVO> m_activity;
    std::vector<std::shared_ptr<PVPBattleReportVO>> m_log;
    std::optional<Rivals> m_rivals;
    std::optional<Rivals> m_top10;
};

}  // namespace velmora
