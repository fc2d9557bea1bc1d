/*
 * Draws the current month as week lines of day tiles, marks the days signed in and lets the gift
 * of a finished week be claimed from the server. show builds the drawing, or brings a kept one up
 * to date, then places the calendar in a given container or on its own layer with a fade-in.
 * m_lines holds the weeks in order and m_renders finds a tile by its date id; an empty m_renders
 * optional means that nothing is drawn. A claim goes from getReward through the server to
 * onReward, which writes the new balances to PlayerData. hide and a repeated login both take the
 * calendar down and discard the drawing, so callbacks that run later look up the singleton again.
 */
#include "org/module/ui/gameStart/component/Calendar_CP.hpp"

#include <ctime>

#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/data/CalendarData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "game/util/ServerTime.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "org/utils/TimeUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/tween/Tween.hpp"
#include "rt/tween/TweenSequence.hpp"

namespace velmora {

namespace {
constexpr double kDayWidth = 66, kLineHeight = 66, kTop = 160;
}  // namespace

// One day tile, on a fresh copy of the library's "DateRender".
class CalendarRender {
public:
    // Without a record the tile stays on frame 1. With one, the reward type picks the frame, and a
    // type not listed here shows EMPTY.
    CalendarRender(int y, int m, int d, int wd, std::shared_ptr<CalendarVO> vo)
        : view(DialogParts::layout("DateRender")), year(y), month(m), day(d), weekday(wd),
          m_vo(std::move(vo)) {
        // The tile takes no taps itself, so it cannot stand between a tap and the calendar's own
        // close listener.
        view->setMouseChildren(false);
        view->setMouseEnabled(false);
        m_number = DialogParts::textChild(*view, "date_TXT");
        m_mark = view->getChildByName("singIn");
        if (m_number) m_number->setText(std::to_string(d));
        if (m_vo) {
            const std::string& kind = m_vo->rewardType;
            view->gotoAndStop(kind == CalendarVO::GOLD      ? "GOLD"
                              : kind == CalendarVO::DIAMOND ? "DIAMOND"
                              : kind == CalendarVO::FRIEND  ? "FRIEND"
                                                            : "EMPTY");
            if (m_vo->signIn()) signIn();
        } else {
            view->gotoAndStop(1);
        }
    }
    // destroy may already have run from clearRender. That does no harm, since each piece is reset
    // as it is released.
    ~CalendarRender() { destroy(); }

    const std::string& id() const { return m_id; }
    void setId(std::string id) { m_id = std::move(id); }
    const std::shared_ptr<CalendarVO>& vo() const { return m_vo; }
    // The sign-in state of the tile is the visibility of its mark, not the record's flag; a layout
    // without the mark reports false.
    bool signedIn() const { return m_mark && m_mark->visible(); }
    void signIn() {
        if (m_mark) m_mark->setVisible(true);
    }
    // Colours the number against today, then outlines it (an earlier outline is disposed).
    void updateCurrentDate(int tYear, int tMonth, int tDay) {
        if (!m_number) return;
        // Each date becomes one comparable number, so 5 March 2024 is 20240305. The future test
        // comes first, so a coming day without a record is not coloured as unknown. Today is not
        // in the future and therefore counts as missed until its record says signed in.
        const long mine = year * 10000L + month * 100L + day, today = tYear * 10000L + tMonth * 100L + tDay;
        color = mine > today ? Calendar_CP::kFuture
                : !m_vo      ? Calendar_CP::kUnknown
                : m_vo->signIn() ? Calendar_CP::kSigned
                                 : Calendar_CP::kMissed;
        // The default format covers text set later and setTextFormat the text already there; both
        // are needed for the number to change colour now and keep it.
        rt::TextFormat f = m_number->defaultTextFormat();
        f.color = color;
        m_number->setDefaultTextFormat(f);
        m_number->setTextFormat(f);
        // The old outline goes first and the new one is made after the recolouring, since it is
        // drawn from the field as it then looks.
        dropOutline();
        m_textBitmap = DisplayObjectUtil::getStrokeText(*m_number);
    }
    void blink() {
        // A second call keeps the running sequence, so repeated calls do not stack several flashes
        // on one tile.
        if (!m_blink) m_blink = DisplayObjectUtil::flashShow(view, 0.5);
    }
    bool blinking() const { return m_blink != nullptr; }
    void destroy() {
        if (m_blink) m_blink->clear();
        m_blink.reset();
        dropOutline();
        m_vo.reset();
    }

    std::shared_ptr<rt::MovieClip> view;
    int year, month, day, weekday;
    std::uint32_t color = Calendar_CP::kFuture;

private:
    // The outline's pixel data is released explicitly, before the bitmap is taken off its parent
    // and forgotten.
    void dropOutline() {
        if (!m_textBitmap) return;
        if (const auto& data = m_textBitmap->bitmapData()) data->dispose();
        if (auto* p = m_textBitmap->parent()) p->removeChild(m_textBitmap.get());
        m_textBitmap.reset();
    }
    std::shared_ptr<CalendarVO> m_vo;
    std::shared_ptr<rt::TextField> m_number;
    std::shared_ptr<rt::DisplayObject> m_mark;
    std::shared_ptr<rt::Bitmap> m_textBitmap;
    std::shared_ptr<rt::TweenSequence> m_blink;
    std::string m_id;
};

// One week line, on a fresh copy of "DateLine".
struct Calendar_CP::Line {
    std::shared_ptr<rt::MovieClip> view, days, button;
    std::vector<std::shared_ptr<CalendarRender>> tiles;
    // True while this week has a gift that can be claimed; it governs the button, the glow and the
    // way the calendar closes.
    bool active = false;
    // The id of the line's Sunday, which also keys the line's glow in m_effectDic. Empty for a
    // line without tiles.
    std::string firstId() const { return tiles.empty() ? std::string() : tiles.front()->id(); }
};

// While one of these pop-ups is the current one, show leaves the calendar closed.
const std::vector<std::string>& Calendar_CP::noUpdatePop() {
    static const std::vector<std::string> list = {PopUpType::Game_Start_POP,   PopUpType::Name_Input_POP,
                                                  PopUpType::Pet_Selecting_POP, PopUpType::Battle_POP,
                                                  PopUpType::BattleResult_POP, PopUpType::SummonResult_POP,
                                                  PopUpType::PetCompoundResult_POP};
    return list;
}

bool Calendar_CP::Date::after(const Date& o) const {
    return year * 10000L + month * 100L + day > o.year * 10000L + o.month * 100L + o.day;
}

// Converts to the device's time zone. The tm fields count years from 1900 and months from 0, hence
// the corrections; weekday runs from 0 for Sunday to 6 for Saturday.
Calendar_CP::Date Calendar_CP::localDate(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

// The local calendar's date of a year, month and day; days and months beyond their range carry
// over (day 0 is the last day of the month before). Taken at noon, away from clock changes.
Calendar_CP::Date Calendar_CP::dateOf(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // -1 lets mktime find out whether summer time applies on that date.
    tm.tm_isdst = -1;
    // Called for its effect on tm, not for its result: it normalises the fields and fills in the
    // weekday. Day 0 of March 2024 comes back as Thursday, 29 February.
    std::mktime(&tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

// The id holds month and day but no year, so it is unique within one drawn grid only; checkSignIn
// compares the year separately.
std::string Calendar_CP::idOf(const Date& d) { return TimeUtil::formatNumber(d.month) + TimeUtil::formatNumber(d.day); }

// Layout children are looked up by name, and the code below tests them for null before use.
Calendar_CP::Calendar_CP(Key) {
    bindView(DialogParts::layout("Calendar_CP_view"));
    setName("Calendar_CP");
    title_TXT = DialogParts::textChild(*this, "title_TXT");
    discrption_TXT = DialogParts::textChild(*this, "discrption_TXT");
    container = DialogParts::clipChild(*this, "container");
    cancelBtn_DB = DialogParts::clipChild(*this, "cancelBtn_DB");
    m_panel = getChildByName("panel_bg");
    if (title_TXT) m_title = StrokeText_CP::create(title_TXT, false);
}

// The dispatcher's listener has to be taken off here if the drawing was not dropped before.
Calendar_CP::~Calendar_CP() {
    rt::Tween::killTweensOf(this);
    if (m_repeatLogin) AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
    clearRender();
}

// Takes down all lines and tiles but leaves the m_renders optional engaged, so draw can fill it
// again at once. The glows are not touched here; leaveLayer removes them.
void Calendar_CP::clearRender() {
    for (const auto& line : m_lines) {
        if (line->button) line->button->setMouseEnabled(false);
        for (const auto& tile : line->tiles) {
            if (auto* p = tile->view->parent()) p->removeChild(tile->view.get());
            tile->destroy();
        }
        if (auto* p = line->view->parent()) p->removeChild(line->view.get());
    }
    m_lines.clear();
    if (m_renders) m_renders->clear();
    m_currentRender.reset();
}

// Fills whole weeks from Sunday to Saturday, borrowing days from the neighbouring months. March
// 2024 starts on a Friday (f = 5) and ends on a Sunday (after = 6), so i runs from -5 to 36: 42
// tiles in six lines, from 25 February to 6 April. m_renders must be engaged before the call.
void Calendar_CP::draw() {
    clearRender();
    m_canGet = false;
    m_currentDate = localDate(ServerTime::instance().currentServerTime());
    const Date first = dateOf(m_currentDate.year, m_currentDate.month, 1);
    // Day 0 of the next month is the last day of this one. In December the month passed is 13,
    // which dateOf carries into the next year.
    const Date last = dateOf(m_currentDate.year, m_currentDate.month + 1, 0);
    const int f = first.weekday;
    const int after = 6 - last.weekday;
    auto& data = CalendarData::instance();
    std::shared_ptr<Line> open;
    for (int i = -f; i < last.day + after; ++i) {
        const Date d = dateOf(m_currentDate.year, m_currentDate.month, i + 1);
        const std::string id = idOf(d);
        // Null when CalendarData has no record for the day; the tile then takes its id from the
        // date.
        auto vo = data.getItemById(id);
        auto tile = std::make_shared<CalendarRender>(d.year, d.month, d.day, d.weekday, vo);
        tile->setId(vo ? vo->id : id);
        tile->updateCurrentDate(m_currentDate.year, m_currentDate.month, m_currentDate.day);
        if (!open) {
            open = std::make_shared<Line>();
            open->view = DialogParts::layout("DateLine");
            open->days = DialogParts::clipChild(*open->view, "container");
            open->button = DialogParts::clipChild(*open->view, "monthRewardBtn");
            // The line is not yet in m_lines, so the size is its own index and the first line sits
            // at 0.
            open->view->setY(static_cast<double>(m_lines.size()) * kLineHeight);
            if (container) container->addChild(open->view);
            m_lines.push_back(open);
        }
        tile->view->setX(d.weekday * kDayWidth);
        // Days borrowed from the neighbouring months are drawn at half opacity.
        tile->view->setAlpha(d.month == m_currentDate.month ? 1 : 0.5);
        if (open->days) open->days->addChild(tile->view);
        open->tiles.push_back(tile);
        (*m_renders)[tile->id()] = tile;
        // Saturday completes the line, and only now can its button be decided, because that takes
        // the records of all seven days.
        if (d.weekday == 6) {
            if (open->button) {
                open->button->gotoAndStop(1);
                // The gift opens on the week's Saturday at the earliest, so days signed in during
                // a running week leave the button grey. An unclaimed day is tested before a
                // claimed one; if a finished week has both, its gift can still be fetched.
                if (lineHasUnclaimed(*open) && !d.after(m_currentDate)) setActive(open);
                else if (lineHasClaimed(*open)) open->button->gotoAndStop(2);
                else EffectUtil::setGray(*open->button);
            }
            open.reset();
        }
    }
    if (m_title) {
        m_title->setText(std::string(months_abb[m_currentDate.month - 1]) + " " + std::to_string(m_currentDate.year));
        m_title->drawStroke();
    }
}

// One signed-in day whose gift has not been fetched is enough; days without a record are passed
// over.
bool Calendar_CP::lineHasUnclaimed(const Line& line) const {
    for (const auto& t : line.tiles)
        if (t->vo() && t->vo()->signIn() && !t->vo()->isGet()) return true;
    return false;
}

bool Calendar_CP::lineHasClaimed(const Line& line) const {
    for (const auto& t : line.tiles)
        if (t->vo() && t->vo()->signIn() && t->vo()->isGet()) return true;
    return false;
}

// Callers must have checked that the line has a button. The reset undoes the grey that draw may
// have put on it earlier.
void Calendar_CP::setActive(const std::shared_ptr<Line>& line) {
    line->active = true;
    m_canGet = true;
    EffectUtil::reset(*line->button);
    // The line owns the button and the button keeps this handler; a strong pointer here would tie
    // them in a cycle that is never freed.
    std::weak_ptr<Line> weak = line;
    ButtonUtil::createButton(line->button, [weak] {
        if (auto l = weak.lock(); l && Calendar_CP::exists()) Calendar_CP::instance().getReward(l);
    });
}

// Does nothing while the calendar is already displayed, a blocking pop-up or message is up, or the
// player record's helpON is set. With pop it appears inside that container at once, at p if given;
// without it, on storyLayer with a cover and a fade-in.
void Calendar_CP::show(bool login, bool alter, rt::DisplayObjectContainer* pop, std::optional<rt::Point> p) {
    if (parent()) return;
    m_isLogin = login;
    m_isAlter = alter;
    const std::string& current = PopUpManager::instance().currPop;
    for (const auto& type : noUpdatePop())
        if (current == type) return;
    if (MessageBox_CP::onStage() || Confirm_CP::onStage() || NoticeBox_CP::onStage()) return;
    if (PlayerData::instance().helpON) return;
    if (!m_renders) {
        if (!m_repeatLogin) {
            // A repeated login removes the calendar without a fade. The tweens are killed first,
            // so that the completion step of a running fade does not act on a calendar already
            // taken down.
            m_repeatLogin = AbcDispatcher::listener([](const IVOPtr&) {
                if (!Calendar_CP::exists()) return;
                auto& self = Calendar_CP::instance();
                rt::Tween::killTweensOf(&self);
                self.leaveLayer();
                self.dropDrawing();
            });
            AbcDispatcher::addEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
        }
        // Engaged before draw, which writes each tile into the map.
        m_renders.emplace();
        if (discrption_TXT) discrption_TXT->setText(LanguageManager::instance().getValueById("EVENT_1023_08"));
        draw();
    } else {
        checkSignIn();
    }
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // Centred by the panel's own width when there is one: a 600 px panel on a 640 px stage gets x
    // = 20. Without a stage a width of 640 is assumed.
    const double panelWidth = m_panel ? m_panel->width() : width();
    setX(((st ? st->stageWidth() : 640) - panelWidth) / 2);
    setY(kTop);
    auto self = shared_from_this();
    if (pop) {
        // leaveLayer reads this later to know whether there is a cover to remove; inside a
        // container none was added.
        m_inClip = true;
        pop->addChild(self);
        if (p) {
            setX(p->x);
            setY(p->y);
        }
        setAlpha(1);
        setMouseEnabled(true);
        setMouseChildren(true);
    } else {
        m_inClip = false;
        rt::Sprite* layer = DialogParts::layer("storyLayer");
        if (!layer) return;
        setAlpha(1);
        // Input stays off until the fade-in completes, so a tap cannot close the calendar halfway
        // through.
        setMouseEnabled(false);
        setMouseChildren(false);
        layer->addChild(self);
        GlobalManager::instance().addCover("popLayer3", 30, 0);
        rt::TweenVars vars;
        // Tween::from starts at the given value and ends at the present one, which is why alpha
        // was set to 1 beforehand.
        vars.set("alpha", 0);
        vars.delay = login ? 0.6 : 0;
        vars.ease = rt::ease::quadOut;
        vars.onComplete = [] {
            if (!Calendar_CP::exists()) return;
            auto& me = Calendar_CP::instance();
            me.setMouseEnabled(true);
            me.setMouseChildren(true);
            if (!me.m_isLogin) return;
            const int hour = [] {
                const std::time_t t = static_cast<std::time_t>(ServerTime::instance().currentServerTime());
                std::tm tm{};
                localtime_r(&t, &tm);
                return tm.tm_hour;
            }();
            // The greeting follows the hour of the server time in the device's zone: 5 to 11, 12
            // to 17, and the rest from 18 through the night to 4.
            const char* id = hour >= 5 && hour < 12 ? "EVENT_1023_17" : hour >= 12 && hour < 18 ? "EVENT_1023_18" : "EVENT_1023_19";
            ChatBubble_CP::instance().show(1, LanguageManager::instance().getValueById(id));
        };
        rt::Tween::from(self, 0.3, std::move(vars));
    }
    DialogParts::setCaption(cancelBtn_DB.get(), LanguageManager::instance().getValueById("EVENT_1023_05"));
    // These steps serve both ways of showing and run after the calendar has been placed and its
    // lines are up to date.
    signEffect();
    updateCloseButton();
    for (const auto& line : m_lines)
        if (line->active) addBtnEffect(line);
}

// Chooses how the calendar can be closed. While a gift is waiting only the button closes it, so a
// stray tap does not lose sight of the gift; otherwise the button is hidden and a tap on the
// calendar is enough. m_canGet is worked out afresh from the lines, so this must run again after a
// claim.
void Calendar_CP::updateCloseButton() {
    bool any = false;
    for (const auto& line : m_lines) any = any || line->active;
    m_canGet = any;
    if (any) {
        closeOnTap(false);
        if (cancelBtn_DB) {
            cancelBtn_DB->setVisible(true);
            ButtonUtil::createButton(cancelBtn_DB, [] {
                if (Calendar_CP::exists()) Calendar_CP::instance().hide();
            });
        }
    } else {
        if (cancelBtn_DB) cancelBtn_DB->setVisible(false);
        closeOnTap(true);
    }
}

// Removes the earlier listener first, so at most one is registered however often this is called;
// an id of 0 means none.
void Calendar_CP::closeOnTap(bool on) {
    if (m_tapId) removeEventListener(m_tapId);
    m_tapId = 0;
    if (on)
        m_tapId = addEventListener(rt::MouseEvent::CLICK, [](rt::Event& e) {
            if (Calendar_CP::exists()) Calendar_CP::instance().hide(&e);
        });
}

// Finds today's tile once and makes it blink. Day and month are both compared, because the grid
// may hold the same day number twice, once from a neighbouring month.
void Calendar_CP::signEffect() {
    if (!m_currentRender && m_renders) {
        for (const auto& line : m_lines)
            for (const auto& tile : line->tiles)
                if (tile->day == m_currentDate.day && tile->month == m_currentDate.month) m_currentRender = tile;
    }
    if (m_currentRender) m_currentRender->blink();
}

void Calendar_CP::addBtnEffect(const std::shared_ptr<Line>& line) {
    const std::string id = line->firstId();
    removeEffectByName(id);
    if (!line->button || !BlittingManager::exists()) return;
    // The glow is drawn for a hub button; here it is fitted around the smaller gift button, a few
    // pixels over its edge, so that it stays inside the calendar's panel.
    constexpr double kOver = 6;
    // Measured in the button's own coordinates, since the effect becomes its child, and before the
    // effect is added, so that the glow does not count towards the size.
    const rt::Rect face = line->button->getBounds(line->button.get());
    auto effect = BlittingManager::instance().playEffect(EffectType::guide, line->button.get(), face.x - kOver,
                                                         face.y - kOver, false, true);
    if (!effect) return;
    // The size check avoids a division by zero. A face 50 px wide with an effect 100 px wide gives
    // a scale of (50 + 12) / 100 = 0.62.
    if (effect->W > 0 && effect->H > 0) {
        effect->setScaleX((face.width + 2 * kOver) / effect->W);
        effect->setScaleY((face.height + 2 * kOver) / effect->H);
    }
    m_effectDic[id] = effect;
}

void Calendar_CP::removeEffectByName(const std::string& id) { BlittingManager::removeKeptEffect(m_effectDic, id); }

// Brings a kept drawing to today's date, either by a full redraw or by marking a single tile.
void Calendar_CP::checkSignIn() {
    const Date now = localDate(ServerTime::instance().currentServerTime());
    std::shared_ptr<CalendarRender> tile;
    if (m_renders) {
        auto it = m_renders->find(idOf(now));
        if (it != m_renders->end()) tile = it->second;
    }
    // Finding a tile is not enough: the March grid can already contain 1 April, and the ids carry
    // no year. A changed month or year therefore needs a new grid.
    if (!tile || now.month != m_currentDate.month || now.year != m_currentDate.year) {
        draw();
        return;
    }
    if (!tile->signedIn()) {
        m_currentDate = now;
        // Moves the current tile along with the date, so that signEffect makes the new day blink
        // and not the earlier one.
        m_currentRender = tile;
        tile->signIn();
        tile->updateCurrentDate(now.year, now.month, now.day);
        // Only on Saturday can this day's sign-in open the week's gift, so on other days the
        // buttons stay as draw left them.
        if (now.weekday == 6) {
            for (const auto& line : m_lines) {
                bool holds = false;
                for (const auto& t : line->tiles) holds = holds || t == tile;
                if (!holds || line->active || !line->button) continue;
                if (lineHasUnclaimed(*line)) {
                    setActive(line);
                } else if (lineHasClaimed(*line)) {
                    line->button->gotoAndStop(2);
                    EffectUtil::reset(*line->button);
                }
            }
        }
    }
}

// Asks the server for the gift of one week, named by the year, month and day of its Sunday. The
// line stays active until the reply has been handled.
void Calendar_CP::getReward(const std::shared_ptr<Line>& line) {
    if (!line || !line->active || line->tiles.empty()) return;
    m_getLine = line;
    const auto& sunday = *line->tiles.front();
    const std::string day = std::to_string(sunday.year) + "-" + TimeUtil::formatNumber(sunday.month) + "-" +
                            TimeUtil::formatNumber(sunday.day);
    // The reply may arrive after the line or the whole calendar is gone; it is then ignored.
    std::weak_ptr<Line> weak = line;
    ServerInterfaceManager::instance().callDataServer("getDailyAttendanceGift", {day}, [weak](const WireValue& reply) {
        if (auto l = weak.lock(); l && Calendar_CP::exists()) Calendar_CP::instance().onReward(l, reply);
    });
}

// Replies 0 to 2 fill the message, with the last two swapped to suit the text's placeholders.
// Replies 3 to 5 are the new balances of gold, diamonds and friend points, set rather than added,
// with the present value as the fallback for each.
void Calendar_CP::onReward(const std::shared_ptr<Line>& line, const WireValue& reply) {
    // Cleared before updateCloseButton runs below, which would otherwise still count this gift as
    // waiting.
    line->active = false;
    if (line->button) {
        line->button->gotoAndStop(2);
        line->button->setMouseEnabled(false);
    }
    MessageBox_CP::instance().show(LanguageManager::instance().getTextByID(
        "EVENT_1023_23", {reply[0].toText(), reply[2].toText(), reply[1].toText()}));
    auto& pd = PlayerData::instance();
    pd.setGold(static_cast<int>(reply[3].asInt(pd.gold())));
    pd.diamond = static_cast<int>(reply[4].asInt(pd.diamond));
    pd.friendPoint = static_cast<int>(reply[5].asInt(pd.friendPoint));
    // The header does not watch the player record, so the new balances appear there only after
    // this call.
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
    removeEffectByName(line->firstId());
    updateCloseButton();
}

// Claims by line index, counted from the top, through the same path as a tap on the gift button.
// An index out of range or a line without a waiting gift is ignored.
void Calendar_CP::tapReward(std::size_t index) {
    if (index < m_lines.size() && m_lines[index]->active) getReward(m_lines[index]);
}

// Fades the calendar out; the removal itself happens when the tween completes. Nothing happens if
// the calendar is not displayed.
void Calendar_CP::hide(rt::Event* e) {
    (void)e;
    if (!parent()) return;
    // Both ways of closing are switched off during the fade, so a second tap cannot start another.
    // The button's input is restored on completion for the next show.
    if (cancelBtn_DB) cancelBtn_DB->setMouseEnabled(false);
    closeOnTap(false);
    if (m_isLogin && PopUpManager::instance().currPop == PopUpType::Home_Page_POP && HomePageController::exists())
        HomePageController::instance().resetButton();
    rt::TweenVars vars;
    vars.set("alpha", 0);
    vars.onComplete = [] {
        if (!Calendar_CP::exists()) return;
        auto& self = Calendar_CP::instance();
        if (self.cancelBtn_DB) self.cancelBtn_DB->setMouseEnabled(true);
        self.leaveLayer();
        self.dropDrawing();
        // The notice update is sent only for a calendar opened with neither the login nor the
        // alter flag, and only after it has been taken down.
        if (!self.m_isLogin && !self.m_isAlter)
            AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                         std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::CALENDAR_TYPE, true));
    };
    rt::Tween::to(shared_from_this(), 0.3, std::move(vars));
}

// Takes the calendar off its parent with its glows and, unless it sat inside a container, its
// cover.
void Calendar_CP::leaveLayer() {
    std::vector<std::string> ids;
    // The ids are copied first because removing a glow works on m_effectDic, which must not change
    // while it is being walked.
    for (const auto& [id, effect] : m_effectDic) ids.push_back(id);
    for (const auto& id : ids) removeEffectByName(id);
    if (auto* p = parent()) p->removeChild(this);
    if (!m_inClip && GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
}

// Releases what show built. Resetting m_renders is what makes the next show draw afresh, and
// clearing m_repeatLogin makes it register the listener again.
void Calendar_CP::dropDrawing() {
    if (m_title) m_title->dispose();
    if (m_repeatLogin) AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
    m_repeatLogin = nullptr;
    closeOnTap(false);
    clearRender();
    m_renders.reset();
    m_canGet = false;
}

// Returns a copy of each tile's state in line order; changing the copies does not affect the
// calendar.
std::vector<Calendar_CP::DayView> Calendar_CP::days() const {
    std::vector<DayView> out;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        for (const auto& t : m_lines[i]->tiles) {
            DayView v;
            v.id = t->id();
            v.year = t->year, v.month = t->month, v.day = t->day, v.weekday = t->weekday;
            v.line = static_cast<int>(i);
            v.alpha = t->view->alpha();
            v.frame = t->view->currentLabel();
            v.signedIn = t->signedIn();
            v.color = t->color;
            // m_currentRender is filled by signEffect or checkSignIn, so no day is reported as
            // today straight after draw.
            v.today = t == m_currentRender;
            v.blinking = t->blinking();
            out.push_back(std::move(v));
        }
    return out;
}

// Reads the state back from what is displayed: dimmed comes from the button's colour transform,
// and glowing from an entry in m_effectDic under the line's first id. A line without a button
// keeps the default frame and dimmed values.
std::vector<Calendar_CP::LineView> Calendar_CP::lines() const {
    std::vector<LineView> out;
    for (const auto& l : m_lines) {
        LineView v;
        if (!l->tiles.empty()) {
            const auto& s = *l->tiles.front();
            v.firstDay = std::to_string(s.year) + "-" + TimeUtil::formatNumber(s.month) + "-" + TimeUtil::formatNumber(s.day);
        }
        if (l->button) {
            v.frame = l->button->currentFrame();
            const auto& ct = l->button->colorTransform();
            v.dimmed = ct.redMultiplier < 1;
        }
        v.active = l->active;
        v.glowing = m_effectDic.count(l->firstId()) != 0;
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace velmora
