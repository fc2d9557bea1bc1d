/*
 * Runs the daily free draw from window to reveal. init() sets up the button and, one turn later, a
 * stage listener; a tap then ends either in calendarStep() or in freeDraw(), which checks the draw
 * and the bag before it calls the server. serverCallBack() books the draw in PlayerData, opens the
 * reveal and leaves calendarStep() to the reveal's callback. The stage listener has to go whenever
 * the window does, so hide(), removeStageEvent() and the destructor all call stopStageTaps().
 */
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/petEvolution/vo/SummonResult_POP_VO.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {

const ViewFieldTable& Summon_Daily_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("daily_free_DB", &Summon_Daily_POP::daily_free_DB)
                                            .field("daily_disable_DB", &Summon_Daily_POP::daily_disable_DB);
    return table;
}

Summon_Daily_POP::Summon_Daily_POP(Key) {
    bindView(DialogParts::layout("Summon_Daily_POP_view"));
    setName("Summon_Daily_POP");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // Measured once here, before openMotion() gets the window; show() passes the same height and
    // place at each opening.
    m_fullHeight = height();
    // Centres the window, taking 640 by 960 when there is no stage: a window 500 wide then lands
    // at x = 70.
    m_place = {((st ? st->stageWidth() : 640) - width()) / 2, ((st ? st->stageHeight() : 960) - m_fullHeight) / 2};
}

Summon_Daily_POP::~Summon_Daily_POP() {
    stopStageTaps();
    if (m_face) m_face->destroy();
}

void Summon_Daily_POP::show() {
    if (shown()) return;
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    if (!layer) return;
    ++m_shown;
    auto self = std::static_pointer_cast<Summon_Daily_POP>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    PlayerController::backFunc() = [] { instance().hide(); };
}

void Summon_Daily_POP::hide(rt::Event* event) {
    (void)event;
    PlayerController::backFunc() = nullptr;
    // Before the shown() test, so the listener goes even when the window is already off the
    // display list.
    stopStageTaps();
    if (!shown()) return;
    parent()->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
}

void Summon_Daily_POP::init() {
    const bool due = PlayerData::instance().canSummon;
    if (daily_free_DB) daily_free_DB->setVisible(due);
    if (daily_disable_DB) daily_disable_DB->setVisible(!due);
    if (daily_free_DB) {
        const std::string face =
            GlobalManager::language == Constants::Language_JP ? "summon_Daily_Conjure_JP" : "summon_Gem_Conjure";
        if (!m_face) {
            m_face = std::make_shared<BitmapReuse>(face);
            m_face->setName("face");
            daily_free_DB->addChildAt(m_face, 0);
        } else if (m_face->bitmapDataClassName() != face) {
            m_face->setBitmapDataClassName(face);
        }
        // The button may still carry the grey put on by serverCallBack() after the last draw.
        EffectUtil::reset(*daily_free_DB);
        ButtonUtil::createButton(daily_free_DB, [] { instance().freeDraw(); });
    }
    // Any other tap on the stage closes the window and lets the chain go on. Listening starts on
    // the next turn, so the tap that opened the window does not close it again.
    stopStageTaps();
    rt::Scheduler::instance().setTimeout(0, [weak = std::weak_ptr<rt::DisplayObject>(shared_from_this())] {
        auto self = std::static_pointer_cast<Summon_Daily_POP>(weak.lock());
        // Nothing to do when the window has died or closed meanwhile, or when an earlier timer of
        // a repeated init() has already added the listener.
        if (!self || !self->shown() || self->m_stageTap) return;
        rt::Stage* st = self->stage();
        if (!st) return;
        // Remembered because stage() can no longer be relied on once the window has left the
        // display list.
        self->m_tapSource = st;
        self->m_stageTap = st->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) {
            instance().hide();
            calendarStep();
        });
    });
}

void Summon_Daily_POP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    stopStageTaps();
}

void Summon_Daily_POP::stopStageTaps() {
    if (m_tapSource && m_stageTap) m_tapSource->removeEventListener(m_stageTap);
    m_tapSource = nullptr;
    m_stageTap = 0;
}

void Summon_Daily_POP::calendarStep() {
    AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                 std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::CALENDAR_TYPE, true));
}

void Summon_Daily_POP::freeDraw() {
    // Goes first because it takes off the stage listener: left on, a tap on the message or reveal
    // that follows would run calendarStep() as well.
    hide();
    const auto& pd = PlayerData::instance();
    if (!pd.canSummon) {
        MessageBox_CP::instance().show(Message::instance().DAILY_SUMMON_DONE);
        return;
    }
    // A full bag stops the draw before the server is asked: a total of 50 against a size of 50
    // stops here, 49 goes on.
    if (pd.bagTotal() >= pd.bagSizeMax) {
        Confirm_CP::instance().show(Message::instance().BAG_LESS_CONFIRM,
                                    [] { ShopMainController::instance().onClickBuyBag(); });
        return;
    }
    ServerInterfaceManager::instance().callDataServer("petEggDialyDrop", {},
                                                      [](const WireValue& reply) { instance().serverCallBack(reply); });
}

void Summon_Daily_POP::serverCallBack(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    // Set locally so that a second freeDraw() ends at the DAILY_SUMMON_DONE message without
    // another call.
    pd.canSummon = false;
    auto pet = PlayerController::addGeneratePetForOwn(reply[0]);
    pd.accumulateDay = static_cast<int>(reply[1].asInt(pd.accumulateDay));
    PopUpManager::EvolutionResult(
        pet,
        [] {
            PopUpManager::goToHomePage();
            calendarStep();
        },
        SummonResult_POP_VO::SUMMON);
    if (daily_free_DB) EffectUtil::setGray(*daily_free_DB);
    // The cast comes first, so the scaling by 1000 is done in floating point and cannot overflow
    // an integer: 5 is stored as 5000.0.
    pd.lastSummonTime = static_cast<double>(ServerTime::instance().currentServerTime()) * 1000.0;
}

}  // namespace velmora
