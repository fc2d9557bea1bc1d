/*
 * Checks the calls that go out to a native device kit and the status events that come back.
 * ScriptedKit is installed under the kit's name, records every call and answers with JSON chosen
 * by the test, so call counts tell a cached getter from one that asks again. A kit must be
 * installed before the code under test is used, because creating the context already asks it
 * questions. In the other direction, status texts become HTTP events on the service.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "native/OstrelGamesKitHttpEvent.hpp"
#include "native/OstrelGamesKitHttpService.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionRegistry.hpp"
#include "rt/device/NativeExtension.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A kit with scripted answers, counting the questions.
class ScriptedKit : public rt::NativeExtension {
public:
    // The call is recorded before the answer is looked up, so unanswered calls count too. A
    // function without a scripted answer gives a null JSON value, not an error.
    nlohmann::json call(std::string_view function, const nlohmann::json& args) override {
        const std::string f(function);
        ++asked[f];
        calls.push_back({f, args});
        auto it = answers.find(f);
        return it == answers.end() ? nlohmann::json() : it->second;
    }
    std::map<std::string, nlohmann::json> answers;
    std::map<std::string, int> asked;
    std::vector<std::pair<std::string, nlohmann::json>> calls;
};

TEST(DeviceKitGetters, CachedAskOnceUncachedAskEveryTime) {
    auto kit = std::make_shared<ScriptedKit>();
    // getDeviceType gets an empty text and keeps the outcome; getUDID further down gets no answer
    // at all and asks again until a text arrives.
    kit->answers["GamesKitOSTREL_getDeviceType"] = "";
    kit->answers["GamesKitOSTREL_getADID"] = "ad-1";
    rt::ExtensionRegistry::install("com.ostrel.gameskit", kit);
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getDeviceType(), "null") << "an empty answer reads as unknown";
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getDeviceType(), "null");
    EXPECT_EQ(kit->asked["GamesKitOSTREL_getDeviceType"], 1) << "and is not asked again";
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getUDID(), "null");
    kit->answers["GamesKitOSTREL_getUDID"] = "u-1";
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getUDID(), "u-1") << "asked until it gets an answer";
    // A changed answer shows whether the getter still asks: it keeps u-1.
    kit->answers["GamesKitOSTREL_getUDID"] = "u-2";
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getUDID(), "u-1");
    // The results do not matter here, only that two calls put two questions.
    OstrelGamesKitDeviceInfo::getADID();
    OstrelGamesKitDeviceInfo::getADID();
    EXPECT_EQ(kit->asked["GamesKitOSTREL_getADID"], 2);
    EXPECT_EQ(kit->asked["GamesKitOSTREL_getAppType"], 1) << "asked once, at context creation";
}

TEST(DeviceKitGetters, AnAndroidKitIsInitialisedAtContextCreation) {
    auto kit = std::make_shared<ScriptedKit>();
    // Set before the context exists, since the app type is asked only once, when it is created.
    kit->answers["GamesKitOSTREL_getAppType"] = "android";
    rt::ExtensionRegistry::install("com.ostrel.gameskit", kit);
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getAppType(), "android");
    EXPECT_EQ(kit->asked["GamesKitOSTREL_INIT"], 1);
    EXPECT_FALSE(OstrelGamesKitHttpService::instance().isIOS());
}

TEST(KitReports, LoginReportSendsThePresentPairs) {
    auto kit = std::make_shared<ScriptedKit>();
    rt::ExtensionRegistry::install("com.ostrel.gameskit", kit);
    OstrelGamesKitHttpService::instance().reportLoginEvent("login-7", "1042", "g1", std::nullopt);
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(kit->calls.empty());
    const auto& [name, args] = kit->calls.back();
    EXPECT_EQ(name, "GamesKitOSTREL_reportLoginEvent");
    // The outer array holds the arguments. There is just one, a list of name and value pairs; the
    // absent fourth value leaves no pair behind.
    EXPECT_EQ(args, nlohmann::json::parse(R"([[["uid","login-7"],["rid","1042"],["gameid","g1"]]])"));
    OstrelGamesKitHttpService::instance().setGameID(std::nullopt);
    EXPECT_EQ(kit->asked["GamesKitOSTREL_setGameID"], 0) << "nothing is sent for an absent text";
    // Mode 2 does not reach the kit as a setDevelopMode call; over the whole test the kit sees a
    // single printLog.
    OstrelGamesKitHttpService::instance().setDevelopMode(2);
    EXPECT_EQ(kit->asked["GamesKitOSTREL_setDevelopMode"], 0);
    EXPECT_EQ(kit->asked["GamesKitOSTREL_printLog"], 1);
}

TEST(KitReports, StandInKitRecordsTheReportAndItsOutcomeArrives) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("velmora_kit_" + std::to_string(::getpid()));
    auto kit = rt::DeviceKit::configure(dir, "iPhone", "iPhone13,2");
    auto& service = OstrelGamesKitHttpService::instance();
    std::vector<std::string> outcomes;
    service.addEventListener(OstrelGamesKitHttpEvent::OSTRELGAMESKIT_EVENT_HTTP_REQUEST_FINISHED, [&](rt::Event& e) {
        // The cast is not checked at run time, so this name may only be dispatched with this event
        // class.
        auto& ev = static_cast<OstrelGamesKitHttpEvent&>(e);
        outcomes.push_back(ev.getEventStatus() + " " + std::to_string(ev.getRequestType()) + " " + ev.getOriginalURL());
    });
    service.reportLoginEvent("l", "r", std::nullopt, "p");
    ASSERT_EQ(kit->reports().size(), 1u);
    EXPECT_EQ(kit->reports()[0].fields.at("rid"), "r");
    EXPECT_EQ(kit->reports()[0].fields.at("platformid"), "p");
    // An absent value leaves its field out; it is not sent as an empty text.
    EXPECT_EQ(kit->reports()[0].fields.count("gameid"), 0u);
    EXPECT_TRUE(service.isIOS());
    // Outcomes come as kit status events; a level of another shape is ignored.
    rt::ExtensionRegistry::sendStatus("com.ostrel.gameskit", "GAMESKIT_REPORT_SUCCESS_OSTREL", "2#ok#local:x");
    rt::ExtensionRegistry::sendStatus("com.ostrel.gameskit", "GAMESKIT_REPORT_FAILURE_OSTREL", "2#only two");
    rt::ExtensionRegistry::sendStatus("com.ostrel.gameskit", "OTHER", "1#a#b");
    // The level splits at # into request type, a middle part and URL: "2#ok#local:x" gives type 2
    // and local:x. Two parts are too few, and the code OTHER is ignored although its level is well
    // formed.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"request_succeed 2 local:x"}));
    fs::remove_all(dir);
}

TEST(KitReports, WithoutTheKitNothingHappens) {
    // The registry outlives a single test, so a kit installed earlier has to be taken out first.
    rt::ExtensionRegistry::uninstall("com.ostrel.gameskit");
    OstrelGamesKitHttpService::instance().reportLoginEvent("a", "b", "c", "d");
    EXPECT_EQ(OstrelGamesKitHttpService::instance().getDevelopMode(), 1u);
    EXPECT_EQ(OstrelGamesKitDeviceInfo::getGameID(), "null");
}

}  // namespace
