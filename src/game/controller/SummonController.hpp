#pragma once
#include <memory>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

class BackBar_CP;
class BitmapReuse;
class ColorNumber_CP;
class NoticeBoxLite_CP;
class StrokeText_CP;
class PetVO;
class Summon_POP;

// The summon screen's controller: the gem summon (5 gems, free once the activity count is
// reached), the friend-point summon (100 points) and the free daily draw. Each checks its cost,
// then the bag space, then sends its call; the reply's pet joins the owned pets and the reveal
// opens, whose return brings the player back here without the automatic summon news. A refused
// summon sends nothing; a failed call changes nothing on the client. Dropped by the teardown
// before a language switch (the screen then loses its button pictures, so the next opening puts
// those of the new language).
class SummonController : public Singleton<SummonController> {
public:
    explicit SummonController(Token);
    ~SummonController();

    // Whether the next opening of the summon screen opens the summon news by itself; the picture
    // news and the reveal's return clear it, every opening sets it again.
    bool isShowNews = true;

    // At every arrival of the screen on the stage (after its pictures are in place).
    void initialize(const std::shared_ptr<Summon_POP>& window);

    void dailySummonClick();
    void magicSummonHandler();
    void friendSummonHandler();
    void clickNews();
    // The bag check and the gem-summon call.
    void magicSummon();

    void magicCallBack(const WireValue& reply);
    void friendSummonServer(const WireValue& reply);
    void serverCallBack(const WireValue& reply);

    // The star picture's name for a daily counter.
    static const char* starFor(int accumulateDay);

    // What the screen shows (tests).
    const std::shared_ptr<ColorNumber_CP>& friendPoints() const { return m_fPoint; }
    const std::shared_ptr<ColorNumber_CP>& dailyCounter() const { return m_dPoint; }
    const std::shared_ptr<BitmapReuse>& dailyStar() const { return m_dailyStar; }
    const std::shared_ptr<StrokeText_CP>& dailyText() const { return m_dailyText; }
    const std::vector<std::shared_ptr<StrokeText_CP>>& labels() const { return m_stkArray; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void firstOpening(Summon_POP& window);
    void moveToDoubleButton(Summon_POP& window);
    // Sends the call when the bag has room, else asks to buy bag space.
    void sendWhenRoom(const char* call, void (SummonController::*handler)(const WireValue&));
    void showDailyState(Summon_POP& window);
    void openReveal(const std::shared_ptr<PetVO>& pet);

    std::weak_ptr<Summon_POP> m_window;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::shared_ptr<NoticeBoxLite_CP> m_noticeBox;
    std::shared_ptr<ColorNumber_CP> m_fPoint, m_dPoint;
    std::shared_ptr<BitmapReuse> m_dailyStar;
    std::shared_ptr<StrokeText_CP> m_dailyText;
    std::vector<std::shared_ptr<StrokeText_CP>> m_stkArray;
    bool m_firstOpen = true;
};

}  // namespace velmora
