// The More menu end to end: a player past the tutorial logs in, opens the menu from the hub bar,
// switches the music off in the settings, renames the character (a free name, then a taken one),
// watches the credits roll and opens the sign-in calendar, in both languages, with screenshots.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "game/controller/PlayerController.hpp"
#include "game/controller/others/OthersMainController.hpp"
#include "game/controller/others/RenameController.hpp"
#include "game/controller/others/SettingController.hpp"
#include "game/controller/others/TeamsContainer.hpp"
#include "game/data/CalendarData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/gameStart/component/Calendar_CP.hpp"
#include "rt/device/NativeText.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

class OthersE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_client = std::make_unique<velmora::testing::E2EClient>(std::string("others_") + GetParam());
        ASSERT_GT(m_client->port(), 0);
        ASSERT_TRUE(m_client->start(lang() == "jp" ? "ja-JP" : "en-US"));
    }
    void TearDown() override { m_client.reset(); }
    std::string lang() const { return GetParam(); }

    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return m_client->waitScreen(type); }
    void tap(const char* path) { m_client->tapShown(path); }
    // The hub bar (its ticker and glows move with the real time the server takes) and the
    // assistant's bobbing figure are left out of the pictures.
    void shot(const std::string& name, bool bar = true) {
        driver().stepFrames(24);
        static const std::vector<test::SkippedArea> kBarAndAssistant = {{0, 822, 640, 138}, {0, 420, 290, 402}};
        client().compareShot("others", name + "_" + lang(), bar ? kBarAndAssistant : std::vector<test::SkippedArea>{});
    }
    std::string messageText() { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : ""; }

    void typeName(const std::string& name) {
        tap("**.nativeText");
        ASSERT_TRUE(driver().typeText(name).ok());
        driver().stepFrames(2);
    }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(OthersE2E, TheMoreMenuItsSettingsRenameCreditsAndCalendar) {
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome("Rover"));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    // Home -> the hub bar's More button -> the menu.
    tap("**.Common_POP.**.other_DB");
    ASSERT_TRUE(onScreen(PopUpType::OtherMain_POP));
    ASSERT_TRUE(client().waitShown("**.OtherMain_POP.**.help_DB"));
    shot("others_menu");

    // The news button shows the picture news of the login again; closing it leads on to nothing,
    // not even the daily summon offer that a free draw still due would bring after a login.
    tap("**.OtherMain_POP.**.news_DB");
    ASSERT_TRUE(client().waitShown("**.PictureNews_POP.**.close_DB")) << "the login brought picture news";
    tap("**.PictureNews_POP.**.close_DB");
    driver().stepFrames(48);
    EXPECT_TRUE(PlayerData::instance().canSummon);
    const rt::DisplayObject* offer = driver().find("**.Summon_Daily_POP");
    EXPECT_FALSE(offer && offer->stage()) << "the start-up chain is not continued";
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);

    // Settings: music off acts at once and is stored when the screen is left.
    tap("**.OtherMain_POP.**.setting_DB");
    ASSERT_TRUE(onScreen(PopUpType::Setting_POP));
    ASSERT_TRUE(SoundManager::instance().bgmEnabled());
    tap("**.Setting_POP.**.bgm_OFF_DB");
    EXPECT_FALSE(SoundManager::instance().bgmEnabled());
    EXPECT_FALSE(SoundManager::instance().isPlaying("bgm_no_battle"));
    shot("others_settings");
    tap("**.Setting_POP.**.return_DB");
    ASSERT_TRUE(onScreen(PopUpType::OtherMain_POP));
    const auto stored = PlayerController::readObj("global");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(nlohmann::json::parse(*stored), nlohmann::json({{"BGM", "0"}, {"SFX", "1"}}));

    // Rename: a free name is taken over and the menu comes back.
    tap("**.OtherMain_POP.**.rename_DB");
    ASSERT_TRUE(onScreen(PopUpType::Rename_POP));
    ASSERT_NO_FATAL_FAILURE(typeName("Comet7"));
    shot("others_rename");
    tap("**.Rename_POP.**.confirm_DB");
    ASSERT_TRUE(onScreen(PopUpType::OtherMain_POP)) << client().serverLog();
    EXPECT_EQ(PlayerData::instance().name, "Comet7");
    // A name another player holds: the server's refusal in a message box, the screen stays.
    tap("**.OtherMain_POP.**.rename_DB");
    ASSERT_TRUE(onScreen(PopUpType::Rename_POP));
    ASSERT_NO_FATAL_FAILURE(typeName("Aria"));
    tap("**.Rename_POP.**.confirm_DB");
    ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
    EXPECT_EQ(messageText(), lang() == "jp" ? "この名前はすでに使われています。" : "This name is already taken.");
    shot("others_rename_refused");
    tap("**.MessageBox_CP.**.okmc_DB");
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Rename_POP);
    // The input is back over its field with the refused text, to be edited.
    EXPECT_EQ(RenameController::instance().inputValue(), "Aria");
    ASSERT_NE(RenameController::instance().nativeInput(), nullptr);
    EXPECT_NE(RenameController::instance().nativeInput()->stage(), nullptr);
    EXPECT_EQ(PlayerData::instance().name, "Comet7");
    tap("**.Rename_POP.**.cancel_DB");
    ASSERT_TRUE(onScreen(PopUpType::OtherMain_POP));

    // The credits roll, reached only through the menu's operation: shot halfway, then a quick tap
    // returns to the menu.
    driver().stepFrames(24);
    OthersMainController::instance().clickTeams();
    ASSERT_TRUE(onScreen(PopUpType::Teams_POP));
    driver().advance(30000);
    EXPECT_TRUE(TeamsContainer::instance().rolling());
    EXPECT_GT(TeamsContainer::instance().y(), 0);
    EXPECT_LT(TeamsContainer::instance().y(), TeamsContainer::instance().popHeight());
    client().compareShot("others", "others_credits_" + lang());
    ASSERT_TRUE(driver().tapAt(320, 480).ok());
    ASSERT_TRUE(onScreen(PopUpType::OtherMain_POP));

    // The sign-in calendar as the menu opens it, on a pinned day (Wednesday 18 March 2026, noon
    // UTC, the same date in every time zone the machine may use) with days of every kind; the
    // week of the 8th is signed in and unclaimed, so its reward button glows.
    driver().stepFrames(24);
    ServerTime::instance().setCurrentServerTime(1773835200000.0);
    CalendarData::List days;
    const char* kinds[] = {CalendarVO::GOLD, CalendarVO::DIAMOND, CalendarVO::FRIEND};
    for (int d = 1; d <= 31; ++d) {
        auto vo = std::make_shared<CalendarVO>();
        vo->id = std::string("03") + (d < 10 ? "0" : "") + std::to_string(d);
        vo->rewardType = kinds[d % 3];
        vo->reward = "100";
        vo->setSignIn(d <= 18 && d % 4 != 0);
        vo->setIsGet(d <= 7);
        days.push_back(vo);
    }
    CalendarData::instance().setItems(days);
    OthersMainController::instance().clickCalendar();
    ASSERT_TRUE(Calendar_CP::instance().shown());
    EXPECT_TRUE(Calendar_CP::instance().canGet());
    shot("others_calendar");
    // Claiming the glowing week answers with the reward message.
    std::size_t active = 0;
    const auto lines = Calendar_CP::instance().lines();
    while (active < lines.size() && !lines[active].active) ++active;
    ASSERT_LT(active, lines.size());
    EXPECT_EQ(lines[active].firstDay, "2026-03-08");
    Calendar_CP::instance().tapReward(active);
    ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
    EXPECT_EQ(client().served("getDailyAttendanceGift"), 1);
    tap("**.MessageBox_CP.**.okmc_DB");
    EXPECT_FALSE(Calendar_CP::instance().canGet());
    // With nothing left to claim, a tap anywhere closes it.
    ASSERT_TRUE(driver().tapAt(320, 480).ok());
    driver().stepFrames(12);
    EXPECT_FALSE(Calendar_CP::instance().shown());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
}

// The other language chosen in the settings: OK on the question drops the game and reloads it
// from the title screen in that language, and the player logs in again to the More menu's texts
// in it.
TEST_P(OthersE2E, ALanguageSwitchReloadsFromTheTitle) {
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome("Polyglot"));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    const std::string other = lang() == "jp" ? "EN" : "JP";
    tap("**.Common_POP.**.other_DB");
    tap("**.OtherMain_POP.**.setting_DB");
    ASSERT_TRUE(onScreen(PopUpType::Setting_POP));
    tap(other == "JP" ? "**.Setting_POP.**.language_JP_DB" : "**.Setting_POP.**.language_EN_DB");
    tap("**.Setting_POP.**.return_DB");
    tap("**.Confirm_CP.**.confirm2_DB");
    ASSERT_TRUE(onScreen(PopUpType::Game_Start_POP));
    EXPECT_EQ(GlobalManagerState::language, other);
    EXPECT_FALSE(SettingController::exists());
    ASSERT_TRUE(driver().runUntil([] { return InitManager::instance().complete(); }, 20000)) << client().serverLog();
    const std::string more = other == "JP" ? "その他" : "More";
    EXPECT_EQ(LanguageManager::instance().getValueById("GUIDE_06"), more);
    tap("**.Game_Start_POP.**.confirm_start_DB");
    ASSERT_TRUE(onScreen(PopUpType::Home_Page_POP)) << client().serverLog();
    tap("**.PictureNews_POP.**.close_DB");
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    // The requests and motions after login put the shared cover up now and then; the bar takes
    // taps once it has stayed off for a moment.
    const auto uncovered = [] { return GlobalManager::instance().coverParent() == nullptr; };
    ASSERT_TRUE(driver().runUntil(uncovered, 10000));
    driver().stepFrames(12);
    ASSERT_TRUE(driver().runUntil(uncovered, 10000));
    tap("**.Common_POP.**.other_DB");
    ASSERT_TRUE(onScreen(PopUpType::OtherMain_POP));
    ASSERT_TRUE(client().waitShown("**.OtherMain_POP.**.help_DB"));
    EXPECT_EQ(OthersMainController::instance().backBar()->Txt_name_EB->text(), more);
    ASSERT_EQ(OthersMainController::instance().stkArray().size(), 6u);
    EXPECT_EQ(OthersMainController::instance().stkArray()[1]->text(), other == "JP" ? "設定" : "Settings");
    EXPECT_EQ(OthersMainController::instance().stkArray()[1]->parent()->name(), "setting_DB");
}

// Clear Data wipes the device store and leaves the player on the menu; the next start has no
// cached dictionaries, so they come from the server again, and the same device logs in again.
TEST_P(OthersE2E, ClearingDataMakesTheNextStartFetchTheDictionaries) {
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome("Tidy"));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    // The new player fetched them; the second login took them from the device.
    ASSERT_EQ(client().served("getDict"), 1) << client().serverLog();
    tap("**.Common_POP.**.other_DB");
    tap("**.OtherMain_POP.**.clear_DB");
    tap("**.Confirm_CP.**.confirm2_DB");
    driver().stepFrames(12);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::OtherMain_POP);
    EXPECT_EQ(PlayerData::instance().name, "Tidy");
    EXPECT_FALSE(PlayerController::readObj("basicInfo"));

    client().stop();
    ASSERT_TRUE(client().start(lang() == "jp" ? "ja-JP" : "en-US"));
    tap("**.Game_Start_POP.**.confirm_start_DB");
    ASSERT_TRUE(onScreen(PopUpType::Home_Page_POP)) << client().serverLog();
    EXPECT_EQ(client().served("getDict"), 2);
    EXPECT_EQ(PlayerData::instance().name, "Tidy");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OthersE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
