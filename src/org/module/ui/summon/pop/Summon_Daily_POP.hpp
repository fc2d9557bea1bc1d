#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BitmapReuse;

// The daily summon offer after login: the free-draw button while a free draw is due, else the
// used-up clip. A tap beside the button closes the window and lets the start-up chain go on (the
// calendar's notice update); the button closes it and runs the daily draw, whose reveal returns
// to the home screen and then lets the chain go on. The back key, a full bag or a draw no longer
// due close it without the chain's next step. Lives as long as the app.
class Summon_Daily_POP : public PopUpBase {
    struct Key {};

public:
    explicit Summon_Daily_POP(Key);
    ~Summon_Daily_POP() override;
    static std::shared_ptr<Summon_Daily_POP> make() { return std::make_shared<Summon_Daily_POP>(Key{}); }
    static Summon_Daily_POP& instance() { return DialogSlot<Summon_Daily_POP>::get(); }
    static bool exists() { return DialogSlot<Summon_Daily_POP>::made(); }
    static void destroy() { DialogSlot<Summon_Daily_POP>::destroy(); }

    void show();
    void hide(rt::Event* event = nullptr);
    bool shown() const { return parent() != nullptr; }
    // How many times the window opened.
    int shownCount() const { return m_shown; }

    std::shared_ptr<rt::MovieClip> daily_free_DB, daily_disable_DB;
    const ViewFieldTable& fieldTable() const override;

    // The daily draw of the free button (also what a test taps).
    void freeDraw();
    void serverCallBack(const WireValue& reply);

protected:
    void init() override;
    void removeStageEvent(rt::Event* event) override;

private:
    void stopStageTaps();
    static void calendarStep();

    rt::Point m_place;
    double m_fullHeight = 0;
    std::shared_ptr<BitmapReuse> m_face;
    rt::ListenerId m_stageTap = 0;
    rt::EventDispatcher* m_tapSource = nullptr;
    int m_shown = 0;
};

}  // namespace velmora
