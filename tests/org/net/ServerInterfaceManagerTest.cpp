/*
 * Calls made through the ServerInterfaceManager singleton are captured by a scripted network,
 * decoded the way a server would read them, and answered with results, batch errors, I/O errors or
 * simply the passing of virtual time. The tests then look at what the player would notice:
 * callbacks, the message box, the connecting indicator, opened addresses and the current screen.
 * Batches are addressed by the order in which they were sent, so channel 0 is a test's first
 * batch, while re-sends after an I/O error are further posts on the same channel. The fixture must
 * set addresses, language and transport before the first call goes out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/Stage.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora;
using rpctest::ScriptedNet;

namespace {

// The two addresses differ in their last path segment, so a prefix check on a posted URL shows
// which of the two servers a call was routed to.
constexpr const char* kLogin = "http://127.0.0.1:8790/vmr/vmrLogin.au";
constexpr const char* kData = "http://127.0.0.1:8790/vmr/gamedata.py";

class FacadeTest : public ::testing::Test {
protected:
    // The virtual clock lets a 60-second time-out pass in one advance call. Addresses have to be
    // in place before a test's first call, because the data client keeps the address it was
    // created with and ignores later changes.
    void SetUp() override {
        rt::Clock::instance().setVirtual(true);
        m_prevSink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        rt::UrlOpener::setRecording(true);
        rt::UrlOpener::clearRecorded();
        auto& g = GlobalManager::instance();
        g.loginURL_out = kLogin;
        g.dataURL_out = kData;
        GlobalManager::language = Constants::Language_EN;
        facade().setTransportFactory(net.factory());
    }
    // Runs while the net member still exists, since fixture members are destroyed after TearDown.
    // The log sink is put back last, so whatever the expiring batches log still goes to the silent
    // one.
    void TearDown() override {
        rt::Clock::instance().advance(10 * 60000);  // let batches still out time out
        rt::setLogSink(m_prevSink);
    }

    static ServerInterfaceManager& facade() { return ServerInterfaceManager::instance(); }
    // What batch i posted (its post p), decoded as a server reads it.
    RpcBatchCodec::Request posted(std::size_t i, std::size_t p = 0) {
        // Both lookups use at(), so a batch that was never sent ends the test with an exception
        // instead of an out-of-range read.
        return RpcBatchCodec::decodeRequest(net.channels.at(i)->posts.at(p).body);
    }
    static std::vector<std::string> names(const RpcBatchCodec::Request& r) {
        std::vector<std::string> out;
        for (const auto& c : r.calls) out.push_back(c.name);
        return out;
    }
    // Results are matched to calls by position, so pass one entry per call in the order the batch
    // listed them. A failed call is expressed as a ZRPCError entry among the results.
    void reply(std::size_t i, const WireValue::Array& results) {
        net.channels.at(i)->reply(*RpcBatchCodec::encodeReply(results));
    }
    // Fails the batch as a whole, in place of a result list. In these tests ids 800 and 801
    // trigger special handling, while 100 and 120 go to an error callback or the message box.
    void batchError(std::size_t i, int id, const std::string& msg) {
        net.channels.at(i)->reply(RpcBatchCodec::encodeBatchError(id, msg));
    }
    static const DialogRecord& box() { return MessageBox_CP::instance().hook(); }

    ScriptedNet net;
    rt::LogSink m_prevSink;
};

TEST_F(FacadeTest, HeadIsMinusOneThreeTimesBeforeLoginAndTheSessionIdsAfter) {
    facade().callLoginServer("getVersion", {});
    ASSERT_EQ(net.channels.size(), 1u);
    const auto& body = net.channels[0]->posts[0];
    // rfind with start position 0 is a starts-with test. The part after "?t=" changes from one
    // send to the next, so just the prefix is compared.
    EXPECT_EQ(body.url.rfind(std::string(kLogin) + "?t=", 0), 0u);
    EXPECT_EQ(body.contentType, "application/octet-stream");
    auto r = posted(0);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.head, (std::vector<std::string>{"-1", "-1", "-1"}));
    EXPECT_EQ(names(r), (std::vector<std::string>{"getVersion"}));

    // The ids are set after the first batch went out, which shows that the head is built when a
    // batch is sent and not once when the manager is created.
    PlayerData::idArr = {"app7", "1042", "k-9"};
    facade().callDataServer("getFreshThing", {});
    auto after = posted(1);
    EXPECT_EQ(after.head, (std::vector<std::string>{"app7", "1042", "k-9"}));
    EXPECT_EQ(net.channels[1]->posts[0].url.rfind(std::string(kData) + "?t=", 0), 0u);
}

TEST_F(FacadeTest, IndicatorShowsWhileOutAndHidesBeforeResultsAreHandled) {
    // Starts as true so that the test also fails if the handler never runs; the expected false can
    // come solely from the handler finding the indicator hidden.
    bool shownInHandler = true;
    facade().callDataServer("getFreshThing", {}, [&](const WireValue&) { shownInHandler = Connecting_CP::isShown(); });
    EXPECT_TRUE(Connecting_CP::isShown());
    reply(0, {WireValue::array({})});
    EXPECT_FALSE(shownInHandler);
    EXPECT_FALSE(Connecting_CP::isShown());
}

// The error text may carry an address after "::". The part before it is shown and the part after
// it is opened on OK; text without the separator is shown whole, and OK then opens nothing.
TEST_F(FacadeTest, ClientTooOldShowsTheTextAndOpensTheAddressOnOk) {
    facade().callLoginServer("getVersion", {});
    batchError(0, 801, "Please update.::https://example.com/update");
    EXPECT_EQ(box().lastText, "Please update.");
    EXPECT_TRUE(rt::UrlOpener::recorded().empty()) << "nothing opens before OK";
    MessageBox_CP::instance().clickOk();
    EXPECT_EQ(rt::UrlOpener::recorded(), (std::vector<std::string>{"https://example.com/update"}));
    EXPECT_FALSE(Connecting_CP::isShown());

    // The address opened in the first half has to be forgotten, or the closing check for an empty
    // list would fail on it.
    rt::UrlOpener::clearRecorded();
    facade().callLoginServer("getVersion", {});
    batchError(1, 801, "Too old");
    EXPECT_EQ(box().lastText, "Too old");
    MessageBox_CP::instance().clickOk();
    EXPECT_TRUE(rt::UrlOpener::recorded().empty());
}

TEST_F(FacadeTest, ForcedLogoutReturnsToTheTitleFromAnyScreen) {
    // The process id in the directory name keeps test processes that run at the same time from
    // sharing, or deleting, each other's device files.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora_facade_" + std::to_string(::getpid()));
    rt::DeviceKit::configure(dir, "linux", "linux");
    auto stage = std::make_shared<rt::Stage>();
    GlobalManager::instance().initialize(*stage);
    // Registers a bare PopUpBase for each listed screen path, so the changes between screens run
    // without the real screens being built.
    for (std::string_view path : PopUpType::all)
        (void)ClassUtil::screens().registerClass(std::string(path), [] { return std::make_shared<PopUpBase>(); });
    // Moves clock and tweens forward together in 10 ms steps, so run(3000) makes 300 rounds. A
    // single advance of 3000 would update the tweens just once, leaving no further rounds for
    // whatever a finished transition starts next.
    auto run = [](int ms) {
        for (int t = 0; t < ms; t += 10) {
            rt::Clock::instance().advance(10);
            rt::Tween::updateAll();
        }
    };
    PopUpManager::gotoPop(PopUpType::Map_POP);
    run(3000);
    ASSERT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    facade().callDataServer("getFreshThing", {});
    // The text "x" sent with error 800 is not what the player sees; the box shows the client's own
    // multi-login message.
    batchError(0, 800, "x");
    EXPECT_EQ(box().lastText, Message::instance().SERVER_REQUEST_MUTI_LOGIN);
    // Lets three seconds pass with the box still open, so that a return to the title which did not
    // wait for OK would be caught by the next check.
    run(3000);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP) << "the title waits for OK";
    MessageBox_CP::instance().clickOk();
    run(3000);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Game_Start_POP);
    std::filesystem::remove_all(dir);
}

TEST_F(FacadeTest, TimeOutOfABatchOffersToSendTheSameCallsAgainWithAFreshHead) {
    std::vector<std::string> results;
    std::vector<ServerInterfaceManager::Request> batch;
    // The handler captures n by value because the loop variable is gone when the reply arrives;
    // the literal it points to lives on. Request "d", for example, carries the argument "d-arg"
    // and adds "d" to results.
    for (const char* n : {"a", "b", "c", "d", "e"})
        batch.push_back({n, {std::string(n) + "-arg"}, {[&results, n](const WireValue&) { results.push_back(n); }}});
    facade().callMoreRequest(batch);
    // None of these requests sets a time-out, so the default of 60000 ms applies to the batch.
    rt::Clock::instance().advance(60000);
    EXPECT_EQ(box().lastText, Message::instance().SERVER_REQUEST_OUT_TIME);
    EXPECT_FALSE(Connecting_CP::isShown());
    ASSERT_EQ(net.channels.size(), 1u) << "nothing is sent again before OK";

    PlayerData::idArr = {"app", "7", "key"};  // the session moved on meanwhile
    // The box may stay open for a while before the player reacts: the repeat goes out 65000 ms
    // after the first send, and it must use the ids and time stamp of that later moment.
    rt::Clock::instance().advance(5000);
    MessageBox_CP::instance().clickOk();
    EXPECT_TRUE(Connecting_CP::isShown());
    ASSERT_EQ(net.channels.size(), 2u) << "one batch again, not five calls";
    auto again = posted(1);
    EXPECT_EQ(names(again), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(again.calls[3].args, (WireValue::Array{"d-arg"}));
    EXPECT_EQ(again.head, (std::vector<std::string>{"app", "7", "key"}));
    EXPECT_NE(net.channels[1]->posts[0].url, net.channels[0]->posts[0].url) << "a new time stamp";

    // The first attempt's late reply is dropped; the repeat's reply reaches every handler once.
    net.channels[0]->lateReply(*RpcBatchCodec::encodeReply({1, 2, 3, 4, 5}));
    EXPECT_TRUE(results.empty());
    reply(1, {1, 2, 3, 4, 5});
    EXPECT_EQ(results, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(FacadeTest, LostConnectionAfterTheReSendsOffersTheRepeatToo) {
    facade().callLoginServer("getVersion", {});
    auto& ch = *net.channels[0];
    // The first post plus four re-sends make five posts, and the fifth error exhausts them. The
    // clock is never advanced here, so the re-sends happen within ioError itself. OK then opens a
    // new channel instead of adding a sixth post.
    for (int i = 0; i < 5; ++i) ch.ioError();
    EXPECT_EQ(ch.posts.size(), 5u) << "four immediate re-sends";
    EXPECT_EQ(box().lastText, Message::instance().SERVER_REQUEST_OUT_TIME);
    MessageBox_CP::instance().clickOk();
    ASSERT_EQ(net.channels.size(), 2u);
    EXPECT_EQ(names(posted(1)), (std::vector<std::string>{"getVersion"}));
}

// A server message can hold two languages, English before "&&" and Japanese after it. With no
// separator the whole text is passed on, whichever language is set.
TEST_F(FacadeTest, ServerErrorReachesTheCallbackInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* message;
        const char* expected;
    } cases[] = {
        {"EN", "No friend slots left.&&フレンド枠がありません。", "No friend slots left."},
        {"JP", "No friend slots left.&&フレンド枠がありません。", "フレンド枠がありません。"},
        {"EN", "Plain text", "Plain text"},
        {"JP", "Plain text", "Plain text"},
    };
    // Counts channels along with the cases: each case sends one batch, so case i is answered on
    // channel i.
    std::size_t i = 0;
    for (const auto& c : cases) {
        GlobalManager::language = c.language;
        std::vector<std::string> got;
        facade().callDataServer("friendInvite", {"9"}, {},
                                [&](const ServerInterfaceManager::ErrorRecord& e) { got.push_back(e.msg); });
        // A per-call error in the results.
        net.channels.at(i)->reply(*RpcBatchCodec::encodeReply({WireValue(ZRPCError(100, c.message))}));
        EXPECT_EQ(got, (std::vector<std::string>{c.expected})) << c.language << " " << c.message;
        ++i;
    }
    EXPECT_EQ(box().shownCount, 0) << "a callback takes the place of the message box";
}

TEST_F(FacadeTest, EachFailureIsJudgedByItsOwnBatchWhenASecondCallIsInFlight) {
    // First call with a callback, a second call without one made before the first fails.
    std::vector<std::string> firstErrors;
    facade().callDataServer("friendInvite", {"1"}, {},
                            [&](const ServerInterfaceManager::ErrorRecord& e) { firstErrors.push_back(e.msg); });
    facade().callDataServer("getFreshThing", {});
    batchError(0, 100, "Full&&満員");
    EXPECT_EQ(firstErrors, (std::vector<std::string>{"Full"})) << "the failed call's own callback";
    EXPECT_EQ(box().shownCount, 0);

    // The reverse: the first call has no callback, the second has one; the first's failure
    // goes to the server-error command (the message box), not to the second's callback.
    std::vector<std::string> secondErrors;
    facade().callDataServer("getFreshThing", {});
    facade().callDataServer("friendInvite", {"2"}, {},
                            [&](const ServerInterfaceManager::ErrorRecord& e) { secondErrors.push_back(e.msg); });
    // Index 2 is the first call of this second pair. Channels 0 and 1 belong to the pair above,
    // and 1 and 3 are left unanswered.
    batchError(2, 100, "Broken&&壊れた");
    EXPECT_TRUE(secondErrors.empty());
    EXPECT_EQ(box().lastText, "Broken");

    // A time-out of the first offers to repeat the first, not the call made after it.
    facade().callLoginServer("getVersion", {});
    // Staggers the two login calls: after 1000 + 59000 ms getVersion has waited 60000 ms and is
    // due, while getDict has waited 59000 ms and is not.
    rt::Clock::instance().advance(1000);
    facade().callLoginServer("getDict", {"EN"});
    rt::Clock::instance().advance(59000);  // only the first has waited 60 s
    ASSERT_EQ(box().lastText, Message::instance().SERVER_REQUEST_OUT_TIME);
    // Six batches have been sent by now, so before is 6, which is also the index of the channel
    // that the repeat opens.
    const std::size_t before = net.channels.size();
    MessageBox_CP::instance().clickOk();
    ASSERT_EQ(net.channels.size(), before + 1);
    EXPECT_EQ(names(posted(before)), (std::vector<std::string>{"getVersion"}));
}

// The callback has to travel with the repeated call. The time-out itself is not reported to it:
// after the click and the second failure the list holds "Refused" and nothing else.
TEST_F(FacadeTest, ARepeatedDataCallKeepsItsErrorCallback) {
    std::vector<std::string> errors;
    facade().callDataServer("friendInvite", {"1"}, {},
                            [&](const ServerInterfaceManager::ErrorRecord& e) { errors.push_back(e.msg); });
    rt::Clock::instance().advance(60000);
    MessageBox_CP::instance().clickOk();
    ASSERT_EQ(net.channels.size(), 2u);
    batchError(1, 100, "Refused");
    EXPECT_EQ(errors, (std::vector<std::string>{"Refused"}));
}

// Also shows that callLoginRequest packs several calls into one batch and sends it to the login
// address, keeping their order.
TEST_F(FacadeTest, OtherErrorsWithoutCallbackShowTheServerTextInTheMessageBox) {
    GlobalManager::language = Constants::Language_JP;
    facade().callLoginRequest({{"quickPlay", {"x"}}, {"getAllAdvertisement", {}}});
    auto r = posted(0);
    EXPECT_EQ(names(r), (std::vector<std::string>{"quickPlay", "getAllAdvertisement"}));
    EXPECT_EQ(net.channels[0]->posts[0].url.rfind(std::string(kLogin), 0), 0u);
    batchError(0, 120, "Name taken&&名前は使用済み");
    EXPECT_EQ(box().lastText, "名前は使用済み");
    EXPECT_FALSE(Connecting_CP::isShown());
}

// With no address there is nothing to post to, so no channel is created. The callback has its one
// error by the time callDataServer returns, with no clock advance, and the indicator is not left
// showing.
TEST_F(FacadeTest, AnEmptyEndpointFailsAtOnceAsAConnectionFailure) {
    GlobalManager::instance().dataURL_out = "";
    std::vector<std::string> errors;
    facade().callDataServer("getFreshThing", {}, {},
                            [&](const ServerInterfaceManager::ErrorRecord& e) { errors.push_back(e.msg); });
    EXPECT_TRUE(net.channels.empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(Connecting_CP::isShown());
    // The client keeps the address it was made with.
    GlobalManager::instance().dataURL_out = kData;
    facade().callDataServer("getFreshThing", {});
    EXPECT_TRUE(net.channels.empty());
}

TEST_F(FacadeTest, ACallsOwnErrorHandlersTakeItsErrors) {
    std::vector<int> own;
    // The fields are the name, the arguments, the result handlers, the time-out in milliseconds
    // and the error handlers. The request is passed twice, so it must remain usable after the
    // first call.
    ServerInterfaceManager::Request r{
        "battleEnd", {"k"}, {}, 5000, {[&](const ZRPCError& e) { own.push_back(e.id()); }}};
    facade().callDataServer(r);
    net.channels[0]->reply(*RpcBatchCodec::encodeReply({WireValue(ZRPCError(333, "bad"))}));
    EXPECT_EQ(own, (std::vector<int>{333}));
    EXPECT_EQ(box().shownCount, 0);
    // Its own time-out applies.
    facade().callDataServer(r);
    // 5000 ms is enough because the request carries its own limit in place of the default 60000.
    // The time-out offer appears in the message box even though the call has error handlers.
    rt::Clock::instance().advance(5000);
    EXPECT_EQ(box().lastText, Message::instance().SERVER_REQUEST_OUT_TIME);
}

// Text around the braces is ignored. A reply with no object, or with one that is cut off, yields a
// discarded JSON value instead of an exception, so callers must test is_discarded() before reading
// fields.
TEST(FacadeReplies, PageRepliesAreTheFlatObjectAmongOtherText) {
    auto j = ServerInterfaceManager::parseReplyObject("junk before {\"result\":\"1\",\"valid\":\"0\"}\n");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["result"], "1");
    EXPECT_TRUE(ServerInterfaceManager::parseReplyObject("no object here").is_discarded());
    EXPECT_TRUE(ServerInterfaceManager::parseReplyObject("{\"a\":").is_discarded());
}

// Uses no fixture and no scripted network, because the form for a plain http address must end in
// one error before httpRequest returns.
TEST(FacadeReplies, TheRegistrationFormIsNotSentInTheClear) {
    std::vector<std::string> errors;
    ServerInterfaceManager::instance().httpRequest(
        "http://register.example.com/page", {{"password", "p"}}, {}, [&](const std::string& e) { errors.push_back(e); },
        true);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace

TEST_F(FacadeTest, ABatchsErrorCallbackTakesOnlyItsLastCallsErrorsAndBatchErrors) {
    std::vector<std::string> routed;
    auto onError = [&](const ServerInterfaceManager::ErrorRecord& e) { routed.push_back(e.msg); };
    int middle = 0;
    std::vector<ServerInterfaceManager::Request> batch{
        {"monsterDamage", {}}, {"petDamage", {}, {[&](const WireValue&) { ++middle; }}}, {"battleEnd", {"k"}}};
    facade().callMoreRequest(batch, onError);
    // One entry per call: "First" fails monsterDamage and goes to the message box, 1 is
    // petDamage's result and raises middle, and "Last" fails battleEnd, the final call, so it goes
    // to the batch callback.
    reply(0, {WireValue(ZRPCError(100, "First&&一")), 1, WireValue(ZRPCError(100, "Last&&三"))});
    EXPECT_EQ(routed, (std::vector<std::string>{"Last"}));
    EXPECT_EQ(middle, 1) << "a call that succeeded still gets its result";
    EXPECT_EQ(box().lastText, "First") << "the other calls' errors take the common policy";

    // An error of the whole batch reaches the callback too.
    facade().callMoreRequest(batch, onError);
    batchError(1, 100, "Whole&&全");
    EXPECT_EQ(routed, (std::vector<std::string>{"Last", "Whole"}));
    // Without a callback the last call's error takes the common policy.
    facade().callMoreRequest(batch);
    reply(2, {1, 1, WireValue(ZRPCError(100, "Plain&&平"))});
    // Still the two entries from before: a callback given with an earlier batch does not carry
    // over to this one.
    EXPECT_EQ(routed.size(), 2u);
    EXPECT_EQ(box().lastText, "Plain");
}
