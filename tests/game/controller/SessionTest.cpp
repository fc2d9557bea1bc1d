// Session lifecycle pieces on the virtual clock: the recovery tick, the back key, the weekly
// reminders and the name filter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "game/controller/PlayerController.hpp"
#include "game/controller/login/NameInputController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "rt/device/LocalNotificationKit.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "support/TimeZone.hpp"

using namespace velmora;

namespace {

constexpr std::int64_t kNow = 1'800'000'000;  // seconds of server time

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::DeviceStore::setCurrent(std::make_shared<rt::MemoryDeviceStore>());
        ServerTime::instance().setCurrentServerTime(static_cast<double>(kNow) * 1000.0);
    }
};

TEST_F(SessionTest, RecoveryTickCountsWholePeriodsAndKeepsTheRest) {
    auto& pd = PlayerData::instance();
    pd.staminaMax = 10;
    pd.setStamina(5);
    pd.staminaRecover = static_cast<double>(kNow - 1300) * 1000.0;  // two periods and 100 s
    auto& pc = PlayerController::instance();
    pc.startRecover();
    pc.onRecoverTick();
    EXPECT_EQ(pd.stamina(), 7);
    // The 100 s already run count towards the next point.
    EXPECT_DOUBLE_EQ(pd.staminaRecover, static_cast<double>(kNow - 100) * 1000.0);
    EXPECT_TRUE(pc.recoverRunning());

    // The last point: the energy is full and the stamp is now.
    pd.setStamina(9);
    pd.staminaRecover = static_cast<double>(kNow - 650) * 1000.0;
    pc.onRecoverTick();
    EXPECT_EQ(pd.stamina(), 10);
    EXPECT_DOUBLE_EQ(pd.staminaRecover, static_cast<double>(kNow) * 1000.0);
    // Both energies full and no second draw awaited: the next tick stops the timer.
    EXPECT_TRUE(pc.recoverRunning());
    pc.onRecoverTick();
    EXPECT_FALSE(pc.recoverRunning());
}

TEST_F(SessionTest, SecondDailyDrawKeepsTheTimerUntilTwelveHours) {
    auto& pd = PlayerData::instance();
    pd.isDoubleGift = true;
    pd.canSummon = false;
    pd.lastSummonTime = static_cast<double>(kNow - 43199) * 1000.0;
    auto& pc = PlayerController::instance();
    pc.startRecover();
    pc.onRecoverTick();
    EXPECT_FALSE(pd.canSummon);
    EXPECT_TRUE(pc.recoverRunning());
    pd.lastSummonTime = static_cast<double>(kNow - 43200) * 1000.0;
    pc.onRecoverTick();
    EXPECT_TRUE(pd.canSummon);
    EXPECT_TRUE(pc.recoverRunning());  // that tick was still pending
    pc.onRecoverTick();
    EXPECT_FALSE(pc.recoverRunning());
}

TEST_F(SessionTest, BackKeyRoutes) {
    auto& pc = PlayerController::instance();
    int runs = 0;
    PlayerController::backFunc() = [&] { ++runs; };
    // Inactive: the key is not taken; other keys never are.
    pc.isActive = false;
    EXPECT_FALSE(pc.handleKeys(rt::Keyboard::BACK));
    pc.isActive = true;
    EXPECT_FALSE(pc.handleKeys(0x41));
    // During the tutorial the back action is not run.
    PlayerData::instance().helpON = true;
    EXPECT_TRUE(pc.handleKeys(rt::Keyboard::BACK));
    EXPECT_EQ(runs, 0);
    PlayerData::instance().helpON = false;
    EXPECT_TRUE(pc.handleKeys(rt::Keyboard::BACK));
    EXPECT_EQ(runs, 1);
    // Without an action, a screen without a route does nothing (but the key is taken).
    PlayerController::backFunc() = nullptr;
    PopUpManager::instance().currPop = PopUpType::Battle_POP;
    EXPECT_TRUE(pc.handleKeys(rt::Keyboard::BACK));
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Battle_POP);
}

TEST(NameFilter, KeepsLettersAndDigitsInOrder) {
    EXPECT_EQ(NameInputController::filterName("Mi a_7"), "Mia7");
    EXPECT_EQ(NameInputController::filterName("__ \xE3\x81\x82"), "");
    EXPECT_EQ(NameInputController::filterName("Zz09"), "Zz09");
}

// Local-time cases in UTC, so they do not depend on the machine's zone.
class ReminderTest : public ::testing::Test {
protected:
    static std::int64_t at(int year, int month, int day, int hour, int minute, int second = 0) {
        return velmora::testing::utcSeconds(year, month, day, hour, minute, second);
    }
    velmora::testing::TimeZone m_zone{"UTC"};
};

TEST_F(ReminderTest, DelayToTheNextWeekdayAndHour) {
    struct Case {
        std::int64_t now;
        int hour, weekday;
        std::int64_t delay;
    };
    // 2026-12-30 is a Wednesday, 2027-01-03 a Sunday.
    const Case cases[] = {
        {at(2026, 12, 30, 21, 30), 21, 3, 7 * 86400 - 1800},  // past the hour: next week
        {at(2026, 12, 30, 20, 59), 21, 3, 60},                // the same day
        {at(2027, 1, 3, 9, 0), 10, 1, 86400 + 3600},          // Sunday to Monday
        {at(2027, 1, 3, 13, 0), 14, 0, 3600},                 // Sunday before 14:00
        {at(2027, 1, 3, 14, 0), 14, 0, 7 * 86400},            // Sunday from 14:00 on
        {at(2027, 1, 1, 12, 0), 15, 5, 3 * 3600},             // Friday
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationManager::delayTo(c.now, c.hour, c.weekday, 3), c.delay)
            << "now " << c.now << " hour " << c.hour << " weekday " << c.weekday;
    EXPECT_EQ(NotificationManager::delayTo(at(2027, 1, 3, 9, 0), 10, 1, 0), 1);  // repeat 0: one second
}

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("velmora_notes_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        m_kit = rt::LocalNotificationKit::configure(m_dir);
        rt::DeviceStore::setCurrent(std::make_shared<rt::MemoryDeviceStore>());
        std::string body;
        for (int i = 1; i <= 7; ++i)
            body += "<text id=\"EVENT_1023_26_" + std::to_string(i) + "\">Come back " + std::to_string(i) + "</text>";
        auto doc = rt::XmlDocument::parse("<content lang=\"en\" label=\"en\">" + body + "</content>");
        ASSERT_TRUE(doc.ok());
        LanguageManager::instance().addLanguage("EN", doc.valueOr(rt::XmlDocument{}));
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
    std::shared_ptr<rt::LocalNotificationKit> m_kit;
};

TEST_F(NotificationTest, SevenWeeklyRemindersWithFreshIdsOnEverySwitch) {
    auto& nm = NotificationManager::instance();
    nm.initialize();
    ASSERT_EQ(m_kit->scheduled().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(m_kit->scheduled()[i].id, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(m_kit->scheduled()[i].repeat, 3);
        EXPECT_FALSE(m_kit->scheduled()[i].action.has_value());
        EXPECT_EQ(m_kit->scheduled()[i].body, "Come back " + std::to_string(i + 1));
    }
    nm.setNotificationEnabled(false);
    EXPECT_TRUE(m_kit->scheduled().empty());
    nm.setNotificationEnabled(true);
    ASSERT_EQ(m_kit->scheduled().size(), 7u);
    EXPECT_EQ(m_kit->scheduled().front().id, 8);
    EXPECT_EQ(m_kit->scheduled().back().id, 14);
    nm.setNotificationEnabled(false);
    nm.saveNotificationData();
    EXPECT_EQ(PlayerController::readObj("globalNotification").value_or(""), R"({"notification":"0"})");
}

TEST_F(NotificationTest, StoredOffSchedulesNothingAndStillCancels) {
    (void)PlayerController::storeObj("globalNotification", nlohmann::json{{"notification", "1"}});
    NotificationManager::instance().initialize();
    ASSERT_EQ(m_kit->scheduled().size(), 7u);
    (void)PlayerController::storeObj("globalNotification", nlohmann::json{{"notification", "0"}});
    NotificationManager::destroy();
    NotificationManager::instance().initialize();
    EXPECT_TRUE(m_kit->scheduled().empty());
    EXPECT_FALSE(NotificationManager::instance().notificationEnabled());
}

}  // namespace
