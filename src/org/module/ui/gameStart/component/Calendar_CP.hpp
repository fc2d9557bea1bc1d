#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class Blitting;
class CalendarRender;
class StrokeText_CP;

// The daily sign-in calendar: the current month of the server clock, read in the device's local
// calendar, as whole weeks from Sunday to Saturday (4 to 6 lines, the neighbouring months' days
// half transparent). Each day tile shows its reward kind and sign-in mark from CalendarData; each
// line ends with a weekly reward button, active while some day of the week is signed in and not
// claimed and the week's Saturday has come, which claims the week with "getDailyAttendanceGift".
// Every closing drops the drawing, so each opening draws afresh.
class Calendar_CP : public PopUpBase {
    struct Key {};

public:
    // The English month abbreviations, whatever the game's language.
    static constexpr std::array<const char*, 12> months_abb = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The screens over which the calendar does not open.
    static const std::vector<std::string>& noUpdatePop();

    explicit Calendar_CP(Key);
    ~Calendar_CP() override;
    static std::shared_ptr<Calendar_CP> make() { return std::make_shared<Calendar_CP>(Key{}); }
    static Calendar_CP& instance() { return DialogSlot<Calendar_CP>::get(); }
    static bool exists() { return DialogSlot<Calendar_CP>::made(); }
    static void destroy() { DialogSlot<Calendar_CP>::destroy(); }

    // login: opened at login (a greeting follows the fade-in); alter: from the More menu; pop: a
    // clip to show it in instead of the story layer, at p when given.
    void show(bool login = false, bool alter = false, rt::DisplayObjectContainer* pop = nullptr,
              std::optional<rt::Point> p = std::nullopt);
    void hide(rt::Event* e = nullptr);
    // Makes today's tile blink endlessly while it is on the stage.
    void signEffect();
    void removeEffectByName(const std::string& id);

    bool shown() const { return parent() != nullptr; }
    bool drawn() const { return m_renders.has_value(); }
    bool canGet() const { return m_canGet; }

    // What a drawn day tile shows (for tests and the look checks).
    struct DayView {
        std::string id;  // MMDD
        int year = 0, month = 0, day = 0, weekday = 0, line = 0;
        double alpha = 1;
        std::string frame;  // the tile's frame label
        bool signedIn = false;
        std::uint32_t color = 0;  // the day number's colour
        bool today = false;
        bool blinking = false;
    };
    // What a week line's reward button shows.
    struct LineView {
        std::string firstDay;  // the Sunday as YYYY-MM-DD
        int frame = 1;
        bool active = false;
        bool dimmed = false;
        bool glowing = false;
    };
    std::vector<DayView> days() const;
    std::vector<LineView> lines() const;
    // Taps the reward button of line i as the player would (only an active one claims).
    void tapReward(std::size_t line);

    std::shared_ptr<rt::TextField> title_TXT, discrption_TXT;
    std::shared_ptr<rt::MovieClip> container, cancelBtn_DB;

    static constexpr std::uint32_t kFuture = 0xFFFFFF, kSigned = 0x7CD01F, kMissed = 0xFF3333;
    // A past day for which the calendar data holds no item: its sign-in is not known.
    static constexpr std::uint32_t kUnknown = 0xC8C8D8;

private:
    struct Line;
    struct Date {
        int year = 0, month = 0, day = 0, weekday = 0;
        bool operator==(const Date&) const = default;
        bool after(const Date& o) const;
    };
    static Date localDate(std::int64_t seconds);
    static Date dateOf(int year, int month, int day);
    static std::string idOf(const Date& d);

    void draw();
    void clearRender();
    void checkSignIn();
    void getReward(const std::shared_ptr<Line>& line);
    void onReward(const std::shared_ptr<Line>& line, const WireValue& reply);
    void addBtnEffect(const std::shared_ptr<Line>& line);
    void updateCloseButton();
    void closeOnTap(bool on);
    void dropDrawing();
    void leaveLayer();
    bool lineHasUnclaimed(const Line& line) const;
    bool lineHasClaimed(const Line& line) const;
    void setActive(const std::shared_ptr<Line>& line);

    std::shared_ptr<rt::DisplayObject> m_panel;
    Date m_currentDate;
    std::optional<std::map<std::string, std::shared_ptr<CalendarRender>>> m_renders;
    std::vector<std::shared_ptr<Line>> m_lines;
    std::shared_ptr<CalendarRender> m_currentRender;
    std::shared_ptr<Line> m_getLine;
    bool m_canGet = false;
    bool m_isLogin = false, m_isAlter = false;
    bool m_inClip = false;
    std::shared_ptr<StrokeText_CP> m_title;
    std::map<std::string, std::shared_ptr<Blitting>> m_effectDic;
    BusListener m_repeatLogin;
    rt::ListenerId m_tapId = 0;
};

}  // namespace velmora
