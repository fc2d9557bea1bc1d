// The More menu, the settings, the rename screen and the credits roll on their shipped layouts,
// on the virtual clock, over a transport whose replies the test gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/others/OthersMainController.hpp"
#include "game/controller/others/RenameController.hpp"
#include "game/controller/others/SettingController.hpp"
#include "game/controller/others/TeamsContainer.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/others/pop/OtherMain_POP.hpp"
#include "org/module/ui/others/pop/Rename_POP.hpp"
#include "org/module/ui/others/pop/Setting_POP.hpp"
#include "org/module/ui/others/pop/Teams_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/device/NativeText.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

namespace velmora {
namespace {

using testing::HubStage;

// A screen as the screen manager makes it: bound to its layout, on popLayer1, then opened.
template <class Screen>
std::shared_ptr<Screen> open(const char* layout) {
    // The order is fixed: the layout is bound first, the screen is on the layer before updata
    // runs, and the caller gets it with a parent, so a test can leave the screen later with
    // parent()->removeChild. updata gets no payload.
    auto screen = std::make_shared<Screen>();
    screen->bindView(DialogParts::layout(layout));
    GlobalManager::instance().popLayer1->addChild(screen);
    screen->updata(nullptr);
    return screen;
}

// The controllers under test are singletons, so whatever a test leaves in them would reach the
// next one. SetUp puts a memory store and a scripted transport in place before any screen opens,
// and TearDown drops the controllers while these still stand, since the members are destroyed
// after it.
class Others : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<rt::MemoryDeviceStore>();
        rt::DeviceStore::setCurrent(store);
        GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
        ServerInterfaceManager::instance().setTransportFactory(net.factory());
        rt::UrlOpener::setRecording(true);
        rt::UrlOpener::clearRecorded();
        SoundManager::instance().switchAudio(true);
    }
    void TearDown() override {
        OthersMainController::destroy();
        SettingController::destroy();
        RenameController::destroy();
        TeamsContainer::destroy();
        NotificationManager::destroy();
        ServerInterfaceManager::destroy();
        rt::UrlOpener::resetRecording();
        rt::DeviceStore::setCurrent(nullptr);
        // The device type is asked once and kept, and one rename test changes the device set-up,
        // so the answer is dropped here for the next test to ask again.
        OstrelGamesKitDeviceInfo::dispose();
    }
    std::vector<RpcCall> posted() const { return net.calls(); }
    // Answers the latest request with a batch of one result, as encodeReply takes a list. A call
    // must have been posted first, and a test with two calls has to answer the first before it
    // sends the second.
    void reply(WireValue result) { net.last().reply(*RpcBatchCodec::encodeReply({std::move(result)})); }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
    std::string lastMessage() const { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : ""; }
    // The chosen button of a pair is dimmed to half and takes no taps, so it cannot be chosen
    // twice. The red channel is read for the whole tint, and 0.5 has an exact binary value, so
    // comparing with == holds.
    static bool chosenLook(const rt::DisplayObject& b) {
        return b.colorTransform().redMultiplier == 0.5 && !b.mouseEnabled();
    }
    static bool normalLook(const rt::DisplayObject& b) {
        return b.colorTransform().redMultiplier == 1 && b.mouseEnabled();
    }

    HubStage world;
    rpctest::ScriptedNet net;
    std::shared_ptr<rt::MemoryDeviceStore> store;
};

// ---- the More menu ----

TEST_F(Others, MenuLabelsOutlinedOnceAndTheBarTitled) {
    auto menu = open<OtherMain_POP>("OtherMain_POP_view");
    auto& c = OthersMainController::instance();
    EXPECT_EQ(c.backBar()->Txt_name_EB->text(), text("GUIDE_06"));
    EXPECT_FALSE(c.backBar()->back_DB->visible());
    // An assertion that stops the test, because the loop below reads entries 0 to 5 without a
    // check of its own.
    ASSERT_EQ(c.stkArray().size(), 6u);
    // The ids and the buttons are paired by position, and both follow the order in which the
    // controller collects its labels: entry 3 is EVENT_1023_27 on bbs_DB. A label added in the
    // middle shifts all after it.
    const char* ids[] = {"MENU_MISC_01", "MENU_MISC_02", "MENU_MISC_03", "EVENT_1023_27", "UI_DATA_16", "UI_DATA_21"};
    const std::shared_ptr<rt::MovieClip> buttons[] = {menu->news_DB, menu->setting_DB, menu->rename_DB,
                                                      menu->bbs_DB,  menu->clear_DB,   menu->help_DB};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(c.stkArray()[i]->text(), text(ids[i]));
        EXPECT_EQ(c.stkArray()[i]->parent(), buttons[i].get());
        ASSERT_NE(c.stkArray()[i]->stroke(), nullptr);
    }
    // A second opening wires the buttons again without outlining twice.
    menu->updata(nullptr);
    EXPECT_EQ(c.stkArray().size(), 6u);
    // After a language switch's drop the labels are in their buttons again, ready for the next
    // controller, which outlines each one once more.
    OthersMainController::destroy();
    EXPECT_EQ(DialogParts::textChild(*menu->news_DB, "_txt")->parent(), menu->news_DB.get());
    menu->updata(nullptr);
    ASSERT_EQ(OthersMainController::instance().stkArray().size(), 6u);
    EXPECT_EQ(OthersMainController::instance().stkArray()[0]->parent(), menu->news_DB.get());
}

TEST_F(Others, ReviewModeHidesTheSupportMailOnly) {
    GlobalManager::instance().reviewMode = true;
    auto menu = open<OtherMain_POP>("OtherMain_POP_view");
    // The names cross here: bbs_DB is the button that opens the support mail and help_DB the one
    // that opens the forum, as the address test shows, so it is bbs_DB that disappears.
    EXPECT_FALSE(menu->bbs_DB->visible());
    EXPECT_TRUE(menu->help_DB->visible());
}

TEST_F(Others, MailAndForumOpenTheirAddressesAndNothingWithoutAForum) {
    auto menu = open<OtherMain_POP>("OtherMain_POP_view");
    // With no forum address the tap does nothing at all, rather than open an empty one; the full
    // list compared at the end also shows that this first tap left no entry.
    GlobalManager::instance().bbsUrl = "";
    world.tap(*menu->help_DB);
    EXPECT_TRUE(rt::UrlOpener::recorded().empty());
    GlobalManager::instance().bbsUrl = "https://forum.velmora.example/board";
    world.tap(*menu->help_DB);
    world.tap(*menu->bbs_DB);
    EXPECT_EQ(rt::UrlOpener::recorded(),
              (std::vector<std::string>{"https://forum.velmora.example/board",
                                        std::string("mailto:") + OthersMainController::supportAddress()}));
}

TEST_F(Others, ClearingDataAsksFirstAndKeepsThePlayerLoggedIn) {
    auto menu = open<OtherMain_POP>("OtherMain_POP_view");
    PlayerController::storeObj("global", {{"BGM", "0"}, {"SFX", "1"}});
    auto& pd = PlayerData::instance();
    pd.loginName = "nia";
    pd.password = "secret";
    pd.idSaved = false;
    pd.name = "Nia";
    PopUpManager::instance().currPop = PopUpType::OtherMain_POP;
    world.tap(*menu->clear_DB);
    ASSERT_TRUE(Confirm_CP::onStage());
    EXPECT_EQ(Confirm_CP::instance().hook().lastText, Message::instance().DEL_CACHE);
    Confirm_CP::instance().clickCancel();
    EXPECT_EQ(store->keys().size(), 1u);
    EXPECT_EQ(pd.loginName, "nia");
    EXPECT_FALSE(pd.idSaved);

    world.tap(*menu->clear_DB);
    Confirm_CP::instance().clickOk();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(pd.loginName.empty());
    EXPECT_TRUE(pd.password.empty());
    EXPECT_TRUE(pd.idSaved);
    EXPECT_EQ(pd.name, "Nia");
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
    EXPECT_TRUE(SoundManager::instance().bgmEnabled());  // the choices in force stay
}

TEST_F(Others, MenuButtonsLeadToTheirScreens) {
    struct Row {
        std::shared_ptr<rt::MovieClip> OtherMain_POP::*button;
        const char* screen;
    } rows[] = {{&OtherMain_POP::setting_DB, PopUpType::Setting_POP}, {&OtherMain_POP::rename_DB, PopUpType::Rename_POP}};
    auto menu = open<OtherMain_POP>("OtherMain_POP_view");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screen);
        PopUpManager::instance().currPop = PopUpType::OtherMain_POP;
        // r.button applied to the menu gives the shared pointer and the outer star the clip. The
        // parentheses are needed, because .* binds more weakly than the unary star.
        world.tap(*((*menu).*r.button));
        EXPECT_EQ(PopUpManager::instance().currPop, r.screen);
        // Both set the back key to the menu.
        ASSERT_TRUE(PlayerController::backFunc());
        PlayerController::backFunc()();
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
    }
}

// ---- the settings ----

TEST_F(Others, SettingsShowTheStatesInForceDimmed) {
    // Over the three rows each of the four settings takes both of its values, so a button pair
    // that ignored its state would fail in some row.
    struct Row {
        bool bgm, sfx, note;
        const char* lang;
    } rows[] = {{true, true, true, "EN"}, {false, true, false, "JP"}, {true, false, true, "EN"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.lang) + (r.bgm ? " bgm" : "") + (r.sfx ? " sfx" : "") + (r.note ? " note" : ""));
        SoundManager::instance().setBgmEnabled(r.bgm);
        SoundManager::instance().setSfxEnabled(r.sfx);
        NotificationManager::instance().setNotificationEnabled(r.note);
        GlobalManagerState::language = r.lang;
        auto s = open<Setting_POP>("Setting_POP_view");
        EXPECT_TRUE(chosenLook(*(r.bgm ? s->bgm_ON_DB : s->bgm_OFF_DB)));
        EXPECT_TRUE(normalLook(*(r.bgm ? s->bgm_OFF_DB : s->bgm_ON_DB)));
        EXPECT_TRUE(chosenLook(*(r.sfx ? s->se_ON_DB : s->se_OFF_DB)));
        EXPECT_TRUE(normalLook(*(r.sfx ? s->se_OFF_DB : s->se_ON_DB)));
        EXPECT_TRUE(chosenLook(*(r.note ? s->notification_ON_DB : s->notification_OFF_DB)));
        EXPECT_TRUE(normalLook(*(r.note ? s->notification_OFF_DB : s->notification_ON_DB)));
        const bool jp = std::string(r.lang) == "JP";
        EXPECT_TRUE(chosenLook(*(jp ? s->language_JP_DB : s->language_EN_DB)));
        EXPECT_EQ(SettingController::instance().language(), r.lang);
        EXPECT_EQ(DialogParts::caption(s->language_JP_DB.get())->text(), "JP");
        EXPECT_EQ(s->Txt_static2_EB->text(), text("MISC_OPTION_01"));
        // The screen leaves while its controller still exists, then the controller is dropped, so
        // the next row's screen gets a new one that takes its states from the managers afresh.
        s->parent()->removeChild(s.get());
        SettingController::destroy();
    }
}

TEST_F(Others, SwitchesActAtOnceAndAreStoredWhenTheScreenIsLeft) {
    SoundManager::instance().setBgmEnabled(false);
    auto s = open<Setting_POP>("Setting_POP_view");
    world.tap(*s->bgm_ON_DB);
    EXPECT_TRUE(SoundManager::instance().bgmEnabled());
    EXPECT_EQ(SoundManager::instance().currentBGM(), "bgm_no_battle");
    EXPECT_TRUE(chosenLook(*s->bgm_ON_DB));
    world.tap(*s->se_OFF_DB);
    EXPECT_FALSE(SoundManager::instance().sfxEnabled());
    // Scheduling hands out rising ids, so a higher last id after OFF and ON shows that
    // notifications were scheduled again and not merely allowed.
    const auto idBefore = NotificationManager::instance().lastId();
    world.tap(*s->notification_OFF_DB);
    EXPECT_FALSE(NotificationManager::instance().notificationEnabled());
    world.tap(*s->notification_ON_DB);
    EXPECT_TRUE(NotificationManager::instance().notificationEnabled());
    EXPECT_GT(NotificationManager::instance().lastId(), idBefore);  // the seven scheduled anew
    // Switched once more after ON, so the 0 stored below has to come from the last tap; the state
    // before it would give 1.
    world.tap(*s->notification_OFF_DB);
    // Nothing is stored until the screen leaves the stage, by whatever way.
    EXPECT_FALSE(PlayerController::readObj("global"));
    s->parent()->removeChild(s.get());
    // Parsed before comparing, so key order and spacing do not matter; the values are the strings
    // 1 and 0, not numbers or booleans.
    EXPECT_EQ(nlohmann::json::parse(*PlayerController::readObj("global")), nlohmann::json({{"BGM", "1"}, {"SFX", "0"}}));
    EXPECT_EQ(nlohmann::json::parse(*PlayerController::readObj("globalNotification")),
              nlohmann::json({{"notification", "0"}}));
}

TEST_F(Others, ALanguageChosenAndUnchosenReturnsWithoutAQuestion) {
    auto s = open<Setting_POP>("Setting_POP_view");
    PopUpManager::instance().currPop = PopUpType::Setting_POP;
    world.tap(*s->language_JP_DB);
    EXPECT_TRUE(chosenLook(*s->language_JP_DB));
    EXPECT_TRUE(normalLook(*s->language_EN_DB));
    // The question depends on whether the shown choice differs from the language in force, not on
    // whether a button was tapped: EN to JP to EN ends where it began, so the return button leads
    // straight to the menu.
    world.tap(*s->language_EN_DB);
    world.tap(*s->return_DB);
    EXPECT_FALSE(Confirm_CP::onStage());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);

    // Another language asks first; cancel keeps the screen and the choice shown.
    s->parent()->removeChild(s.get());
    GlobalManager::instance().popLayer1->addChild(s);
    s->updata(nullptr);
    PopUpManager::instance().currPop = PopUpType::Setting_POP;
    world.tap(*s->language_JP_DB);
    world.tap(*s->return_DB);
    ASSERT_TRUE(Confirm_CP::onStage());
    EXPECT_EQ(Confirm_CP::instance().hook().lastText, Message::instance().BACK_TITLE);
    Confirm_CP::instance().clickCancel();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Setting_POP);
    // The choice and the language in force are two values: after Cancel JP is still shown as
    // chosen while the game still runs in EN.
    EXPECT_EQ(GlobalManagerState::language, "EN");
    EXPECT_TRUE(chosenLook(*s->language_JP_DB));
}

// ---- the rename screen ----

TEST_F(Others, NativeInputKeepsLettersAndDigitsInOrder) {
    auto r = open<Rename_POP>("Rename_POP_view");
    auto input = RenameController::instance().nativeInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->maxChars(), 9);
    EXPECT_EQ(r->Txt_Name_EB->parent(), nullptr);
    // Six characters go in, of which the space and the exclamation mark must be dropped and the
    // rest close up in order. The CHANGE event that typing would send is dispatched by hand below.
    input->setText("ab c!1");
    rt::Event change(rt::Event::CHANGE);
    input->dispatchEvent(change);
    EXPECT_EQ(input->text(), "abc1");
}

TEST_F(Others, OnlyNamesOfOneToNineCharactersAreSent) {
    // The lengths sit on both sides of each limit: 0 and 10 are refused, 1 and 9 are sent. setText
    // lets ten characters in although maxChars is 9, so the length check at confirm is what stops
    // the long name.
    struct Row {
        const char* name;
        bool sent;
    } rows[] = {{"", false}, {"abcdefghij", false}, {"a", true}, {"abcdefghi", true}};
    auto r = open<Rename_POP>("Rename_POP_view");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = posted().size();
        RenameController::instance().nativeInput()->setText(row.name);
        world.tap(*r->confirm_DB);
        if (row.sent) {
            ASSERT_EQ(posted().size(), before + 1);
            EXPECT_EQ(posted().back().name, "playerRename");
            EXPECT_EQ(posted().back().args[0].toText(), row.name);
            reply(WireValue::array({0}));
        } else {
            EXPECT_EQ(posted().size(), before);
            EXPECT_EQ(lastMessage(), Message::instance().NICK_NAME_INVALID);
            EXPECT_EQ(RenameController::instance().nativeInput()->text(), row.name);  // the text stays
            MessageBox_CP::instance().clickOk();
        }
        world.frames(4);
    }
}

TEST_F(Others, TheServersAnswerDecidesWhetherTheNameIsTaken) {
    auto r = open<Rename_POP>("Rename_POP_view");
    PlayerData::instance().name = "Old";
    PopUpManager::instance().currPop = PopUpType::Rename_POP;
    auto input = RenameController::instance().nativeInput();
    input->setText("Refused");
    RenameController::instance().doConfirm();
    // A result of 0 refuses: the input is emptied, the old name stays and no message is shown; the
    // same input then takes the second try.
    reply(WireValue::array({0}));
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(PlayerData::instance().name, "Old");
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Rename_POP);
    EXPECT_FALSE(MessageBox_CP::onStage());

    input->setText("Taken1");
    RenameController::instance().doConfirm();
    // The reply is a bare 1 and carries no name, so the record must take the name from what was
    // sent.
    reply(WireValue::array({1}));
    EXPECT_EQ(PlayerData::instance().name, "Taken1");
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
}

// Without a device type (a desktop) the layout's field is the input, as typed, unfiltered.
TEST_F(Others, WithoutADeviceTheLayoutsFieldIsTheInput) {
    rt::DeviceKit::configure(std::filesystem::temp_directory_path() / "velmora_rename_desk", "", "");
    OstrelGamesKitDeviceInfo::dispose();  // asked afresh
    auto r = open<Rename_POP>("Rename_POP_view");
    EXPECT_EQ(RenameController::instance().nativeInput(), nullptr);
    ASSERT_EQ(r->Txt_Name_EB->parent(), r.get());
    r->Txt_Name_EB->setText("a b!");
    world.tap(*r->confirm_DB);
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].args[0].toText(), "a b!");
}

// A reply that comes after the player left the screen still gives the record the name the
// server stored, and leads nowhere.
TEST_F(Others, ALateAcceptanceKeepsTheNameAndStaysWhereThePlayerIs) {
    auto r = open<Rename_POP>("Rename_POP_view");
    RenameController::instance().nativeInput()->setText("Late1");
    RenameController::instance().doConfirm();
    PopUpManager::mapToOthers();  // the back key, while the connecting indicator covers the screen
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
    // From here there is no input left to read, so the name that the late reply stores must have
    // been kept when the call was made.
    r->parent()->removeChild(r.get());
    EXPECT_EQ(RenameController::instance().nativeInput(), nullptr);  // let go with the screen
    PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
    reply(WireValue::array({1}));
    EXPECT_EQ(PlayerData::instance().name, "Late1");
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
}

TEST_F(Others, TheJapaneseTipShowsUnderTheLabelOnlyInJapanese) {
    for (const char* lang : {"EN", "JP"}) {
        SCOPED_TRACE(lang);
        GlobalManagerState::language = lang;
        auto r = open<Rename_POP>("Rename_POP_view");
        const auto& tip = RenameController::instance().tfTips();
        if (std::string(lang) == "EN") {
            EXPECT_EQ(tip, nullptr);
        } else {
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->parent(), r.get());
            EXPECT_EQ(tip->text(), text("UI_0904_45"));
            EXPECT_EQ(tip->defaultTextFormat().size, 15);
            EXPECT_DOUBLE_EQ(tip->y(), r->Txt_static_EB->y() + r->Txt_static_EB->height());
        }
        RenameController::destroy();
    }
}

// ---- the credits roll ----

class Credits : public Others {
protected:
    void SetUp() override {
        Others::SetUp();
        roll = open<Teams_POP>("Teams_POP_view");
        // open() puts the screen on the layer itself and does not go through the manager, so
        // currPop is set by hand; the tests read it to tell whether the roll sent the player away.
        PopUpManager::instance().currPop = PopUpType::Teams_POP;
    }
    TeamsContainer& tc() { return TeamsContainer::instance(); }
    // The pointer events go to the stage at a fixed x, as just the height counts for the roll; y
    // may lie far outside the stage.
    void press(double y) { world.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 320, y); }
    void move(double y) { world.stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, 320, y); }
    void release(double y) { world.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 320, y); }
    // The clock runs 24 frames a second and half a frame is added to round: 1.1 seconds are 26.4
    // frames, so 26 are run.
    void seconds(double s) { world.frames(static_cast<int>(s * 24 + 0.5)); }
    std::shared_ptr<Teams_POP> roll;
};

TEST_F(Credits, TheEndReachesMidScreenAfterSixtySecondsAndStays) {
    EXPECT_FALSE(roll->mouseEnabled());
    EXPECT_DOUBLE_EQ(tc().y(), -960);
    EXPECT_DOUBLE_EQ(tc().popHeight(), DialogParts::layout("Teams_POP_view")->height() - 480);
    seconds(30);
    // Even speed from -960 to popHeight in 60 seconds puts the roll halfway after 30: with a
    // popHeight of 2040 that would be 540. The tolerance of 30 leaves room for some frames either
    // way.
    EXPECT_NEAR(tc().y(), (tc().popHeight() - 960) / 2, 30);
    seconds(31);
    EXPECT_DOUBLE_EQ(tc().y(), tc().popHeight());
    ASSERT_TRUE(roll->scrollRect());
    EXPECT_DOUBLE_EQ(roll->scrollRect()->y, tc().popHeight());
    seconds(5);
    EXPECT_DOUBLE_EQ(tc().y(), tc().popHeight());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Teams_POP);
}

TEST_F(Credits, AQuickTapReturnsToTheMenu) {
    // The roll is well under way, so the tap is not judged at the start position. Press and
    // release one frame apart count as a tap; the drag tests wait five frames, about 208 ms, and
    // are not taken for one.
    seconds(2);
    press(500);
    world.frames(1);  // 42 ms
    release(500);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
}

TEST_F(Credits, DraggingStaysBetweenTheStartAndTheEnd) {
    seconds(1);
    press(400);
    world.frames(5);
    move(900);  // the finger down drives the roll back, past its start
    EXPECT_DOUBLE_EQ(tc().y(), -960);
    move(-99999);  // far up: past the end
    EXPECT_DOUBLE_EQ(tc().y(), tc().popHeight());
    EXPECT_FALSE(tc().rolling());
    release(-99999);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Teams_POP);
}

TEST_F(Credits, LettingGoResumesForTheShareLeftInWholeSeconds) {
    press(900);
    world.frames(5);
    // To the halfway point: 30 s of the 60 are left.
    const double half = (tc().popHeight() - 960) / 2;
    // The roll stands still while held, so it is still at its start of -960; moving the finger up
    // by half + 960 then puts it at half exactly.
    move(900 - (half + 960));
    EXPECT_DOUBLE_EQ(tc().y(), half);
    release(0);
    ASSERT_TRUE(tc().rolling());
    seconds(29);
    EXPECT_LT(tc().y(), tc().popHeight());
    // 29 seconds are 696 frames and 1.1 more are 26, which makes 722 against the 720 of the 30
    // seconds left.
    seconds(1.1);
    EXPECT_DOUBLE_EQ(tc().y(), tc().popHeight());
}

TEST_F(Credits, AfterLeavingByTheBackKeyTapsElsewhereStayThere) {
    seconds(1);
    PopUpManager::mapToOthers();  // what the back key does here
    roll->parent()->removeChild(roll.get());
    PopUpManager::instance().currPop = PopUpType::Setting_POP;
    // Press and release with no frame between would be a quick tap to a roll that still listened
    // on the stage, and would change currPop to the menu.
    press(500);
    release(500);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Setting_POP);
    EXPECT_FALSE(tc().rolling());
}

}  // namespace
}  // namespace velmora
