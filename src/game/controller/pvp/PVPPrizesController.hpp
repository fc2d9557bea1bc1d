#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/PVPRankingRewardVO.hpp"
#include "org/core/Singleton.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class BackBar_CP;
class PVPPrizes_POP;

// The prizes screen's controller: a title bar with a back button to the arena over a list of the
// prize rows taken at each opening, one band per ranking band as in the arena's prize table (a pet
// prize's tap opens the kind's detail).
class PVPPrizesController : public Singleton<PVPPrizesController> {
public:
    static constexpr double RECT_WIDTH = 535, RECT_HEIGHT = 520;  // the list window (RECT)
    static constexpr double LIST_X = 52, LIST_Y = 250;

    explicit PVPPrizesController(Token);
    ~PVPPrizesController();

    // At every opening of the screen (its updata).
    void init(const std::shared_ptr<PVPPrizes_POP>& screen);

    const std::vector<PVPRankingRewardVO>& prizes() const { return m_prizes; }
    const std::vector<std::shared_ptr<PVPPrizeNews_POP::PVPReward_POP>>& bands() const { return m_bands; }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }
    double listHeight() const { return m_listHeight; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    std::weak_ptr<PVPPrizes_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    void buildBands();
    void clearBands();

    std::vector<PVPRankingRewardVO> m_prizes;
    std::vector<std::shared_ptr<PVPPrizeNews_POP::PVPReward_POP>> m_bands;
    double m_listHeight = 0;
};

}  // namespace velmora
