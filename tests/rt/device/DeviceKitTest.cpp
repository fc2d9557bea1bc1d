/*
 * Tests the device kit both directly and through the extension contexts a game would use.
 * DeviceKit::configure sets up the current kit on a data folder and makes its extension available,
 * after which a context can be created and its functions called by prefixed name. The kit keeps a
 * device id in that folder, answers getters with strings, records reports and log lines, and sends
 * report acknowledgements later as status events through the Scheduler. The current kit, the
 * registry and the Scheduler are shared by the whole process, so the tests configure or clear what
 * they depend on first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDir.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionContext.hpp"
#include "rt/device/ExtensionRegistry.hpp"
#include "rt/device/LocalNotificationKit.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora::rt;
using velmora::testing_support::TempDir;

namespace {

class DeviceKitTest : public ::testing::Test {
protected:
    // Adds the kit's prefix and returns a string answer as it is. Other results are dumped in
    // angle brackets, so a JSON null shows as "<null>" and cannot be mistaken for the string
    // "null" that the kit gives for unknown values.
    static std::string ask(ExtensionContext& ctx, const std::string& op) {
        auto v = ctx.call(std::string(DeviceKit::FUNCTION_PREFIX) + op);
        return v.is_string() ? v.get<std::string>() : "<" + v.dump() + ">";
    }
    TempDir dir;
};

// Accepts exactly 48 lowercase hex digits, the text form of 24 bytes; uppercase digits fail.
bool isHexId(const std::string& s) {
    if (s.size() != 48) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

TEST_F(DeviceKitTest, DeviceIdIsStableAcrossRestartsAndDiffersBetweenDataDirs) {
    const std::string first = DeviceKit::configure(dir.path())->deviceId();
    EXPECT_TRUE(isHexId(first)) << first;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / DeviceKit::DEVICE_ID_FILE));

    // A new process with the same data dir reads the same id back.
    DeviceKit::resetCurrent();
    EXPECT_EQ(DeviceKit::configure(dir.path())->deviceId(), first);
    // The notification kit follows the configured data dir.
    EXPECT_EQ(LocalNotificationKit::current()->file(), dir.path() / LocalNotificationKit::FILE_NAME);

    TempDir other;
    const std::string second = DeviceKit::configure(other.path())->deviceId();
    EXPECT_TRUE(isHexId(second));
    EXPECT_NE(second, first);

    // The id reaches the game through the kit's functions.
    DeviceKit::configure(dir.path());
    auto ctx = ExtensionContext::createExtensionContext(DeviceKit::EXTENSION_ID);
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ask(*ctx, "getUUID2"), first);
}

TEST_F(DeviceKitTest, MalformedIdFileIsReplacedByAFreshId) {
    // An output stream does not create missing folders. The temporary stream below is closed at
    // the end of its statement, so the text is on disk before configure reads it.
    std::filesystem::create_directories(dir.path());
    std::ofstream(dir.path() / DeviceKit::DEVICE_ID_FILE) << "not-an-id\n";
    const std::string id = DeviceKit::configure(dir.path())->deviceId();
    EXPECT_TRUE(isHexId(id));
    // Reading the file again shows that the new id was stored and not just returned, otherwise the
    // next start would make yet another one.
    std::ifstream in(dir.path() / DeviceKit::DEVICE_ID_FILE);
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(stored, id);
}

// The device id alone recovers the account: an install made with loose modes is tightened at start,
// and the notification record written beside it is private too.
TEST_F(DeviceKitTest, DataFolderAndItsFilesArePrivate) {
    // The mask drops the file type bits and leaves the permissions. A failed stat gives -1, which
    // matches no expected mode, so a missing file fails the check.
    auto modeOf = [](const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    // The folder already exists with mode 0755 here, so configure has to tighten an existing
    // folder and not just create a new one privately.
    std::filesystem::create_directories(dir.path());
    ::chmod(dir.path().c_str(), 0755);
    DeviceKit::configure(dir.path());
    EXPECT_EQ(modeOf(dir.path()), 0700);
    EXPECT_EQ(modeOf(dir.path() / DeviceKit::DEVICE_ID_FILE), 0600);

    ::chmod(dir.path().c_str(), 0755);
    ::chmod((dir.path() / DeviceKit::DEVICE_ID_FILE).c_str(), 0644);
    // Dropping the current kit makes the next configure act like a fresh start, which is when the
    // loosened modes are corrected.
    DeviceKit::resetCurrent();
    auto kit = DeviceKit::configure(dir.path());
    EXPECT_EQ(modeOf(dir.path()), 0700);
    EXPECT_EQ(modeOf(dir.path() / DeviceKit::DEVICE_ID_FILE), 0600);
    auto ctx = ExtensionContext::createExtensionContext(LocalNotificationKit::EXTENSION_ID);
    ASSERT_TRUE(ctx);
    // Changing the badge makes the notification kit write its file, so there is something to check
    // the mode of.
    ctx->call("resetAppBadgeNumber", nlohmann::json::array({3}));
    EXPECT_EQ(modeOf(LocalNotificationKit::current()->file()), 0600);
}

// The app type follows from the device type: "iPhone" gives "ios". Names with the prefix but no
// value answer the string "null", while a name without the prefix gives a real JSON null.
TEST_F(DeviceKitTest, AnswersConfiguredValuesAndNullForUnknownOnes) {
    DeviceKit::configure(dir.path(), "iPhone", "iPhone5,2");
    auto ctx = ExtensionContext::createExtensionContext(DeviceKit::EXTENSION_ID);
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ask(*ctx, "getDeviceType"), "iPhone");
    EXPECT_EQ(ask(*ctx, "getDetailDeviceType"), "iPhone5,2");
    EXPECT_EQ(ask(*ctx, "getAppType"), "ios");
    for (const char* op : {"getIMEI", "getMAC", "getUDID", "getADID", "getIP", "getGameID", "getSDKVersion",
                           "getConnectType", "getSomethingNew"})
        EXPECT_EQ(ask(*ctx, op), "null") << op;
    // Only names of the kit are answered at all.
    EXPECT_TRUE(ctx->call("getDeviceType").is_null());
}

TEST_F(DeviceKitTest, DefaultsAreLinuxAndEmptyConfigurationAnswersNull) {
    {
        DeviceKit kit(dir.path(), "linux", "linux");
        EXPECT_EQ(kit.value("getDeviceType"), "linux");
        EXPECT_EQ(kit.value("getDetailDeviceType"), "linux");
        EXPECT_EQ(kit.value("getAppType"), "linux");
        // rfind with start position 0 can match just at the beginning, so this is a prefix test.
        EXPECT_EQ(kit.value("getDeviceVersion").rfind("linux ", 0), 0u) << kit.value("getDeviceVersion");
    }
    DeviceKit blank(dir.path(), "", "");
    EXPECT_EQ(blank.value("getDeviceType"), "null");
    EXPECT_EQ(blank.value("getDetailDeviceType"), "null");
}

TEST_F(DeviceKitTest, SettersFeedTheirGettersAndReportsAreRecorded) {
    auto kit = DeviceKit::configure(dir.path());
    auto ctx = ExtensionContext::createExtensionContext(DeviceKit::EXTENSION_ID);
    ASSERT_TRUE(ctx);
    ctx->call("GamesKitOSTREL_setGameID", nlohmann::json::array({"77"}));
    EXPECT_EQ(ask(*ctx, "getGameID"), "77");

    // The one-element entry keeps nlohmann from turning the list of pairs into an object, so the
    // kit receives an array. That entry has no value and is left out of the recorded fields.
    const nlohmann::json pairs = {{"uid", "L1"}, {"rid", "P9"}, {"gameid", "77"}, {"broken"}};
    ctx->call("GamesKitOSTREL_reportLoginEvent", nlohmann::json::array({pairs}));
    ctx->call("GamesKitOSTREL_printLog", nlohmann::json::array({"hello"}));
    // One report and not two: printLog goes to the log lines instead.
    ASSERT_EQ(kit->reports().size(), 1u);
    EXPECT_EQ(kit->reports()[0].operation, "reportLoginEvent");
    const std::map<std::string, std::string> expected = {{"uid", "L1"}, {"rid", "P9"}, {"gameid", "77"}};
    EXPECT_EQ(kit->reports()[0].fields, expected);
    EXPECT_EQ(kit->logLines(), std::vector<std::string>{"hello"});

    EXPECT_EQ(ctx->call("GamesKitOSTREL_getDevelopMode"), 1);
    ctx->call("GamesKitOSTREL_setDevelopMode", nlohmann::json::array({0}));
    EXPECT_EQ(ctx->call("GamesKitOSTREL_getDevelopMode"), 0);
    // A value other than 0 or 1 is ignored, so the mode stays at 0 from the call before.
    ctx->call("GamesKitOSTREL_setDevelopMode", nlohmann::json::array({5}));
    EXPECT_EQ(ctx->call("GamesKitOSTREL_getDevelopMode"), 0);
}

TEST_F(DeviceKitTest, ReportsAreAcknowledgedWithAStatusOnALaterPass) {
    // Clears tasks left in the shared Scheduler, so runDue below delivers nothing from earlier
    // tests.
    Scheduler::instance().clear();
    DeviceKit::configure(dir.path());
    auto ctx = ExtensionContext::createExtensionContext(DeviceKit::EXTENSION_ID);
    ASSERT_TRUE(ctx);
    std::vector<std::string> levels;
    ctx->addEventListener(StatusEvent::STATUS, [&](Event& e) {
        auto& s = static_cast<StatusEvent&>(e);
        EXPECT_EQ(s.code(), DeviceKit::REPORT_SUCCESS_CODE);
        levels.push_back(s.level());
    });
    // The first report passes an empty list of pairs and the second no argument at all; both must
    // still be acknowledged.
    ctx->call("GamesKitOSTREL_reportLoginEvent", nlohmann::json::array({nlohmann::json::array()}));
    ctx->call("GamesKitOSTREL_reportDeactivateEvent");
    EXPECT_TRUE(levels.empty());
    Scheduler::instance().runDue();
    // A level is three parts joined by #. The leading number differs by operation, 2 for login and
    // 3 for deactivation, and the order follows the calls.
    const std::vector<std::string> expected = {"2#reportLoginEvent recorded#local:devicekit",
                                               "3#reportDeactivateEvent recorded#local:devicekit"};
    EXPECT_EQ(levels, expected);
}

TEST_F(DeviceKitTest, ContextsFollowInstallationAndDisposal) {
    EXPECT_FALSE(ExtensionContext::createExtensionContext("no.such.extension"));
    DeviceKit::configure(dir.path());
    auto ctx = ExtensionContext::createExtensionContext(DeviceKit::EXTENSION_ID);
    ASSERT_TRUE(ctx);

    std::vector<std::pair<std::string, std::string>> seen;
    ctx->addEventListener(StatusEvent::STATUS, [&](Event& e) {
        auto& s = static_cast<StatusEvent&>(e);
        seen.emplace_back(s.code(), s.level());
    });
    // The return value counts the contexts reached: one here, and none for an id that has no
    // context.
    EXPECT_EQ(ExtensionRegistry::sendStatus(DeviceKit::EXTENSION_ID, "GAMESKIT_REPORT_SUCCESS_OSTREL", "2#ok#addr"), 1u);
    EXPECT_EQ(ExtensionRegistry::sendStatus("other.id", "X", "Y"), 0u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "GAMESKIT_REPORT_SUCCESS_OSTREL");
    EXPECT_EQ(seen[0].second, "2#ok#addr");

    // Disposal ends this context even though the extension is still installed: calls give null and
    // statuses no longer reach its listener.
    ctx->dispose();
    EXPECT_TRUE(ctx->call("GamesKitOSTREL_getDeviceType").is_null());
    EXPECT_EQ(ExtensionRegistry::sendStatus(DeviceKit::EXTENSION_ID, "C", "L"), 0u);
    EXPECT_EQ(seen.size(), 1u);

    // A device without the kit.
    ExtensionRegistry::uninstall(DeviceKit::EXTENSION_ID);
    EXPECT_FALSE(ExtensionContext::createExtensionContext(DeviceKit::EXTENSION_ID));
}

}  // namespace
