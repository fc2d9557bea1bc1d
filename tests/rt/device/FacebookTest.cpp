/*
 * Tests the Facebook interface in two forms: the default one, which supports nothing, and
 * FakeFacebook, which gives scripted answers once installed with setInstance. Requests take a
 * handler and return at once; the answer waits in the Scheduler until deliver runs the due tasks.
 * Handlers here write to local variables by reference, so those variables must live until
 * delivery.
 */
#include <gtest/gtest.h>

#include "rt/device/Facebook.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora::rt;
using nlohmann::json;

namespace {

class FacebookTest : public ::testing::Test {
protected:
    // With the clock in virtual mode, time does not pass by itself between a request and its
    // delivery.
    void SetUp() override { Clock::instance().setVirtual(true); }
    static void deliver() { Scheduler::instance().runDue(); }
};

TEST_F(FacebookTest, DefaultIsUnsupportedAndStillAnswersEveryHandler) {
    Facebook& fb = Facebook::instance();
    EXPECT_FALSE(fb.isSupported());
    EXPECT_FALSE(fb.isSessionOpen());
    EXPECT_TRUE(fb.accessToken().empty());

    std::optional<FacebookSessionAnswer> session;
    std::optional<json> graph;
    bool dialogAnswered = false;
    // A null answer is a legal result, so the text "unset" and the separate flag tell it apart
    // from a handler that was not called.
    json dialogResult = "unset";
    fb.openSessionWithPermissions({"email"}, [&](const FacebookSessionAnswer& a) { session = a; });
    fb.requestWithGraphPath("me", json::object(), "GET", [&](const json& j) { graph = j; });
    fb.dialog("apprequests", json::object(), [&](const json& j) {
        dialogAnswered = true;
        dialogResult = j;
    }, true);
    EXPECT_FALSE(session.has_value()) << "answers must not arrive inside the call";
    deliver();
    ASSERT_TRUE(session.has_value());
    EXPECT_FALSE(session->success);
    // Failure without the cancelled flag lets a caller tell an unsupported platform from a user
    // who backed out.
    EXPECT_FALSE(session->userCancelled);
    ASSERT_TRUE(graph.has_value());
    // A refused graph request answers with an object holding "error", not with null as the dialog
    // does.
    EXPECT_TRUE(graph->contains("error"));
    EXPECT_FALSE(graph->contains("id"));
    EXPECT_TRUE(dialogAnswered);
    EXPECT_TRUE(dialogResult.is_null());
}

TEST_F(FacebookTest, FakeScriptedLoginThenProfile) {
    auto fake = std::make_shared<FakeFacebook>();
    Facebook::setInstance(fake);
    // Taken after setInstance, since a reference fetched earlier would refer to the instance
    // before it.
    Facebook& fb = Facebook::instance();
    ASSERT_TRUE(fb.isSupported());
    fb.init("123456789012345");
    fake->setProfile({{"id", "42"}, {"name", "Aki"}, {"email", "aki@example.com"}});

    // Without a session the profile is not given.
    std::optional<json> early;
    fb.requestWithGraphPath("me", json::object(), "GET", [&](const json& j) { early = j; });
    deliver();
    ASSERT_TRUE(early);
    EXPECT_TRUE(early->contains("error"));

    std::optional<FacebookSessionAnswer> session;
    fb.openSessionWithPermissions({"email"}, [&](const FacebookSessionAnswer& a) { session = a; });
    // The session opens when the answer is delivered, not when it is requested.
    EXPECT_FALSE(fb.isSessionOpen());
    deliver();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->success);
    EXPECT_TRUE(fb.isSessionOpen());
    EXPECT_EQ(fb.accessToken(), "fake-token");

    std::optional<json> me;
    fb.requestWithGraphPath("me", json::object(), "GET", [&](const json& j) { me = j; });
    deliver();
    ASSERT_TRUE(me);
    EXPECT_EQ((*me)["id"], "42");
    EXPECT_EQ((*me)["name"], "Aki");
    EXPECT_EQ((*me)["email"], "aki@example.com");

    fb.closeSessionAndClearTokenInformation();
    EXPECT_FALSE(fb.isSessionOpen());
    EXPECT_TRUE(fb.accessToken().empty());
    // The call log also holds the request refused before login, hence two graph entries. Script
    // setters such as setProfile are not logged.
    const std::vector<std::string> calls = {"init 123456789012345", "graph me GET", "open email", "graph me GET",
                                            "close"};
    EXPECT_EQ(fake->calls(), calls);
}

TEST_F(FacebookTest, FakeCancelledLoginLeavesNoSession) {
    auto fake = std::make_shared<FakeFacebook>();
    // The fields are success false, userCancelled true and an empty last member.
    fake->setSessionAnswer({false, true, {}});
    Facebook::setInstance(fake);
    std::optional<FacebookSessionAnswer> session;
    Facebook::instance().openSessionWithPermissions({"email"}, [&](const FacebookSessionAnswer& a) { session = a; });
    deliver();
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->success);
    EXPECT_TRUE(session->userCancelled);
    EXPECT_FALSE(Facebook::instance().isSessionOpen());
}

TEST_F(FacebookTest, FakeRequestDialogAnswersAsScripted) {
    auto fake = std::make_shared<FakeFacebook>();
    Facebook::setInstance(fake);
    // Opens the session directly, with no login request and no delivery step before the dialog.
    fake->openSessionNow();
    const json params = {{"title", "Invitation"}, {"to", ""}};

    // %5B and %5D are the encoded brackets, so the text means to[0]=111 and to[1]=222. It must
    // reach the handler still encoded; decoding is left to the caller.
    fake->setDialogAnswer({{"params", "request=9&to%5B0%5D=111&to%5B1%5D=222"}});
    std::optional<json> sent;
    Facebook::instance().dialog("apprequests", params, [&](const json& j) { sent = j; }, true);
    deliver();
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["params"], "request=9&to%5B0%5D=111&to%5B1%5D=222");
    EXPECT_EQ(fake->lastDialogParams(), params);

    // A null answer stands for a dialog that the user closed, and it must still reach the handler.
    fake->setDialogAnswer(nullptr);
    json cancelled = "unset";
    Facebook::instance().dialog("apprequests", params, [&](const json& j) { cancelled = j; }, true);
    deliver();
    EXPECT_TRUE(cancelled.is_null());
}

// The fake is not installed as the instance, so the pointer inside the block is its sole owner and
// the fake is destroyed with the answer still pending. Running that task must neither touch the
// destroyed fake nor call the handler.
TEST_F(FacebookTest, AnswerAfterTheFakeIsGoneIsDropped) {
    bool called = false;
    {
        auto fake = std::make_shared<FakeFacebook>();
        fake->openSessionWithPermissions({"email"}, [&](const FacebookSessionAnswer&) { called = true; });
    }
    deliver();
    EXPECT_FALSE(called);
}

}  // namespace
