#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PVPRankingRewardVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class StrokeText_CP;

// The arena's prize table: one band per prize row of the game dictionary (its ranking label, coins,
// gems and up to four pet prizes), read once when the window is made. It grows from its centre
// over the shared cover on popLayer3; its close button and the back key take it down. A language
// switch destroys it; the next use makes it anew.
class PVPPrizeNews_POP : public PopUpBase {
    struct Key {};

public:
    static constexpr double LIST_WIDTH = 495;
    static constexpr double LIST_HEIGHT = 660;  // the list window (RECT_SMALL)
    static constexpr double LIST_TOP = 95;

    // One ranking band of the table.
    class PVPReward_POP : public PopUpBase {
    public:
        static constexpr double WIDTH = 84;
        static constexpr double HEIGHT = 84;
        static constexpr double CELLS_X = 80, CELLS_Y = 52;

        // previousLast: the last ranking the bands above cover (0 for the first band).
        PVPReward_POP(const PVPRankingRewardVO& row, int previousLast, const rt::TextFormat& countFormat);

        std::shared_ptr<rt::TextField> Txt_Coin_EB, Txt_Gem_EB, Txt_ranking_EB;
        const ViewFieldTable& fieldTable() const override;

        // The last ranking covered by the bands up to and including this one.
        int lastRanking() const { return m_lastRanking; }
        // The band's texts as shown.
        std::string rankingText() const;
        std::string coinText() const;
        std::string gemText() const;
        // Pet cell n (0 to 3): the picture (named by the kind id, or "del_bg" when blank), its count
        // label (null for a blank cell) and whether it takes taps.
        const std::shared_ptr<rt::Sprite>& cell(int n) const { return m_cells[static_cast<std::size_t>(n)]; }
        std::string cellPicture(int n) const;
        std::string cellCount(int n) const;
        bool cellTappable(int n) const { return m_tapIds[static_cast<std::size_t>(n)] != 0; }
        // Stops listening for taps on the cells and frees the outlines.
        void destroy();

    private:
        void outline(std::shared_ptr<rt::TextField>& field, std::shared_ptr<StrokeText_CP>& stroke);

        PVPRankingRewardVO m_row;
        int m_lastRanking;
        std::vector<std::shared_ptr<rt::Sprite>> m_cells;
        std::vector<std::shared_ptr<rt::TextField>> m_counts;
        std::vector<rt::ListenerId> m_tapIds;
        std::shared_ptr<StrokeText_CP> m_coinStroke, m_gemStroke, m_rankingStroke;
        std::vector<std::shared_ptr<StrokeText_CP>> m_countStrokes;
    };

    explicit PVPPrizeNews_POP(Key);
    ~PVPPrizeNews_POP() override;
    static std::shared_ptr<PVPPrizeNews_POP> make() { return std::make_shared<PVPPrizeNews_POP>(Key{}); }
    static PVPPrizeNews_POP& instance() { return DialogSlot<PVPPrizeNews_POP>::get(); }
    static bool exists() { return DialogSlot<PVPPrizeNews_POP>::made(); }
    // Releases every band, then drops the window.
    static void destroy();

    // Puts the window up (nothing when it is up already).
    void show();
    // Takes it down and clears the back action.
    void hide();
    bool shown() const { return parent() != nullptr; }

    std::shared_ptr<rt::MovieClip> close_DB, scrollBar_DB;
    std::shared_ptr<rt::TextField> Txt_name_EB;
    const ViewFieldTable& fieldTable() const override;

    const std::vector<std::shared_ptr<PVPReward_POP>>& bands() const { return m_bands; }
    double listHeight() const { return m_listHeight; }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }

protected:
    void addStageEvent(rt::Event* event) override;

private:
    void setScroll();

    rt::Point m_place;
    double m_fullHeight = 0, m_listHeight = 0;
    std::vector<PVPRankingRewardVO> m_rows;
    std::vector<std::shared_ptr<PVPReward_POP>> m_bands;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
};

}  // namespace velmora
