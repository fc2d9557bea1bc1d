/*
 * Runs the button bar with its helper figure, info panel, badges and glowing buttons. firstInit
 * fetches the parts and attaches lasting listeners once, while init wires buttons, captions and
 * glows again each time. Button handlers change the page and then call applyStageRule, which keeps
 * the bar raised on the home screen and lowered elsewhere, judged by PopUpManager's currPop.
 * m_raised holds the position, isMoving blocks the rule during the motion, and m_leaving marks a
 * bar that is fading out but still attached. Callbacks that may outlast the bar hold weak
 * pointers.
 */
#include "org/module/ui/common/pop/Common_POP.hpp"

#include <ctime>

#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/FreshThingController.hpp"
#include "org/manager/DataUpdateManager.hpp"
#include "game/controller/MapController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "game/event/MyMouseEvent.hpp"
#include "game/util/ServerTime.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "org/utils/HitTestUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {
namespace {
constexpr double kStep = 100;  // the distance between the raised and the lowered position

rt::Sprite* barLayer() { return GlobalManager::exists() ? GlobalManager::instance().popLayer2.get() : nullptr; }

bool onHomeScreen() { return PopUpManager::exists() && PopUpManager::instance().currPop == PopUpType::Home_Page_POP; }

// Callers use visible() to tell whether a part has been faded out, so they rely on autoAlpha
// switching visibility off at 0 and on above it. A null object is skipped, and then done is not
// called either.
void fade(const std::shared_ptr<rt::DisplayObject>& obj, double to, double seconds, double delay,
          std::function<void()> done = {}) {
    if (!obj) return;
    rt::TweenVars vars;
    vars.set("autoAlpha", to);
    vars.delay = delay;
    vars.onComplete = std::move(done);
    rt::Tween::to(obj, seconds, std::move(vars));
}

// The event goes out only while helpON is set; otherwise the call does nothing.
void dispatchHelp(const std::string& name) {
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(name);
}
}  // namespace

const ViewFieldTable& Common_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("buttonBar_DB", &Common_POP::buttonBar_DB)
                                            .field("textScroll_DB", &Common_POP::textScroll_DB)
                                            .field("commonInfo_CP", &Common_POP::commonInfo_CP);
    return table;
}

Common_POP::Common_POP(Key) {
    bindView(DialogParts::layout("Common_POP_view"));
    setName("Common_POP");
}

// Mixes units: the last summon is in milliseconds, the present time in seconds. A summon is
// allowed when accumulateDay is 0 or less, when no earlier summon is recorded (time 0), or when
// the last one fell on another calendar day in local time. A last summon at 23:59 thus allows the
// next at 00:01.
bool Common_POP::canSummonAt(double lastSummonTimeMs, int accumulateDay, bool isDoubleGift, std::int64_t nowSeconds) {
    bool can = true;
    if (accumulateDay > 0 && lastSummonTimeMs != 0) {
        const std::time_t then = static_cast<std::time_t>(lastSummonTimeMs / 1000);
        const std::time_t now = static_cast<std::time_t>(nowSeconds);
        std::tm a{}, b{};
        localtime_r(&then, &a);
        localtime_r(&now, &b);
        const bool sameDate = a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
        can = !sameDate;
    }
    // With the double gift a second summon on the same day opens after 43200 s, which is 12 hours:
    // after one at 08:00 the next is possible from 20:00.
    if (!can && isDoubleGift && static_cast<double>(nowSeconds) - lastSummonTimeMs / 1000 >= 43200) can = true;
    return can;
}

void Common_POP::init() {
    PopUpBase::init();
    // This has to come before the wiring, because it fills the button members that wire reads.
    if (!isInit) firstInit();
    auto self = std::static_pointer_cast<Common_POP>(shared_from_this());
    std::weak_ptr<Common_POP> weak = self;
    // Each handler looks the bar up through a weak pointer, so a tap arriving after the bar is
    // gone does nothing.
    auto wire = [&](const std::shared_ptr<rt::MovieClip>& btn, void (Common_POP::*handler)(rt::Event*)) {
        ButtonUtil::createButton(btn, [weak, handler](rt::Event& e) {
            if (auto bar = weak.lock()) ((*bar).*handler)(&e);
        });
    };
    wire(summon_DB, &Common_POP::summonClick);
    wire(explore_DB, &Common_POP::exploreClick);
    wire(pet_DB, &Common_POP::petClick);
    wire(shop_DB, &Common_POP::shopClick);
    wire(other_DB, &Common_POP::otherClick);
    wire(social_DB, &Common_POP::socialClick);
    wire(PVP_DB, &Common_POP::pvpClick);
    // Captions in the current language (read again at each arrival, so a language switch shows).
    if (LanguageManager::exists()) {
        const std::pair<const std::shared_ptr<rt::MovieClip>*, const char*> captions[] = {
            {&explore_DB, "HUB_EXPLORE"}, {&pet_DB, "HUB_PETS"},       {&shop_DB, "HUB_SHOP"},
            {&summon_DB, "HUB_SUMMON"},   {&PVP_DB, "HUB_ARENA"},      {&social_DB, "HUB_FRIENDS"},
            {&other_DB, "HUB_MORE"}};
        for (const auto& [button, id] : captions)
            if (*button) DialogParts::setCaption(button->get(), LanguageManager::instance().getValueById(id));
    }

    auto& player = PlayerData::instance();
    // A bag that is exactly full already counts. This glow and the summon one are held back while
    // helpON is set; the friend gift glow below is not.
    if (player.bagTotal() >= player.bagSizeMax && !player.helpON) glow("pet_DB", pet_DB);
    player.canSummon = canSummonAt(player.lastSummonTime, player.accumulateDay, player.isDoubleGift,
                                   ServerTime::instance().currentServerTime());
    if (player.canSummon && !player.helpON) glow("summon_DB", summon_DB);
    if (player.hasFriendGift()) glow("social_DB", social_DB);
}

void Common_POP::firstInit() {
    // Also opens the gate for applyStageRule, checkNewPets and checkFriends, which return early
    // until it is set.
    isInit = true;
    if (buttonBar_DB) {
        // A layout without the bar leaves all these members null, which is why later uses test
        // them.
        auto take = [&](const char* name) { return DialogParts::clipChild(*buttonBar_DB, name); };
        home_DB = take("home_DB");
        explore_DB = take("explore_DB");
        pet_DB = take("pet_DB");
        shop_DB = take("shop_DB");
        summon_DB = take("summon_DB");
        PVP_DB = take("PVP_DB");
        social_DB = take("social_DB");
        other_DB = take("other_DB");
        up_DB = take("up_DB");
        down_DB = take("down_DB");
    }
    // The news ticker plays the strip whenever it is on the stage.
    if (textScroll_DB) FreshThingController::instance().init(textScroll_DB);
    std::weak_ptr<Common_POP> weak = std::static_pointer_cast<Common_POP>(shared_from_this());

    helper = DialogParts::layout("writer");
    helper->setName("helper");
    helper->setX(0);
    // Stands the helper on the bottom of a 960 px high screen: one 300 high gets y 660. The height
    // is read before updateHomeBt adds the home button, so that button has no part in it.
    helper->setY(960 - helper->height());
    helper->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event& e) {
        if (auto bar = weak.lock()) bar->helperTap(e, true);
    });
    // Presses are handled as well as clicks, so that whatever lies behind a see-through spot of
    // the helper receives both.
    helper->addEventListener(rt::MouseEvent::MOUSE_DOWN, [weak](rt::Event& e) {
        if (auto bar = weak.lock()) bar->helperTap(e, false);
    });
    updateHomeBt();
    // Index 0 places the helper behind the bar's other parts.
    addChildAt(helper, 0);

    if (up_DB)
        up_DB->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event& e) {
            if (auto bar = weak.lock()) bar->moveUpClick(&e);
        });
    if (down_DB)
        down_DB->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event& e) {
            if (auto bar = weak.lock()) bar->moveDownClick(&e);
        });

    // Sets the starting position without motion. With helpON the bar stays lowered and offers the
    // up arrow; otherwise the whole bar is lifted by 100 and offers the down arrow. Later moves
    // shift the buttons inside the bar, not the bar itself, so this offset stays in place beneath
    // them.
    if (PlayerData::instance().helpON) {
        if (down_DB) down_DB->setVisible(false);
        m_raised = false;
    } else {
        if (up_DB) up_DB->setVisible(false);
        if (buttonBar_DB) buttonBar_DB->setY(buttonBar_DB->y() - kStep);
        m_raised = true;
    }
    if (home_DB) home_DB->setVisible(false);
    // Clicks that reach the stage check the bar's position again, so a page changed by some other
    // control is followed at the next click.
    if (auto* s = stage())
        s->addEventListener(rt::MouseEvent::CLICK, [weak](rt::Event&) {
            if (auto bar = weak.lock()) bar->applyStageRule();
        });
    auto& player = PlayerData::instance();
    // The player data keeps these functions, so they hold the bar weakly and do nothing once it is
    // gone.
    player.checkNewPets = [weak] {
        if (auto bar = weak.lock()) bar->checkNewPets();
    };
    player.checkFriends = [weak] {
        if (auto bar = weak.lock()) bar->checkFriends();
    };
}

// Handles three states: a bar not on its layer is added and faded in, one still fading out is
// turned back, and one fully shown is left as it is. The helper, the badges and the raised
// position are then brought up to date in each case.
void Common_POP::show(bool withHelper) {
    calls.push_back(withHelper ? "show(true)" : "show()");
    auto self = std::static_pointer_cast<Common_POP>(shared_from_this());
    if (rt::Sprite* layer = barLayer(); layer && parent() != layer) {
        layer->addChildAt(self, 0);
        setVisible(true);
        fade(self, 1, 0.6, 0.1);
    } else if (m_leaving) {
        // Shown again while fading out: the bar stays and fades back in.
        rt::Tween::killTweensOf(rt::TweenTarget::of(self));
        m_leaving = false;
        setVisible(true);
        fade(self, 1, 0.6, 0.1);
    }
    if (withHelper)
        helperIn();
    else
        helperOut();
    checkNewPets();
    checkFriends();
    if (onHomeScreen() && !m_raised) moveUpClick(nullptr);
}

// Does nothing when the bar is not on its layer. The glows go at once, but the bar stays attached
// until the fade ends, 0.5 s later including the delay; show uses m_leaving to recognise that
// span.
void Common_POP::hide() {
    calls.push_back("hide");
    rt::Sprite* layer = barLayer();
    if (!layer || parent() != layer) return;
    for (const auto& name : std::vector<std::string>{"pet_DB", "summon_DB", "social_DB"}) removeEffectByName(name);
    std::weak_ptr<Common_POP> weak = std::static_pointer_cast<Common_POP>(shared_from_this());
    m_leaving = true;
    fade(shared_from_this(), 0, 0.4, 0.1, [weak] {
        auto bar = weak.lock();
        if (!bar) return;
        bar->m_leaving = false;
        if (bar->parent()) bar->parent()->removeChild(bar.get());
    });
}

void Common_POP::showHelper() {
    calls.push_back("showHelper");
    helperIn();
}

void Common_POP::hideHelper() {
    calls.push_back("hideHelper");
    helperOut();
}

// The helper and the info panel take turns: bringing in the helper fades the panel out, and
// setInfoByType does the reverse.
void Common_POP::helperIn() {
    if (helper) {
        if (!helper->visible()) {
            helper->setVisible(true);
            fade(helper, 1, 0.6, 0);
        }
        // The animation starts from its first frame even when the helper was already visible.
        helper->gotoAndPlay(1);
    }
    showPendingTip();
    hideInfo();
}

void Common_POP::helperOut() {
    if (helper && helper->visible()) fade(helper, 0, 0.4, 0);
}

void Common_POP::setInfoByType(const std::string& type, const std::vector<std::string>& texts,
                               const std::vector<std::shared_ptr<rt::DisplayObject>>& pictures) {
    if (commonInfo_CP) {
        commonInfo_CP->setInfoByType(type, texts, pictures);
        // The panel fades in only from hidden; a visible one just changes its content, without a
        // new fade.
        if (!commonInfo_CP->visible()) {
            commonInfo_CP->setVisible(true);
            fade(commonInfo_CP, 1, 0.6, 0);
        }
    }
    showPendingTip();
    helperOut();
}

void Common_POP::hideInfo() {
    if (commonInfo_CP && commonInfo_CP->visible()) fade(commonInfo_CP, 0, 0.4, 0);
}

void Common_POP::setInput(bool on) {
    calls.push_back(on ? "input on" : "input off");
    setMouseEnabled(on);
    setMouseChildren(on);
}

void Common_POP::showPendingTip() {
    if (!showtip) return;
    // Cleared before showing, so one request gives one tip, whichever of the helper or the info
    // panel appears first.
    showtip = false;
    ChatBubble_CP::instance().show(2);
}

void Common_POP::refreshData() { DataUpdateManager::instance().update(); }

void Common_POP::exploreClick(rt::Event*) {
    // Set before the page change, so the map finds the flag in place when it opens.
    MapController::instance().isNormal = true;
    PopUpManager::goToMap();
    dispatchHelp(ComController_org::instance().Help_EnterExplore_COM);
    refreshData();
    // Comes after the page change because the rule reads the current page; called earlier it would
    // judge the page being left.
    applyStageRule();
}

void Common_POP::petClick(rt::Event*) {
    PopUpManager::mapToPet();
    dispatchHelp(ComController_org::instance().Help_Pet_COM);
    dispatchHelp(ComController_org::instance().Help_EnterPet2_COM);
    refreshData();
    applyStageRule();
}

void Common_POP::summonClick(rt::Event*) {
    PopUpManager::mapToSummon();
    dispatchHelp(ComController_org::instance().Help_Summon_COM);
    applyStageRule();
}

void Common_POP::shopClick(rt::Event*) {
    PopUpManager::goToShop();
    applyStageRule();
}

void Common_POP::socialClick(rt::Event*) {
    PopUpManager::mapToSocialMain();
    applyStageRule();
}

void Common_POP::otherClick(rt::Event*) {
    PopUpManager::mapToOthers();
    applyStageRule();
}

// The arena opens only after the server's answer. An array whose first element is not 0, such as
// [1], opens it; [0], an empty array or anything else brings up the message. If the bar is gone by
// then, the answer is ignored.
void Common_POP::pvpClick(rt::Event*) {
    std::weak_ptr<Common_POP> weak = std::static_pointer_cast<Common_POP>(shared_from_this());
    ServerInterfaceManager::instance().callDataServer("isOpenPVP", {}, [weak](const WireValue& result) {
        auto bar = weak.lock();
        if (!bar) return;
        if (result.isArray() && result.size() > 0 && result[0].asInt() != 0) {
            PopUpManager::pvpMain();
            bar->refreshData();
            bar->applyStageRule();
        } else {
            MessageBox_CP::instance().show(LanguageManager::instance().getValueById("UI_DATA_13"));
        }
    });
    applyStageRule();
}

void Common_POP::dungonClick(rt::Event*) {
    MapController::instance().isDungon = true;
    PopUpManager::goToMap();
    applyStageRule();
}

void Common_POP::inviteClick(rt::Event*) { PopUpManager::socialMainToFriendAdd(); }

void Common_POP::moveUpClick(rt::Event* e) { move(true, e); }

void Common_POP::moveDownClick(rt::Event* e) { move(false, e); }

// Slides the buttons one after another by 100 px, up as a negative y. The event is null when the
// move comes from code and not from a tap on an arrow.
void Common_POP::move(bool up, rt::Event* e) {
    // Ends the arrow's click here, so it does not go on to the stage listener that applies the
    // position rule.
    if (e) e->stopPropagation();
    if (!up_DB || !down_DB || !buttonBar_DB) return;
    down_DB->setVisible(up);
    up_DB->setVisible(!up);
    isMoving = true;
    // Records the new position as soon as the motion starts; isMoving tells that the buttons are
    // still on their way.
    m_raised = up;
    // Targets are counted from each button's present y, so another arrow tap halfway would leave
    // the buttons out of place. Taps stay blocked until the last tween ends.
    buttonBar_DB->setMouseChildren(false);
    // The arrow that has just been made visible leads, and the one just hidden closes the row.
    std::vector<std::shared_ptr<rt::MovieClip>> order =
        up ? std::vector{down_DB, summon_DB, shop_DB, pet_DB, explore_DB, PVP_DB, social_DB, other_DB, up_DB}
           : std::vector{up_DB, summon_DB, shop_DB, pet_DB, explore_DB, PVP_DB, social_DB, other_DB, down_DB};
    std::weak_ptr<Common_POP> weak = std::static_pointer_cast<Common_POP>(shared_from_this());
    const double dy = up ? -kStep : kStep;
    // Both arrows are known to exist here, so the last entry is the closing arrow at index 8. It
    // starts after 0.05 * 8 = 0.4 s and ends at 0.6 s, when taps are allowed again. A missing
    // button is skipped, but the delays of the others stay the same.
    std::size_t last = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]) last = i;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i]) continue;
        rt::TweenVars vars;
        vars.set("y", order[i]->y() + dy);
        vars.delay = 0.05 * static_cast<double>(i);
        if (i == last)
            vars.onComplete = [weak] {
                if (auto bar = weak.lock()) {
                    bar->isMoving = false;
                    if (bar->buttonBar_DB) bar->buttonBar_DB->setMouseChildren(true);
                }
            };
        rt::Tween::to(order[i], 0.2, std::move(vars));
    }
    SoundManager::instance().playSFX(SoundType::seChange);
}

// Raises the bar on the home screen and lowers it elsewhere. During a move nothing happens, so the
// position is judged again only at the next call.
void Common_POP::applyStageRule() {
    if (isMoving || !isInit) return;
    const bool home = onHomeScreen();
    if (!home && m_raised)
        moveDownClick(nullptr);
    else if (home && !m_raised)
        moveUpClick(nullptr);
}

// Brings a button's badge in line with a count. A positive count creates the icon and number if
// needed and reuses them afterwards; zero or less removes the badge. Without the button a positive
// count stores nothing.
void Common_POP::badge(const std::string& button, const std::shared_ptr<rt::MovieClip>& on, int count) {
    auto it = m_badges.find(button);
    if (count > 0) {
        if (!on) return;
        Badge& b = m_badges[button];
        if (!b.icon) {
            b.icon = std::make_shared<BitmapReuse>("newIcon");
            b.icon->setX(33);
            b.icon->setY(3);
        }
        if (!b.number) b.number = ObjectPools::fetchCNmber();
        on->addChild(b.icon);
        b.number->setNumber(count, 2);
        // The number grows to the left, its right edge staying at x 33 where the icon begins: a
        // number 20 wide stands at 13. It has to be set first, since the width depends on its
        // digits.
        b.number->setX(33 - b.number->width());
        b.number->setY(3);
        on->addChild(b.number);
    } else if (it != m_badges.end()) {
        if (it->second.icon) {
            if (auto* p = it->second.icon->parent()) p->removeChild(it->second.icon.get());
            it->second.icon->destroy();
        }
        // The number goes back to the pool it was fetched from, and erasing the entry makes the
        // next positive count build a fresh badge.
        if (it->second.number) ObjectPools::storeCNmber(it->second.number);
        m_badges.erase(it);
    }
}

void Common_POP::checkNewPets() {
    // Player data may call this at any time, but the button is fetched only in firstInit.
    if (!isInit) return;
    badge("pet_DB", pet_DB, PlayerData::instance().petsNew());
}

void Common_POP::checkFriends() {
    if (!isInit) return;
    auto& p = PlayerData::instance();
    const int invited = p.userFriendInvitedCount(), fresh = p.userFriendNewCount();
    // Invitations and new friends share one badge: 2 and 3 show as 5.
    badge("social_DB", social_DB, invited > 0 || fresh > 0 ? invited + fresh : 0);
}

std::shared_ptr<ColorNumber_CP> Common_POP::badgeNumber(const std::string& button) const {
    auto it = m_badges.find(button);
    return it == m_badges.end() ? nullptr : it->second.number;
}

std::shared_ptr<rt::DisplayObject> Common_POP::badgeIcon(const std::string& button) const {
    auto it = m_badges.find(button);
    return it == m_badges.end() ? nullptr : it->second.icon;
}

// Creates the home button once and afterwards only changes its picture, so it can be called again
// after a language switch. It needs the helper, which is the button's parent.
void Common_POP::updateHomeBt() {
    if (!helper) return;
    const std::string name = GlobalManagerState::language == "JP" ? "btn_home_JP" : "btn_home";
    if (!homeBt) {
        homeBt = std::make_shared<BitmapReuse>();
        homeBt->setName("homeBt");
        homeBt->setX(49);
        homeBt->setY(400);
    }
    homeBt->setBitmapDataClassName(name);
    if (homeBt->parent() != helper.get()) helper->addChild(homeBt);
}

void Common_POP::glow(const std::string& button, const std::shared_ptr<rt::MovieClip>& on) {
    if (!on) return;
    // Removing the old effect first keeps a button from collecting several glows when init runs
    // again.
    removeEffectByName(button);
    auto effect = BlittingManager::instance().playEffect(EffectType::guide, on.get(), -17, -17, false, true);
    if (effect) effectDic[button] = effect;
}

void Common_POP::removeEffectByName(const std::string& name) { BlittingManager::removeKeptEffect(effectDic, name); }

// Tests the drawn pixel under a stage point, so that see-through areas inside the part's bounds do
// not count as hits. The part is rendered into a temporary picture whose pixels are freed after
// the test.
bool Common_POP::opaqueAt(rt::DisplayObject& part, double stageX, double stageY) {
    auto snapshot = EffectUtil::cacheBitmap(&part);
    if (!snapshot || snapshot->numChildren() == 0) return false;
    auto picture = std::dynamic_pointer_cast<rt::Bitmap>(snapshot->getChildAt(0));
    if (!picture || !picture->bitmapData()) return false;
    // The snapshot sits at the part's bounds origin in the part's own coordinates.
    const rt::Point local = part.globalToLocal({stageX, stageY});
    // With local x 12.7 and the snapshot at -5, the pixel is floor(17.7) = 17. Rounding down also
    // turns -0.3 into -1, which the range check rejects; plain truncation would make it 0, a false
    // hit on the edge.
    const int px = static_cast<int>(std::floor(local.x - snapshot->x()));
    const int py = static_cast<int>(std::floor(local.y - snapshot->y()));
    const auto& data = picture->bitmapData();
    if (px < 0 || py < 0 || px >= data->width() || py >= data->height()) return false;
    // Only full opacity counts: a soft edge with alpha 0x80 is treated as see-through.
    const bool hit = (data->getPixel32(px, py) >> 24) == 0xFF;
    data->dispose();
    return hit;
}

// Splits taps on the helper by what is drawn there. On an opaque pixel a click leads to the home
// page and a bare press does nothing; elsewhere the event is handed to the object behind.
void Common_POP::helperTap(rt::Event& e, bool click) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    if (!mouse || !helper) return;
    // The part tapped: the assistant or one of its direct children.
    rt::DisplayObject* part = dynamic_cast<rt::DisplayObject*>(e.target());
    while (part && part->parent() && part->parent() != helper.get() && part != helper.get()) part = part->parent();
    if (!part) part = helper.get();
    const double sx = mouse->stageX(), sy = mouse->stageY();
    if (opaqueAt(*part, sx, sy)) {
        if (click) {
            PopUpManager::goToHomePage();
            helper->gotoAndPlay(1);
        }
        return;
    }
    rt::Stage* s = stage();
    if (!s) return;
    rt::DisplayObject* behind = HitTestUtil::getChildrenByClick(s, sx, sy, part);
    if (!behind) return;
    // The object behind expects local coordinates in its own system, so they are worked out anew;
    // the stage coordinates stay as they were.
    const rt::Point local = behind->globalToLocal({sx, sy});
    MyMouseEvent pass(e.type(), e.bubbles(), e.cancelable(), local.x, local.y, mouse->relatedObject(), false, false,
                      false, mouse->buttonDown(), 0, false, false, click ? 1 : 0, sx, sy);
    // The first event stops here and only the copy goes on. It keeps the type and bubbling of the
    // first, so listeners on the new target see an ordinary press or click.
    e.stopPropagation();
    behind->dispatchEvent(pass);
}

}  // namespace velmora
