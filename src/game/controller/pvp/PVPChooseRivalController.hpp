#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/core/Singleton.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class BackBar_CP;
class IVO;
class PVPChooseRival_POP;
class PVP_Record_Bg_CP;
class StrokeText_CP;

// The second arena screen's controller: the three tabs and arena rows of the arena screen under a
// small card (photo switch and a caption) that stands above the list, with a back button to the
// arena. Every tab tap builds its list anew. Kept for the whole run (a language switch keeps it).
class PVPChooseRivalController : public Singleton<PVPChooseRivalController> {
public:
    static constexpr double RECT_WIDTH = 535, RECT_HEIGHT = 420;  // the list window (RECT)
    static constexpr double LIST_X = 52, CARD_Y = 306, LIST_Y = 436;
    static constexpr double ROW_GAP = 4;
    static constexpr int TAB_TOP = 0, TAB_RIVAL = 1, TAB_LOG = 2;

    // The small card: the photo switch and a caption.
    class PVP_Facebook_Bg_CP : public PopUpBase {
        struct Key {};

    public:
        explicit PVP_Facebook_Bg_CP(Key);
        static std::shared_ptr<PVP_Facebook_Bg_CP> make() { return std::make_shared<PVP_Facebook_Bg_CP>(Key{}); }
        static PVP_Facebook_Bg_CP& instance() { return DialogSlot<PVP_Facebook_Bg_CP>::get(); }
        static std::shared_ptr<PVP_Facebook_Bg_CP> shared() {
            instance();
            return DialogSlot<PVP_Facebook_Bg_CP>::instance().object;
        }

        std::shared_ptr<rt::MovieClip> facebook_on_DB, facebook_off_DB;
        std::shared_ptr<rt::TextField> Txt_desc_EB;
        const ViewFieldTable& fieldTable() const override;

        std::vector<std::shared_ptr<PVP_Record_Bg_CP>> refList;
        // Flips the photo setting and redraws every row of refList.
        void clickFacebook();

    protected:
        void addStageEvent(rt::Event* event) override;

    private:
        void showToggle(bool on);
    };

    explicit PVPChooseRivalController(Token);
    ~PVPChooseRivalController();

    // At every opening of the screen (its updata).
    void init(const std::shared_ptr<PVPChooseRival_POP>& screen);
    // Drops the controller.
    static void destory() { Singleton<PVPChooseRivalController>::destroy(); }

    // A tab tap (TAB_*): its list is built anew, also when it shows already.
    void clickTab(int tab);
    // The attack from a working row (as on the arena screen).
    void attack(const std::shared_ptr<IVO>& opponent, int position);

    std::string rivalUID;
    int rivalLevel = 0;
    int shownTab() const { return m_tab; }
    const std::vector<std::shared_ptr<PVP_Record_Bg_CP>>& rows() const { return m_rows; }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }
    double listHeight() const { return m_listHeight; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void buildList(int tab);
    void clearRows();

    std::weak_ptr<PVPChooseRival_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<PVP_Facebook_Bg_CP> m_card;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    double m_listHeight = 0;
    int m_tab = TAB_RIVAL;
    std::vector<std::shared_ptr<PVP_Record_Bg_CP>> m_rows;
    std::vector<std::shared_ptr<StrokeText_CP>> m_tabLabels;
};

}  // namespace velmora
