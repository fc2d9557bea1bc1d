/*
 * Runs the arena screen: the player's own card with photo, season countdown and reward, and below
 * it the rows of rivals, top players or past fights. init places the views, asks the server for
 * the lists and builds the rival tab when they arrive; clickTab switches tabs, and rows once built
 * are kept until onLeave destroys them. The card scrolls as the first child of the same list. An
 * attack checks the energy, calls the server, opens the battle and takes over the new ranking and
 * energy. Several static methods also serve the rival selection screen.
 */
#include "game/controller/pvp/PVPMainController.hpp"

#include <cmath>
#include <ctime>

#include "game/controller/PlayerController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "game/util/ServerTime.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/pvp/component/PVP_Record_Bg_CP.hpp"
#include "org/module/ui/pvp/pop/PVPMain_POP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Shape.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/HtmlText.hpp"
#include "rt/time/TimerEvent.hpp"

namespace velmora {

namespace {

// Server time, not the device clock, so that changing the device's clock setting does not move the
// season's end. It is a double to compare directly with the end time.
double nowSeconds() { return static_cast<double>(ServerTime::instance().currentServerTime()); }

}  // namespace

// ---------------------------------------------------------------- the own card

using Card = PVPMainController::PVP_Facebook_Bg_CP;

const ViewFieldTable& Card::fieldTable() const {
    // Built once and shared; it extends the base table, so the base class's fields stay in it.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("facebook_on_DB", &Card::facebook_on_DB)
                                            .field("facebook_off_DB", &Card::facebook_off_DB)
                                            .field("getRewardBtn_DB", &Card::getRewardBtn_DB)
                                            .field("prize_DB", &Card::prize_DB)
                                            .field("Txt_lv_EB", &Card::Txt_lv_EB)
                                            .field("Txt_atk_EB", &Card::Txt_atk_EB)
                                            .field("Txt_Sage_Static_EB", &Card::Txt_Sage_Static_EB)
                                            .field("Txt_giveRewardTime1_EB", &Card::Txt_giveRewardTime1_EB)
                                            .field("Txt_giveRewardTime_EB", &Card::Txt_giveRewardTime_EB);
    return table;
}

Card::PVP_Facebook_Bg_CP(Key) {
    setName("PVP_Facebook_Bg_CP");
    bindView(DialogParts::layout("pvp_fb_onOff_view"));
    m_headArea->setName("head");
    m_headArea->setX(HEAD_X);
    m_headArea->setY(HEAD_Y);
    // With its children closed to the mouse, the area itself is the target of a tap, whichever
    // picture lies in it.
    m_headArea->setMouseChildren(false);
    auto hit = std::make_shared<rt::Shape>();  // the whole square takes the tap
    // An alpha of 0 keeps the square invisible while it still gives the area its full size for
    // taps.
    hit->graphics().beginFill(0, 0);
    hit->graphics().drawRect(0, 0, HEAD, HEAD);
    hit->graphics().endFill();
    // The square must be child 0: refHeadImg removes what lies above index 0 and would otherwise
    // take the tap area away.
    m_headArea->addChild(hit);
    addChild(m_headArea);
}

Card::~PVP_Facebook_Bg_CP() {
    // Photo requests still under way hold weak copies of this pointer and see from its end that
    // the card is gone.
    m_alive.reset();
    if (m_head) m_head->destroy();
}

void Card::destroy() {
    // Asking instance() fills the slot, so without this test a card would be made only to be
    // dropped.
    if (!exists()) return;
    instance().removeTimer();
    DialogSlot<PVP_Facebook_Bg_CP>::destroy();
}

// May be called repeatedly: onLeave, onGift and destroy each use it, and without a timer it does
// nothing.
void Card::removeTimer() {
    if (!m_timer) return;
    m_timer->stop();
    m_timer.reset();
}

// The caption is a child of the button and not a field of the card. The result is null without a
// button, so callers test it.
rt::TextField* Card::rewardLabel() const {
    return getRewardBtn_DB ? DialogParts::textChild(*getRewardBtn_DB, "Txt_sort_EB").get() : nullptr;
}

void Card::showToggle(bool on) {
    if (facebook_on_DB) facebook_on_DB->setVisible(on);
    if (facebook_off_DB) facebook_off_DB->setVisible(!on);
}

void Card::addStageEvent(rt::Event* event) {
    // From here on the card is filled anew whenever this handler runs, so changes made elsewhere
    // to leader, photo setting or reward show up.
    PopUpBase::addStageEvent(event);
    auto& pd = PlayerData::instance();
    auto& lang = LanguageManager::instance();
    // 1. The photo switch.
    showToggle(pd.isShowFBImg());
    ButtonUtil::createButton(facebook_on_DB, [] { PVP_Facebook_Bg_CP::instance().clickFacebook(); });
    ButtonUtil::createButton(facebook_off_DB, [] { PVP_Facebook_Bg_CP::instance().clickFacebook(); });
    // 2. The season's end, taken once and kept until a countdown finds it reached.
    if (!m_endTime) {
        // Without season data m_endTime stays empty, and the next run of this handler tries again.
        const auto& season = PVPData::instance().activityData();
        if (season) m_endTime = season->getEndTime();
    }
    // 3. The reward and prize buttons.
    if (getRewardBtn_DB) getRewardBtn_DB->setVisible(pd.pvpHasGift && pd.pvpRanking > 0);
    if (auto* label = rewardLabel()) label->setText(lang.getValueById("PVP_08"));
    ButtonUtil::createButton(getRewardBtn_DB, [] { PVP_Facebook_Bg_CP::instance().claimReward(); });
    DialogParts::setCaption(prize_DB.get(), lang.getValueById("UI_0904_28"));
    ButtonUtil::createButton(prize_DB, [] { PVPPrizeNews_POP::instance().show(); });
    // 4. The leader.
    pvpPlayer();
    // 5. The countdown. Without a season the card shows the zero countdown.
    if (m_endTime && nowSeconds() < *m_endTime) {
        // A timer left from an earlier run is started again, so there are never two ticking at
        // once.
        if (!m_timer) {
            m_timer = std::make_unique<rt::Timer>(TICK_MS, 0);
            m_timer->addEventListener(rt::TimerEvent::TIMER, [](rt::Event&) {
                if (PVP_Facebook_Bg_CP::exists()) PVP_Facebook_Bg_CP::instance().updateCountdown();
            });
        }
        m_timer->start();
        // Writes the texts now; otherwise they would stay unset until the first tick.
        updateCountdown();
    } else {
        zeroCountdown();
    }
}

void Card::pvpPlayer() {
    auto& pd = PlayerData::instance();
    auto& lang = LanguageManager::instance();
    const auto& leader = pd.petLeader;
    if (Txt_lv_EB) {
        std::string level;
        // A pet at its highest level shows the PVP_27 text in place of the number: 29 of 30 gives
        // "29", 30 of 30 gives that text. Without a leader the level is left blank.
        if (leader)
            level =
                leader->lvCurrent >= leader->lvMax ? lang.getValueById("PVP_27") : std::to_string(leader->lvCurrent);
        Txt_lv_EB->setText(lang.getTextByID("PVP_14", {level}));
    }
    if (Txt_atk_EB) Txt_atk_EB->setText(lang.getTextByID("PVP_15", {std::to_string(pd.ATK())}));
    if (Txt_Sage_Static_EB) Txt_Sage_Static_EB->setText(lang.getValueById("PVP_28"));
    if (leader) {
        // The head object is made once; a change of leader only swaps its picture.
        if (!m_head)
            m_head = std::make_shared<BitmapReuse>(leader->ID_prefix(), true);
        else
            m_head->setBitmapDataClassName(leader->ID_prefix());
        m_head->setName("headPicture");
        // Name and size are set again after a picture change, so that the new picture fills the
        // same square.
        m_head->setWidth(HEAD);
        m_head->setHeight(HEAD);
        // While the photo lies in the area the head stays out, as it would be added on top and
        // cover it.
        if (!m_photo || m_photo->parent() != m_headArea.get()) m_headArea->addChild(m_head);
    }
    if (pd.isShowFBImg() && !pd.IDFaceBook.empty()) fetchPhoto();
    // This method runs again and again on the same card; the stored id keeps the tap from being
    // registered twice and opening the pet's page twice.
    if (!m_headTapId)
        m_headTapId = m_headArea->addEventListener(rt::MouseEvent::CLICK, [](rt::Event& e) {
            // The tap ends here and does not go on to the list or screen that holds the card.
            e.stopPropagation();
            auto& player = PlayerData::instance();
            if (player.PVPhelpON || !player.petLeader) return;
            PopUpManager::goToPetDetail(player.petLeader, "", 4);
        });
}

// Gets the player's photo in one of two ways: a picture at hand is returned at once and shown
// below, otherwise the callback delivers it later.
void Card::fetchPhoto() {
    const std::string url = PlayerData::getFBUrlByID(PlayerData::instance().IDFaceBook);
    // exists() alone would also be true for a new card made in the meantime; the weak pointer ties
    // the answer to the card that asked.
    std::weak_ptr<bool> alive = m_alive;
    rt::BitmapDataPtr cached =
        ObjectPools::fetchFormFB(url,
                                 [alive, url](const rt::BitmapDataPtr& picture) {
                                     if (alive.expired() || !picture || !PVP_Facebook_Bg_CP::exists()) return;
                                     auto& card = PVP_Facebook_Bg_CP::instance();
                                     // Kept even if photos have been switched off since, so that
                                     // switching them on again needs no new request.
                                     card.m_loaded = picture;
                                     if (!PlayerData::instance().isShowFBImg()) return;
                                     card.showPhoto(picture);
                                     ObjectPools::updateFBPool(url, picture);
                                 },
                                 {});  // a photo that cannot be loaded leaves the leader's head
    if (cached) {
        // Stored as in the callback, because refHeadImg looks at m_loaded before it fetches.
        m_loaded = cached;
        showPhoto(cached);
    }
}

void Card::showPhoto(const rt::BitmapDataPtr& picture) {
    const auto& leader = PlayerData::instance().petLeader;
    // The leader's element goes along for the photo's frame, with 0 when there is no leader.
    PVP_Record_Bg_CP::putPhoto(*m_headArea, m_head.get(), m_photo, m_frame, picture, leader ? leader->element : 0);
}

void Card::clickFacebook() {
    // The setting is flipped first; refHeadImg reads it and would otherwise draw the old choice.
    showToggle(PVP_Record_Bg_CP::flipPhotos(refList));
    refHeadImg();
}

void Card::refHeadImg() {
    auto& pd = PlayerData::instance();
    // A player without this id has no photo to switch to, so the head stays untouched.
    if (pd.IDFaceBook.empty()) return;
    while (m_headArea->numChildren() > 1) m_headArea->removeChildAt(1);  // the tap square stays
    if (pd.isShowFBImg()) {
        // A photo fetched before is shown at once. Otherwise the leader's head goes in first and
        // stands there until the photo arrives, or for good if it cannot be loaded.
        if (m_loaded) {
            showPhoto(m_loaded);
        } else {
            if (m_head) m_headArea->addChild(m_head);
            fetchPhoto();
        }
    } else if (m_head) {
        m_headArea->addChild(m_head);
    }
}

// Both times are cut to full minutes before subtracting, so the display steps when the clock's
// minute changes. With an end of 600 seconds, 59 gives 10 - 0 = 10 and 61 gives 10 - 1 = 9. A time
// past the end gives 0, never a negative number.
std::int64_t Card::minutesLeft(double endSeconds, double nowSeconds) {
    const auto t =
        static_cast<std::int64_t>(std::floor(endSeconds / 60)) - static_cast<std::int64_t>(std::floor(nowSeconds / 60));
    return t < 0 ? 0 : t;
}

// A day has 1440 minutes. For 3005 the parts are 3005 / 1440 = 2, the remaining 125 / 60 = 2, and
// 3005 % 60 = 5: "2D 2H 5M".
std::string Card::timeLeft(std::int64_t minutes) {
    return std::to_string(minutes / 1440) + "D " + std::to_string(minutes % 1440 / 60) + "H " +
           std::to_string(minutes % 60) + "M";
}

std::string Card::endDate(double endSeconds) {
    const std::time_t t = static_cast<std::time_t>(endSeconds);
    std::tm tm{};
    // The end is shown in the device's own time zone, although the countdown runs on server time.
    localtime_r(&t, &tm);
    // Twelve-hour clock: hour 0 becomes 12 AM, 12 stays 12 PM, and 15 becomes 3 PM.
    const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%02d %d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100, hour12,
                  tm.tm_min, tm.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

// Only the remaining time is zero: a known end date is still written, and "-" stands in when there
// is no season.
void Card::zeroCountdown() {
    auto& lang = LanguageManager::instance();
    if (Txt_giveRewardTime1_EB) Txt_giveRewardTime1_EB->setHtmlText(lang.getValueById("PVP_06") + ": 0D 0H 0M");
    if (Txt_giveRewardTime_EB)
        Txt_giveRewardTime_EB->setHtmlText(lang.getValueById("PVP_05") + ": " +
                                           (m_endTime ? endDate(*m_endTime) : std::string("-")));
}

// One tick of the countdown. It handles a season that ends while the card is open, keeps the
// reward button in step, and then writes both texts.
void Card::updateCountdown() {
    auto& pd = PlayerData::instance();
    const double now = nowSeconds();
    if (m_endTime && now >= *m_endTime) {
        // The card grants the waiting reward itself when the end is reached, without a server
        // call. Unranked players, with a ranking of 0 or less, get none.
        if (!pd.pvpHasGift && pd.pvpRanking > 0) {
            pd.pvpHasGift = true;
            if (getRewardBtn_DB) getRewardBtn_DB->setVisible(true);
        }
        // The data may hold a later end by now. If it still holds the old one, minutesLeft keeps
        // the display at zero.
        if (const auto& season = PVPData::instance().activityData()) m_endTime = season->getEndTime();
    } else if (getRewardBtn_DB) {
        // Before the end the button follows pvpHasGift, so a change made elsewhere shows at the
        // next tick.
        getRewardBtn_DB->setVisible(pd.pvpHasGift);
    }
    if (!m_endTime) {
        zeroCountdown();
        return;
    }
    auto& lang = LanguageManager::instance();
    if (Txt_giveRewardTime1_EB)
        Txt_giveRewardTime1_EB->setHtmlText(lang.getValueById("PVP_06") + ": " +
                                            timeLeft(minutesLeft(*m_endTime, now)));
    if (Txt_giveRewardTime_EB)
        Txt_giveRewardTime_EB->setHtmlText(lang.getValueById("PVP_05") + ": " + endDate(*m_endTime));
}

void Card::claimReward() {
    // Nothing is asked of the server without a waiting reward; the flag is cleared in onGift, once
    // the answer has come.
    if (!PlayerData::instance().pvpHasGift) return;
    // A failed claim leaves the waiting reward and its button as they were.
    ServerInterfaceManager::instance().callDataServer("getPVPGift", {}, [](const WireValue& reply) {
        if (PVP_Facebook_Bg_CP::exists()) PVP_Facebook_Bg_CP::instance().onGift(reply);
    });
}

// Books the reward and lists it in a message. The reply holds the gold at 0, the pet rows at 1,
// the gems at 2 and a value for the message's heading at 4.
void Card::onGift(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    auto& lang = LanguageManager::instance();
    if (getRewardBtn_DB) getRewardBtn_DB->setVisible(false);
    // The timer has to stop here. A further tick with the end still past would find a ranked
    // player without a reward, and updateCountdown would set pvpHasGift again.
    if (m_endTime && nowSeconds() >= *m_endTime) {
        zeroCountdown();
        removeTimer();
    }
    // Gold and gems are kept in members because rewardShow needs them later, when the message box
    // calls back.
    gold = static_cast<int>(reply[0].asInt());
    pd.pvpHasGift = false;
    pd.setGold(pd.gold() + gold);
    std::string lines = "\t" + lang.getValueById("UI_0904_75") + "： " + reply[0].toText() + "<br>";
    for (const WireValue& row : reply[1].items()) {
        // An entry that is no list, or an empty one, describes no pet and is passed over.
        if (!row.isArray() || row.size() == 0) continue;
        // The pet joins the player's own pets here, and not only the message; if none comes back,
        // its line has an empty name.
        auto pet = PlayerController::addGeneratePetForOwn(row);
        // The message is HTML text, so a name with a character such as "<" must be escaped or it
        // would be read as markup.
        lines += "\t" + lang.getValueById("UI_0904_76") + "： " + rt::HtmlText::escape(pet ? pet->name : "") + "<br>";
    }
    gem = static_cast<int>(reply[2].asInt());
    pd.diamond += gem;
    lines += "\t" + lang.getValueById("UI_0904_74") + "： " + reply[2].toText();
    MessageBox_CP::instance().show(
        lang.getTextByID("UI_0928_18", {reply[4].toText()}) + "<br>" + lines,
        [] {
            if (PVP_Facebook_Bg_CP::exists()) PVP_Facebook_Bg_CP::instance().rewardShow();
        },
        std::nullopt, "left");
    // The success music plays until rewardShow puts the earlier music back.
    SoundManager::instance().playSuccessBGM();
}

void Card::rewardShow() {
    // Without a tip layer only the flying coins and gems are left out; the totals and the sound
    // still follow.
    rt::Sprite* tip = DialogParts::tipLayer();
    auto& effects = BlittingManager::instance();
    // An amount of 0 plays no effect, so a reward of gems alone shows no coins.
    if (tip && gold > 0) effects.playEffect(EffectType::coin, tip, 358, 65, false, false, 3, {}, true);
    if (tip && gem > 0) effects.playEffect(EffectType::gem, tip, 359, 14, false, false, 3, {}, true);
    // The player's info bar is updated only now, so that its totals change together with the
    // effects.
    if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
    auto& sound = SoundManager::instance();
    sound.playSFX(SoundType::se_animation);
    // With no earlier music on record, the music for outside battles is played.
    sound.playBGM(sound.preBMG().empty() ? SoundType::bgmNoBattle : sound.preBMG());
}

// ---------------------------------------------------------------- the controller

PVPMainController::PVPMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_list->setName("list");
    m_list->setX(LIST_X);
    m_list->setY(LIST_Y);
}

PVPMainController::~PVPMainController() {
    // Destroys the rows, stops the card's timer and takes the leave listener off the screen while
    // the members it needs still exist.
    onLeave();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    if (m_list->parent()) m_list->parent()->removeChild(m_list.get());
    for (const auto& label : m_tabLabels) label->destory();
}

void PVPMainController::destroy() {
    if (!exists()) return;
    // The prize window and the card live in slots of their own and would outlast the controller if
    // they were not dropped here.
    PVPPrizeNews_POP::destroy();
    PVP_Facebook_Bg_CP::destroy();
    Singleton<PVPMainController>::destroy();
}

// Gives the stored rows of a tab by reference, so that buildList can fill them. A number that is
// neither top nor log means the rivals.
std::optional<std::vector<std::shared_ptr<PVP_Record_Bg_CP>>>& PVPMainController::rowSet(int state) {
    return state == PVP_STATE_TOP ? m_topRows : state == PVP_STATE_LOG ? m_logRows : m_rivalRows;
}

// The read-only twin of rowSet; both must choose alike.
const std::optional<std::vector<std::shared_ptr<PVP_Record_Bg_CP>>>& PVPMainController::rowsOf(int state) const {
    return state == PVP_STATE_TOP ? m_topRows : state == PVP_STATE_LOG ? m_logRows : m_rivalRows;
}

void PVPMainController::init(const std::shared_ptr<PVPMain_POP>& screen) {
    if (!screen) return;
    Connecting_CP::showConnecting();
    states = PVP_STATE_RIVAL;
    auto& lang = LanguageManager::instance();
    // work is 0 only before the first opening. This part sets up what is kept between visits; what
    // belongs to a single screen follows after it.
    if (work == 0) {
        m_screen = screen;
        if (m_backBar->Txt_name_EB) {
            // The format is changed before the text is set, because a field's default format
            // applies to text written afterwards.
            rt::TextFormat centred = m_backBar->Txt_name_EB->defaultTextFormat();
            centred.align = rt::TextFormatAlign::CENTER;
            m_backBar->Txt_name_EB->setDefaultTextFormat(centred);
            m_backBar->Txt_name_EB->setText(lang.getValueById("PVP_01"));
        }
        if (m_backBar->back_DB) m_backBar->back_DB->setVisible(false);  // the arena has no back button
        m_card = PVP_Facebook_Bg_CP::shared();
        // The first row starts here: a card 200 high puts it at 205, 5 below the card's edge.
        scrollHeight = m_card->height() + 5;
        PVPPrizeNews_POP::instance().show();
        work = 1;
    }
    m_screen = screen;
    labelTabs(m_tabLabels, screen->rivals_DB.get(), screen->log_DB.get(), screen->top_DB.get());
    if (!m_backBar->parent()) screen->addChild(m_backBar);
    // As child 0 of the list the card scrolls along with the rows and lies beneath them.
    if (m_card->parent() != m_list.get()) m_list->addChildAt(m_card, 0);
    if (m_list->parent() != screen.get()) screen->addChild(m_list);
    // Rows of an earlier visit have been destroyed, so the photo switch must not reach them before
    // new ones are built.
    m_card->refList.clear();

    // A new token for this visit. Replacing it, or dropping it in onLeave, makes the token in an
    // older request's callback expire.
    m_visit = std::make_shared<bool>(true);
    std::weak_ptr<bool> visit = m_visit;
    PVPData::instance().loadRivalsAndTop10ByServer(true, [visit] {
        // Comes before the checks, so the waiting sign is removed even when the visit is over.
        Connecting_CP::hideConnecting();
        if (visit.expired() || !PVPMainController::exists()) return;
        auto& self = PVPMainController::instance();
        // A player who has moved to another tab by now keeps it; the rivals are built when their
        // tab is tapped.
        if (self.states == PVP_STATE_RIVAL) self.buildList(PVP_STATE_RIVAL);
    });
    setScroll();  // the card alone until the lists arrive

    selectTab(PVP_STATE_RIVAL, screen->rivals_DB.get(), screen->log_DB.get(), screen->top_DB.get());
    ButtonUtil::createButton(screen->rivals_DB, [] { PVPMainController::instance().clickTab(PVP_STATE_RIVAL); });
    ButtonUtil::createButton(screen->log_DB, [] { PVPMainController::instance().clickTab(PVP_STATE_LOG); });
    ButtonUtil::createButton(screen->top_DB, [] { PVPMainController::instance().clickTab(PVP_STATE_TOP); });

    // An opening without a leave in between would otherwise add a second leave listener to the
    // same screen.
    if (m_leaveId) screen->removeEventListener(m_leaveId);
    // The screen is captured as a plain pointer, for comparison only: a shared one would let the
    // screen keep itself alive through its own listener. Events with another target, such as a
    // child, are ignored.
    m_leaveId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
        if (e.target() != raw || !PVPMainController::exists()) return;
        PVPMainController::instance().onLeave();
    });
    // The hub bar's assistant would stand over the rows: the arena shows the bar without it.
    if (Common_POP::exists()) Common_POP::instance().hideHelper();
}

void PVPMainController::labelTabs(std::vector<std::shared_ptr<StrokeText_CP>>& labels, rt::MovieClip* rivals,
                                  rt::MovieClip* log, rt::MovieClip* top) {
    // The old outlines go first, so a second opening does not leave two on one tab. The vector
    // belongs to the caller, and each screen passes its own.
    for (const auto& label : labels) label->destory();
    labels.clear();
    auto& lang = LanguageManager::instance();
    const std::pair<rt::MovieClip*, const char*> tabs[] = {{rivals, "UI_0904_29"}, {log, "PVP_17"}, {top, "PVP_19"}};
    for (const auto& [tab, id] : tabs) {
        // A tab or a text field that is missing is skipped, and the others still get their labels.
        if (!tab) continue;
        auto field = DialogParts::textChild(*tab, "_txt");
        if (!field) continue;
        field->setText(lang.getValueById(id));
        auto stroke = StrokeText_CP::create(field, false);
        // Drawn after setText, so that the outline fits the new words.
        stroke->drawStroke();
        labels.push_back(std::move(stroke));
    }
}

void PVPMainController::selectTab(int state, rt::MovieClip* rivals, rt::MovieClip* log, rt::MovieClip* top) {
    // Frame 2 is the chosen look of a tab and frame 1 the plain one. Setting the three together
    // leaves just one chosen.
    if (rivals) rivals->gotoAndStop(state == PVP_STATE_RIVAL ? 2 : 1);
    if (log) log->gotoAndStop(state == PVP_STATE_LOG ? 2 : 1);
    if (top) top->gotoAndStop(state == PVP_STATE_TOP ? 2 : 1);
}

void PVPMainController::clickTab(int state) {
    auto screen = m_screen.lock();
    if (!screen) return;
    selectTab(state, screen->rivals_DB.get(), screen->log_DB.get(), screen->top_DB.get());
    // A tap on the open tab keeps its rows. The tab's frame is set before this test, so it is
    // right in either case.
    if (states == state) return;
    states = state;
    buildList(state);
}

// Puts rows into the list at the heights they already have. reset is true for rows shown before,
// whose attack buttons are put back to their starting state.
void PVPMainController::putRows(const std::vector<std::shared_ptr<PVP_Record_Bg_CP>>& rows, bool reset) {
    for (const auto& row : rows) {
        m_list->addChild(row);
        if (reset) row->resetAtkButton();
    }
    // The switch has to redraw the rows now on show, and the scroll height is measured only after
    // they are in the list.
    m_card->refList = rows;
    setScroll();
}

void PVPMainController::buildList(int state) {
    // There is no card before the first init, and the rows are placed below it.
    if (!m_card) return;
    // Every arena row out of the list; the card stays.
    for (int i = m_list->numChildren() - 1; i >= 0; --i)
        if (m_list->getChildAt(i) != m_card) m_list->removeChildAt(i);
    auto& kept = rowSet(state);
    const bool isLog = state == PVP_STATE_LOG;
    // Rows of this visit are shown again. A kept log counts even when empty, but an empty rival or
    // top list is built again, since its data may have arrived since.
    if (kept && (isLog || !kept->empty())) {
        putRows(*kept, true);
        return;
    }
    std::vector<std::shared_ptr<PVP_Record_Bg_CP>> rows;
    // Each row moves the next one down by its own height plus the gap, so rows of different
    // heights do not overlap.
    double y = scrollHeight;
    auto attack = [](const std::shared_ptr<IVO>& opponent, int position) {
        if (PVPMainController::exists()) PVPMainController::instance().attack(opponent, position);
    };
    if (isLog) {
        auto log = PVPData::instance().battleReport();
        int position = 0;
        // The report is read from its end, so its last entry becomes position 0 at the top.
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            auto row = std::make_shared<PVP_Record_Bg_CP>(position++, attack, PVP_Record_Bg_CP::PVP_ATTACK_LOG);
            row->battleReport(*it);
            row->setY(y);
            y += row->height() + ROW_GAP;
            rows.push_back(std::move(row));
        }
    } else {
        auto& data = PVPData::instance();
        // A list not loaded yet is treated as empty, so the card stands alone.
        const auto list = (state == PVP_STATE_TOP ? data.top10() : data.rivals()).value_or(PVPData::Rivals{});
        const char* kind = state == PVP_STATE_TOP ? PVP_Record_Bg_CP::PVP_TOP : PVP_Record_Bg_CP::PVP_RIVAL;
        int position = 0;
        for (const auto& opponent : list) {
            auto row = std::make_shared<PVP_Record_Bg_CP>(position++, attack, kind);
            row->pvpRivalOrTop(opponent);
            row->setY(y);
            y += row->height() + ROW_GAP;
            rows.push_back(std::move(row));
        }
    }
    // kept refers to the tab's member, so this stores the rows for the next tap on the tab.
    kept = rows;
    putRows(rows, false);
}

// Content higher than the window less 100 gets 150 extra to scroll. At 50 below the window's
// height it becomes 100 above it and can be scrolled; at exactly 100 below it stays as it is.
double PVPMainController::scrollExtent(double contentHeight) {
    return contentHeight > RECT_HEIGHT - 100 ? contentHeight + 150 : contentHeight;
}

// Has to follow each change of the list's children, as the height is measured from what is in it.
// A screen without a bar still gets a scrolling list.
void PVPMainController::setScroll() {
    m_listHeight = scrollExtent(RectUtil::getFullBounds(*m_list).height);
    auto screen = m_screen.lock();
    std::shared_ptr<rt::MovieClip> bar = screen ? screen->scrollBar_DB : nullptr;
    if (bar) bar->setVisible(m_listHeight > RECT_HEIGHT);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, RECT_WIDTH, RECT_HEIGHT),
                                            m_listHeight, bar, false, ListUtil::HIGH_SPEED);
}

bool PVPMainController::keepOpponent(const std::shared_ptr<IVO>& opponent, std::string& uid, int& level) {
    // Rows pass on either a rival or a log entry, and each names its player through a different
    // method. For other types uid and level keep their old values and the result is false.
    if (auto rival = std::dynamic_pointer_cast<PVPRivalVO>(opponent)) {
        uid = rival->UID();
        level = rival->level();
        return true;
    }
    if (auto entry = std::dynamic_pointer_cast<PVPBattleReportVO>(opponent)) {
        uid = entry->rivalUID();
        level = entry->level();
        return true;
    }
    return false;
}

void PVPMainController::requestFight(const std::string& uid, int level, int position) {
    auto& pd = PlayerData::instance();
    // Energy equal to the need is enough. With less, the fight is not requested and the message
    // offers to buy energy.
    if (pd.pvpStamina() < pd.pvpNeedEnergy) {
        MessageBox_CP::instance().show(Message::instance().PVP_STAMINA_NOT_ENOUGH,
                                       [] { ShopMainController::instance().clickToBuyEnergy(Constants::PVP_ENERGY); });
        return;
    }
    // A failed call leaves the player on the arena with energy and ranking unchanged.
    ServerInterfaceManager::instance().callDataServer(
        "enterPVPBattleAndriod", {uid, position},
        [uid, level](const WireValue& reply) { openFight(uid, level, reply); });
}

// Takes the battle from element 0 of the reply, and from 1 to 3 the new ranking, the energy and
// its recovery value.
void PVPMainController::openFight(const std::string& uid, int level, const WireValue& reply) {
    auto vo = std::make_shared<BattlePVPVO>();
    vo->rivalID = uid;
    vo->level = level;
    vo->initVO(reply[0]);
    PopUpManager::chooseRivalToBattle(vo);
    auto& pd = PlayerData::instance();
    // The present value is the fallback in each of these reads, so an element without a usable
    // number changes nothing.
    pd.pvpRanking = static_cast<int>(reply[1].asInt(pd.pvpRanking));
    pd.setPvpStamina(static_cast<int>(reply[2].asInt(pd.pvpStamina())));
    pd.pvpStaminaRecover = reply[3].asNumber(pd.pvpStaminaRecover);
    // Started last, so that recovery works with the energy and recovery value just stored.
    PlayerController::instance().startRecover();
}

void PVPMainController::attack(const std::shared_ptr<IVO>& opponent, int position) {
    // The rival is kept in members as well, and an opponent of an unknown type ends the attack
    // here.
    if (!keepOpponent(opponent, rivalUID, rivalLevel)) return;
    requestFight(rivalUID, rivalLevel, position);
}

// Ends a visit. The leave listener and the destructor both call it, so it may run twice; the
// second time the id is 0 and the row sets are empty.
void PVPMainController::onLeave() {
    m_visit.reset();
    if (auto screen = m_screen.lock(); screen && m_leaveId) screen->removeEventListener(m_leaveId);
    m_leaveId = 0;
    if (PVP_Facebook_Bg_CP::exists()) PVP_Facebook_Bg_CP::instance().removeTimer();
    for (auto* set : {&m_rivalRows, &m_topRows, &m_logRows}) {
        if (!*set) continue;
        for (const auto& row : **set) {
            // A row leaves the list before it is destroyed, so the list never holds a dead one.
            if (row->parent()) row->parent()->removeChild(row.get());
            row->destory();
        }
        // An unset list, unlike an empty one, makes buildList create the rows anew at the next
        // visit, the log's included.
        set->reset();
    }
    // The card outlives the visit and would otherwise keep the destroyed rows alive.
    if (m_card) m_card->refList.clear();
}

}  // namespace velmora
