/*
 * Checks how the message, confirm, price, connecting and notice dialogs open, answer taps and the
 * back key, and close. A typical case shows a dialog, steps six frames to let its opening motion
 * end, presses something and looks at counters raised by the callbacks. Two pieces of shared state
 * run through the cases: the back action slot in PlayerController and the cover held by
 * GlobalManager. Both must be empty again once a dialog has closed, or the next screen would
 * inherit them.
 */
#include <gtest/gtest.h>

#include "DialogTestStage.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/NoticeData.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBoxLite_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"
#include "org/utils/ListUtil.hpp"
#include "rt/display/Bitmap.hpp"

using namespace velmora;

namespace {
// gtest builds a new fixture object for each test, so every case starts on its own English stage
// with new dialogs.
class Dialogs : public ::testing::Test {
protected:
    velmora::testing::DialogStage world;
    // Returns a reference to the shared slot itself, the one DialogStage::clear() empties.
    std::function<void()>& back() { return PlayerController::backFunc(); }
    // The back key as the session controller takes it: the slot's action when one is set.
    bool pressBack() {
        // Copies the action before calling it: a dialog clears the slot while its action runs, and
        // that would destroy the function being executed if it were called in place.
        auto action = back();
        if (!action) return false;
        action();
        return true;
    }
    // The last child is drawn on top. The layer must not be empty, or the index would be -1.
    rt::DisplayObject* top() { return world.tipLayer().getChildAt(world.tipLayer().numChildren() - 1).get(); }
    rt::DisplayObject* cover() { return world.tipLayer().getChildByName("cover").get(); }
};

std::string caption(const std::shared_ptr<rt::MovieClip>& view, const char* button) {
    return DialogParts::caption(view->getChildByName(button).get())->text();
}
}  // namespace

TEST_F(Dialogs, MessageBoxOpensOverTheCoverAndOkRunsAfterItClosed) {
    int ran = 0;
    MessageBox_CP& box = MessageBox_CP::instance();
    // These checks run inside the callback, at the moment the action fires; the ran counter later
    // proves that they were reached.
    box.show("Hello", [&] {
        ++ran;
        EXPECT_FALSE(MessageBox_CP::onStage());
        EXPECT_FALSE(back()) << "the back action is cleared before the action runs";
    });
    EXPECT_EQ(top(), &box);
    ASSERT_NE(cover(), nullptr);
    EXPECT_EQ(world.tipLayer().getChildIndex(cover()), 0);
    // The box starts as a point in the middle of the 640-wide stage and grows until its left edge
    // has moved 248 units, to x = 72. Its children ignore the mouse until then, so a tap needs the
    // frames below first.
    EXPECT_DOUBLE_EQ(box.x(), 320);
    EXPECT_DOUBLE_EQ(box.scaleX(), 0);
    EXPECT_FALSE(box.mouseChildren());
    world.frames(6);
    EXPECT_DOUBLE_EQ(box.x(), 72);
    EXPECT_DOUBLE_EQ(box.y(), 300);
    EXPECT_DOUBLE_EQ(box.scaleX(), 1);
    EXPECT_TRUE(box.mouseChildren());
    EXPECT_EQ(box.messageField()->text(), "Hello");
    EXPECT_TRUE(back());
    world.tap(*box.okmc_DB);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(MessageBox_CP::onStage());
    EXPECT_EQ(GlobalManager::instance().coverParent(), nullptr);
}

TEST_F(Dialogs, ASecondMessageBoxKeepsOnlyItsOwnOkAndTheBackKeyPressesIt) {
    int first = 0, second = 0;
    MessageBox_CP::instance().show(
        "one", [&] { ++first; }, rt::Point{40, 200});
    // Replaces the first box before a single frame has passed. The same instance is reused, so the
    // first OK action and the custom position must not survive.
    MessageBox_CP::instance().show("two", [&] { ++second; });
    world.frames(6);
    EXPECT_EQ(MessageBox_CP::instance().messageField()->text(), "two");
    EXPECT_EQ(world.tipLayer().numChildren(), 2) << "cover and one box";
    world.tap(*MessageBox_CP::instance().okmc_DB);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    MessageBox_CP::instance().show("three", [&] { ++second; });
    world.frames(6);
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(pressBack()) << "a second press finds no back action";
}

TEST_F(Dialogs, MessageBoxShowsTheMarkupSubsetAndEverythingElseAsText) {
    MessageBox_CP::instance().show(R"(<b>Gift</b> for you <img src="http://x/y.png"><a href="event:pay">tap</a>)");
    // The text is set by show() itself, so it can be read without stepping frames.
    const auto& field = *MessageBox_CP::instance().messageField();
    EXPECT_EQ(field.text(), R"(Gift for you <img src="http://x/y.png"><a href="event:pay">tap</a>)");
    // Offsets count the visible text without the bold tags: 0 to 4 is "Gift" and 5 to 8 is "for".
    EXPECT_EQ(field.getTextFormat(0, 4).bold, true);
    EXPECT_EQ(field.getTextFormat(5, 8).bold, false);
}

TEST_F(Dialogs, ConfirmBackKeyPressesCancelOrOkAndIsClearedBeforeTheAction) {
    struct Case {
        bool isBackOk;
        int ok, cancel;
    } cases[] = {{false, 0, 1}, {true, 1, 0}};
    // Both rounds use the same dialog instance, so the second also shows that the flag and
    // callbacks of the first do not linger.
    for (const auto& c : cases) {
        int ok = 0, cancel = 0;
        Confirm_CP::instance().show(
            "Sure?", [&] { ++ok; }, [&] { ++cancel; }, std::nullopt, "", "", c.isBackOk);
        world.frames(6);
        EXPECT_TRUE(Confirm_CP::onStage());
        EXPECT_TRUE(pressBack());
        EXPECT_EQ(ok, c.ok) << c.isBackOk;
        EXPECT_EQ(cancel, c.cancel) << c.isBackOk;
        EXPECT_FALSE(Confirm_CP::onStage());
        EXPECT_FALSE(pressBack()) << "the next press does the screen's default";
    }
}

TEST_F(Dialogs, ADialogOpenedByAConfirmActionKeepsItsBackAction) {
    int messages = 0;
    // The confirm has to clear the back slot before it runs its action. Clearing it afterwards
    // would wipe the action that the message box has just stored there.
    Confirm_CP::instance().show("Buy?", [&] { MessageBox_CP::instance().show("Done", [&] { ++messages; }); });
    world.frames(6);
    world.tap(*Confirm_CP::instance().view()->getChildByName("confirm2_DB"));
    EXPECT_TRUE(MessageBox_CP::onStage());
    ASSERT_TRUE(back());
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(messages, 1);
}

TEST_F(Dialogs, ConfirmCaptionsAndTheThirdButton) {
    const auto& view = Confirm_CP::instance().view();
    // Null callbacks are allowed. A caption that is given is used as it stands, while an empty one
    // falls back to the language file.
    Confirm_CP::instance().show("Go?", nullptr, nullptr, std::nullopt, "Yes!", "");
    EXPECT_EQ(caption(view, "confirm2_DB"), "Yes!");
    EXPECT_EQ(caption(view, "cancel2_DB"), LanguageManager::instance().getValueById("UI_Cancel"));
    Confirm_CP::instance().clickCancel();
    // Shown again with an empty caption to prove that "Yes!" from the previous call is replaced by
    // the default.
    Confirm_CP::instance().show("Go?", nullptr, nullptr, std::nullopt, "", "");
    EXPECT_EQ(caption(view, "confirm2_DB"), LanguageManager::instance().getValueById("UI_Confirm"));
    auto third = view->getChildByName("start_DB");
    EXPECT_FALSE(third->visible());
    int shop = 0;
    // The third button is an extra that is switched on after show(), and closing the dialog hides
    // it again, so the next plain confirm starts with two buttons.
    Confirm_CP::instance().showButton("Shop", [&] { ++shop; });
    EXPECT_TRUE(third->visible());
    world.frames(6);
    world.tap(*third);
    EXPECT_EQ(shop, 1);
    EXPECT_FALSE(Confirm_CP::onStage());
    EXPECT_FALSE(third->visible());
    EXPECT_FALSE(back());
}

TEST_F(Dialogs, ConfirmShownAgainWhileUpRunsTheNewActionOnce) {
    int a = 0, b = 0;
    Confirm_CP::instance().show("A", [&] { ++a; });
    world.frames(6);
    // Shown a second time without closing. The tap must reach the new action a single time, with
    // no trace of the old one.
    Confirm_CP::instance().show("B", [&] { ++b; });
    world.frames(6);
    world.tap(*Confirm_CP::instance().view()->getChildByName("confirm2_DB"));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(Dialogs, GemPriceConfirmShowsThePriceAndCancelsOnBack) {
    int cancelled = 0;
    // A price of 0 is still written out as "x 0".
    BuyConfirm_CP::instance().show("Refill?", 0, nullptr, [&] { ++cancelled; });
    const auto& view = BuyConfirm_CP::instance().view();
    EXPECT_EQ(DialogParts::textChild(*view, "pay")->text(), "x 0");
    EXPECT_EQ(DialogParts::textChild(*view, "messege")->text(), "Refill?");
    world.frames(6);
    EXPECT_DOUBLE_EQ(view->x(), 140);
    EXPECT_DOUBLE_EQ(view->y(), 300);
    // Showing without callbacks replaces the first cancel action, and the next call sets it again.
    // The back press therefore counts one cancel, not two.
    BuyConfirm_CP::instance().show("Refill?", 5);
    EXPECT_EQ(DialogParts::textChild(*view, "pay")->text(), "x 5");
    BuyConfirm_CP::instance().show("Refill?", 5, nullptr, [&] { ++cancelled; });
    EXPECT_TRUE(pressBack());
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(BuyConfirm_CP::onStage());
}

TEST_F(Dialogs, ConnectingIndicatorIsUpOrDownAndCountsDotsOnOddFrames) {
    Connecting_CP::showConnecting();
    // Three shows are undone by one hide: the indicator is a plain on/off state and does not count
    // its callers.
    Connecting_CP::showConnecting();
    Connecting_CP::showConnecting();
    EXPECT_TRUE(Connecting_CP::isShown());
    EXPECT_FALSE(back()) << "the indicator sets no back action";
    Connecting_CP::hideConnecting();
    EXPECT_FALSE(Connecting_CP::isShown());
    EXPECT_EQ(world.tipLayer().numChildren(), 0);

    Connecting_CP::showConnecting();
    auto& c = DialogSlot<Connecting_CP>::get();
    EXPECT_EQ(c.parent(), &world.tipLayer());
    EXPECT_EQ(c.getChildAt(0)->alpha(), 0.2) << "the faint cover is the lowest child";
    auto text = std::dynamic_pointer_cast<rt::TextField>(c.waiting_EB->getChildByName("_txt"));
    // Odd frames set the dots, (frame + 1) / 2 of them: frame 13 gives 7, frame 1 gives 1 and
    // frame 3 gives 2. Even frames leave the text alone. Starting at 12 brings the clip to 13 in
    // one step and then over its end, frame 14, back to 1.
    c.waiting_EB->gotoAndPlay(12);
    world.frames(1);  // frame 13
    ASSERT_EQ(c.waiting_EB->currentFrame(), 13);
    EXPECT_EQ(text->text(), "Connecting.......");
    world.frames(1);  // frame 14 leaves it
    EXPECT_EQ(text->text(), "Connecting.......");
    world.frames(1);  // frame 1
    EXPECT_EQ(text->text(), "Connecting.");
    world.frames(2);  // frame 3: two dots
    EXPECT_EQ(text->text(), "Connecting..");
    Connecting_CP::hideConnecting();
}

TEST(DialogsJP, ConnectingWordFollowsTheLanguage) {
    // Builds its own stage instead of using the fixture, whose stage is English.
    velmora::testing::DialogStage world("JP");
    Connecting_CP::showConnecting();
    EXPECT_EQ(DialogSlot<Connecting_CP>::get().word(), "接続中");
    Connecting_CP::hideConnecting();
}

TEST_F(Dialogs, NoticeBoxShowsOneOutlinedEntryCentredWithoutABackAction) {
    NoticeBox_CP& box = NoticeBox_CP::instance();
    EXPECT_EQ(box.Txt_tile_DB->text(), LanguageManager::instance().getValueById("MENU_MISC_01"));
    box.show("<b>Maintenance</b> tonight");
    world.frames(6);
    EXPECT_TRUE(NoticeBox_CP::onStage());
    // The entry is a bitmap and not a text field, so its wording cannot be read back here.
    ASSERT_EQ(box.container->numChildren(), 1);
    EXPECT_NE(dynamic_cast<rt::Bitmap*>(box.container->getChildAt(0).get()), nullptr);
    EXPECT_NEAR(box.x(), (640 - box.width()) / 2, 1e-6);
    EXPECT_EQ(DialogParts::caption(box.okmc_DB.get())->text(), "OK");
    // This box puts the cover on popLayer3, unlike the message box, whose cover lies on the tip
    // layer.
    EXPECT_EQ(GlobalManager::instance().coverParent(), GlobalManager::instance().popLayer3.get());
    EXPECT_FALSE(back());
    world.tap(*box.okmc_DB);
    EXPECT_FALSE(NoticeBox_CP::onStage());
    EXPECT_EQ(GlobalManager::instance().coverParent(), nullptr);
}

TEST_F(Dialogs, NoticeModeWithoutNoticesOpensNothingOrTheMessage) {
    // The second argument decides what happens when there are no notices: true stays silent, false
    // explains it in a message box. The case needs NoticeData to be empty, and
    // DialogStage::clear() does not empty it, so cases that fill it belong further down.
    NoticeBox_CP::instance().show("", true);
    EXPECT_FALSE(NoticeBox_CP::onStage());
    EXPECT_FALSE(MessageBox_CP::exists() && MessageBox_CP::onStage());
    NoticeBox_CP::instance().show("", false);
    EXPECT_FALSE(NoticeBox_CP::onStage());
    ASSERT_TRUE(MessageBox_CP::onStage());
    EXPECT_EQ(MessageBox_CP::instance().messageField()->text(),
              LanguageManager::instance().getValueById("EVENT_1023_22"));
}

TEST_F(Dialogs, RebuiltDialogsTakeTheNewLanguageAndTheIndicatorKeepsItsCover) {
    Confirm_CP::instance().show("Go?");
    Connecting_CP::showConnecting();
    Connecting_CP::hideConnecting();
    // Destroyed so that the next use builds both dialogs anew under the new language. The
    // indicator is already hidden here, so it is dropped while off the stage.
    Confirm_CP::destroy();
    Connecting_CP::destroy();
    EXPECT_EQ(world.tipLayer().getChildByName("Confirm_CP"), nullptr) << "dropping a dialog takes it off the stage";
    GlobalManagerState::language = "JP";
    GlobalManagerState::defaultDomain = "JP";
    // The fixture stage loaded English alone, so the Japanese texts have to be added before a
    // dialog asks for them.
    std::ifstream in(velmora::testing::DialogStage::kAssets / "xml" / "jp.xml", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LanguageManager::instance().addLanguage("JP", *rt::XmlDocument::parse(std::string_view(bytes)));
    Confirm_CP::instance().show("Go?");
    EXPECT_EQ(caption(Confirm_CP::instance().view(), "confirm2_DB"),
              LanguageManager::instance().getValueById("UI_Confirm"));
    EXPECT_NE(caption(Confirm_CP::instance().view(), "cancel2_DB"), "Cancel");
    Connecting_CP::showConnecting();
    auto& c = DialogSlot<Connecting_CP>::get();
    EXPECT_EQ(c.word(), "接続中");
    EXPECT_EQ(c.getChildAt(0)->name(), "cover");
    Connecting_CP::hideConnecting();
}

namespace {
// Notice rows as the server sends them: [id, type, content, time].
WireValue noticeRows(std::initializer_list<std::pair<int, const char*>> notices) {
    WireValue::Array rows;
    // Ids count up from 1 and travel as text, so three notices get "1", "2" and "3"; the time is
    // always 0.
    int id = 1;
    for (const auto& [type, content] : notices)
        rows.push_back(WireValue::array(
            {WireValue(std::to_string(id++)), WireValue::int32(type), WireValue(content), WireValue(0.0)}));
    return WireValue::array(std::move(rows));
}
}  // namespace

TEST_F(Dialogs, NoticeModeListsTheGameNoticesAndLeavesTheModeOnClose) {
    // Of the three rows, the shop notice must be left out, which leaves two entries stacked from
    // top to bottom.
    NoticeData::instance().onNotices(noticeRows({{NoticeData::GAME_NOTICE_TYPE, "<b>Update</b> 1.1"},
                                                 {NoticeData::SHOP_NOTICE_TYPE, "Shop sale"},
                                                 {NoticeData::GAME_NOTICE_TYPE, "Arena season 3"}}));
    NoticeBox_CP& box = NoticeBox_CP::instance();
    box.show();
    world.frames(6);
    ASSERT_TRUE(NoticeBox_CP::onStage());
    EXPECT_TRUE(box.noticeMode());
    ASSERT_EQ(box.container->numChildren(), 2) << "the two game notices";
    EXPECT_GT(box.container->getChildAt(1)->y(), box.container->getChildAt(0)->y());
    EXPECT_TRUE(ListUtil::isRegistered(box.container.get()));
    world.tap(*box.okmc_DB);
    // Closing has to end the notice mode and unregister the list control, or the control would go
    // on holding a container that is no longer shown.
    EXPECT_FALSE(box.noticeMode());
    EXPECT_FALSE(ListUtil::isRegistered(box.container.get())) << "the list control ends with the box";
}

TEST_F(Dialogs, NoticePanelSitsUnderItsOwnerAndAnEmptyListTakesItAway) {
    auto owner = std::make_shared<PopUpBase>();
    // The owner gets a child of its own first; without it, index 0 would not prove that the panel
    // was put underneath.
    owner->addChild(std::make_shared<rt::Sprite>());
    world.stage->addChild(owner);
    NoticeData::instance().onNotices(noticeRows(
        {{NoticeData::SHOP_NOTICE_TYPE, "Gems <b>half price</b>"}, {NoticeData::SHOP_NOTICE_TYPE, "New pets"}}));
    // A named list, because show() takes its address, and a temporary would be gone after the
    // statement.
    const NoticeData::List shop = NoticeData::instance().shopNotice();
    auto panel = std::make_shared<NoticeBoxLite_CP>();
    panel->show(nullptr, &shop);
    EXPECT_EQ(panel->parent(), nullptr) << "no owner: nothing happens";
    panel->show(owner, &shop, 200, 500);
    EXPECT_EQ(owner->getChildIndex(panel.get()), 0);
    EXPECT_DOUBLE_EQ(panel->x(), 200);
    EXPECT_DOUBLE_EQ(panel->y(), 500);
    EXPECT_EQ(panel->container->numChildren(), 2);
    ASSERT_TRUE(panel->container->scrollRect());
    // The visible window is 320 by 260 and starts at the top of the list.
    EXPECT_EQ(*panel->container->scrollRect(), rt::Rect(0, 0, 320, 260));
    const NoticeData::List none;
    // An empty list is not the same as a missing owner: it takes a panel that is already up off
    // its owner and empties its container.
    panel->show(owner, &none);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->container->numChildren(), 0);
}
