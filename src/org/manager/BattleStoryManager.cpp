/*
 * Turns a story's queued actions into tweens, speech and narration on the story layer. Playing a
 * story clears the old scene, lays out the strips and takes the first action; the action's type
 * picks a member function that runs once per item. Each item gets a completion callback, and the
 * last one to fire pulls the next action, until the queue is empty and the story's own callback
 * runs. A serial number, raised with each action and each clearing, lets callbacks from tweens,
 * bubbles and taps be ignored once their action is over. Skipping takes the same path as a normal
 * end.
 */
#include "org/manager/BattleStoryManager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "game/controller/ChatBubble_CP.hpp"
#include "game/data/BattleStoryData.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/text/Utf8.hpp"
#include "rt/tween/Ease.hpp"
#include "rt/tween/Tween.hpp"
#include "rt/tween/TweenSequence.hpp"

namespace velmora {

namespace {

constexpr double kStageWidth = 640;
constexpr double kStageHeight = 960;

// A missing attribute and an empty one both read as "", so callers cannot tell them apart.
std::string attr(const BattleStoryActionVO::Item& item, const char* name) {
    auto it = item->find(name);
    return it == item->end() ? std::string() : it->second;
}

// A number attribute; the fallback when missing, empty or not a number.
double number(const BattleStoryActionVO::Item& item, const char* name, double fallback) {
    const std::string s = attr(item, name);
    if (s.empty()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Text after a leading number is ignored, so "12px" gives 12; "abc", "nan" and "inf" give the
    // fallback.
    return end == s.c_str() || !std::isfinite(v) ? fallback : v;
}

// A whole-number attribute read as its leading digits ("1.5" is 1).
int whole(const BattleStoryActionVO::Item& item, const char* name, int fallback) {
    const std::string s = attr(item, name);
    int v = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    while (b < e && *b == ' ') ++b;
    // from_chars does not accept a leading plus, so it is stepped over here; a minus is left for
    // it to read.
    if (b < e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // A value too large for int also sets ec, so it gives the fallback and not a clipped number.
    return ec != std::errc() || p == b ? fallback : v;
}

// The line of a text attribute: a language id when it contains "STORY", else the text itself.
std::string lineOf(const std::string& text) {
    return text.find("STORY") != std::string::npos ? LanguageManager::instance().getValueById(text) : text;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

rt::TweenTarget of(const std::shared_ptr<rt::DisplayObject>& d) { return rt::TweenTarget::of(d); }

// Two motions of equal length at constant speed, one after the other; with a tint, the first
// tints the target and the second takes the tint away.
void twoHalves(const std::shared_ptr<rt::DisplayObject>& target, double half,
               std::vector<std::pair<std::string, double>> out, std::vector<std::pair<std::string, double>> back,
               std::optional<std::uint32_t> tint, const std::function<void()>& done) {
    rt::TweenVars first;
    first.props = std::move(out);
    first.ease = &rt::ease::linear;
    rt::TweenVars second;
    second.props = std::move(back);
    second.ease = &rt::ease::linear;
    // An empty tint in the second half is what removes the colour; without a tint argument neither
    // half touches it.
    if (tint) {
        first.tint = rt::TintTo{*tint, 1};
        second.tint = rt::TintTo{std::nullopt, 1};
    }
    auto seq = rt::TweenSequence::create(of(target));
    seq->to(half, std::move(first)).to(half, std::move(second));
    // The completion hangs on the whole sequence, so it runs after the way back and not at the
    // turning point.
    seq->setOnComplete(done);
    seq->start();
}

}  // namespace

BattleStoryManager::BattleStoryManager(Token) {
    // Without a story layer _container stays empty, and the actions that need it complete at once.
    if (GlobalManager::exists() && GlobalManager::instance().storyLayer) {
        _container = GlobalManager::instance().storyLayer;
        GlobalManager::instance().storyLayer->setScrollRect(rt::Rect{0, 0, kStageWidth, kStageHeight});
    }
    _comment = DialogParts::layout("Comment_CP_view");
    _comment->setName("_comment");
    _comment->setX(320);
    _comment->setY(660);
    _comment->setVisible(false);
    _comment->setMouseEnabled(false);
    _comment->setMouseChildren(false);
    _txt = ChatBubble_CP::speechText();
    _txt->setVisible(false);
    _skipBtn = DialogParts::layout("Skip_DB_view");
    _skipBtn->setName("_skipBtn");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // Sits in the bottom right corner: on a 640 wide stage a button 100 wide gets x 540. The
    // constants stand in when there is no stage.
    _skipBtn->setX((st ? st->stageWidth() : kStageWidth) - _skipBtn->width());
    _skipBtn->setY((st ? st->stageHeight() : kStageHeight) - _skipBtn->height());
    DialogParts::setCaption(_skipBtn.get(), LanguageManager::instance().getValueById("UI_0928_15"));
    // Maps the type text in the story data to its handler. A new action type needs an entry here,
    // or executeAction passes over it.
    actionTypeFuns = {{"add", &BattleStoryManager::action_add},         {"move", &BattleStoryManager::action_move},
                      {"turn", &BattleStoryManager::action_turn},       {"visible", &BattleStoryManager::action_visible},
                      {"addHead", &BattleStoryManager::action_addHead}, {"dialog", &BattleStoryManager::action_dialog},
                      {"intro", &BattleStoryManager::action_intro},     {"jump", &BattleStoryManager::action_jump},
                      {"attack", &BattleStoryManager::action_attack},   {"hurt", &BattleStoryManager::action_hurt}};
}

// Drops the callback without running it, then lets clearStory detach the pieces and remove the
// stage listener, whose handler holds this.
BattleStoryManager::~BattleStoryManager() {
    _completeCallBack = nullptr;
    clearStory();
}

// A mirrored figure extends to the left of its x, which the sign of scaleX accounts for: x 100,
// width 80 and scaleX -1 give 60, while scaleX 1 gives 140.
rt::Point BattleStoryManager::anchorOf(const rt::DisplayObject& f) {
    return {f.x() + f.scaleX() * f.width() / 2, f.y() + f.height()};
}

// ---------------------------------------------------------------- the story

void BattleStoryManager::playStory(const std::string& id, std::function<void()> onComplete) {
    // The old callback is dropped before the new one is stored, so a story that is cut short never
    // reports its end.
    _completeCallBack = nullptr;
    clearStory();
    _currentStory = BattleStoryData::instance().getStoryByID(id);
    _completeCallBack = std::move(onComplete);
    if (!_currentStory) {
        // The callback is moved out and the member emptied before the call, so the callback may
        // itself start another story.
        auto done = std::move(_completeCallBack);
        _completeCallBack = nullptr;
        if (done) done();
        return;
    }
    const auto actions = _currentStory->actions();
    _currentActions.assign(actions.begin(), actions.end());
    auto container = _container.lock();
    if (container) {
        // The strips take child indexes 0 to 4, below whatever the layer already holds, at y 260,
        // 400, 540, 680 and 820. addHead relies on strips 1 and 4 for its depth.
        for (int i = 0; i < 5; ++i) {
            auto strip = std::make_shared<rt::Bitmap>(ObjectPools::fetchBitmapData("me" + std::to_string(i)), true);
            strip->setName("me" + std::to_string(i));
            strip->setX(0);
            strip->setY(260 + 140 * i);
            _commicBgArr[static_cast<std::size_t>(i)] = strip;
            container->addChildAt(strip, i);
        }
        container->addChild(_comment);
        container->addChild(_txt);
    }
    if (GlobalManager::exists() && GlobalManager::instance().helpLayer) {
        GlobalManager::instance().helpLayer->addChild(_skipBtn);
        ButtonUtil::createButton(_skipBtn, [this] { skipStory(); });
    }
    nextAction();
}

// Starts the next action or, with none left, ends the story. It is reached from playStory, from
// the last completion of an action, and from executeAction when there is nothing to play.
void BattleStoryManager::nextAction() {
    if (!_currentStory) return;
    if (_currentActions.empty()) {
        complete();
        return;
    }
    _action = _currentActions.front();
    _currentActions.pop_front();
    executeAction();
}

void BattleStoryManager::executeAction() {
    // From here on, completions made for the previous action no longer match and are ignored.
    ++m_serial;
    _executeNum = 0;
    m_speeches.clear();
    m_speaking = false;
    // This is a copy, because an item that completes at once can replace or reset _action while
    // the loop below still runs.
    const auto items = _action->items();
    m_itemCount = static_cast<int>(items.size());
    auto fun = actionTypeFuns.find(_action->type());
    if (fun == actionTypeFuns.end() || items.empty()) {  // nothing to play: go on at once
        nextAction();
        return;
    }
    const unsigned serial = m_serial;
    for (const auto& item : items) {
        // If the last item completes inside its handler, the next action has already started
        // within this call, so the loop must not go on with the old items.
        if (serial != m_serial) return;  // an item ended the story (or the action) already
        (this->*(fun->second))(item, itemDone());
    }
}

std::function<void()> BattleStoryManager::itemDone() {
    // Copies of the returned function share this flag, so an item counts once however many copies
    // are called.
    auto fired = std::make_shared<bool>(false);
    const unsigned serial = m_serial;
    return [this, fired, serial] {
        if (*fired) return;
        *fired = true;
        executeComplete(serial);
    };
}

void BattleStoryManager::executeComplete(unsigned serial) {
    if (serial != m_serial || !_currentStory) return;  // a story or an action already left behind
    // With three items the first two completions raise _executeNum to 2; the third finds 2 == 3 -
    // 1 and moves on.
    if (_executeNum == m_itemCount - 1) nextAction();
    else ++_executeNum;
}

// Ends the story for both the normal finish and Skip. The callback is taken out first and run
// last, after the scene is cleared, so playing() is already false for it and a story it starts is
// not wiped.
void BattleStoryManager::complete() {
    if (ChatBubble_CP::exists()) ChatBubble_CP::instance().removeBubble();
    auto done = std::move(_completeCallBack);
    _completeCallBack = nullptr;
    clearStory();
    if (done) done();
}

void BattleStoryManager::skipStory() { complete(); }

void BattleStoryManager::clearStory() {
    // Raised first, so that a completion set off by the clean-up below finds its serial out of
    // date and cannot advance the story.
    ++m_serial;
    for (auto* table : {&_target, &_targetHead}) {
        for (auto& [id, obj] : *table) release(obj);
        table->clear();
    }
    // m_tapOn is a raw pointer, so the alive token is checked before it is used; the stage may be
    // gone by now.
    if (m_tapId && m_tapOn && !m_tapAlive.expired()) m_tapOn->removeEventListener(m_tapId);
    m_tapId = 0;
    m_tapOn = nullptr;
    m_introDone = nullptr;
    // Stops a growing or shrinking narration box, whose end would otherwise show the text or add a
    // tap listener after the story is over.
    rt::Tween::killTweensOf(of(_comment));
    for (const auto& piece : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{_comment, _txt, _skipBtn})
        if (auto* p = piece->parent()) p->removeChild(piece.get());
    _comment->setVisible(false);
    _txt->setVisible(false);
    for (auto& strip : _commicBgArr) {
        if (!strip) continue;
        // The pixels came from ObjectPools in playStory, so they are handed back there before the
        // bitmap lets go of them.
        ObjectPools::disposeBitmapData(strip->bitmapData());
        strip->setBitmapData(nullptr);
        if (auto* p = strip->parent()) p->removeChild(strip.get());
        strip.reset();
    }
    m_speeches.clear();
    m_speaking = false;
    _currentStory.reset();
    _currentActions.clear();
    _action.reset();
    _executeNum = 0;
    m_itemCount = 0;
}

// ---------------------------------------------------------------- figures

std::shared_ptr<rt::DisplayObject> BattleStoryManager::getObject(const std::string& resource) {
    rt::Library* lib = rt::Library::current();
    if (!lib || resource.empty()) return nullptr;
    // A library symbol wins over a pooled image of the same name. With neither, the result is null
    // and the add actions complete at once.
    if (lib->hasSymbol(resource)) return lib->createSymbol(resource);
    if (auto pixels = ObjectPools::fetchBitmapData(resource)) return std::make_shared<rt::Bitmap>(pixels, true);
    return nullptr;
}

// Undoes getObject: stops the object's tweens, hands a bitmap's pixels back to ObjectPools and
// detaches it from its parent. Null is accepted.
void BattleStoryManager::release(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (!obj) return;
    rt::Tween::killTweensOf(of(obj));
    if (auto* bmp = dynamic_cast<rt::Bitmap*>(obj.get())) {
        ObjectPools::disposeBitmapData(bmp->bitmapData());
        bmp->setBitmapData(nullptr);
    }
    if (auto* p = obj->parent()) p->removeChild(obj.get());
}

// Figures are searched before heads, so a figure hides a head that has the same id.
std::shared_ptr<rt::DisplayObject> BattleStoryManager::getTarget(const std::string& id) const {
    if (auto it = _target.find(id); it != _target.end()) return it->second;
    if (auto it = _targetHead.find(id); it != _targetHead.end()) return it->second;
    return nullptr;
}

std::shared_ptr<rt::DisplayObject> BattleStoryManager::targetOrDone(const Item& item,
                                                                  const std::function<void()>& done) const {
    auto t = getTarget(attr(item, "targetID"));
    if (!t) done();  // a target that names nothing: the item has nothing to do
    return t;
}

void BattleStoryManager::fadeIn(const std::shared_ptr<rt::DisplayObject>& obj, double seconds,
                                std::function<void()> done) {
    // Starts from transparent whatever the alpha was, and makes the object visible again in case
    // an earlier action hid it.
    obj->setAlpha(0);
    obj->setVisible(true);
    rt::TweenVars v;
    v.set("alpha", 1);
    v.onComplete = std::move(done);
    rt::Tween::to(of(obj), seconds, std::move(v));
}

void BattleStoryManager::keep(std::map<std::string, std::shared_ptr<rt::DisplayObject>>& table, const std::string& id,
                              const std::shared_ptr<rt::DisplayObject>& obj, const Item& item,
                              const std::function<void()>& done) {
    // An id names one object per table, so an earlier holder is released before its entry is
    // overwritten.
    if (auto old = table.find(id); old != table.end() && old->second != obj) release(old->second);
    table[id] = obj;
    if (attr(item, "visible") == "false") {
        done();  // added transparent, not hidden
        return;
    }
    fadeIn(obj, number(item, "duration", 0.2), done);
}

// ---------------------------------------------------------------- the actions

void BattleStoryManager::action_add(const Item& item, const std::function<void()>& done) {
    const std::string id = attr(item, "id");
    // The id "me" stands for the player's own figure and ignores the item's resource attribute.
    const std::string resource = id == "me" ? "player" : attr(item, "resource");
    auto obj = getObject(resource);
    auto container = _container.lock();
    if (!obj || !container) {
        done();
        return;
    }
    const int scale = whole(item, "scale", 1);
    obj->setScaleX(attr(item, "dir") == "-1" ? -scale : scale);
    obj->setScaleY(scale);
    // Inverts anchorOf, so x and y in the data name the figure's foot point. With x 320, width 100
    // and scaleX -1 the object goes to 370, and anchorOf gives back 370 - 50 = 320. The scale has
    // to be set before this.
    obj->setX(number(item, "x", 0) - obj->scaleX() * obj->width() / 2);
    obj->setY(number(item, "y", 0) - obj->height());
    obj->setAlpha(0);
    container->addChild(obj);
    keep(_target, id, obj, item, done);
}

void BattleStoryManager::action_move(const Item& item, const std::function<void()>& done) {
    auto t = targetOrDone(item, done);
    if (!t) return;
    // toX and toY are anchor positions, turned into a shift of the object: at x 100 with anchor
    // 150, toX 300 moves it to x 250. A missing attribute falls back to the current anchor, so
    // that axis stays still.
    const rt::Point a = anchorOf(*t);
    const double toX = number(item, "toX", a.x);
    const double toY = number(item, "toY", a.y);
    rt::TweenVars v;
    v.set("x", t->x() + toX - a.x).set("y", t->y() + toY - a.y);
    if (attr(item, "noease") == "true") v.ease = &rt::ease::linear;
    v.onComplete = done;
    rt::Tween::to(of(t), number(item, "duration", 0.2), std::move(v));
}

void BattleStoryManager::action_turn(const Item& item, const std::function<void()>& done) {
    auto t = targetOrDone(item, done);
    if (!t) return;
    rt::TweenVars v;
    if (attr(item, "type") == "vertical") {
        v.set("scaleY", -t->scaleY());
    } else {
        // Flipping scaleX mirrors the figure about its x, so x moves as well to keep the anchor: x
        // 100, width 80, scaleX 1 becomes x 180, scaleX -1, and the anchor is 140 both times.
        v.set("scaleX", -t->scaleX()).set("x", t->x() + t->width() * t->scaleX());
    }
    v.onComplete = done;
    rt::Tween::to(of(t), number(item, "duration", 0.5), std::move(v));
}

void BattleStoryManager::action_visible(const Item& item, const std::function<void()>& done) {
    auto t = targetOrDone(item, done);
    if (!t) return;
    const double seconds = number(item, "duration", 0.2);
    // Only "show" fades in; any other type, or none, fades the target out.
    if (attr(item, "type") == "show") {
        fadeIn(t, seconds, done);
        return;
    }
    rt::TweenVars v;
    v.set("autoAlpha", 0);
    v.onComplete = done;
    rt::Tween::to(of(t), seconds, std::move(v));
}

void BattleStoryManager::action_addHead(const Item& item, const std::function<void()>& done) {
    const std::string id = attr(item, "id");
    // The id "myHead" takes the player's half portrait at scale 1 and ignores the resource and
    // scale attributes; other heads default to scale 2.
    const bool mine = id == "myHead";
    auto obj = getObject(mine ? "player_half" : attr(item, "resource"));
    auto container = _container.lock();
    if (!obj || !container) {
        done();
        return;
    }
    const int s = mine ? 1 : whole(item, "scale", 2);
    // The size is measured at scale 1, so the limits of 300 and 200 below apply to the unscaled
    // picture.
    obj->setScaleX(1);
    obj->setScaleY(1);
    const double w = obj->width(), h = obj->height();
    const bool left = attr(item, "position") == "left";
    int index = 0;
    if (left) {
        // Large heads are pushed partly off the edge and raised: width 400 gives x -100, and
        // height 240 gives y 708 - 60 = 648. The head goes directly above strip 4, or to the
        // bottom of the layer when that strip is not there.
        obj->setX(w > 300 ? -w / 4 : 0);
        obj->setY(h > 200 ? 708 - h / 4 : 708);
        obj->setScaleX(s);
        if (_commicBgArr[4] && _commicBgArr[4]->parent() == container.get())
            index = container->getChildIndex(_commicBgArr[4].get()) + 1;
    } else {
        // Any position but "left" lands here. The negative scale draws the head leftwards from its
        // x, so width 400 starts at 740, beyond the right edge. It goes directly above strip 1,
        // which leaves the later strips in front of it.
        obj->setX(w > 300 ? kStageWidth + w / 4 : kStageWidth);
        obj->setY(h > 200 ? 348 - h / 4 : 348);
        obj->setScaleX(-s);
        if (_commicBgArr[1] && _commicBgArr[1]->parent() == container.get())
            index = container->getChildIndex(_commicBgArr[1].get()) + 1;
    }
    obj->setScaleY(s);
    obj->setAlpha(0);
    container->addChildAt(obj, index);
    keep(_targetHead, id, obj, item, done);
}

void BattleStoryManager::action_dialog(const Item& item, const std::function<void()>& done) {
    if (!getTarget(attr(item, "targetID"))) {
        done();
        return;
    }
    // One bubble shows at a time: the action's lines are spoken in turn, each completing its item.
    m_speeches.emplace_back(item, done);
    // While a line is being spoken the new one only waits; the bubble's callback picks it up.
    if (!m_speaking) speakNext();
}

void BattleStoryManager::speakNext() {
    if (m_speeches.empty()) {
        m_speaking = false;
        return;
    }
    // Copies the entry, since pop_front destroys the original while the item and its completion
    // are still needed.
    auto [item, done] = m_speeches.front();
    m_speeches.pop_front();
    auto t = getTarget(attr(item, "targetID"));
    if (!t) {
        done();
        speakNext();
        return;
    }
    m_speaking = true;
    // The fade has an empty completion, so it does not hold up the item. With head "false" a
    // hidden speaker stays hidden and only the bubble shows.
    if (!t->visible() && attr(item, "head") != "false") fadeIn(t, 0.2, {});
    const bool facingRight = t->scaleX() > 0;
    // The bubble points at the side the speaker faces: x 100 and width 80 give 180 facing right,
    // while a mirrored head at x 640 and width 200 gives 440.
    const double x = facingRight ? t->x() + t->width() : t->x() - t->width();
    const double y = t->y() + t->height() / 2;
    const unsigned serial = m_serial;
    ChatBubble_CP::instance().show(1, lineOf(attr(item, "text")),
                                   [this, serial, done] {
                                       // The bubble can report back after the story was cleared;
                                       // its line then no longer belongs to the running action.
                                       if (serial != m_serial) return;
                                       done();
                                       // Finishing the last line may have started the next action
                                       // inside done(), which has its own queue, so the old chain
                                       // stops here.
                                       if (serial == m_serial) speakNext();
                                   },
                                   false, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                   facingRight);
}

void BattleStoryManager::action_intro(const Item& item, const std::function<void()>& done) {
    auto container = _container.lock();
    if (!container) {
        done();
        return;
    }
    // Every backslash-n pair of the narration is a line break.
    const std::vector<std::string> lines = ChatBubble_CP::fitLines(
        ChatBubble_CP::formatText(replaceAll(lineOf(attr(item, "text")), "\\n", "\n")), *_txt, kStageWidth - 60);
    std::size_t longest = 0;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Counts characters and not bytes, as a Japanese character takes several bytes in UTF-8.
        longest = std::max(longest, rt::utf8::length(lines[i]));
        joined += (i ? "\n" : "") + lines[i];
    }
    // 24 px a character suits Japanese; an English line is held by its drawn width. The box
    // never grows past the stage.
    _txt->setText(joined);
    // At 24 px a character, 10 characters ask for 300 and a drawn width of 280 asks for 320, so
    // the box is 320 wide; the cap is 640 - 20 = 620.
    const double w = std::min(std::max(static_cast<double>(longest) * Constants::getTextPixelWidth() + 60,
                                       std::ceil(_txt->textWidth()) + 40),
                              kStageWidth - 20);
    // Three lines give 2 * 24 + 100 = 148.
    const double h = (static_cast<double>(lines.size()) - 1) * 24 + 100;
    // The previous narration shrank the box to zero size and alpha, so scale, size and alpha are
    // all set afresh.
    _comment->setScaleX(1);
    _comment->setScaleY(1);
    _comment->setWidth(w);
    _comment->setHeight(h);
    _comment->setAlpha(1);
    _comment->setVisible(true);
    // The box is placed by its centre and the text by its corner: centre 320 and width 320 put the
    // text at 320 - 160 + 20 = 180.
    _txt->setX(_comment->x() - w / 2 + 20);
    _txt->setY(_comment->y() - h / 2 + 20);
    _txt->setVisible(false);
    container->addChild(_comment);
    container->addChild(_txt);
    // Kept in a member because the item ends only after the tap, in introTap, and clearStory must
    // be able to drop it.
    m_introDone = done;
    rt::TweenVars grow;
    grow.set("width", 0).set("height", 0).set("alpha", 0);
    // The text and the tap listener come only when the box has finished growing, so an earlier tap
    // does not close it.
    grow.onComplete = [this] {
        _txt->setVisible(true);
        if (!GlobalManager::exists() || !GlobalManager::instance().stage) return;
        rt::Stage* st = GlobalManager::instance().stage;
        m_tapOn = st;
        m_tapAlive = st->aliveToken();
        m_tapId = st->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event& e) {
            e.stopPropagation();
            introTap();
        });
    };
    rt::Tween::from(of(_comment), 0.3, std::move(grow));
}

void BattleStoryManager::introTap() {
    // The listener goes first, so a second tap during the shrink cannot start it again.
    if (m_tapId && m_tapOn && !m_tapAlive.expired()) m_tapOn->removeEventListener(m_tapId);
    m_tapId = 0;
    m_tapOn = nullptr;
    _txt->setVisible(false);
    // Moved into a local that the tween's callback captures, so the item completes when the box
    // has closed and not at the tap.
    auto done = std::move(m_introDone);
    m_introDone = nullptr;
    rt::TweenVars shrink;
    shrink.set("width", 0).set("height", 0).set("alpha", 0);
    shrink.onComplete = [this, done] {
        _comment->setVisible(false);
        if (done) done();
    };
    rt::Tween::to(of(_comment), 0.3, std::move(shrink));
}

void BattleStoryManager::action_jump(const Item& item, const std::function<void()>& done) {
    auto t = targetOrDone(item, done);
    if (!t) return;
    const rt::Point a = anchorOf(*t);
    const double half = number(item, "duration", 0.2) / 2;
    const double x0 = t->x(), y0 = t->y();
    // toX is an anchor position as in action_move, but toY is an offset scaled by scaleY. From x
    // 100 with anchor 150, toX 350 ends at x 300; the peak is at x 200 and, by default at scale 1,
    // 100 above the start, to which y then returns.
    const double endX = x0 + number(item, "toX", a.x) - a.x;
    const double dy = number(item, "toY", -100) * t->scaleY();
    twoHalves(t, half, {{"x", (x0 + endX) / 2}, {"y", y0 + dy}}, {{"x", endX}, {"y", y0}}, std::nullopt, done);
}

void BattleStoryManager::action_attack(const Item& item, const std::function<void()>& done) {
    auto t = targetOrDone(item, done);
    if (!t) return;
    const rt::Point a = anchorOf(*t);
    const double half = number(item, "duration", 0.2) / 2;
    const double x0 = t->x(), y0 = t->y();
    // Lunges to toX with a white tint and comes back to the starting point. toY is a plain offset
    // here, not scaled as in action_jump, and a missing toX leaves x where it is.
    twoHalves(t, half, {{"x", x0 + number(item, "toX", a.x) - a.x}, {"y", y0 + number(item, "toY", 0)}},
              {{"x", x0}, {"y", y0}}, 0xFFFFFF, done);
}

void BattleStoryManager::action_hurt(const Item& item, const std::function<void()>& done) {
    auto t = targetOrDone(item, done);
    if (!t) return;
    rt::TweenVars v;
    // The tween runs from these values to the present ones, so the figure jumps back a tenth of
    // its width and springs into place: x 200 and width 100 start at 190, or at 210 when mirrored.
    v.set("x", t->x() - t->scaleX() * t->width() / 10);
    if (attr(item, "tint") != "false") v.tint = rt::TintTo{0xFF0000, 1};
    v.ease = &rt::ease::elasticOut;
    v.onComplete = done;
    rt::Tween::from(of(t), number(item, "duration", 0.5), std::move(v));
}

}  // namespace velmora
