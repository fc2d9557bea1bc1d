// The daily summon offer and the summon news over a transport whose replies the test gives: which
// ways out of the offer let the start-up chain go on, what its free draw checks, sends and stores,
// and which rows the news builds from its items, what a row's tap follows and what a new opening reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../common/HubTestStage.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/module/ui/petEvolution/pop/SummonResult_POP.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "org/module/ui/summon/pop/Summon_News_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/UrlOpener.hpp"
#include "support/OwnedPets.hpp"
#include "support/PostedCalls.hpp"

namespace velmora {
namespace {

class SummonWindows : public ::testing::Test {
public:
    void SetUp() override {
        registerFrameworkClasses();
        testing::useScriptedNet(net);
        auto& p = PlayerData::instance();
        p.canSummon = true;
        auto vo = std::make_shared<PetVO>();
        vo->setID_prefix(1);
        vo->setUID("500");
        testing::ownPet(std::move(vo));
        p.bagSizeMax = p.bagTotal() + 2;
        ServerTime::instance().setCurrentServerTime(1'800'000'000'000.0);
        m_calendar = std::make_shared<const std::function<void(const IVOPtr&)>>([this](const IVOPtr&) { ++calendar; });
        AbcDispatcher::addEventListener(ComController_org::instance().NoticeData_Update_COM, m_calendar);
        rt::UrlOpener::clearRecorded();
    }
    void TearDown() override {
        AbcDispatcher::removeEventListener(ComController_org::instance().NoticeData_Update_COM, m_calendar);
        Summon_Daily_POP::destroy();
        DialogSlot<Summon_News_POP>::destroy();
        PictureNewsData::destroy();
        ShopMainController::destroy();
        ServerInterfaceManager::destroy();
        PopUpUtil::destroy();
    }
    static Summon_Daily_POP& offer() { return Summon_Daily_POP::instance(); }
    void openOffer() {
        offer().show();
        world.frames(12);  // the opening motion, and the turn after which taps on the stage count
    }
    std::vector<RpcCall> posted() const { return testing::postedCalls(net); }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
    static void news(WireValue::Array rows) { PictureNewsData::instance().onSummonNews(WireValue::array(std::move(rows))); }

    testing::HubStage world;
    rpctest::ScriptedNet net;
    BusListener m_calendar;
    int calendar = 0;
};

// Which clip the offer shows, and which ways out let the chain go on (the calendar's notice update).
TEST_F(SummonWindows, OfferWaysOutAndTheChainsNextStep) {
    struct Row {
        const char* what;
        bool due;
        std::function<void(SummonWindows&)> leave;
        int calendar;
    } rows[] = {
        {"a tap on the cover above the window", true,
         [](SummonWindows& t) {
             t.world.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 320, 40);
             t.world.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 320, 40);
         },
         1},
        {"a tap on the used-up clip", false, [](SummonWindows& t) { t.world.tap(*offer().daily_disable_DB); }, 1},
        {"the back key", true, [](SummonWindows&) { PlayerController::backFunc()(); }, 0},
        {"the free button with a full bag", true,
         [](SummonWindows& t) {
             PlayerData::instance().bagSizeMax = PlayerData::instance().bagTotal();
             t.world.tap(*offer().daily_free_DB);
             EXPECT_EQ(Confirm_CP::instance().hook().lastText, Message::instance().BAG_LESS_CONFIRM);
         },
         0},
        {"the free button when the draw is no longer due", true,
         [](SummonWindows& t) {
             PlayerData::instance().canSummon = false;
             t.world.tap(*offer().daily_free_DB);
             EXPECT_EQ(MessageBox_CP::instance().hook().lastText, Message::instance().DAILY_SUMMON_DONE);
         },
         0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        PlayerData::instance().canSummon = r.due;
        calendar = 0;
        openOffer();
        ASSERT_TRUE(offer().shown());
        EXPECT_EQ(offer().daily_free_DB->visible(), r.due);
        EXPECT_EQ(offer().daily_disable_DB->visible(), !r.due);
        r.leave(*this);
        world.frames(2);
        EXPECT_FALSE(offer().shown());
        EXPECT_EQ(calendar, r.calendar);
        EXPECT_TRUE(posted().empty());
        if (!Confirm_CP::onStage() && !MessageBox_CP::onStage()) {
            EXPECT_FALSE(PlayerController::backFunc()) << "the back action is cleared";
        }
        if (Confirm_CP::onStage()) Confirm_CP::instance().clickCancel();
        if (MessageBox_CP::onStage()) MessageBox_CP::instance().clickOk();
        PlayerData::instance().bagSizeMax = PlayerData::instance().bagTotal() + 2;
        world.frames(8);
    }
}

// The free draw: the call, then the reply's pet and day count stored, the draw used up and dated
// now, and the reveal whose return is the home screen followed by the chain's next step.
TEST_F(SummonWindows, OfferFreeDrawEndsInTheRevealThenHome) {
    openOffer();
    world.tap(*offer().daily_free_DB);
    EXPECT_FALSE(offer().shown());
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "petEggDialyDrop");
    EXPECT_EQ(calendar, 0);
    testing::replyLast(net, WireValue::array({WireValue::array({"2", "901", 0, 1, 300, 900, 50, 0, 1, 1, -1, 0, 0}), 3}));
    const auto& p = PlayerData::instance();
    EXPECT_FALSE(p.canSummon);
    EXPECT_EQ(p.accumulateDay, 3);
    EXPECT_DOUBLE_EQ(p.lastSummonTime, 1'800'000'000'000.0);
    ASSERT_TRUE(p.getPetOwnBuUid("901"));
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::SummonResult_POP);
    PopUpUtil::openPopUp();
    world.frames(2);
    auto reveal = std::dynamic_pointer_cast<SummonResult_POP>(PopUpUtil::getPopUpByType(PopUpType::SummonResult_POP));
    ASSERT_TRUE(reveal && reveal->data);
    EXPECT_EQ(reveal->data->type, "summon");
    reveal->data->callback();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
    EXPECT_EQ(calendar, 1);
    if (reveal->parent()) reveal->parent()->removeChild(reveal.get());
    PopUpManager::destroy();
}

TEST_F(SummonWindows, OfferFaceByLanguage) {
    const std::pair<const char*, const char*> rows[] = {{"EN", "summon_Gem_Conjure"}, {"JP", "summon_Daily_Conjure_JP"}};
    for (const auto& [language, face] : rows) {
        SCOPED_TRACE(language);
        GlobalManagerState::language = language;
        openOffer();
        auto picture = std::dynamic_pointer_cast<BitmapReuse>(offer().daily_free_DB->getChildByName("face"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->bitmapDataClassName(), face);
        offer().hide();
    }
    GlobalManagerState::language = "EN";
}

// An empty list: the automatic opening shows nothing, the news button a message.
TEST_F(SummonWindows, NewsWithoutItems) {
    Summon_News_POP::instance().show(true);
    EXPECT_FALSE(Summon_News_POP::instance().shown());
    EXPECT_FALSE(MessageBox_CP::onStage());
    Summon_News_POP::instance().show();
    EXPECT_FALSE(Summon_News_POP::instance().shown());
    ASSERT_TRUE(MessageBox_CP::onStage());
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, text("EVENT_1023_22"));
}

// Which rows get a background: a text and a colour of eight or more decimal digits.
TEST_F(SummonWindows, NewsRowBackgrounds) {
    news({WireValue::array({0, "", 99999999, "<b>Eight digits</b>", ""}),
          WireValue::array({0, "", 9999999, "Seven digits", ""}),
          WireValue::array({1, "", 99999999, "", ""}),
          WireValue::array({0, "", 0, "No colour", ""})});
    auto& w = Summon_News_POP::instance();
    w.show();
    ASSERT_TRUE(w.shown());
    ASSERT_EQ(w.rowCount(), 4u);
    EXPECT_TRUE(w.rowHasBackground(0));
    EXPECT_FALSE(w.rowHasBackground(1));
    EXPECT_FALSE(w.rowHasBackground(2)) << "no text, no background";
    EXPECT_FALSE(w.rowHasBackground(3));
    EXPECT_FALSE(w.scrollBar_DB->visible()) << "the rows fit the view";
}

// A row with an address opens it even when it names a pet; the window stays open; after closing,
// the next opening reads the list as it is then; rows taller than the view bring the scroll bar.
TEST_F(SummonWindows, NewsTapsAndTheNextOpening) {
    news({WireValue::array({1, "", 0, "Guide", "https://velmora.example/guide"})});
    auto& w = Summon_News_POP::instance();
    w.show();
    world.frames(8);
    auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(w.rowAt(0));
    ASSERT_TRUE(row);
    world.tap(*row->getChildAt(row->numChildren() - 1));  // the row's text
    EXPECT_EQ(rt::UrlOpener::recorded(), std::vector<std::string>{"https://velmora.example/guide"});
    EXPECT_TRUE(w.shown());
    w.hide();
    EXPECT_FALSE(Summon_News_POP::exists());

    WireValue::Array many;
    for (int i = 0; i < 12; ++i) many.push_back(WireValue::array({0, "", 0, "Line one<br>line two<br>line three", ""}));
    news(std::move(many));
    auto& again = Summon_News_POP::instance();
    again.show();
    EXPECT_EQ(again.rowCount(), 12u);
    EXPECT_GT(again.listHeight(), 660);
    EXPECT_TRUE(again.scrollBar_DB->visible());
}

// A row naming a pet and no address opens that kind's gallery page over the window, which stays.
TEST_F(SummonWindows, NewsPetRowOpensItsGalleryPage) {
    auto kind = std::make_shared<PetVO>();
    kind->setID_prefix(1);
    kind->name = "Emberpup";
    PlayerData::instance().setPetsInCollection({kind});
    news({WireValue::array({1, "", 0, "Emberpup is back", ""})});
    auto& w = Summon_News_POP::instance();
    w.show();
    world.frames(8);
    auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(w.rowAt(0));
    ASSERT_TRUE(row);
    world.tap(*row->getChildAt(row->numChildren() - 2));  // the pet's picture, above its text
    auto page = PopUpUtil::getPopUpByType(PopUpType::PetDetail_POP);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent(), GlobalManager::instance().popLayer3.get());
    auto detail = std::dynamic_pointer_cast<PetDetail_POP>(page);
    ASSERT_TRUE(detail && detail->data);
    EXPECT_EQ(detail->data->pet->name, "Emberpup");
    EXPECT_EQ(detail->data->type, "PetCollection");
    EXPECT_EQ(detail->data->hs, 4);
    EXPECT_TRUE(w.shown());
    EXPECT_TRUE(rt::UrlOpener::recorded().empty());
    page->parent()->removeChild(page.get());
}

}  // namespace
}  // namespace velmora
