#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "org/core/Singleton.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundResult_POP_VO.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BagCell;
class Blitting;
class PetCompoundResult_POP;
class PetVO;

namespace rt {
class Stage;
}

// The merge result's count. The screen shows the target as it was before the merge and counts the
// shared experience into it: each level gained fills the bar in 1 s, counts level, HP, attack and
// recovery up to that level's row with the level-up effect, and waits for a tap; the last part
// fills the bar to the final experience. Then the skill level is shown and, after one more tap, a
// message names the pet and its level; its OK leads to the pet menu. In the tutorial the end hands
// over to the tutorial instead. The record writes the outcome into the pet when the screen leaves
// the stage, however far the count got.
class CompoundResultController : public Singleton<CompoundResultController> {
public:
    static constexpr double COUNT_SECONDS = 1.0;

    explicit CompoundResultController(Token);
    ~CompoundResultController();

    void init(const std::shared_ptr<PetCompoundResult_POP>& screen,
              const std::shared_ptr<PetCompoundResult_POP_VO>& record);

    // What the count stands at (tests and the screen's texts read it).
    bool waitingForTap() const { return m_tapId != 0; }
    bool levelFlag() const { return m_levelFlag; }
    std::size_t pendingRows() const { return m_rows.size(); }
    const std::shared_ptr<BagCell>& petCell() const { return m_petCell; }
    const std::shared_ptr<Blitting>& levelUpEffect() const { return m_levelUpEffect; }

private:
    void initPetInfo();
    void update();
    void updateExp();
    void petLevelUp();
    void refreshPlus();
    void nextUpdate();
    void completeExp();
    void doReturn();
    // Clean-up as the screen leaves the stage (the singleton's own destroy() drops it).
    void cleanUp();
    void onUpdateInfo();
    void onUpdateExp();
    void onUpdateCompoundExp();
    void onTap(std::function<void()> handler);
    void removeEffect();
    std::function<void()> guarded(std::function<void()> fn) const;

    std::weak_ptr<PetCompoundResult_POP> m_screen;
    std::shared_ptr<PetCompoundResult_POP_VO> m_record;
    std::shared_ptr<PetVO> m_pet;
    std::vector<PetCompoundResult_POP_VO::Row> m_rows;
    std::optional<PetCompoundResult_POP_VO::Row> m_targetRow;
    // Stat counters: attack, HP, level, recovery.
    std::array<int, 4> m_stats{};
    // Progress 0..1 of the stat count and the bar's fill.
    std::shared_ptr<double> m_statProgress = std::make_shared<double>(0);
    std::shared_ptr<double> m_bar = std::make_shared<double>(0);
    std::shared_ptr<double> m_sharedCounter = std::make_shared<double>(0);
    std::shared_ptr<double> m_expCounter = std::make_shared<double>(0);
    // Level, skill level, HP, attack, recovery before the merge.
    int m_lvBefore = 0, m_slvBefore = 0, m_hpBefore = 0, m_atkBefore = 0, m_reBefore = 0;
    bool m_levelFlag = false;
    std::shared_ptr<BagCell> m_petCell;
    std::shared_ptr<Blitting> m_levelUpEffect;
    // Bumped at every opening and clean-up: tween completions of an earlier count do nothing.
    std::shared_ptr<unsigned> m_run = std::make_shared<unsigned>(0);
    rt::Stage* m_tapOn = nullptr;
    std::weak_ptr<bool> m_tapAlive;
    rt::ListenerId m_tapId = 0;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
