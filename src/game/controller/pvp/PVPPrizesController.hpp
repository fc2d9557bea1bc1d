#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/PVPRankingRewardVO.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class BackBar_CP;
class PVPPrizes_POP;

// The prizes screen's controller: a title bar with a back button to the arena over a list window.
// It takes the prize rows at each opening but draws none of them: the arena's prize table window
// shows the prizes.
class PVPPrizesController : public Singleton<PVPPrizesController> {
public:
    static constexpr double RECT_WIDTH = 535, RECT_HEIGHT = 520;  // the list window (RECT)
    static constexpr double LIST_X = 52, LIST_Y = 250;

    explicit PVPPrizesController(Token);
    ~PVPPrizesController();

    // At every opening of the screen (its updata).
    void init(const std::shared_ptr<PVPPrizes_POP>& screen);

    const std::vector<PVPRankingRewardVO>& prizes() const { return m_prizes; }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }
    double listHeight() const { return m_listHeight; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    std::weak_ptr<PVPPrizes_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    std::vector<PVPRankingRewardVO> m_prizes;
    double m_listHeight = 0;
};

}  // namespace velmora
