/*
 * Dresses the summon screen's buttons with numbers, a star and outlined labels, then carries out
 * the gem, friend-point and daily summons. The first initialize builds these parts and keeps a
 * weak hold on the window; each call then refreshes them from PlayerData. A summon passes from its
 * click handler through sendWhenRoom to a reply handler, which stores the new pet and balances and
 * opens the reveal. Callbacks reach the controller through instance() when they run, so they
 * capture no pointer to it.
 */
#include "game/controller/SummonController.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/NoticeData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/ServerTime.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBoxLite_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/petEvolution/vo/SummonResult_POP_VO.hpp"
#include "org/module/ui/summon/pop/Summon_News_POP.hpp"
#include "org/module/ui/summon/pop/Summon_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"

namespace velmora {

namespace {

// Places on the daily button (the second daily button has the same size): the star picture's
// right edge, the counter (further left in Japanese, where there is no caption) and the caption.
constexpr double kStarRight = 268, kStarY = 10;
constexpr double kCounterX = 206, kCounterJpX = 180, kCounterY = 106;
constexpr double kCaptionX = 96, kCaptionY = 110;
constexpr double kFriendPointsX = 84, kFriendPointsY = 106;

bool japanese() { return GlobalManager::language == Constants::Language_JP; }

std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }

// Null for a missing button.
std::shared_ptr<rt::TextField> label(const std::shared_ptr<rt::MovieClip>& button) {
    return button ? DialogParts::textChild(*button, "_txt") : nullptr;
}

// Null and parentless objects are let through, so cleanup code can call this without testing
// first.
void detach(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

void addTo(const std::shared_ptr<rt::MovieClip>& button, const std::shared_ptr<rt::DisplayObject>& object) {
    if (button && object) button->addChild(object);
}

// The test is strict: with a maximum of 50, a bag of 49 passes and one of 50 does not.
bool bagHasRoom() {
    const auto& pd = PlayerData::instance();
    return pd.bagTotal() < pd.bagSizeMax;
}

void askForBagSpace() {
    Confirm_CP::instance().show(Message::instance().BAG_LESS_CONFIRM,
                                [] { ShopMainController::instance().onClickBuyBag(); });
}

}  // namespace

// Makes only the parts that need no window; the numbers, star and labels wait for firstOpening.
SummonController::SummonController(Token)
    : m_backBar(std::make_shared<BackBar_CP>()), m_noticeBox(std::make_shared<NoticeBoxLite_CP>()) {
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(text("GUIDE_04"));
}

SummonController::~SummonController() {
    // The outlined labels give their layout fields back to the buttons, at the same depth, so the
    // next controller labels them again; the daily caption is this controller's own.
    for (const auto& stroke : m_stkArray) {
        // Null entries are normal: slot 3 has no caption in Japanese, and slot 4 starts empty when
        // moveToDoubleButton grows the list.
        if (!stroke) continue;
        stroke->dispose();
        auto* button = stroke->parent();
        if (button && stroke != m_dailyText) {
            const auto field = stroke->textField();
            // The depth is read while the outline is still a child. With the outline at 3, the
            // field goes in at 3 and pushes the outline to 4; detaching the outline then leaves
            // the field at 3.
            const int depth = button->getChildIndex(stroke.get());
            stroke->removeChild(field.get());
            button->addChildAt(field, depth);
        }
        detach(stroke);
    }
    m_stkArray.clear();
    // Each number leaves its button before it goes back to the pool, so a pooled object is not
    // still on display here.
    for (auto* number : {&m_fPoint, &m_dPoint}) {
        if (!*number) continue;
        detach(*number);
        ObjectPools::storeCNmber(*number);
        number->reset();
    }
    if (m_dailyStar) {
        detach(m_dailyStar);
        m_dailyStar->destroy();
    }
    detach(m_backBar);
    detach(m_noticeBox);
    // The screen stays kept: its buttons lose the pictures and what was put into them, so that
    // the next opening draws them in the language current then.
    if (auto window = m_window.lock()) window->removeImg();
}

// Picks the star picture for the day count. Days 3 and 5 share one and day 7 has its own; any
// other value, including 0, negatives and counts above 7, falls to star_3.
const char* SummonController::starFor(int accumulateDay) {
    if (accumulateDay == 7) return "star_7";
    if (accumulateDay == 3 || accumulateDay == 5) return "star_5";
    return "star_3";
}

// Runs once per controller, guarded by m_firstOpen. It creates and places the parts; initialize
// fills in the numbers and the star picture right afterwards.
void SummonController::firstOpening(Summon_POP& window) {
    m_backBar->back_DB->setVisible(false);
    m_fPoint = ObjectPools::fetchCNmber();
    m_dPoint = ObjectPools::fetchCNmber();
    m_dailyStar = std::make_shared<BitmapReuse>();
    m_dailyStar->setName("dailyStar");
    m_fPoint->setName("friendPoints");
    m_dPoint->setName("dailyCounter");
    // In Japanese m_dailyText stays null, which is why its later uses test it first.
    if (!japanese()) {
        auto caption = std::make_shared<rt::TextField>();
        rt::TextFormat format;
        format.font = "Arial";
        format.size = 22;
        format.bold = true;
        format.color = 0xFFE066;
        caption->setDefaultTextFormat(format);
        caption->setAutoSize(rt::TextFieldAutoSize::LEFT);
        caption->setText(text("UI_SUMMON_DAILY"));
        m_dailyText = std::make_shared<StrokeText_CP>(caption);
        m_dailyText->setName("dailyText");
        m_dailyText->setX(kCaptionX);
        m_dailyText->setY(kCaptionY);
        m_dailyText->drawStroke();
        m_dPoint->setX(kCounterX);
    } else {
        m_dPoint->setX(kCounterJpX);
    }
    m_dPoint->setY(kCounterY);
    m_fPoint->setX(kFriendPointsX);
    m_fPoint->setY(kFriendPointsY);

    window.addChild(m_backBar);
    addTo(window.friend_DB, m_fPoint);
    addTo(window.daily_DB, m_dailyStar);
    addTo(window.daily_DB, m_dPoint);
    DialogParts::setCaption(window.news_DB.get(), text("UI_DATA_23"));

    // The order here fixes the slots of m_stkArray: 0 magic, 1 friend, 2 daily. Slot 3 is the
    // daily caption and slot 4 the double-gift label; showDailyState relies on 2 and 4.
    for (const auto* button : {&window.magic_DB, &window.friend_DB, &window.daily_DB}) {
        auto stroke = StrokeText_CP::create(label(*button));
        stroke->drawStroke();
        m_stkArray.push_back(stroke);
    }
    // Pushed even when null, so the slot numbers are the same in every language.
    m_stkArray.push_back(m_dailyText);
    if (m_dailyText) addTo(window.daily_DB, m_dailyText);
    // Being hidden also tells initialize that the move to this button has not happened yet.
    if (window.double_daily_DB) window.double_daily_DB->setVisible(false);
}

// Hands the star, caption and counter over to the double-gift button and hides the plain one. The
// plain button's own label stays in slot 2 and is still updated there.
void SummonController::moveToDoubleButton(Summon_POP& window) {
    window.double_daily_DB->setVisible(true);
    addTo(window.double_daily_DB, m_dailyStar);
    if (m_dailyText) addTo(window.double_daily_DB, m_dailyText);
    addTo(window.double_daily_DB, m_dPoint);
    auto stroke = StrokeText_CP::create(label(window.double_daily_DB));
    stroke->drawStroke();
    // Only ever grows the list: the four entries from firstOpening become five, which makes index
    // 4 valid.
    if (m_stkArray.size() < 5) m_stkArray.resize(5);
    m_stkArray[4] = stroke;
    if (window.daily_DB) window.daily_DB->setVisible(false);
}

// A null window returns before m_firstOpen is cleared, so a later call can still do the first
// setup. After that, the window kept from the first call is the one refreshed, whichever window is
// passed in; if it no longer exists, nothing happens.
void SummonController::initialize(const std::shared_ptr<Summon_POP>& window) {
    if (!window) return;
    if (m_firstOpen) {
        m_firstOpen = false;
        m_window = window;
        firstOpening(*window);
    }
    auto shown = m_window.lock();
    if (!shown) return;
    auto& pd = PlayerData::instance();
    // moveToDoubleButton makes the button visible, so this condition fails on later openings and
    // the move is not repeated.
    if (pd.isDoubleGift && shown->double_daily_DB && !shown->double_daily_DB->visible()) moveToDoubleButton(*shown);

    const NoticeData::List notices = NoticeData::instance().summonNotice();
    m_noticeBox->show(shown, &notices, 0, 700);

    ButtonUtil::createButton(shown->daily_DB, [] { instance().dailySummonClick(); });
    ButtonUtil::createButton(shown->double_daily_DB, [] { instance().dailySummonClick(); });
    ButtonUtil::createButton(shown->magic_DB, [] { instance().magicSummonHandler(); });
    ButtonUtil::createButton(shown->friend_DB, [] { instance().friendSummonHandler(); });
    ButtonUtil::createButton(shown->news_DB, [] { instance().clickNews(); });

    showDailyState(*shown);
    // A negative day count is shown as 0.
    m_dPoint->creatNumber(pd.accumulateDay < 0 ? 0 : pd.accumulateDay, 3);
    m_fPoint->creatNumber(pd.friendPoint, 2);
    // The picture must be set before the width is read, since x is worked out from it: a star 60
    // wide lands at 268 - 60 = 208, keeping the right edge at 268.
    m_dailyStar->setBitmapDataClassName(starFor(pd.accumulateDay));
    m_dailyStar->setX(kStarRight - m_dailyStar->width());
    m_dailyStar->setY(kStarY);

    // The reveal's callback clears isShowNews to skip the news once; the next line sets it again,
    // so the skip lasts a single opening.
    if (!pd.helpON && isShowNews) Summon_News_POP::instance().show(true);
    isShowNews = true;
}

// Sets wording and greying from canSummon, so that flag must be up to date before the call.
// Greying is only the look here; dailySummonClick tests the flag itself.
void SummonController::showDailyState(Summon_POP& window) {
    const bool due = PlayerData::instance().canSummon;
    // The labels of the daily button and of its double-gift twin.
    for (const std::size_t i : {2u, 4u}) {
        // Slot 4 is absent until the double-gift button is in use.
        if (i >= m_stkArray.size() || !m_stkArray[i]) continue;
        m_stkArray[i]->setText(text(due ? "MENU_SUMMON_03" : "UI_0928_01"));
        m_stkArray[i]->drawStroke();
    }
    for (const auto* button : {&window.daily_DB, &window.double_daily_DB}) {
        if (!*button) continue;
        if (due)
            EffectUtil::reset(**button);
        else
            EffectUtil::setGray(**button);
    }
}

// ---- the gem summon ----

void SummonController::magicSummonHandler() {
    // A price of 0 is shown for the free summon; both paths end in magicSummon, which still needs
    // bag room.
    const auto& pd = PlayerData::instance();
    const Message& msg = Message::instance();
    if (pd.magicSummonNum == Constants::magicSummonActivityNum) {
        // The free summon of the activity: no gem test.
        BuyConfirm_CP::instance().show(msg.SUMMON_FOR_FREE, 0, [] { instance().magicSummon(); });
        return;
    }
    BuyConfirm_CP::instance().show(msg.MAGIC_SUMMON, Constants::magicSummonCost, [] {
        // The balance is tested when the player confirms, not when the dialog opens, so gems
        // gained or spent in between count.
        if (PlayerData::instance().diamond < Constants::magicSummonCost) {
            Confirm_CP::instance().show(Message::instance().DIAMOND_NOT_ENOUGH,
                                        [] { ShopMainController::instance().onClickPurchase(); });
            return;
        }
        instance().magicSummon();
    });
}

void SummonController::magicSummon() { sendWhenRoom("petEggDiamondDrop", &SummonController::magicCallBack); }

// Reads the pet from slot 0, the gem balance from 2, the summon count from 3 and the activity flag
// from 4. The balance is taken from the reply rather than reduced locally, with the current values
// passed as fallbacks.
void SummonController::magicCallBack(const WireValue& reply) {
    auto pet = PlayerController::addGeneratePetForOwn(reply[0]);
    auto& pd = PlayerData::instance();
    pd.diamond = static_cast<int>(reply[2].asInt(pd.diamond));
    pd.magicSummonNum = static_cast<int>(reply[3].asInt(pd.magicSummonNum));
    pd.magicSummonActivityON = reply[4].asInt(pd.magicSummonActivityON ? 1 : 0) != 0;
    openReveal(pet);
    if (pd.helpON) AbcDispatcher::dispatchEvent(ComController_org::instance().Help_Summon_Start_COM);
}

// ---- the friend-point summon ----

void SummonController::friendSummonHandler() {
    const Message& msg = Message::instance();
    // Unlike the gem summon, the points are tested before the confirmation appears. Having exactly
    // the cost is enough.
    if (PlayerData::instance().friendPoint < Constants::friendSummonCost) {
        MessageBox_CP::instance().show(msg.FRIEND_SUMMON_NOT_ENOUGH);
        return;
    }
    Confirm_CP::instance().show(msg.FRIEND_SUMMON, [] {
        instance().sendWhenRoom("petEggFriendPointDrop", &SummonController::friendSummonServer);
    });
}

// The slots differ from the gem reply: points in 1, pet in 2.
void SummonController::friendSummonServer(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    pd.friendPoint = static_cast<int>(reply[1].asInt(pd.friendPoint));
    auto pet = PlayerController::addGeneratePetForOwn(reply[2]);
    openReveal(pet);
    if (m_fPoint) m_fPoint->setNumber(pd.friendPoint, 2);
}

// ---- the daily summon ----

void SummonController::dailySummonClick() {
    // There is no confirmation step: a due summon goes straight to the bag check and the server.
    if (!PlayerData::instance().canSummon) {
        MessageBox_CP::instance().show(Message::instance().DAILY_SUMMON_DONE);
        return;
    }
    sendWhenRoom("petEggDialyDrop", &SummonController::serverCallBack);
}

void SummonController::serverCallBack(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    // Cleared before showDailyState below, which then greys the button and changes its label.
    pd.canSummon = false;
    auto pet = PlayerController::addGeneratePetForOwn(reply[0]);
    pd.accumulateDay = static_cast<int>(reply[1].asInt(pd.accumulateDay));
    openReveal(pet);
    if (m_dPoint) m_dPoint->setNumber(pd.accumulateDay < 0 ? 0 : pd.accumulateDay, 3);
    // The window is held weakly and may be gone when the reply arrives; the player data is updated
    // either way.
    if (auto window = m_window.lock()) showDailyState(*window);
    // The cast comes before the multiplication, so the product is formed in double: 1,700,000,000
    // becomes 1,700,000,000,000, more than a 32-bit integer holds.
    pd.lastSummonTime = static_cast<double>(ServerTime::instance().currentServerTime()) * 1000.0;
}

// Common gate of the three summons. With a full bag the offer to enlarge it appears and nothing is
// sent; the summon is not resumed afterwards, so the player has to press again.
void SummonController::sendWhenRoom(const char* call, void (SummonController::*handler)(const WireValue&)) {
    if (!bagHasRoom()) {
        askForBagSpace();
        return;
    }
    // The handler is a member pointer applied to instance() when the reply comes.
    ServerInterfaceManager::instance().callDataServer(
        call, {}, [handler](const WireValue& reply) { (instance().*handler)(reply); });
}

void SummonController::openReveal(const std::shared_ptr<PetVO>& pet) {
    PopUpManager::EvolutionResult(
        pet,
        [] {
            // Must be set before the summon screen is opened again, because initialize reads it
            // there.
            instance().isShowNews = false;
            PopUpManager::mapToSummon();
        },
        SummonResult_POP_VO::SUMMON);
}

// A press on the news button shows the news whatever isShowNews says.
void SummonController::clickNews() { Summon_News_POP::instance().show(); }

}  // namespace velmora
