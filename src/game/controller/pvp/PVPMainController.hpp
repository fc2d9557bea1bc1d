#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/core/Singleton.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Rect.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Timer.hpp"

namespace velmora {

class BackBar_CP;
class BitmapReuse;
class IVO;
class PVPMain_POP;
class PVP_Record_Bg_CP;
class StrokeText_CP;

// The arena screen's controller: at each opening it asks the server for the rivals and the top
// ten, shows the player's own card above the rows of the tab shown (rivals first), switches tabs,
// checks the arena energy before a fight, asks the server to start it and hands the opponent to the
// arena battle. The rows of a tab are built the first time the tab shows in a visit and kept until
// the screen leaves the stage. Lives until a language switch (destroy).
class PVPMainController : public Singleton<PVPMainController> {
public:
    static constexpr int PVP_STATE_TOP = 0;
    static constexpr int PVP_STATE_RIVAL = 1;
    static constexpr int PVP_STATE_LOG = 2;
    static constexpr double RECT_WIDTH = 535, RECT_HEIGHT = 500;  // the list window (RECT)
    static constexpr double LIST_X = 52, LIST_Y = 308;
    static constexpr double ROW_GAP = 4;

    // The player's own card at the top of the list: the leader, the team's attack, the season
    // countdown with its end date, the prize-table and reward buttons, and the photo switch.
    class PVP_Facebook_Bg_CP : public PopUpBase {
        struct Key {};

    public:
        static constexpr double HEAD = 104, PHOTO = 72, HEAD_X = 12, HEAD_Y = 12;
        static constexpr double TICK_MS = 60000;

        explicit PVP_Facebook_Bg_CP(Key);
        ~PVP_Facebook_Bg_CP() override;
        static std::shared_ptr<PVP_Facebook_Bg_CP> make() { return std::make_shared<PVP_Facebook_Bg_CP>(Key{}); }
        static PVP_Facebook_Bg_CP& instance() { return DialogSlot<PVP_Facebook_Bg_CP>::get(); }
        static std::shared_ptr<PVP_Facebook_Bg_CP> shared() {
            instance();
            return DialogSlot<PVP_Facebook_Bg_CP>::instance().object;
        }
        static bool exists() { return DialogSlot<PVP_Facebook_Bg_CP>::made(); }
        // Stops the countdown, then drops the card.
        static void destroy();

        std::shared_ptr<rt::MovieClip> facebook_on_DB, facebook_off_DB, getRewardBtn_DB, prize_DB;
        std::shared_ptr<rt::TextField> Txt_lv_EB, Txt_atk_EB, Txt_Sage_Static_EB, Txt_giveRewardTime1_EB,
            Txt_giveRewardTime_EB;
        const ViewFieldTable& fieldTable() const override;

        // The arena rows of the list shown (set by the controller at every list change).
        std::vector<std::shared_ptr<PVP_Record_Bg_CP>> refList;

        void removeTimer();
        // Flips the photo setting and redraws every row of refList, then the card's own head.
        void clickFacebook();
        void refHeadImg();
        // Draws the leader part: levels, attack, caption and the head.
        void pvpPlayer();
        // The countdown update (at once when shown, then at every tick).
        void updateCountdown();
        // Claims the season reward (only while one waits).
        void claimReward();
        // The reply of the claim, and the reward show behind the message's OK.
        void onGift(const WireValue& reply);
        void rewardShow();

        // Whole minutes from now to the end (the seconds of both dropped), never below 0.
        static std::int64_t minutesLeft(double endSeconds, double nowSeconds);
        // "<days>D <hours>H <minutes>M" of a count of minutes.
        static std::string timeLeft(std::int64_t minutes);
        // The end in the device's time zone in the en-US short date and time styles ("1/2/27 4:05 PM").
        static std::string endDate(double endSeconds);

        std::optional<double> endTime() const { return m_endTime; }
        bool timerRunning() const { return m_timer && m_timer->running(); }
        int gold = 0, gem = 0;
        const std::shared_ptr<rt::Sprite>& headArea() const { return m_headArea; }
        const std::shared_ptr<BitmapReuse>& head() const { return m_head; }
        const std::shared_ptr<rt::Bitmap>& photo() const { return m_photo; }
        rt::TextField* rewardLabel() const;

    protected:
        void addStageEvent(rt::Event* event) override;

    private:
        void showToggle(bool on);
        void zeroCountdown();
        void fetchPhoto();
        void showPhoto(const rt::BitmapDataPtr& picture);

        std::optional<double> m_endTime;
        std::unique_ptr<rt::Timer> m_timer;
        std::shared_ptr<rt::Sprite> m_headArea = std::make_shared<rt::Sprite>();
        std::shared_ptr<BitmapReuse> m_head;
        std::shared_ptr<rt::Bitmap> m_photo, m_frame;
        rt::BitmapDataPtr m_loaded;
        std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
        rt::ListenerId m_headTapId = 0;
    };

    explicit PVPMainController(Token);
    ~PVPMainController();

    // At every opening of the arena screen (its updata).
    void init(const std::shared_ptr<PVPMain_POP>& screen);
    // Destroys the prize table and the own card, then drops the controller (language switch).
    static void destroy();

    // A tab tap (PVP_STATE_*): nothing more when that tab shows already.
    void clickTab(int state);
    // The attack from a working row: the energy test, then "enterPVPBattleAndriod".
    void attack(const std::shared_ptr<IVO>& opponent, int position);
    // What both arena screens do with a working row's attack: keep the opponent's user id and
    // level (false for anything else); with enough arena energy send "enterPVPBattleAndriod", else
    // the energy message whose OK offers the refill; on the reply open the battle (openFight).
    static bool keepOpponent(const std::shared_ptr<IVO>& opponent, std::string& uid, int& level);
    static void requestFight(const std::string& uid, int level, int position);
    // The battle opens against the kept opponent; the new ranking, arena energy and recovery time
    // are stored and the recovery timer starts.
    static void openFight(const std::string& uid, int level, const WireValue& reply);

    // The three tabs' labels (the previous outlines freed first) and the frames of the tab shown
    // (frame 2) and the others (frame 1); both arena screens use them.
    static void labelTabs(std::vector<std::shared_ptr<StrokeText_CP>>& labels, rt::MovieClip* rivals,
                          rt::MovieClip* log, rt::MovieClip* top);
    static void selectTab(int state, rt::MovieClip* rivals, rt::MovieClip* log, rt::MovieClip* top);

    // The list's scroll height for content of this height (taller than the window less 100: +150).
    static double scrollExtent(double contentHeight);

    int states = PVP_STATE_RIVAL;
    int work = 0;
    double scrollHeight = 0;
    std::string rivalUID;
    int rivalLevel = 0;

    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }
    double listHeight() const { return m_listHeight; }
    // The rows built in this visit for a tab (none until the tab first showed).
    const std::optional<std::vector<std::shared_ptr<PVP_Record_Bg_CP>>>& rowsOf(int state) const;
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void loadLists();
    void buildList(int state);
    void putRows(const std::vector<std::shared_ptr<PVP_Record_Bg_CP>>& rows, bool reset);
    void setScroll();
    void onLeave();
    std::optional<std::vector<std::shared_ptr<PVP_Record_Bg_CP>>>& rowSet(int state);

    std::weak_ptr<PVPMain_POP> m_screen;
    rt::ListenerId m_leaveId = 0;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<PVP_Facebook_Bg_CP> m_card;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    double m_listHeight = 0;
    std::optional<std::vector<std::shared_ptr<PVP_Record_Bg_CP>>> m_rivalRows, m_topRows, m_logRows;
    std::vector<std::shared_ptr<StrokeText_CP>> m_tabLabels;
    std::shared_ptr<bool> m_visit;  // replaced at every opening: replies of an older visit are dropped
};

}  // namespace velmora
