/*
 * Drives the login box, the login choice and the registration box through taps, typed text and
 * focus changes on a test stage, then checks what they show and which handlers ran. The boxes are
 * shared instances that outlive one test, so the fixture destroys them, along with the player data
 * and messages, before and after each case. Handlers built by the fixture raise counters, and
 * those counters show which way a box was left. The web login runs over a scripted transport, so
 * its request can be decoded and compared.
 */
#include <gtest/gtest.h>

#include "../common/DialogTestStage.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/FormatUtil.hpp"
#include "org/data/enum/Message.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/module/ui/gameStart/component/LoginBox_CP.hpp"
#include "org/module/ui/gameStart/component/LoginBox_CP_VO.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/gameStart/component/RegisterBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

namespace velmora {
namespace {

using testing::DialogStage;

class AccountBoxes : public ::testing::Test {
protected:
    AccountBoxes() { drop(); }
    // This body runs before the members are destroyed, so the boxes go while the stage they were
    // shown on still exists. The constructor's call likewise comes after the stage has been built.
    ~AccountBoxes() override { drop(); }
    static void drop() {
        LoginBox_CP::destroy();
        RegisterBox_CP::destroy();
        LoginOption_CP::destroy();
        PlayerData::destroy();
        Message::destory();
    }
    // Expected texts are looked up by id, so the checks follow the loaded language table and not
    // fixed wording.
    static std::string id(const char* languageId) { return LanguageManager::instance().getValueById(languageId); }
    // Position decides meaning: the first handler is confirm, the second cancel, the third
    // register. n may be 3 at most, the size of the counter table. Each handler copies a pointer
    // to a fixture counter, so it stays valid after the local table is gone.
    std::vector<LoginBox_CP::Handler> handlers(int n) {
        std::vector<LoginBox_CP::Handler> list;
        int* counts[] = {&confirmed, &cancelled, &registered};
        for (int i = 0; i < n; ++i) list.push_back([c = counts[i]] { ++*c; });
        return list;
    }
    // Focus has to come first, because the boxes react to it: an untouched input drops its prompt
    // and only then takes the text. Without it the prompt would still be in the field.
    void type(rt::TextField& field, const std::string& text) {
        world.stage->setFocus(&field);
        field.insertText(text);
    }
    void leave() { world.stage->setFocus(nullptr); }
    rt::Sprite& popLayer3() { return *GlobalManager::instance().popLayer3; }

    DialogStage world;
    int confirmed = 0, cancelled = 0, registered = 0;
};

TEST_F(AccountBoxes, LoginOkTakesTheNameWithoutSpacesOrAsksForBoth) {
    struct Row {
        const char* what;
        // An absent value and an empty string differ. Absent leaves the prompt in place, while ""
        // still focuses the input and so empties it, which is how the "no password" row gets a
        // blank password.
        std::optional<std::string> account, pwd;  // none: the input is not touched
        bool accepted;
        std::string name, password;
    } rows[] = {
        {"spaces only", "   ", "secret", false, "", ""},
        {"no password", "mika", "", false, "", ""},
        {"spaces between the letters", " m i ka ", "secret", true, "mika", "secret"},
        {"nothing touched: the prompts", std::nullopt, std::nullopt, true, "", ""},
    };
    // An untouched input hands over its prompt as if it had been typed. The account prompt is
    // expected after trimming, the password prompt exactly as it stands.
    const std::string promptName = FormatUtil::trim(id("THEME_InputAcount")), promptPwd = id("THEME_InputPassword");
    for (const auto& r : rows) {
        // The counter belongs to the fixture and would otherwise carry over from the row before.
        confirmed = 0;
        LoginBox_CP::destroy();  // a fresh box: the inputs hold their prompts
        auto& box = LoginBox_CP::instance();
        auto list = handlers(3);
        box.show(list);
        EXPECT_TRUE(list.empty()) << r.what << ": the caller's list loses the handlers";
        world.frames(6);
        if (r.account) type(*box.Txt_Account_EB, *r.account);
        if (r.pwd) type(*box.Txt_Password_EB, *r.pwd);
        leave();
        // Masking depends on the input having been touched, not on its contents: the row with an
        // empty password expects it masked, the row with nothing touched expects the prompt
        // readable.
        EXPECT_EQ(box.Txt_Password_EB->displayAsPassword(), r.pwd.has_value()) << r.what;
        world.tap(*box.okmc_DB);
        EXPECT_EQ(confirmed, r.accepted ? 1 : 0) << r.what;
        EXPECT_EQ(box.shown(), !r.accepted) << r.what;
        if (r.accepted) {
            EXPECT_EQ(box.loginName, r.account ? r.name : promptName) << r.what;
            EXPECT_EQ(box.password, r.pwd ? r.password : promptPwd) << r.what;
        } else {
            EXPECT_EQ(MessageBox_CP::instance().hook().lastText, Message::instance().LOGIN_BLANK) << r.what;
            EXPECT_FALSE(box.okmc_DB->mouseEnabled()) << r.what << ": OK waits for the message";
            MessageBox_CP::instance().clickOk();
            EXPECT_TRUE(box.okmc_DB->mouseEnabled()) << r.what;
            EXPECT_FALSE(box.loginName) << r.what;
            // A refused login leaves the box open, so it is closed here; the cover check below
            // then holds for both outcomes.
            box.hide();
        }
        EXPECT_FALSE(popLayer3().getChildByName("cover")) << r.what;
    }
}

TEST_F(AccountBoxes, LoginHandlersModesTickAndNoBackAction) {
    auto& box = LoginBox_CP::instance();
    // One handler: cancel and register only close the box.
    auto one = handlers(1);
    box.show(one);
    EXPECT_FALSE(PlayerController::backFunc()) << "the back key acts as on the screen below";
    EXPECT_TRUE(box.temp_DB->visible());
    EXPECT_EQ(box.Txt_Title_EB->text(), id("THEME_LoginAcount"));
    EXPECT_EQ(box.Txt_Confirm_EB->text(), id("THEME_Login"));
    world.frames(6);
    world.tap(*box.cancelmc_DB);
    EXPECT_FALSE(box.shown());
    // Summing all three counters also catches a cancel that wrongly runs the confirm handler, the
    // only one supplied.
    EXPECT_EQ(cancelled + registered + confirmed, 0);

    // Bind mode: the title and OK read "UI_0904_50", no clear-data panel; all three handlers.
    auto three = handlers(3);
    box.show(three, Constants::LOGINTYPE_OSTREL, true);
    EXPECT_FALSE(box.temp_DB->visible());
    EXPECT_EQ(box.Txt_Title_EB->text(), id("UI_0904_50"));
    EXPECT_EQ(box.Txt_Confirm_EB->text(), id("UI_0904_50"));
    world.frames(6);
    world.tap(*box.registermc_DB);
    EXPECT_EQ(registered, 1);
    EXPECT_FALSE(box.shown());

    // The tick: shown when built, flips idSaved, keeps its state to the next showing.
    ASSERT_TRUE(box.tick);
    EXPECT_TRUE(box.tick->visible());
    auto again = handlers(2);
    box.show(again);
    world.frames(6);
    world.tap(*box.checkbox_DB);
    // The tick and idSaved must move together: the first tap hides the tick and clears the flag,
    // and the tap after the second showing sets the flag again.
    EXPECT_FALSE(box.tick->visible());
    EXPECT_FALSE(PlayerData::instance().idSaved);
    box.hide();
    auto later = handlers(2);
    box.show(later);
    EXPECT_FALSE(box.tick->visible());
    world.frames(6);
    world.tap(*box.checkbox_DB);
    EXPECT_TRUE(PlayerData::instance().idSaved);
}

TEST_F(AccountBoxes, ClearDataWipesTheStoreOnlyOnConfirm) {
    auto store = std::make_shared<rt::MemoryDeviceStore>();
    // The current store is global to the process, so the test puts null back at its end; later
    // tests then don't find this one.
    rt::DeviceStore::setCurrent(store);
    ASSERT_TRUE(store->setString("VelmoraAccountInfo", "{}"));
    auto& pd = PlayerData::instance();
    pd.loginName = "mika";
    pd.password = "secret";
    // Starts false so that the true expected after clearing can only come from the clearing
    // itself.
    pd.idSaved = false;
    auto& box = LoginBox_CP::instance();
    auto list = handlers(3);
    box.show(list);
    world.frames(6);
    world.tap(*box.delcache_DB);
    Confirm_CP::instance().clickCancel();
    EXPECT_TRUE(store->getString("VelmoraAccountInfo"));
    EXPECT_TRUE(box.shown());
    world.tap(*box.delcache_DB);
    Confirm_CP::instance().clickOk();
    EXPECT_FALSE(store->getString("VelmoraAccountInfo"));
    EXPECT_TRUE(pd.loginName.empty());
    EXPECT_TRUE(pd.password.empty());
    EXPECT_TRUE(pd.idSaved);
    EXPECT_FALSE(box.shown());
    // Confirming the wipe closes the box by the cancel route, so the second handler runs once.
    EXPECT_EQ(cancelled, 1);
    rt::DeviceStore::setCurrent(nullptr);
}

TEST_F(AccountBoxes, WebViewLoginSendsTheTokenOfTheReturnedAddressOnce) {
    rpctest::ScriptedNet net;
    GlobalManager::instance().loginURL_out = "http://127.0.0.1:8790/vmr/vmrLogin.au";
    // Requests now land in net.channels instead of going over a network. The manager is destroyed
    // before the test returns, since net is a local object.
    ServerInterfaceManager::instance().setTransportFactory(net.factory());
    auto& box = LoginBox_CP::instance();
    box.updata(std::make_shared<LoginBox_CP_VO>());
    box.webViewLogin();
    rt::WebView* view = box.webView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shown());
    EXPECT_EQ(view->location(), GlobalManager::OSTREL_LOGIN);
    EXPECT_EQ(view->viewPort().x, 108);
    EXPECT_EQ(view->viewPort().y, 110);
    EXPECT_EQ(view->viewPort().width, 424);
    EXPECT_EQ(view->viewPort().height, 318);

    // The page's own steps send nothing; the address with the token ends the view.
    view->navigate("https://accounts.velmora.invalid/consent?step=2");
    EXPECT_TRUE(net.channels.empty());
    // The token sits in the part after "#", among other fields. Only the value between
    // "access_token=" and the next "&" is sent on, here "tok-42".
    view->navigate("https://game.velmora.invalid/back#access_token=tok-42&expires_in=3600&state=x");
    EXPECT_FALSE(view->shown());
    ASSERT_EQ(net.channels.size(), 1u);
    auto sent = RpcBatchCodec::decodeRequest(net.channels[0]->posts.at(0).body);
    ASSERT_TRUE(sent.ok) << sent.failure;
    ASSERT_EQ(sent.calls.size(), 1u);
    EXPECT_EQ(sent.calls[0].name, "platformLogin");
    ASSERT_EQ(sent.calls[0].args.size(), 1u);
    EXPECT_EQ(sent.calls[0].args[0].text(), "tok-42");
    // A disposed view reports nothing more.
    view->navigate("https://game.velmora.invalid/back#access_token=again&expires_in=1");
    // The count is still 1, so the second token, "again", started no request.
    EXPECT_EQ(net.channels.size(), 1u);
    ServerInterfaceManager::destroy();
}

TEST_F(AccountBoxes, LoginChoiceSecondButtonOpensTheLoginBoxWithItsHandlers) {
    auto& choice = LoginOption_CP::instance();
    // Only a confirm handler is given. It must travel through the choice into the login box, where
    // tapping OK raises the counter.
    choice.show(handlers(1), true);
    world.frames(6);
    world.tap(*choice.btnOT_DB);
    EXPECT_FALSE(choice.shown());
    auto& box = LoginBox_CP::instance();
    ASSERT_TRUE(box.shown());
    EXPECT_FALSE(box.temp_DB->visible()) << "the bind flag is handed on";
    EXPECT_EQ(box.loginType(), Constants::LOGINTYPE_OSTREL);
    world.frames(6);
    // Nothing was typed, so the prompts count as name and password and OK is accepted.
    world.tap(*box.okmc_DB);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(AccountBoxes, RegistrationChecksEachInputAsItIsLeft) {
    auto& box = RegisterBox_CP::instance();
    std::vector<RegisterBox_CP::Handler> list = handlers(2);
    box.show(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(box.Txt_AccountProblem_EB->text(), id("UI_0904_55"));
    EXPECT_EQ(box.Txt_PassProblem_EB->text(), id("UI_0904_56"));
    EXPECT_EQ(box.Txt_ReinputProblem_EB->text(), id("UI_0904_57"));
    world.frames(6);

    // While typing the account: its length; on leaving: its characters (no check outside 6-10).
    struct Account {
        std::string typed;
        const char* whileTyping;  // null: emptied
        const char* onLeaving;    // null: as while typing
    } accounts[] = {{"abc", "UI_0904_66", nullptr},
                    {"abcdefghijk", "UI_0904_67", nullptr},
                    {"Abcdef", nullptr, "UI_0904_62"},
                    {"abc-def", nullptr, "UI_0904_63"}};
    for (const auto& a : accounts) {
        // insertText adds to what the field holds, so each row starts from an empty one.
        box.Txt_Account_EB->setText("");
        type(*box.Txt_Account_EB, a.typed);
        EXPECT_EQ(box.Txt_AccountProblem_EB->text(), a.whileTyping ? id(a.whileTyping) : "") << a.typed;
        leave();
        // "abc" has 3 characters and "abcdefghijk" 11, so their length message stays after
        // leaving. "Abcdef" (6) and "abc-def" (7) pass the length check and get their message only
        // on leaving.
        const char* shown = a.onLeaving ? a.onLeaving : a.whileTyping;
        EXPECT_EQ(box.Txt_AccountProblem_EB->text(), shown ? id(shown) : "") << a.typed;
        EXPECT_FALSE(box.accountOk()) << a.typed;
    }
    // A typed piece without any allowed character is refused whole; one with some is kept.
    box.Txt_Account_EB->setText("");
    type(*box.Txt_Account_EB, "ab");
    box.Txt_Account_EB->insertText("-!");
    EXPECT_EQ(box.Txt_Account_EB->text(), "ab");
    // The hyphen gets in because "c" comes with it: the filter judges the inserted piece as a
    // whole. A disallowed character can therefore reach the field, and the check on leaving has to
    // report it.
    box.Txt_Account_EB->insertText("-c");
    EXPECT_EQ(box.Txt_Account_EB->text(), "ab-c");
    leave();

    // The first focus of each password input empties and masks it.
    for (auto* f : {box.Txt_Password_EB.get(), box.Txt_PwdReinput_EB.get()}) {
        EXPECT_FALSE(f->displayAsPassword());
        // Only the first focus empties the input. The rows below set a text and then focus the
        // field, so a second emptying would wipe the value under test.
        world.stage->setFocus(f);
        EXPECT_EQ(f->text(), "");
        EXPECT_TRUE(f->displayAsPassword());
    }
    leave();
    struct Passwords {
        const char* what;
        std::string pwd, again;
        // Also picks the problem line that is read. The pair "secret1" and "secret2" appears twice
        // to show that a mismatch is reported beside whichever input was left.
        bool leaveAgain;  // leave the second input (else the first)
        const char* problem;  // null: both passed
    } rows[] = {
        {"empty", "", "", false, "UI_0904_56"},
        {"a space", "abc def", "abc def", false, "UI_0904_68"},
        {"too short", "abc12", "abc12", false, "UI_0904_69"},
        {"too long", std::string(21, 'a'), std::string(21, 'a'), false, "UI_0904_70"},
        {"one character differs, first input", "secret1", "secret2", false, "UI_0904_71"},
        {"one character differs, second input", "secret1", "secret2", true, "UI_0904_71"},
        {"second input empty", "secret1", "", true, "UI_0904_57"},
        {"both the same", "Secret_1", "Secret_1", true, nullptr},
    };
    for (const auto& r : rows) {
        // The texts are set directly and checked only on leaving. Lengths 5 and 21 are refused,
        // while the 7 characters of "secret1" get as far as the comparison.
        box.Txt_Password_EB->setText(r.pwd);
        box.Txt_PwdReinput_EB->setText(r.again);
        auto& left = r.leaveAgain ? *box.Txt_PwdReinput_EB : *box.Txt_Password_EB;
        world.stage->setFocus(&left);
        leave();
        auto& line = r.leaveAgain ? *box.Txt_ReinputProblem_EB : *box.Txt_PassProblem_EB;
        EXPECT_EQ(line.text(), r.problem ? id(r.problem) : "") << r.what;
        // Both flags must hold together; for every row with a problem at least one has to be
        // false.
        EXPECT_EQ(box.passwordOk() && box.reinputOk(), r.problem == nullptr) << r.what;
    }
    // The account never passed: OK shows the registration error and waits for its OK.
    world.tap(*box.okmc_DB);
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, Message::instance().REGISTER_ERROR);
    EXPECT_FALSE(box.okmc_DB->mouseEnabled());
    MessageBox_CP::instance().clickOk();
    EXPECT_TRUE(box.okmc_DB->mouseEnabled());
    EXPECT_TRUE(box.shown());
    world.tap(*box.cancelmc_DB);
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(cancelled, 1);
    // The inputs keep their contents to the next showing.
    auto next = handlers(2);
    box.show(next);
    // "Secret_1" comes from the last password row; showing the box again neither empties the input
    // nor brings its prompt back.
    EXPECT_EQ(box.Txt_Password_EB->text(), "Secret_1");
}

}  // namespace
}  // namespace velmora
