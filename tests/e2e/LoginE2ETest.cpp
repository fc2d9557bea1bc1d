// The login road end to end: the headless client against the stand-in server on a free port,
// driven the way a player would through the automation driver.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/DataUpdateManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/gameStart/component/LoginBox_CP.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/gameStart/component/RegisterBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/display/Stage.hpp"
#include "support/E2EClient.hpp"

using namespace velmora;

namespace {

constexpr const char* kStart = "**.Game_Start_POP.**.confirm_start_DB";
constexpr const char* kPetScreen = "**.Pet_Selecting_POP";
constexpr const char* kNameScreen = "**.Name_Input_POP";

class LoginE2E : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(m_client.port(), 0); }
    rt::automation::Driver& driver() { return m_client.driver(); }
    // Starts the client in the language of the locale and waits for the title's Start button.
    void startClient(const std::string& locale, const std::function<void()>& beforeStart = {}) {
        ASSERT_TRUE(m_client.start(locale, beforeStart));
        ASSERT_TRUE(m_client.waitShown(kStart, 5000));
    }
    bool waitServed(const std::string& call, int ms = 10000) {
        return m_client.driver().runUntil([&] { return m_client.served(call) > 0; }, ms);
    }
    // Lets the screen settle, then compares the stage with the committed picture.
    void compareShot(const std::string& name) {
        m_client.driver().stepFrames(24);
        m_client.compareShot("login", name);
    }

    velmora::testing::E2EClient m_client{std::string("login_") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// A new install: title, Start, first pet, name, creation batch, welcome hook; then the reminders
// in the player's language; screenshots of the three screens in both languages.
class NewPlayerE2E : public LoginE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewPlayerE2E, NewInstallCreatesThePlayer) {
    const std::string lang = GetParam();
    startClient(lang == "jp" ? "ja-JP" : "en-US");
    compareShot("title_" + lang);

    { auto r = driver().tap(kStart); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(m_client.waitShown(kPetScreen, 10000)) << m_client.serverLog();
    EXPECT_EQ(m_client.served("quickNewLogin"), 1);
    EXPECT_EQ(m_client.served("quickRegist"), 1);
    EXPECT_EQ(m_client.served("getDict"), 0);  // no dictionaries before the player exists
    compareShot("first_pet_" + lang);

    // The second pet, then confirm: the name screen.
    { auto r = driver().tap("**.Pet_Selecting_POP.pet2_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    { auto r = driver().tap("**.Pet_Selecting_POP.**.confirmleft_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(m_client.waitShown(kNameScreen, 5000));
    EXPECT_EQ(PlayerData::instance()._petSelected, 5);

    // Only letters and digits stay; the tenth character cannot be typed.
    { auto r = driver().tap("**.nativeText"); ASSERT_TRUE(r.ok()) << r.message(); }
    { auto r = driver().typeText("Mi a_7"); ASSERT_TRUE(r.ok()) << r.message(); }
    driver().stepFrames(2);
    ASSERT_TRUE(driver().typeText("bcdefgh").ok());
    driver().stepFrames(2);
    compareShot("name_" + lang);
    { auto r = driver().tap("**.Name_Input_POP.**.confirm_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(m_client.waitShown("**.Welcome_POP", 15000)) << m_client.serverLog();
    EXPECT_EQ(PlayerData::instance().name.size(), 9u);
    EXPECT_EQ(PlayerData::instance().name.substr(0, 4), "Mia7");
    EXPECT_EQ(m_client.served("quickPlay"), 1);
    EXPECT_EQ(m_client.served("createPlayer"), 0);
    EXPECT_NE(PlayerData::UID, "-1");
    EXPECT_EQ(PlayerData::idArr[1], PlayerData::UID);
    EXPECT_EQ(PlayerData::instance().stepNO(), 1);
    EXPECT_TRUE(PlayerData::instance().helpON);
    EXPECT_TRUE(waitServed("finishTutorial"));
    EXPECT_TRUE(PlayerController::instance().recoverRunning());
    // A quick login never writes the account record.
    EXPECT_FALSE(PlayerController::readObj("VelmoraAccountInfo"));

    // The seven reminders, in the player's language, as the notification stand-in recorded them.
    std::ifstream in(m_client.dataDir() / "notifications.json");
    ASSERT_TRUE(in.good());
    const auto doc = nlohmann::json::parse(in);
    ASSERT_EQ(doc["scheduled"].size(), 7u);
    const std::string body = doc["scheduled"][0]["body"];
    EXPECT_FALSE(body.empty());
    const bool japanese = body.find("\xE3") != std::string::npos;  // kana and kanji start with E3..E9
    EXPECT_EQ(japanese, lang == "jp") << body;
    for (const auto& n : doc["scheduled"]) {
        EXPECT_EQ(n["repeat"], 3);
        EXPECT_GT(n["delaySeconds"].get<long>(), 0);
        EXPECT_LE(n["delaySeconds"].get<long>(), 7 * 86400);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NewPlayerE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

// A returning player: the login batch opens home; the back key on the title asks to exit; a
// forced logout returns to the title; the energy due is added on activation.
TEST_F(LoginE2E, ReturningPlayerSessionLifecycle) {
    startClient("en-US");
    // The back key on the title shows the exit confirmation.
    EXPECT_FALSE(driver().pressBack());  // taken by the game
    EXPECT_TRUE(m_client.waitShown("**.Quit_CP", 2000));
    EXPECT_FALSE(driver().pressBack());  // a second press closes it again
    driver().stepFrames(8);
    EXPECT_EQ(driver().find("**.Quit_CP"), nullptr);

    // First run of this device: create the player over the screens.
    { auto r = driver().tap(kStart); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(m_client.waitShown(kPetScreen, 10000));
    { auto r = driver().tap("**.Pet_Selecting_POP.**.confirmleft_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(m_client.waitShown(kNameScreen, 5000));
    { auto r = driver().tap("**.nativeText"); ASSERT_TRUE(r.ok()) << r.message(); }
    { auto r = driver().typeText("Rin"); ASSERT_TRUE(r.ok()) << r.message(); }
    { auto r = driver().tap("**.Name_Input_POP.**.confirm_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(m_client.waitShown("**.Welcome_POP", 15000)) << m_client.serverLog();
    EXPECT_EQ(PlayerData::instance()._petSelected, 1);
    // Closing the welcome window opens the map for the tutorial.
    driver().stepFrames(12);
    { auto r = driver().tap("**.Welcome_POP.**.close_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(driver().runUntil([] { return PopUpManager::instance().currPop == PopUpType::Map_POP; }, 5000));
    ASSERT_TRUE(m_client.waitShown("**.Map_POP", 5000));
    driver().stepFrames(24);  // confirm without a tap sends kind 1

    // Back to the title (as a forced logout does), then Start again: the login batch and home.
    PopUpManager::othersToTitle();
    ASSERT_TRUE(m_client.waitShown(kStart, 5000)) << driver().resolve(kStart).error().message << " "
                                         << driver().displayTree().dump().substr(0, 3000);
    EXPECT_EQ(PlayerData::idArr[0], "-1");  // the session starts over
    { auto r = driver().tap(kStart); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(driver().runUntil([] { return PopUpManager::instance().currPop == PopUpType::Home_Page_POP ||
                                               PopUpManager::instance().currPop == PopUpType::Map_POP; },
                                   15000))
        << m_client.serverLog();
    EXPECT_EQ(m_client.served("quickNewLogin"), 2);
    EXPECT_EQ(m_client.served("quickRegist"), 1);
    EXPECT_GE(m_client.served("quickPlayerLogin") + m_client.served("quickPlayerLoginNoRecord"), 1);
    EXPECT_TRUE(waitServed("getTutorialProgress"));
    EXPECT_TRUE(waitServed("getPVPHistory"));
    EXPECT_TRUE(waitServed("getUserFriendList"));
    EXPECT_TRUE(waitServed("getFreshThing"));
    // Tutorial step 1 after creation: the map opens for the tutorial.
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    EXPECT_NE(PlayerData::key, "-1");

    // Deactivation and activation: 10 of 20 energy and 2,000 s since the stamp give 3 points.
    auto& pd = PlayerData::instance();
    pd.staminaMax = 20;
    pd.setStamina(10);
    const auto now = ServerTime::instance().currentServerTime();
    pd.staminaRecover = static_cast<double>(now - 2000) * 1000.0;
    m_client.app().deactivate();
    EXPECT_FALSE(PlayerController::instance().isActive);
    EXPECT_EQ(m_client.app().stage().frameRate(), 4);
    m_client.app().activate();
    EXPECT_TRUE(PlayerController::instance().isActive);
    EXPECT_EQ(pd.stamina(), 13);
    // The 200 s left over from the last period are kept for the next point.
    EXPECT_NEAR(pd.staminaRecover / 1000.0, static_cast<double>(now - 200), 2.0);

    // A battle flag with no saved battle in the store: nothing to restore, the flag is cleared and
    // home opens; with a saved battle the battle screen opens to restore it.
    pd.isInBattle = true;
    PlayerController::getTutorialStep(WireValue::array({WireValue(0), WireValue::array({WireValue(10)})}));
    EXPECT_FALSE(pd.isInBattle);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
    driver().stepFrames(24);
    // An entry that does not read as a whole battle is not restored either: home opens again.
    pd.isInBattle = true;
    ASSERT_TRUE(PlayerController::storeObj(PlayerData::UID + "_BattleData", nlohmann::json{{"bout", 1}}));
    PlayerController::getTutorialStep(WireValue::array({WireValue(0), WireValue::array({WireValue(10)})}));
    EXPECT_FALSE(pd.isInBattle);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
    driver().stepFrames(24);
    // A whole saved battle: one bout of one monster, the team's HP and the board.
    const nlohmann::json monster = {{"id", "1"},  {"name", "Sprout"}, {"element", 2},       {"hp", 300},
                                    {"atk", 40},  {"def", 5},         {"cd", 2},            {"eggsytle", "egg_2"},
                                    {"boundID", 1}, {"resName", "m_001"}, {"coin", 10},     {"dropCoin", -1},
                                    {"dropPetID", -1}};
    // Rows shifted by one: no run of three anywhere.
    nlohmann::json chess = nlohmann::json::array();
    for (int r = 0; r < 5; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < 6; ++c) row.push_back((r + c) % 6);
        chess.push_back(row);
    }
    const nlohmann::json saved = {
        {"battleVO",
         {{"boutNum", 1}, {"currBout", 0}, {"key", "saved-key"}, {"levelID", 10}, {"colorType", "111111"},
          {"bouts", nlohmann::json::array({{{"id", 1}, {"monsters", nlohmann::json::array({monster})}}})}}},
        {"boutMonsters", nlohmann::json::array({{{"index", 0}, {"hp", 120}}})},
        {"battleInfo", {{"currHP", 50}}},
        {"chess", chess}};
    pd.isInBattle = true;
    ASSERT_TRUE(PlayerController::storeObj(PlayerData::UID + "_BattleData", saved));
    PlayerController::getTutorialStep(WireValue::array({WireValue(0), WireValue::array({WireValue(10)})}));
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Battle_POP);
    driver().stepFrames(24);

    // The data refresh: nothing on the battle screen, nothing at exactly an hour, the five calls
    // of one batch a second later.
    auto& refresh = DataUpdateManager::instance();
    ASSERT_TRUE(refresh.initialized());
    const auto stamp = refresh.stamp();
    const int synced = m_client.served("synsTime");
    ServerTime::instance().setCurrentServerTime(static_cast<double>(stamp + 7200) * 1000.0);
    refresh.update();  // on Battle_POP
    PopUpManager::goToHomePage();
    driver().stepFrames(24);
    // (the clock runs on with the frames: set it right before the call)
    ServerTime::instance().setCurrentServerTime(static_cast<double>(stamp + 3600) * 1000.0);
    refresh.update();
    driver().stepFrames(24);
    EXPECT_EQ(m_client.served("synsTime"), synced);
    EXPECT_EQ(m_client.served("getFriendPoint"), 0);
    ServerTime::instance().setCurrentServerTime(static_cast<double>(stamp + 3601) * 1000.0);
    refresh.update();
    ASSERT_TRUE(waitServed("synsTime")) << m_client.serverLog();
    EXPECT_EQ(m_client.served("getFriendPoint"), 1);
    EXPECT_EQ(m_client.served("getSynsUserFriend"), 1);
    EXPECT_EQ(m_client.served("recoverStamina"), 1);
    EXPECT_EQ(m_client.served("getUserFriendHistoryData"), 1);

    // A forced logout: a stale session key is refused with 800 and the game returns to the title.
    PlayerData::idArr[2] = "stale";
    ServerInterfaceManager::instance().callDataServer("getFriendPoint", {});
    ASSERT_TRUE(m_client.waitShown("**.MessageBox_CP.**.okmc_DB")) << m_client.serverLog();
    driver().stepFrames(24);
    { auto r = driver().tap("**.MessageBox_CP.**.okmc_DB"); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(driver().runUntil([] { return PopUpManager::instance().currPop == PopUpType::Game_Start_POP; }, 10000))
        << m_client.serverLog();
}

// A device whose stored account is a Facebook one logs in with "faceIDLogin", no Facebook dialog.
TEST_F(LoginE2E, StoredFacebookAccountLogsInByFacebookId) {
    startClient("en-US", [] {
        (void)PlayerController::storeObj(
            "VelmoraAccountInfo",
            nlohmann::json{{"name", "Aya"}, {"pwd", ""}, {"idSaved", true}, {"facebookID", "fb-4711"}});
    });
    // A failed Facebook profile request hides the connecting indicator and tells the player.
    Connecting_CP::showConnecting();
    LoginOption_CP::instance().FBGraphCallback(nlohmann::json{{"error", {{"message", "no open session"}}}});
    EXPECT_FALSE(Connecting_CP::isShown());
    EXPECT_TRUE(MessageBox_CP::onStage());
    MessageBox_CP::instance().clickOk();
    driver().stepFrames(12);
    { auto r = driver().tap(kStart); ASSERT_TRUE(r.ok()) << r.message(); }
    ASSERT_TRUE(waitServed("faceIDLogin")) << m_client.serverLog();
    EXPECT_EQ(m_client.served("quickNewLogin"), 0);
    // The server has no account for this Facebook user: the account is registered with the name.
    ASSERT_TRUE(m_client.waitShown(kPetScreen, 10000)) << m_client.serverLog();
    EXPECT_EQ(m_client.served("acccountRegist"), 1);
    EXPECT_TRUE(PlayerData::instance().hasBindGift);
    EXPECT_EQ(PlayerData::instance().loginName, "Aya");
}

}  // namespace

namespace {

// The account boxes over the title in both languages: the login box as a binding flow opens it
// (its OK runs the flow's continuation), the login box of the account login, and the
// registration box checking its name against the stand-in's registration service and
// registering.
class AccountBoxesE2E : public LoginE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(AccountBoxesE2E, LoginAndRegistrationBoxes) {
    const std::string lang = GetParam();
    startClient(lang == "jp" ? "ja-JP" : "en-US");
    auto tapPath = [&](const char* path) {
        auto r = driver().tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    };
    // A tap on a box's title takes the focus from its inputs (no caret in the shots).
    auto unfocus = [&](const rt::DisplayObject& title) {
        const rt::Rect r = title.getBounds(&m_client.app().stage());
        ASSERT_TRUE(driver().tapAt(r.x + 8, r.y + r.height / 2).ok());
        driver().stepFrames(2);
    };

    int bound = 0;
    LoginOption_CP::instance().show({[&] { ++bound; }}, true);
    ASSERT_TRUE(m_client.waitShown("**.LoginOption_CP.**.btnOT_DB", 2000));
    driver().stepFrames(12);
    tapPath("**.LoginOption_CP.**.btnOT_DB");
    ASSERT_TRUE(m_client.waitShown("**.LoginBox_CP.**.okmc_DB", 2000));
    driver().stepFrames(12);
    compareShot("login_box_bind_" + lang);
    tapPath("**.LoginBox_CP.**.okmc_DB");
    EXPECT_EQ(bound, 1) << "OK runs the binding flow's continuation";
    EXPECT_EQ(driver().find("**.LoginBox_CP"), nullptr);

    // The account login's box, with a name typed.
    auto& login = LoginBox_CP::instance();
    std::vector<LoginBox_CP::Handler> none;
    login.show(none);
    driver().stepFrames(12);
    ASSERT_TRUE(driver().typeText("mika 7", "**.LoginBox_CP.**.Txt_Account_EB").ok());
    ASSERT_TRUE(driver().typeText("secret", "**.LoginBox_CP.**.Txt_Password_EB").ok());
    unfocus(*login.Txt_Title_EB);
    compareShot("login_box_" + lang);
    tapPath("**.LoginBox_CP.**.okmc_DB");
    EXPECT_EQ(login.loginName, "mika7");
    EXPECT_EQ(login.password, "secret");

    // Registration: the name is checked on leaving its input, then the account is registered.
    int registered = 0;
    std::vector<RegisterBox_CP::Handler> handlers{[&] { ++registered; }};
    auto& reg = RegisterBox_CP::instance();
    reg.show(handlers);
    driver().stepFrames(12);
    ASSERT_TRUE(driver().typeText("nia_2026", "**.RegisterBox_CP.Txt_Account_EB").ok());
    ASSERT_TRUE(driver().typeText("secret_1", "**.RegisterBox_CP.Txt_Password_EB").ok());
    ASSERT_TRUE(driver().runUntil([&] { return reg.accountOk(); }, 10000))
        << "the name check: " << reg.Txt_AccountProblem_EB->text();
    ASSERT_TRUE(driver().typeText("secret_1", "**.RegisterBox_CP.Txt_PwdReinput_EB").ok());
    unfocus(*reg.Txt_title_EB);
    EXPECT_TRUE(reg.passwordOk() && reg.reinputOk());
    compareShot("register_box_" + lang);
    tapPath("**.RegisterBox_CP.okmc_DB");
    ASSERT_TRUE(driver().runUntil([&] { return registered == 1; }, 10000)) << m_client.serverLog();
    EXPECT_FALSE(reg.shown());
    EXPECT_EQ(PlayerData::instance().loginName, "nia_2026");

    // The same name again: the check says it is taken, and OK is refused.
    std::vector<RegisterBox_CP::Handler> again;
    reg.show(again);
    driver().stepFrames(12);
    ASSERT_TRUE(driver().typeText("nia_2026", "**.RegisterBox_CP.Txt_Account_EB").ok());
    unfocus(*reg.Txt_title_EB);
    ASSERT_TRUE(driver().runUntil([&] { return reg.Txt_AccountProblem_EB->text() == "This name is already taken."; },
                                   10000))
        << reg.Txt_AccountProblem_EB->text();
    EXPECT_FALSE(reg.accountOk());
    tapPath("**.RegisterBox_CP.okmc_DB");
    EXPECT_TRUE(MessageBox_CP::onStage());
    EXPECT_EQ(registered, 1);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccountBoxesE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
