/*
 * Shows one message at a time in a speech bubble beside an assistant figure on the help layer, and
 * runs a callback once it has closed. show wraps and measures the text, places the bubble and
 * starts two tweens; the end of the assistant's tween starts the listening for taps. A tap or a
 * repeat-login event leads to removeBubble, which shrinks the bubble, and bubbleGone then clears
 * the state and calls back. The skip button takes another way out through clickSkip, which asks
 * first and drops the callback if the answer is yes. Listeners and tweens capture a bare this, so
 * each exit has to undo them.
 */
#include "game/controller/ChatBubble_CP.hpp"

#include <algorithm>
#include <cmath>

#include "game/controller/BattleController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/RandomUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextFieldAutoSize.hpp"
#include "rt/text/Utf8.hpp"

namespace velmora {

namespace {

constexpr double kStageWidth = 640;
constexpr double kStageHeight = 960;
constexpr double kRightLimit = 630;
constexpr double kLeftLimit = 10;
constexpr double kTextInset = 20;
constexpr double kBubbleSeconds = 0.3;
constexpr double kAssistantSeconds = 0.25;
constexpr double kTipDelay = 1.0;

rt::Sprite* helpLayer() { return GlobalManager::exists() ? GlobalManager::instance().helpLayer.get() : nullptr; }

// Kills the tween before dropping the handle, since letting go of the pointer alone is not relied
// on to stop it.
void forget(std::shared_ptr<rt::Tween>& tween) {
    if (tween) tween->kill();
    tween.reset();
}

}  // namespace

ChatBubble_CP::ChatBubble_CP(Key) {
    setName("ChatBubble_CP");
    _assistant = DialogParts::layout("writer");
    _assistant->setName("_assistant");
    _assistant->setMouseEnabled(false);
    _assistant->setMouseChildren(false);
    _assistant->setX(0);
    // Stands the figure on the bottom edge of the stage: a height of 400 gives y 560.
    _assistant->setY(kStageHeight - _assistant->height());
    addChild(_assistant);

    _bubble = DialogParts::layout("ChatBubble_CP_view");
    _bubble->setName("_bubble");
    _bubble->setVisible(false);
    addChild(_bubble);
    _bubbleR = DialogParts::layout("ChatBubble_Right_CP_view");
    _bubbleR->setName("_bubbleR");
    _bubbleR->setVisible(false);
    addChild(_bubbleR);

    _txt = speechText();
    addChild(_txt);

    skip_DB = DialogParts::layout("Skip_DB_view");
    skip_DB->setName("skip_DB");
    skip_DB->setX(410);
    skip_DB->setY(670);
    skip_DB->setVisible(false);
    DialogParts::setCaption(skip_DB.get(), LanguageManager::instance().getValueById("UI_0928_15"));
    addChild(skip_DB);
}

ChatBubble_CP::~ChatBubble_CP() {
    // The bus outlives the bubble: its listener goes with it.
    if (m_repeatLogin && ComController_org::exists())
        AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
    // The stage and the tweens can outlast this object as well, and their callbacks would use it.
    unlisten();
    forget(_tween1);
    forget(_tween2);
}

std::shared_ptr<rt::TextField> ChatBubble_CP::speechText() {
    auto field = ObjectPools::createTextField(false);
    field->setName("_txt");
    field->setDefaultTextFormat(rt::TextFormat("Arial", 24, 0x000000, true));
    field->setMultiline(true);
    field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    return field;
}

// Splits at line breaks, then cuts each piece into runs of at most kLineLength characters. Blank
// lines are kept, so "a\n\nb" gives three entries and an empty text gives one empty entry; the
// result therefore has at least one line.
std::vector<std::string> ChatBubble_CP::formatText(const std::string& text) {
    std::vector<std::string> lines;
    const std::string clean = rt::utf8::sanitize(rt::utf8::normalizeNewlines(text));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = clean.find('\n', start);
        // A view into clean, which outlives the loop; the lines stored are copies.
        std::string_view line(clean.data() + start, (end == std::string::npos ? clean.size() : end) - start);
        // Cut after every kLineLength characters (code points, so Japanese lines cut cleanly).
        do {
            const std::size_t cut = rt::utf8::byteOffset(line, kLineLength);
            lines.emplace_back(line.substr(0, cut));
            line.remove_prefix(std::min(cut, line.size()));
        } while (!line.empty());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Cuts further the lines whose drawn width exceeds maxWidth, since a count of characters says
// little about width. The field serves as the ruler: each measurement overwrites its text, which
// is put back at the end.
std::vector<std::string> ChatBubble_CP::fitLines(const std::vector<std::string>& lines, rt::TextField& field,
                                                 double maxWidth) {
    const std::string kept = field.text();
    auto width = [&](std::string_view s) {
        field.setText(s);
        return field.textWidth();
    };
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string_view rest(line);
        while (rest.size() > 0 && width(rest) > maxWidth) {
            // The most characters that fit, at least one.
            std::size_t lo = 1, hi = rt::utf8::length(rest);
            while (lo < hi) {
                // Rounded up on purpose. With lo 3 and hi 4 it tries 4; rounding down would try 3
                // again and again, and lo = mid would make no progress.
                const std::size_t mid = (lo + hi + 1) / 2;
                if (width(rest.substr(0, rt::utf8::byteOffset(rest, mid))) <= maxWidth) lo = mid;
                else hi = mid - 1;
            }
            const std::size_t cut = rt::utf8::byteOffset(rest, lo);
            out.emplace_back(rest.substr(0, cut));
            rest.remove_prefix(cut);
        }
        out.emplace_back(rest);
    }
    field.setText(kept);
    return out;
}

// Estimates the bubble from the longest line, counted in characters and not bytes, and from the
// number of lines: three lines give a height of 3 * 12 + 120 = 156. show may still widen the
// result.
std::pair<int, int> ChatBubble_CP::bubbleSize(const std::vector<std::string>& lines) {
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, rt::utf8::length(l));
    const int n = static_cast<int>(lines.size());
    return {static_cast<int>(longest) * Constants::getTextPixelWidth() + 60, n * 12 + 120};
}

// The skip button is offered while the global switch is on, help is on and the step number is
// below 8.
bool ChatBubble_CP::skipMode() const {
    if (!GlobalManager::exists() || !GlobalManager::instance().skipMode) return false;
    const PlayerData& p = PlayerData::instance();
    return p.helpON && p._stepNO < 8;
}

void ChatBubble_CP::show(int type, const std::string& text, std::function<void()> callback, bool ass, int x, int y,
                         bool turn) {
    if (parent()) parent()->removeChild(this);  // a message still shown is replaced; its callback never runs
    unlisten();
    // Stopped before anything is set up, so that the end of an older tween cannot fill in old text
    // or close the new message.
    forget(_tween1);
    forget(_tween2);
    rt::Tween::killTweensOf(rt::TweenTarget(_assistant));
    rt::Tween::killTweensOf(rt::TweenTarget(_bubble));
    rt::Tween::killTweensOf(rt::TweenTarget(_bubbleR));
    // The shrink that would have cleared this in bubbleGone may just have been killed, and a flag
    // left true would make removeBubble ignore every tap.
    _removing = false;
    // Registered at once, unlike the taps, so a repeat login can close the bubble while it is
    // still growing.
    m_repeatLogin = AbcDispatcher::listener([this](const IVOPtr&) { removeBubble(); });
    AbcDispatcher::addEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);

    rt::Sprite* layer = helpLayer();
    if (!layer) return;
    layer->addChild(std::static_pointer_cast<ChatBubble_CP>(shared_from_this()));
    // Taken away again in bubbleGone, or in clickSkip when the player agrees to skip.
    GlobalManager::instance().addCover("helpLayer", 20);

    _assistant->gotoAndPlay(1);
    _fun = std::move(callback);

    double delay = 0;
    // Type 1 shows the given text, type 2 a random helper tip after a delay of one second, and
    // other types an empty bubble.
    if (type == 1) {
        m_text = text;
    } else if (type == 2) {
        const auto& tips = Message::instance().helperTips;
        m_text = tips.empty() ? std::string()
                              : LanguageManager::instance().getValueById(
                                    tips[static_cast<std::size_t>(RandomUtil::integer(double(tips.size())))]);
        delay = kTipDelay;
    } else {
        m_text.clear();
    }

    // The widest line allowed is 630 - 10 - 2 * 20 = 580, which together with both insets comes to
    // exactly the 620 that w is capped at below.
    const std::vector<std::string> lines = fitLines(formatText(m_text), *_txt, kRightLimit - kLeftLimit - 2 * kTextInset);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    auto [w, h] = bubbleSize(lines);
    // Wide letters can make a line longer than its share of characters: the bubble then grows to
    // hold it (never past the stage), so no text runs over its rim.
    _txt->setText(joined);
    // Takes the larger of the estimate and the measured text plus 40 for the insets: a text 500
    // wide needs at least 540.
    w = std::min(std::max(w, static_cast<int>(std::ceil(_txt->textWidth())) + 2 * static_cast<int>(kTextInset)),
                 static_cast<int>(kRightLimit - kLeftLimit));
    // Emptied after measuring; the text comes back when the bubble has finished growing.
    _txt->setText("");

    _bubble->setVisible(false);
    _bubbleR->setVisible(false);
    // _bubble is placed by its left edge and _bubbleR by its right edge, so x means a different
    // side in each case.
    _targetBubble = turn ? _bubble : _bubbleR;
    double left = 0;
    if (turn) {
        // Pushed back inside the right limit if needed: x 400 with w 300 would end at 700, so left
        // becomes 330.
        left = x + w > kRightLimit ? kRightLimit - w : x;
        _targetBubble->setX(left);
    } else {
        // The mirror case: x 200 with w 300 would start at -100, so the right edge moves to 310
        // and left becomes 10.
        const double right = x - w < kLeftLimit ? kLeftLimit + w : x;
        left = right - w;
        _targetBubble->setX(right);
    }
    // y is the bubble's lower edge, so taller messages reach further up.
    const double top = y - h;
    // The last closing shrank the view to nothing and faded it out. Scale, size, position and
    // alpha are all restored first, because the tween below starts from the values it is given and
    // ends at those set here.
    _targetBubble->setScaleX(1);
    _targetBubble->setScaleY(1);
    _targetBubble->setWidth(w);
    _targetBubble->setHeight(h);
    _targetBubble->setY(top);
    _targetBubble->setVisible(true);
    _targetBubble->setAlpha(1);
    // A hidden assistant is just transparent. Its tween still runs, because the end of that tween
    // is what starts the listening.
    _assistant->setAlpha(ass ? 1 : 0);
    _assistant->setVisible(true);
    _txt->setX(left + kTextInset);
    _txt->setY(top + kTextInset);
    skip_DB->setVisible(false);

    rt::TweenVars grow;
    // Grows upward out of the point y: height goes from 0 to h while the top moves from y to y -
    // h.
    grow.set("width", 0).set("height", 0).set("y", y).set("alpha", 0);
    grow.delay = delay;
    // The text and position are captured by value, since show has returned long before this runs.
    grow.onComplete = [this, joined, left, w] {
        _tween1.reset();
        _txt->setText(joined);
        if (skipMode()) {
            // Lines the button's right edge up with that of the bubble.
            skip_DB->setX(left + w - skip_DB->width());
            skip_DB->setVisible(true);
        }
    };
    _tween1 = rt::Tween::from(rt::TweenTarget(_targetBubble), kBubbleSeconds, std::move(grow));

    rt::TweenVars appear;
    appear.set("alpha", 0);
    appear.delay = delay;
    // This tween takes 0.25 seconds against 0.3 for the bubble, so taps count slightly before the
    // text appears. A tap in that gap is harmless to the order of things, as removeBubble kills
    // the growing tween and its text is not filled in afterwards.
    appear.onComplete = [this] {
        _tween2.reset();
        if (skipMode()) ButtonUtil::createButton(skip_DB, [this] { clickSkip(); }, true, false, 1 << 30);
        listen();
    };
    _tween2 = rt::Tween::from(rt::TweenTarget(_assistant), kAssistantSeconds, std::move(appear));
}

void ChatBubble_CP::listen() {
    // Clears the earlier registration first, so repeated calls leave one listener on the stage and
    // one on the bubble.
    unlisten();
    if (!GlobalManager::exists() || !GlobalManager::instance().stage) return;
    rt::Stage* st = GlobalManager::instance().stage;
    m_stageOn = st;
    m_stageAlive = st->aliveToken();
    m_stageTapId = st->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) { removeBubble(&e); });
    if (_targetBubble) {
        m_bubbleTapOn = _targetBubble.get();
        m_bubbleTapId = _targetBubble->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) { removeBubble(&e); });
    }
}

void ChatBubble_CP::unlisten() {
    // The stage is not owned here, so its token is checked before the bare pointer is used. The
    // bubble pointer is instead compared with the two views this object holds.
    if (m_stageTapId && m_stageOn && !m_stageAlive.expired()) m_stageOn->removeEventListener(m_stageTapId);
    m_stageTapId = 0;
    m_stageOn = nullptr;
    if (m_bubbleTapId && m_bubbleTapOn && (m_bubbleTapOn == _bubble.get() || m_bubbleTapOn == _bubbleR.get()))
        m_bubbleTapOn->removeEventListener(m_bubbleTapId);
    m_bubbleTapId = 0;
    m_bubbleTapOn = nullptr;
}

// Starts the closing animation. It is called with the click event, or with null when a repeat
// login closes the bubble.
void ChatBubble_CP::removeBubble(rt::Event* e) {
    skip_DB->setVisible(false);
    rt::Sprite* tips = GlobalManager::exists() ? GlobalManager::instance().tipLayer.get() : nullptr;
    // While something is on the tip layer the message stays, and a second call during the shrink
    // is ignored, so the callback runs once.
    if ((tips && tips->numChildren() > 0) || _removing) return;
    _removing = true;
    if (m_repeatLogin) AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
    m_repeatLogin.reset();
    unlisten();
    if (e) e->stopPropagation();
    if (!parent() || !_targetBubble) return;  // nothing shown: the next show clears _removing

    forget(_tween1);
    forget(_tween2);
    rt::Tween::killTweensOf(rt::TweenTarget(_targetBubble));
    rt::Tween::killTweensOf(rt::TweenTarget(_assistant));
    // The lower edge, which the bubble shrinks into. With y 500 and height 156, a bubble caught
    // half grown has its top at 422 and a height of 78, so the edge is still 500.
    const double bottom = _targetBubble->y() + _targetBubble->height();
    rt::TweenVars shrink;
    shrink.set("width", 0).set("height", 0).set("y", bottom).set("alpha", 0);
    shrink.onComplete = [this] { bubbleGone(); };
    rt::Tween::to(rt::TweenTarget(_targetBubble), kBubbleSeconds, std::move(shrink));
    rt::TweenVars fade;
    fade.set("alpha", 0);
    rt::Tween::to(rt::TweenTarget(_assistant), kAssistantSeconds, std::move(fade));
    _txt->setText("");
}

void ChatBubble_CP::bubbleGone() {
    if (parent()) parent()->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("helpLayer");
    _bubble->setVisible(false);
    _bubbleR->setVisible(false);
    _targetBubble.reset();
    // Moved out and cleared, and all state reset, before the call: the callback may show the next
    // message, and cleaning up afterwards would wipe that message's callback and flags.
    auto fun = std::move(_fun);
    _fun = nullptr;
    _removing = false;
    if (fun) fun();
}

// Asks whether to skip. Both ways of closing the bubble are switched off first, so a tap on the
// question or a repeat login does not remove the message underneath while it is open.
void ChatBubble_CP::clickSkip() {
    if (m_repeatLogin) AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
    m_repeatLogin.reset();
    unlisten();
    GlobalManager::instance().addCover("tipLayer", 30, 1);
    // The battle pauses while the question is up, and only when it is the screen shown.
    const bool inBattle = PopUpManager::exists() && PopUpManager::instance().currPop == PopUpType::Battle_POP &&
                          BattleController::exists();
    if (inBattle) BattleController::instance().hideListener(true);
    Confirm_CP::instance().show(
        LanguageManager::instance().getValueById("UI_DATA_22"),
        [this] {
            PlayerController::skipNewbieTask();
            // Closes at once without the shrink, so what bubbleGone would have reset is reset
            // here. The callback is dropped and does not run.
            if (parent()) parent()->removeChild(this);
            if (GlobalManager::exists()) GlobalManager::instance().removeCover("helpLayer");
            forget(_tween1);
            forget(_tween2);
            _bubble->setVisible(false);
            _bubbleR->setVisible(false);
            skip_DB->setVisible(false);
            _targetBubble.reset();
            _txt->setText("");
            _fun = nullptr;
            _removing = false;
        },
        [this, inBattle] {
            if (inBattle && BattleController::exists()) BattleController::instance().hideListener(false);
            // Refusing leaves the message up and restores both ways of closing it that were
            // removed above.
            m_repeatLogin = AbcDispatcher::listener([this](const IVOPtr&) { removeBubble(); });
            AbcDispatcher::addEventListener(ComController_org::instance().Repeat_Login_COM, m_repeatLogin);
            listen();
        });
}

}  // namespace velmora
