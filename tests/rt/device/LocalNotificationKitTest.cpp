/*
 * Tests the notification kit through its extension context and compares three views of the same
 * record: the JSON file, the current kit's list, and a new kit built on the same folder.
 * Registrations arrive as key and value pairs, and the file is expected to be up to date as soon
 * as a call returns. Nothing waits for a notification to fire.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.hpp"
#include "rt/device/ExtensionContext.hpp"
#include "rt/device/ExtensionRegistry.hpp"
#include "rt/device/LocalNotificationKit.hpp"

using namespace velmora::rt;
using velmora::testing_support::TempDir;
using nlohmann::json;

namespace {

class LocalNotificationKitTest : public ::testing::Test {
protected:
    // The kit is configured before the context is created, because the context needs the installed
    // extension. If the assertion fails here, gtest skips the test body, so tests may use ctx
    // without a check.
    void SetUp() override {
        LocalNotificationKit::configure(dir.path());
        ctx = ExtensionContext::createExtensionContext(LocalNotificationKit::EXTENSION_ID);
        ASSERT_TRUE(ctx);
    }
    // Parsing with exceptions turned off yields a discarded value for a missing or broken file,
    // which then fails the is_object check instead of throwing.
    json readFile() const {
        std::ifstream in(dir.path() / LocalNotificationKit::FILE_NAME);
        return json::parse(in, nullptr, false);
    }
    // Passes one argument that is itself the list of pairs, with the numbers written as text. The
    // explicit json::array calls matter: plain braces around pairs that start with a string would
    // build an object.
    void registerOne(const std::string& id, const std::string& delay, const std::string& body) {
        ctx->call("registerLocalNotification",
                  json::array({json::array({json::array({"id", id}), json::array({"ft", delay}),
                                            json::array({"rt", "3"}), json::array({"bd", body})})}));
    }
    TempDir dir;
    std::shared_ptr<ExtensionContext> ctx;
};

TEST_F(LocalNotificationKitTest, ScheduleAndCancelAreRecordedInTheJsonFile) {
    registerOne("1", "3600", "Monday text");
    registerOne("2", "60", "Tuesday text");
    auto doc = readFile();
    ASSERT_TRUE(doc.is_object()) << doc.dump();
    ASSERT_EQ(doc["scheduled"].size(), 2u);
    const auto& first = doc["scheduled"][0];
    // The id, delay and repeat were sent as strings but must be stored as numbers.
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["delaySeconds"], 3600);
    EXPECT_EQ(first["repeat"], 3);
    EXPECT_EQ(first["body"], "Monday text");
    // An action that was not given is left out of the entry, not written as null.
    EXPECT_FALSE(first.contains("action"));
    // Comparing the two stored times with each other keeps the check free of the real clock: they
    // must differ by exactly the 3600 second delay.
    EXPECT_EQ(first["fireAt"].get<long long>() - first["scheduledAt"].get<long long>(), 3600);

    // Cancelling with the number 1 finds the entry registered with the text "1", because ids are
    // compared after conversion.
    ctx->call("cancelLocalNotification", json::array({1}));
    doc = readFile();
    ASSERT_EQ(doc["scheduled"].size(), 1u);
    EXPECT_EQ(doc["scheduled"][0]["id"], 2);

    ctx->call("cancelAllLocalNotification");
    EXPECT_TRUE(readFile()["scheduled"].empty());
}

// Here each pair is an argument of its own, without the outer list that registerOne adds, and the
// id and delay are real numbers. The kit has to recognise both shapes and both value types.
TEST_F(LocalNotificationKitTest, PairsPassedAsTheArgumentsThemselvesAreUnderstood) {
    ctx->call("registerLocalNotification", json::array({json::array({"id", 9}), json::array({"ft", 30}),
                                                        json::array({"bd", "flat"}), json::array({"act", "open"})}));
    const auto& list = LocalNotificationKit::current()->scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 9);
    EXPECT_EQ(list[0].delaySeconds, 30);
    EXPECT_EQ(list[0].body, "flat");
    EXPECT_EQ(list[0].action, std::optional<std::string>("open"));
    EXPECT_EQ(readFile()["scheduled"][0]["action"], "open");
}

TEST_F(LocalNotificationKitTest, IncompleteRegistrationsAreIgnoredAndSameIdReplaces) {
    // No body / no delay: nothing scheduled.
    ctx->call("registerLocalNotification", json::array({json::array({json::array({"id", "5"}),
                                                                      json::array({"ft", "10"})})}));
    ctx->call("registerLocalNotification", json::array({json::array({json::array({"id", "6"}),
                                                                      json::array({"bd", "x"})})}));
    EXPECT_TRUE(LocalNotificationKit::current()->scheduled().empty());

    // The second registration must replace text and delay together; two entries with one id would
    // make cancelling ambiguous.
    registerOne("7", "10", "old");
    registerOne("7", "20", "new");
    const auto& list = LocalNotificationKit::current()->scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].body, "new");
    EXPECT_EQ(list[0].delaySeconds, 20);
}

TEST_F(LocalNotificationKitTest, BadgeNumberIsKeptAndNeverNegative) {
    EXPECT_EQ(ctx->call("getAppBadgeNumber"), 0);
    ctx->call("resetAppBadgeNumber", json::array({4}));
    EXPECT_EQ(ctx->call("getAppBadgeNumber"), 4);
    EXPECT_EQ(readFile()["badge"], 4);
    // A negative number is stored as 0; it is not ignored, which would have left the badge at 4.
    ctx->call("resetAppBadgeNumber", json::array({-3}));
    EXPECT_EQ(ctx->call("getAppBadgeNumber"), 0);
}

TEST_F(LocalNotificationKitTest, RecordSurvivesARestartAndACorruptFileStartsEmpty) {
    registerOne("3", "100", "kept");
    ctx->call("resetAppBadgeNumber", json::array({2}));

    // Built directly on the same folder, this kit can know the entry and the badge just from the
    // file.
    LocalNotificationKit restarted(dir.path());
    ASSERT_EQ(restarted.scheduled().size(), 1u);
    EXPECT_EQ(restarted.scheduled()[0].id, 3);
    EXPECT_EQ(restarted.scheduled()[0].body, "kept");
    EXPECT_EQ(restarted.badge(), 2);

    // Opening the stream truncates the valid record, and the temporary is closed before the next
    // kit reads the file. The damaged text must give an empty list and badge 0 without an
    // exception.
    std::ofstream(dir.path() / LocalNotificationKit::FILE_NAME) << "{ not json";
    LocalNotificationKit fresh(dir.path());
    EXPECT_TRUE(fresh.scheduled().empty());
    EXPECT_EQ(fresh.badge(), 0);
}

}  // namespace
