// The summon screen's controller over a transport whose replies the test gives: which question
// or refusal each summon meets in which state, what is sent only after every check passes, what
// each reply writes into the player record, and what the screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/SummonController.hpp"
#include "game/controller/pet/SummonResultController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/util/ServerTime.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "lib/net/rpc/ZRPCError.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/petEvolution/pop/SummonResult_POP.hpp"
#include "org/module/ui/summon/pop/Summon_News_POP.hpp"
#include "org/module/ui/summon/pop/Summon_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "support/OwnedPets.hpp"
#include "support/PostedCalls.hpp"

namespace velmora {
namespace {

// A 13-value owned-pet row of the kind, under the unique id.
WireValue petRow(const std::string& uid, int kind) {
    return WireValue::array({std::to_string(kind), uid, 0, 1, 300, 900, 50, 0, 1, 1, -1, 0, 0});
}

class Summon : public ::testing::Test {
protected:
    void SetUp() override {
        registerFrameworkClasses();  // adds only what a reset dropped
        testing::useScriptedNet(net);
        Constants::magicSummonActivityNum = 7;
        auto& p = PlayerData::instance();
        p.diamond = 5;
        p.friendPoint = 100;
        p.canSummon = true;
        p.accumulateDay = 2;
        std::vector<std::shared_ptr<PetVO>> kinds;
        for (int id : {1, 2, 3}) {
            auto k = std::make_shared<PetVO>();
            k->setID_prefix(id);
            k->name = "Kind " + std::to_string(id);
            k->lvMax = 30;
            kinds.push_back(k);
        }
        p.setPetsInCollection(kinds);
        ownPets(2);
        p.bagSizeMax = p.bagTotal() + 3;
        ServerTime::instance().setCurrentServerTime(1'800'000'000'000.0);
    }
    void TearDown() override {
        SummonController::destroy();
        SummonResultController::destroy();
        ShopMainController::destroy();
        ServerInterfaceManager::destroy();
        PictureNewsData::destroy();
        DialogSlot<Summon_News_POP>::destroy();
        Constants::magicSummonActivityNum = 7;
    }
    // A table row starts from a new player record and an empty network script.
    void startAfresh() {
        TearDown();
        Singleton<PlayerData>::destroy();
        net.channels.clear();
        SetUp();
    }
    static void ownPets(int n) {
        for (int i = 0; i < n; ++i) {
            auto vo = std::make_shared<PetVO>();
            vo->setID_prefix(1);
            vo->setUID(std::to_string(500 + PlayerData::instance().bagTotal()));
            testing::ownPet(std::move(vo));
        }
    }
    // The kept screen put on the stage, as the screen manager does.
    std::shared_ptr<Summon_POP> open() {
        if (!screen) {
            screen = std::make_shared<Summon_POP>();
            screen->bindView(DialogParts::layout("Summon_POP_view"));
        }
        world.stage->addChild(screen);
        world.frames(2);
        return screen;
    }
    void close() {
        if (screen && screen->parent()) screen->parent()->removeChild(screen.get());
    }
    std::vector<RpcCall> posted() const { return testing::postedCalls(net); }
    void reply(WireValue result) { testing::replyLast(net, std::move(result)); }
    static const Message& msg() { return Message::instance(); }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
    static SummonController& ctl() { return SummonController::instance(); }

    testing::HubStage world;
    rpctest::ScriptedNet net;
    std::shared_ptr<Summon_POP> screen;
};

// Every summon's checks in their order: a refusal or a question stops it with nothing sent; the
// call goes out only once all pass.
TEST_F(Summon, EachSummonSendsOnlyAfterItsChecks) {
    enum class Ask { None, Price, Question };
    struct Row {
        const char* what;
        std::function<void(PlayerData&)> setup;
        std::function<void()> tap;
        Ask first;                 // the question answered with OK first
        std::string firstText;     // its text
        int price;                 // the gem price it shows (price questions)
        std::string thenText;      // what follows OK: a confirm or a message; empty when the call goes out
        bool thenIsMessage;
        const char* call;          // the call sent, or null
    } rows[] = {
        {"gem summon with exactly 5 gems", [](PlayerData&) {}, [] { ctl().magicSummonHandler(); }, Ask::Price,
         msg().MAGIC_SUMMON, 5, "", false, "petEggDiamondDrop"},
        {"gem summon with 4 gems", [](PlayerData& p) { p.diamond = 4; }, [] { ctl().magicSummonHandler(); },
         Ask::Price, msg().MAGIC_SUMMON, 5, msg().DIAMOND_NOT_ENOUGH, false, nullptr},
        {"free gem summon with no gems", [](PlayerData& p) { p.diamond = 0; p.magicSummonNum = 7; },
         [] { ctl().magicSummonHandler(); }, Ask::Price, msg().SUMMON_FOR_FREE, 0, "", false, "petEggDiamondDrop"},
        {"gem summon into a full bag", [](PlayerData& p) { p.bagSizeMax = p.bagTotal(); }, [] { ctl().magicSummonHandler(); },
         Ask::Price, msg().MAGIC_SUMMON, 5, msg().BAG_LESS_CONFIRM, false, nullptr},
        {"friend summon with 99 points", [](PlayerData& p) { p.friendPoint = 99; }, [] { ctl().friendSummonHandler(); },
         Ask::None, "", 0, msg().FRIEND_SUMMON_NOT_ENOUGH, true, nullptr},
        {"friend summon with 100 points", [](PlayerData&) {}, [] { ctl().friendSummonHandler(); }, Ask::Question,
         msg().FRIEND_SUMMON, 0, "", false, "petEggFriendPointDrop"},
        {"friend summon into a full bag", [](PlayerData& p) { p.bagSizeMax = p.bagTotal(); }, [] { ctl().friendSummonHandler(); },
         Ask::Question, msg().FRIEND_SUMMON, 0, msg().BAG_LESS_CONFIRM, false, nullptr},
        {"daily summon due", [](PlayerData&) {}, [] { ctl().dailySummonClick(); }, Ask::None, "", 0, "", false,
         "petEggDialyDrop"},
        {"daily summon into a full bag", [](PlayerData& p) { p.bagSizeMax = p.bagTotal(); }, [] { ctl().dailySummonClick(); }, Ask::None,
         "", 0, msg().BAG_LESS_CONFIRM, false, nullptr},
        {"daily summon not due, full bag too", [](PlayerData& p) {
             p.canSummon = false;
             p.bagSizeMax = p.bagTotal();
         },
         [] { ctl().dailySummonClick(); }, Ask::None, "", 0, msg().DAILY_SUMMON_DONE, true, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        startAfresh();
        r.setup(PlayerData::instance());
        const int gems = PlayerData::instance().diamond;
        r.tap();
        if (r.first == Ask::Price) {
            ASSERT_TRUE(BuyConfirm_CP::onStage());
            EXPECT_EQ(BuyConfirm_CP::instance().hook().lastText, r.firstText);
            auto pay = DialogParts::textChild(*BuyConfirm_CP::instance().view(), "pay");
            ASSERT_TRUE(pay);
            EXPECT_EQ(pay->text(), "x " + std::to_string(r.price));
            BuyConfirm_CP::instance().clickOk();
        } else if (r.first == Ask::Question) {
            ASSERT_TRUE(Confirm_CP::onStage());
            EXPECT_EQ(Confirm_CP::instance().hook().lastText, r.firstText);
            Confirm_CP::instance().clickOk();
        }
        if (r.thenIsMessage) {
            ASSERT_TRUE(MessageBox_CP::onStage());
            EXPECT_EQ(MessageBox_CP::instance().hook().lastText, r.thenText);
            EXPECT_FALSE(Confirm_CP::onStage());
            MessageBox_CP::instance().clickOk();
        } else if (!r.thenText.empty()) {
            ASSERT_TRUE(Confirm_CP::onStage());
            EXPECT_EQ(Confirm_CP::instance().hook().lastText, r.thenText);
            Confirm_CP::instance().clickCancel();
        }
        const auto calls = posted();
        if (r.call) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].name, r.call);
            EXPECT_TRUE(calls[0].args.empty());
        } else {
            EXPECT_TRUE(calls.empty());
        }
        EXPECT_EQ(PlayerData::instance().diamond, gems) << "the client spends nothing before the reply";
        world.frames(8);
    }
}

// The bag-space question's OK leads to the shop's offer of bag space.
TEST_F(Summon, FullBagQuestionLeadsToTheBagOffer) {
    PlayerData::instance().bagSizeMax = PlayerData::instance().bagTotal();
    ctl().dailySummonClick();
    ASSERT_TRUE(Confirm_CP::onStage());
    Confirm_CP::instance().clickOk();
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    EXPECT_EQ(BuyConfirm_CP::instance().hook().lastText, msg().BUY_BAG);
}

// Each reply is read slot by slot into the player record; the pet joins the owned pets marked new
// and the reveal opens with the summon's return, which comes back here without the news.
TEST_F(Summon, RepliesStoreTheirValuesAndOpenTheReveal) {
    struct Row {
        const char* what;
        std::function<void()> send;
        WireValue reply;
        std::function<void(const PlayerData&)> check;
    } rows[] = {
        {"gem", [] { ctl().magicSummon(); }, WireValue::array({petRow("901", 2), 5, 17, 3, 1}),
         [](const PlayerData& p) {
             EXPECT_EQ(p.diamond, 17);
             EXPECT_EQ(p.magicSummonNum, 3);
             EXPECT_TRUE(p.magicSummonActivityON);
         }},
        {"friend point", [] { ctl().friendSummonHandler(); Confirm_CP::instance().clickOk(); },
         WireValue::array({100, 40, petRow("901", 2)}), [](const PlayerData& p) { EXPECT_EQ(p.friendPoint, 40); }},
        {"daily", [] { ctl().dailySummonClick(); }, WireValue::array({petRow("901", 2), 4}),
         [](const PlayerData& p) {
             EXPECT_FALSE(p.canSummon);
             EXPECT_EQ(p.accumulateDay, 4);
             EXPECT_DOUBLE_EQ(p.lastSummonTime, 1'800'000'000'000.0);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        startAfresh();
        open();
        r.send();
        ASSERT_EQ(posted().size(), 1u);
        const int newBefore = PlayerData::instance().petsNew();
        reply(r.reply);
        const auto& p = PlayerData::instance();
        r.check(p);
        auto pet = p.getPetOwnBuUid("901");
        ASSERT_TRUE(pet);
        EXPECT_TRUE(pet->newPet);
        EXPECT_EQ(p.petsNew(), newBefore + 1);
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::SummonResult_POP);
        PopUpUtil::openPopUp();  // the test's own screen is no cached screen, so nothing is waited for
        world.frames(2);
        auto reveal = std::dynamic_pointer_cast<SummonResult_POP>(PopUpUtil::getPopUpByType(PopUpType::SummonResult_POP));
        ASSERT_TRUE(reveal && reveal->data);
        EXPECT_EQ(reveal->data->pet, pet);
        EXPECT_EQ(reveal->data->type, "summon");
        // The reveal's return: the summon screen again, its news not opened by itself.
        ctl().isShowNews = true;
        reveal->data->callback();
        EXPECT_FALSE(ctl().isShowNews);
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Summon_POP);
        close();
        if (reveal->parent()) reveal->parent()->removeChild(reveal.get());
        PopUpManager::destroy();
        PopUpUtil::destroy();
    }
}

// A failed call leaves the record as it was: the reply handlers never run.
TEST_F(Summon, ARefusedCallChangesNothing) {
    const int pets = PlayerData::instance().bagTotal();
    ctl().dailySummonClick();
    ASSERT_EQ(posted().size(), 1u);
    testing::replyLast(net, WireValue(ZRPCError(100, "Bag full.&&満杯です。")));
    world.frames(4);
    const auto& p = PlayerData::instance();
    EXPECT_TRUE(p.canSummon);
    EXPECT_EQ(p.accumulateDay, 2);
    EXPECT_EQ(p.bagTotal(), pets);
    EXPECT_NE(PopUpManager::instance().currPop, PopUpType::SummonResult_POP);
}

TEST_F(Summon, StarPictureByDailyCounter) {
    const std::pair<int, const char*> rows[] = {{-1, "star_3"}, {0, "star_3"}, {1, "star_3"}, {2, "star_3"},
                                                {3, "star_5"},  {4, "star_3"}, {5, "star_5"}, {6, "star_3"},
                                                {7, "star_7"},  {8, "star_3"}};
    for (const auto& [days, star] : rows) EXPECT_STREQ(SummonController::starFor(days), star) << days;
}

// What an opening shows: the counters (a negative day count as 0), the daily label and grey by
// whether a draw is due, the star picture by the count.
TEST_F(Summon, OpeningShowsTheCountersAndTheDailyState) {
    auto& p = PlayerData::instance();
    p.accumulateDay = -3;
    p.friendPoint = 250;
    p.canSummon = false;
    open();
    EXPECT_EQ(ctl().dailyCounter()->num(), 0);
    EXPECT_EQ(ctl().friendPoints()->num(), 250);
    EXPECT_EQ(ctl().dailyStar()->bitmapDataClassName(), "star_3");
    ASSERT_GE(ctl().labels().size(), 3u);
    EXPECT_EQ(ctl().labels()[2]->text(), text("UI_0928_01"));
    EXPECT_LT(screen->daily_DB->colorTransform().redMultiplier, 1.0) << "grey while no draw is due";
    EXPECT_FALSE(screen->double_daily_DB->visible());
    EXPECT_EQ(ctl().backBar()->Txt_name_EB->text(), text("GUIDE_04"));
    EXPECT_FALSE(ctl().backBar()->back_DB->visible());
    close();
    p.accumulateDay = 7;
    p.canSummon = true;
    open();
    EXPECT_EQ(ctl().dailyCounter()->num(), 7);
    EXPECT_EQ(ctl().dailyStar()->bitmapDataClassName(), "star_7");
    EXPECT_EQ(ctl().labels()[2]->text(), text("MENU_SUMMON_03"));
    EXPECT_DOUBLE_EQ(screen->daily_DB->colorTransform().redMultiplier, 1.0);
}

// For a double-draw record the second daily button takes the first one's place and parts.
TEST_F(Summon, DoubleDrawRecordUsesTheSecondDailyButton) {
    open();
    close();
    PlayerData::instance().isDoubleGift = true;
    open();
    EXPECT_TRUE(screen->double_daily_DB->visible());
    EXPECT_FALSE(screen->daily_DB->visible());
    EXPECT_EQ(ctl().dailyStar()->parent(), screen->double_daily_DB.get());
    EXPECT_EQ(ctl().dailyCounter()->parent(), screen->double_daily_DB.get());
    ASSERT_EQ(ctl().labels().size(), 5u);
    EXPECT_EQ(ctl().labels()[4]->text(), text("MENU_SUMMON_03"));
}

// The news opens by itself at an opening outside the tutorial, unless the flag was cleared; every
// opening sets the flag again.
TEST_F(Summon, TheNewsOpensByItselfUnlessClearedOrInTheTutorial) {
    PictureNewsData::instance().onSummonNews(WireValue::array({WireValue::array({0, "", 0, "<b>New pets</b>", ""})}));
    struct Row {
        const char* what;
        bool flag, tutorial, opens;
    } rows[] = {{"plain opening", true, false, true},
                {"back from a reveal", false, false, false},
                {"in the tutorial", true, true, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ctl().isShowNews = r.flag;
        PlayerData::instance().helpON = r.tutorial;
        open();
        EXPECT_EQ(Summon_News_POP::exists() && Summon_News_POP::instance().shown(), r.opens);
        EXPECT_TRUE(ctl().isShowNews);
        if (Summon_News_POP::exists()) Summon_News_POP::instance().hide();
        close();
    }
    PlayerData::instance().helpON = false;
}

// The button faces by language: put in once, taken out by removeImg and put in again in the
// language current at the next showing.
TEST_F(Summon, ButtonFacesFollowTheLanguage) {
    auto faces = [this] {
        std::vector<std::string> names;
        for (const auto* b : {&screen->magic_DB, &screen->friend_DB, &screen->daily_DB, &screen->double_daily_DB})
            for (const auto& child : (*b)->children())
                if (child->name() == "face")
                    names.push_back(std::static_pointer_cast<BitmapReuse>(child)->bitmapDataClassName());
        return names;
    };
    const std::vector<std::string> en{"summon_Gem_Conjure", "Summon_btn_Friend", "Summon_btn_Daily",
                                      "Summon_btn_Daily_2X"};
    const std::vector<std::string> jp{"summon_Gem_Conjure_JP", "Summon_btn_Friend_JP", "Summon_btn_Daily_JP",
                                      "Summon_btn_Daily_2X_JP"};
    open();
    EXPECT_EQ(faces(), en);
    close();
    open();
    EXPECT_EQ(faces(), en) << "a second showing adds no second set";
    close();
    // The language switch drops the controller, which takes the faces out.
    SummonController::destroy();
    EXPECT_TRUE(faces().empty());
    EXPECT_FALSE(screen->imagesAdded());
    GlobalManagerState::language = Constants::Language_JP;
    open();
    EXPECT_EQ(faces(), jp);
    EXPECT_EQ(ctl().dailyText(), nullptr) << "no daily caption in Japanese";
    ASSERT_GE(ctl().labels().size(), 3u);
    EXPECT_EQ(ctl().labels()[0]->textField()->name(), "_txt") << "the layout's labels are outlined again";
    GlobalManagerState::language = "EN";
}

}  // namespace
}  // namespace velmora
