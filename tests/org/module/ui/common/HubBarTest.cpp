/*
 * Drives the hub bar singleton Common_POP through its public calls and simulated pointer taps, and
 * checks where its buttons, glows, badges, info strip and assistant end up. The tests share state
 * through singletons such as PlayerData and PopUpManager, which HubStage drops when it is built
 * and when it dies, so a test writes its player data after the stage exists. Data that decides the
 * opening state is set before show; world.frames then runs the animations before positions are
 * read. The arena test adds a scripted network whose replies are given by hand, so nothing waits
 * for a real server.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "HubTestStage.hpp"
#include "game/effect/Blitting.hpp"
#include "game/event/MyMouseEvent.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "rt/display/Shape.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {
namespace {

using testing::HubStage;

// Seconds since the epoch of a local calendar time.
std::int64_t local(int year, int month, int day, int hour, int minute = 0) {
    // std::tm counts years from 1900 and months from 0, so May 2026 is stored as 126 and 4. The -1
    // for tm_isdst lets mktime work out daylight saving for that date itself; a fixed 0 or 1 could
    // move the result by an hour.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

// With one accumulated day and no double gift the calendar date decides: 23:59 to 00:01 is two
// minutes yet due, while 09:00 to 12:00 on one day is not. The rows for another month and another
// year share the day number 10, so comparing the day alone would fail them. A double gift opens a
// second way on the same day, from exactly 12 hours on.
TEST(CanSummon, WholeDateDecidesAndDoubleGiftAfterTwelveHours) {
    struct Row {
        const char* what;
        std::int64_t last;  // seconds, 0 for none
        // With 0 here the draw is due even three hours after the last one, as the second row
        // shows.
        int accumulateDay;
        bool doubleGift;
        std::int64_t now;
        bool due;
    } rows[] = {
        {"never drawn", 0, 3, false, local(2026, 5, 10, 12), true},
        {"no accumulated day", local(2026, 5, 10, 9), 0, false, local(2026, 5, 10, 12), true},
        {"earlier today", local(2026, 5, 10, 9), 1, false, local(2026, 5, 10, 12), false},
        {"yesterday", local(2026, 5, 9, 23, 59), 1, false, local(2026, 5, 10, 0, 1), true},
        {"same day of another month", local(2026, 4, 10, 12), 1, false, local(2026, 5, 10, 12), true},
        {"same day and month of another year", local(2025, 5, 10, 12), 1, false, local(2026, 5, 10, 12), true},
        {"double gift, 11 h ago today", local(2026, 5, 10, 1), 1, true, local(2026, 5, 10, 12), false},
        {"double gift, 12 h ago today", local(2026, 5, 10, 0), 1, true, local(2026, 5, 10, 12), true},
    };
    // The last draw is passed in milliseconds and now in seconds, hence the factor 1000 on one
    // side; a last of 0 stays 0 and still means none.
    for (const auto& r : rows)
        EXPECT_EQ(Common_POP::canSummonAt(static_cast<double>(r.last) * 1000, r.accumulateDay, r.doubleGift, r.now),
                  r.due)
            << r.what;
}

class HubBar : public ::testing::Test {
protected:
    // Twenty frames let the motions started by show run on before a test reads positions. Player
    // data that decides the opening state must be set before this call.
    void showBar(bool helper = true) {
        Common_POP::instance().show(helper);
        world.frames(20);
    }
    static Common_POP& bar() { return Common_POP::instance(); }
    // One pet in a bag of size one: the bag is full, the condition under which the pet button
    // glows outside the tutorial.
    static void fullBag() {
        auto& p = PlayerData::instance();
        p.bagSizeMax = 1;
        auto pet = std::make_shared<PetVO>();
        pet->setUID("p1");
        p.addPetOwn(pet);
    }
    // Built anew for each test before its body runs, which also empties the singletons the tests
    // write to.
    HubStage world;
};

TEST_F(HubBar, OutsideTheTutorialStartsRaisedWithGlows) {
    fullBag();
    auto& p = PlayerData::instance();
    // Five friends made against a reward that asks for three: the reward is reached, so the social
    // button has a reason to glow.
    p.makeFriendsNum = 5;
    p.makeFriendsReward = {MakeFriendRewardVO{}};
    p.makeFriendsReward[0].friendNum = 3;
    showBar();
    ASSERT_TRUE(bar().isInit);
    EXPECT_EQ(bar().parent(), GlobalManager::instance().popLayer2.get());
    EXPECT_TRUE(bar().raised());
    // Only the arrow for the possible direction shows: a raised bar offers down. The -100 is the
    // raised place of the button bar; lowered it stands at 0.
    EXPECT_FALSE(bar().up_DB->visible());
    EXPECT_TRUE(bar().down_DB->visible());
    EXPECT_FALSE(bar().home_DB->visible());
    EXPECT_EQ(bar().buttonBar_DB->y(), -100);
    EXPECT_TRUE(p.canSummon);
    for (const char* name : {"pet_DB", "summon_DB", "social_DB"}) {
        // The entry is asserted before it is read, because indexing a map with a missing key would
        // add an empty entry and the next line would go through a null pointer.
        ASSERT_TRUE(bar().effectDic.count(name)) << name;
        auto glow = bar().effectDic[name];
        EXPECT_EQ(glow->type, "GuideEffect");
        EXPECT_EQ(glow->x(), -17);
        EXPECT_TRUE(glow->playing());
    }
    EXPECT_EQ(bar().effectDic["pet_DB"]->parent(), bar().pet_DB.get());
    // Taken away by name; an unknown name does nothing.
    auto petGlow = bar().effectDic["pet_DB"];
    // petGlow was copied out of the dictionary first, so the glow can still be examined once its
    // entry is gone: it must be both detached and stopped.
    bar().removeEffectByName("pet_DB");
    bar().removeEffectByName("nothing_DB");
    EXPECT_FALSE(bar().effectDic.count("pet_DB"));
    EXPECT_EQ(petGlow->parent(), nullptr);
    EXPECT_FALSE(petGlow->playing());
    // Hiding removes every glow at once, then the bar leaves its layer.
    bar().hide();
    // Checked before any frame runs: the glows go inside hide itself, while the bar needs the
    // following frames to fade before it is detached.
    EXPECT_TRUE(bar().effectDic.empty());
    world.frames(15);
    EXPECT_EQ(bar().parent(), nullptr);

    // Shown again while its fade-out runs, the bar stays and comes back.
    showBar();
    bar().hide();
    // Four frames leave the fade-out unfinished, since the earlier hide was given 15. The 30
    // frames after the second show run past the moment at which the old fade would have detached
    // the bar, so a fade left running would be noticed.
    world.frames(4);
    bar().show(true);
    world.frames(30);
    EXPECT_EQ(bar().parent(), GlobalManager::instance().popLayer2.get());
    EXPECT_DOUBLE_EQ(bar().alpha(), 1);
    EXPECT_TRUE(bar().visible());
}

TEST_F(HubBar, TheTutorialStartsLoweredWithoutPetOrSummonGlows) {
    fullBag();
    // Must be set before the bar is shown, because the opening position and the glows are chosen
    // then.
    PlayerData::instance().helpON = true;
    showBar();
    EXPECT_FALSE(bar().raised());
    EXPECT_FALSE(bar().down_DB->visible());
    EXPECT_TRUE(bar().up_DB->visible());
    EXPECT_EQ(bar().buttonBar_DB->y(), 0);
    // The draw is due and the bag is full, so both glows have their cause; their absence below
    // comes from the tutorial and not from missing conditions.
    EXPECT_TRUE(PlayerData::instance().canSummon);
    EXPECT_FALSE(bar().effectDic.count("pet_DB"));
    EXPECT_FALSE(bar().effectDic.count("summon_DB"));
}

TEST_F(HubBar, BadgesFollowTheCounts) {
    showBar();
    auto& p = PlayerData::instance();
    // The bar is not called here: the setter of the player record is enough to bring the badge up
    // to date.
    p.setPetsNew(3);
    auto icon = bar().badgeIcon("pet_DB");
    auto number = bar().badgeNumber("pet_DB");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(icon->parent(), bar().pet_DB.get());
    EXPECT_EQ(number->num(), 3);
    EXPECT_EQ(number->color(), 2);
    // The number is aligned by its right edge, so x plus width stays at 33 however many digits it
    // has, and the icon starts at that same 33.
    EXPECT_DOUBLE_EQ(number->x() + number->width(), 33);
    EXPECT_EQ(icon->x(), 33);
    // A count of zero removes icon and number together. The pointers taken above keep both objects
    // alive, so their detachment and the emptied digits can be checked.
    p.setPetsNew(0);
    EXPECT_EQ(bar().badgeIcon("pet_DB"), nullptr);
    EXPECT_EQ(icon->parent(), nullptr);
    EXPECT_EQ(number->parent(), nullptr);
    EXPECT_EQ(number->numChildren(), 0) << "digits handed back";
    // A badge must come back after it was removed, with the new count and not the old 3.
    p.setPetsNew(1);
    ASSERT_NE(bar().badgeNumber("pet_DB"), nullptr);
    EXPECT_EQ(bar().badgeNumber("pet_DB")->num(), 1);

    // The social badge adds two counts, 2 invited and 1 new giving 3, so it disappears only when
    // both are back at zero.
    p.setUserFriendInvitedCount(2);
    p.setUserFriendNewCount(1);
    ASSERT_NE(bar().badgeNumber("social_DB"), nullptr);
    EXPECT_EQ(bar().badgeNumber("social_DB")->num(), 3);
    EXPECT_EQ(bar().badgeIcon("social_DB")->parent(), bar().social_DB.get());
    p.setUserFriendInvitedCount(0);
    p.setUserFriendNewCount(0);
    EXPECT_EQ(bar().badgeNumber("social_DB"), nullptr);
}

TEST_F(HubBar, RaiseAndLowerMoveEveryButtonAndTheStageRuleApplies) {
    showBar();
    PopUpManager::instance().currPop = PopUpType::Map_POP;
    // The resting places are recorded while the bar is raised; the checks after each motion are
    // relative to them, so they do not depend on the layout's own coordinates.
    const double shop = bar().shop_DB->y(), other = bar().other_DB->y();
    bar().applyStageRule();  // off the home screen a raised bar goes down
    EXPECT_TRUE(bar().isMoving);
    // raised() tells the new goal as soon as the motion starts, and the arrows switch with it,
    // though the buttons have yet to arrive.
    EXPECT_FALSE(bar().raised());
    EXPECT_TRUE(bar().up_DB->visible());
    EXPECT_FALSE(bar().down_DB->visible());
    EXPECT_FALSE(bar().buttonBar_DB->mouseChildren()) << "no input during the motion";
    world.frames(3);
    EXPECT_NEAR(bar().shop_DB->y(), shop, 100) << "starts one after another";
    // isMoving is still set, so this call must be ignored. If it started a second motion, the
    // buttons would not rest exactly 100 below their start.
    bar().applyStageRule();  // taps during a motion change nothing
    world.frames(15);
    EXPECT_FALSE(bar().isMoving);
    EXPECT_TRUE(bar().buttonBar_DB->mouseChildren());
    EXPECT_DOUBLE_EQ(bar().shop_DB->y(), shop + 100);
    EXPECT_DOUBLE_EQ(bar().other_DB->y(), other + 100);
    // The rule must not push a lowered bar down again, or it would wander a further 100 pixels
    // with each tap.
    bar().applyStageRule();
    EXPECT_FALSE(bar().isMoving) << "already lowered";

    // On the home screen a tap on the stage raises it again.
    PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
    // Pressing and releasing at one point makes a tap. This goes through the stage's own listener,
    // unlike the direct calls to applyStageRule above.
    world.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 600, 20);
    world.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 600, 20);
    EXPECT_TRUE(bar().raised());
    world.frames(15);
    EXPECT_DOUBLE_EQ(bar().shop_DB->y(), shop);
}

TEST_F(HubBar, AssistantPassesTapsOnTransparentPartsThrough) {
    showBar();
    auto& helper = *bar().helper;
    // An object behind the assistant that listens for taps.
    auto behind = std::make_shared<rt::Sprite>();
    auto fill = std::make_shared<rt::Shape>();
    // A filled area of 640 by 960, so that a tap let through at whichever point the search below
    // finds still meets something that listens.
    fill->graphics().beginFill(0x336699);
    fill->graphics().drawRect(0, 0, 640, 960);
    behind->addChild(fill);
    std::vector<std::pair<double, double>> got;
    bool wasMine = false;
    behind->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event& e) {
        // The cast tells an event forwarded by the assistant from a plain click; only a forwarded
        // one has its stage point recorded.
        auto* m = dynamic_cast<MyMouseEvent*>(&e);
        wasMine = m != nullptr;
        if (m) got.emplace_back(m->stageX(), m->stageY());
    });
    GlobalManager::instance().popLayer1->addChild(behind);
    // Bounds in stage coordinates, because hitTest, opaqueAt and dispatchPointer below are all
    // given stage points.
    const rt::Rect r = helper.getBounds(world.stage.get());
    // Find a transparent and an opaque point of the assistant.
    std::optional<rt::Point> clear, solid;
    // Samples the assistant every 6 pixels, from 2 pixels inside its edge, until a point of both
    // kinds is known. While one kind is missing, later finds of the other overwrite the earlier
    // ones, which does no harm as one point of a kind is as good as another.
    for (double y = r.y + 2; y < r.y + r.height && !(clear && solid); y += 6)
        for (double x = r.x + 2; x < r.x + r.width && !(clear && solid); x += 6) {
            // Points where something else would take the tap are skipped; the hit must be the
            // assistant or a direct child of it, otherwise the tap would never reach its handler.
            const rt::DisplayObject* hit = world.stage->hitTest(x, y);
            if (hit != &helper && (!hit || hit->parent() != &helper)) continue;
            (Common_POP::opaqueAt(helper, x, y) ? solid : clear) = rt::Point{x, y};
        }
    ASSERT_TRUE(clear.has_value()) << "the assistant has a transparent part that takes the tap";
    ASSERT_TRUE(solid.has_value());
    world.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, clear->x, clear->y);
    world.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, clear->x, clear->y);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(wasMine);
    // The forwarded event carries the very point that was tapped, not one worked out again from
    // the receiver's position.
    EXPECT_DOUBLE_EQ(got[0].first, clear->x);
    EXPECT_DOUBLE_EQ(got[0].second, clear->y);

    // An opaque pixel takes the player home.
    PopUpManager::instance().currPop = PopUpType::Map_POP;
    world.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, solid->x, solid->y);
    world.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, solid->x, solid->y);
    EXPECT_EQ(got.size(), 1u) << "nothing passed through";
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
}

TEST(MyMouseEventTest, GivenStagePointWinsOverTheDerivedOne) {
    auto target = std::make_shared<rt::Sprite>();
    target->setX(100);
    target->setY(50);
    // With the target at 100, 50 and the local point 5, 6, the derived stage point is 105, 56. The
    // last two arguments give another one, which stageX and stageY must return while superStageX
    // and superStageY still give the derived pair. The flags alternate false and true, so
    // arguments slipped by one place would turn altKey and buttonDown false.
    MyMouseEvent e(rt::MouseEvent::CLICK, true, false, 5, 6, nullptr, false, true, false, true, 0, false, false, 1,
                   300.5, 400.25);
    target->dispatchEvent(e);
    EXPECT_DOUBLE_EQ(e.stageX(), 300.5);
    EXPECT_DOUBLE_EQ(e.stageY(), 400.25);
    EXPECT_DOUBLE_EQ(e.superStageX(), 105);
    EXPECT_DOUBLE_EQ(e.superStageY(), 56);
    EXPECT_DOUBLE_EQ(e.localX(), 5);
    EXPECT_TRUE(e.altKey());
    EXPECT_TRUE(e.buttonDown());
    EXPECT_EQ(e.clickCount(), 1);
}

TEST_F(HubBar, InfoStripPanes) {
    showBar();
    auto info = bar().commonInfo_CP;
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->labelsSet());
    auto label = DialogParts::textChild(*info->pane(CommonInfo_CP::COMPOUND), "_txt1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), LanguageManager::instance().getValueById("HEAD_Exp"));

    bar().setInfoByType(CommonInfo_CP::COMPOUND, {"120", "300", "5000"});
    // The text fields of a pane are numbered from 0, so slot(pane, 2) is its third field.
    auto slot = [&](const char* pane, int k) {
        return DialogParts::textChild(*info->pane(pane), "Txt_Item" + std::to_string(k));
    };
    EXPECT_TRUE(info->pane(CommonInfo_CP::COMPOUND)->visible());
    EXPECT_EQ(info->currentType().value_or(""), CommonInfo_CP::COMPOUND);
    // Two texts for three slots: the strip writes as many as it is given and does not clear the
    // rest.
    bar().setInfoByType(CommonInfo_CP::COMPOUND, {"140", "320"});
    EXPECT_EQ(slot(CommonInfo_CP::COMPOUND, 0)->text(), "140");
    EXPECT_EQ(slot(CommonInfo_CP::COMPOUND, 1)->text(), "320");
    EXPECT_EQ(slot(CommonInfo_CP::COMPOUND, 2)->text(), "5000") << "the third slot keeps its text";
    // An empty text ends the filling.
    bar().setInfoByType(CommonInfo_CP::COMPOUND, {"", "999"});
    EXPECT_EQ(slot(CommonInfo_CP::COMPOUND, 1)->text(), "320");

    // A hint of 25 characters is set at size 16 and one of 20 at size 20. The short one comes
    // second to show that the size is chosen for each text and grows back after a long one.
    bar().setInfoByType(CommonInfo_CP::HINT, {std::string(25, 'a')});
    EXPECT_FALSE(info->pane(CommonInfo_CP::COMPOUND)->visible());
    EXPECT_EQ(slot(CommonInfo_CP::HINT, 0)->defaultTextFormat().size.value_or(0), 16);
    bar().setInfoByType(CommonInfo_CP::HINT, {std::string(20, 'a')});
    EXPECT_EQ(slot(CommonInfo_CP::HINT, 0)->defaultTextFormat().size.value_or(0), 20);
    // A pane the strip lacks changes nothing.
    bar().setInfoByType("nothing_DB", {"x"});
    EXPECT_EQ(info->currentType().value_or(""), CommonInfo_CP::HINT);

    // The strip and the assistant share the space.
    world.frames(20);
    EXPECT_TRUE(info->visible());
    EXPECT_FALSE(bar().helperVisible());
    bar().showHelper();
    world.frames(20);
    EXPECT_TRUE(bar().helperVisible());
    EXPECT_FALSE(info->visible());
    info->destroy();
    EXPECT_FALSE(info->labelsSet());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The bar's captions come from the language table, in both languages.
TEST(HubBarCaptions, EveryButtonIsCaptionedInBothLanguages) {
    // The stage is built inside the loop, so the one for the first language is gone, with its bar,
    // before the next is made.
    for (const char* language : {"EN", "JP"}) {
        testing::HubStage world(language);
        Common_POP::instance().show(true);
        auto& bar = Common_POP::instance();
        for (const auto& [button, id] : std::vector<std::pair<std::shared_ptr<rt::MovieClip>, const char*>>{
                 {bar.explore_DB, "HUB_EXPLORE"}, {bar.pet_DB, "HUB_PETS"}, {bar.shop_DB, "HUB_SHOP"},
                 {bar.summon_DB, "HUB_SUMMON"}, {bar.PVP_DB, "HUB_ARENA"}, {bar.social_DB, "HUB_FRIENDS"},
                 {bar.other_DB, "HUB_MORE"}}) {
            ASSERT_NE(button, nullptr) << id;
            const std::string text = LanguageManager::instance().getValueById(id);
            // Without this check a missing table entry could pass unnoticed, as an empty caption
            // would equal an empty text.
            EXPECT_FALSE(text.empty()) << language << " " << id;
            EXPECT_EQ(DialogParts::caption(button.get())->text(), text) << language << " " << id;
        }
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The arena button asks the server first: closed ([0] or an empty list) shows the message and
// stays; open goes to the arena. The position rule runs at once either way.
TEST(HubBarArena, OpenOnlyWhenTheServerSaysSo) {
    testing::HubStage world;
    rpctest::ScriptedNet net;
    GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
    ServerInterfaceManager::instance().setTransportFactory(net.factory());
    Common_POP::instance().show(true);
    world.frames(20);
    auto& bar = Common_POP::instance();
    // Any page but home will do: with a raised bar it makes the position rule lower the bar, which
    // shows below that the rule ran before the reply.
    PopUpManager::instance().currPop = PopUpType::Map_POP;

    bar.pvpClick();
    ASSERT_EQ(net.channels.size(), 1u);
    EXPECT_EQ(RpcBatchCodec::decodeRequest(net.channels[0]->posts.at(0).body).calls[0].name, "isOpenPVP");
    EXPECT_FALSE(bar.raised()) << "the position rule ran at once";
    // The reply arrives inside this call, so the message and the unchanged page can be checked
    // straight away.
    net.channels[0]->reply(*RpcBatchCodec::encodeReply({WireValue::array({0})}));
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, LanguageManager::instance().getValueById("UI_DATA_13"));
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);

    // Lets the lowering started by the first click come to rest before the second.
    world.frames(30);
    bar.pvpClick();
    ASSERT_EQ(net.channels.size(), 2u);
    net.channels[1]->reply(*RpcBatchCodec::encodeReply({WireValue::array({1})}));
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PVPMain_POP);
    world.frames(30);
    rt::Clock::instance().advance(10 * 60000);
    // The manager holds a factory made by net, so it is dropped here while net still exists;
    // HubStage::drop does not do it.
    ServerInterfaceManager::destroy();
}

}  // namespace
}  // namespace velmora
