/*
 * Drives ZRPCClient against a scripted network and a virtual clock, so that replies, failures and
 * time-outs happen exactly when a test asks for them. A test opens a batch, adds calls, sends it
 * and then plays the server through net.last(), the channel opened latest. What the callbacks
 * receive lands in log and errors, and the order of the log entries is part of what is checked.
 * Time is moved with Clock::advance, which also brings due time-outs with it. The final test
 * exercises the registry of pushed-call handlers alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RpcTestUtil.hpp"
#include "ScriptedTransport.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "lib/net/rpc/ZRPCHandlePool.hpp"
#include "rt/base/Log.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora;
using velmora::rpctest::hex;
using velmora::rpctest::ScriptedNet;

namespace {

// The half second shows that the address stamp carries milliseconds: 1700000000.5 s becomes
// t=1700000000500.
constexpr double kWallBase = 1700000000.5;  // epoch seconds at the start of each test

class ZRPCClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::instance().setVirtual(true);
        rt::Clock::instance().setWallBase(kWallBase);
        m_prevSink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        client.setRequestURI("http://127.0.0.1:8790/vmr/gamedata.py");
    }
    // The fixture's members are still alive here, which matters because callbacks of an open batch
    // write to log and errors through this. Ten minutes is 600000 ms, well past the longest delay
    // used in these tests, 60000 ms.
    void TearDown() override {
        // Batches still in flight keep themselves alive until they end: let them time out.
        rt::Clock::instance().advance(10 * 60000);
        // Put back after the advance, so that anything logged by those last time-outs still goes
        // to the silent sink.
        rt::setLogSink(m_prevSink);
    }

    // Opens a batch whose completion and error are recorded in log.
    void open() {
        client.readyRequest([this] { log.push_back("complete"); },
                            [this](const ZRPCError& e) { errors.push_back(e); });
    }
    // The name is copied into the handler because the argument is gone by the time a reply
    // arrives. A result of 1 for record("a") is logged as a=1, while a text result keeps its
    // quotes.
    ZRPCResultHandler record(std::string name) {
        return [this, name](const WireValue& r) { log.push_back(name + "=" + r.toString()); };
    }
    // Encodes a well-formed reply with the codec the client uses. The encoder's result is
    // dereferenced unchecked, so the values passed in must be encodable.
    static std::vector<std::uint8_t> reply(const WireValue::Array& results, const std::vector<RpcCall>& pushed = {}) {
        return *RpcBatchCodec::encodeReply(results, pushed);
    }
    // Compresses hand-written bytes, which lets a test send a body that the reply encoder would
    // not produce, such as one that is cut short.
    static std::vector<std::uint8_t> zipped(const std::string& plainHex) { return RpcBatchCodec::compress(hex(plainHex)); }

    // Declared before client, which is built from its factory and is therefore destroyed first.
    ScriptedNet net;
    ZRPCClient client{net.factory()};
    std::vector<std::string> log;
    std::vector<ZRPCError> errors;
    rt::LogSink m_prevSink;
};

TEST_F(ZRPCClientTest, SendsOneCompressedPostWithHeadCallsAndStamp) {
    open();
    // The head belongs to the open batch, so it has to be set between readyRequest and doRequest,
    // while requester() is still non-null.
    client.requester()->setHeadData(*RpcBatchCodec::encodeHead({"-1", "-1", "-1"}));
    ASSERT_TRUE(client.newRequest("getVersion", {}, {record("v")}).ok());
    ASSERT_TRUE(client.newRequest("getDict", {"EN"}, {record("d")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    EXPECT_EQ(client.requester(), nullptr) << "the client forgets a sent batch";

    ASSERT_EQ(net.channels.size(), 1u);
    const auto& posts = net.last().posts;
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, "http://127.0.0.1:8790/vmr/gamedata.py?t=1700000000500");
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].contentType, "application/octet-stream");
    // The body is inflated before the comparison, so the test pins the encoded layout and not the
    // exact output of the compressor.
    const auto plain = rt::zlib::uncompress(posts[0].body);
    ASSERT_EQ(plain.status, rt::zlib::Status::Ok);
    // The three head strings come first, followed by the calls in the order they were added, each
    // with its name and then its argument list.
    EXPECT_EQ(rpctest::toHex(plain.bytes),
              "00 02 2D 31 00 02 2D 31 00 02 2D 31 03 00 0A 67 65 74 56 65 72 73 69 6F 6E 05 00 00 00 00 "
              "03 00 07 67 65 74 44 69 63 74 05 00 00 00 01 03 00 02 45 4E");
}

// The stamp is joined with ? when the address has no query yet and with & when it has one. The
// client's own stamp follows the clock: 1700000000500 + 1234 = 1700000001734.
TEST_F(ZRPCClientTest, AddressStamp) {
    EXPECT_EQ(ZRPCClient::stampedUrl("http://h/p", 5), "http://h/p?t=5");
    EXPECT_EQ(ZRPCClient::stampedUrl("http://h/p?a=1", 5), "http://h/p?a=1&t=5");
    client.setRequestURI("http://h/p?x=y");
    rt::Clock::instance().advance(1234);
    open();
    ASSERT_TRUE(client.newRequest("a", {}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    EXPECT_EQ(net.last().posts.at(0).url, "http://h/p?x=y&t=1700000001734");
}

// Three calls, three results and two pushed calls: completion first, then the handlers in call
// order, then the pool (which ignores names nobody registered).
TEST_F(ZRPCClientTest, ResultsInCallOrderThenPushedCalls) {
    std::vector<std::string> pushed;
    // Turns the received argument list back into one text, so that the number, order and types of
    // the pushed arguments are checked together.
    auto h = makePushHandler([&](const WireValue::Array& args) { pushed.push_back(WireValue::array(args).toString()); });
    ZRPCHandlePool::connect().newHandle("notice", {h});
    open();
    // A call may carry several handlers for its one result. The null entry in the middle is
    // skipped, and the handler after it still runs.
    ASSERT_TRUE(client.newRequest("a", {}, {record("a1"), nullptr, record("a2")}).ok());
    ASSERT_TRUE(client.newRequest("b", {1}, {record("b")}).ok());
    ASSERT_TRUE(client.newRequest("c", {}, {record("c")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    // The three results are matched to the calls by position, as a reply carries no call names for
    // them. The pushed calls do carry names, and nobody has no handler here.
    net.last().reply(reply({1, "two", WireValue::array({3})}, {{"nobody", {9}}, {"notice", {"hi", 2}}}));
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "a1=1", "a2=1", "b=\"two\"", "c=[3]"}));
    EXPECT_EQ(pushed, (std::vector<std::string>{R"(["hi",2])"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(net.last().destroyed) << "a finished batch is released";
}

// Two results for three calls fail the whole batch. Even a and b, which have a matching result,
// are not run, because the counts are compared before anything is dispatched.
TEST_F(ZRPCClientTest, FewerResultsThanCallsRunsNothing) {
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {record("a")}).ok());
    ASSERT_TRUE(client.newRequest("b", {}, {record("b")}).ok());
    ASSERT_TRUE(client.newRequest("c", {}, {record("c")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    net.last().reply(reply({1, 2}));
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], ZRPCError(509, "parameters are unconformity"));
}

// One row of the table below: a label for the trace, the raw body to answer with, and the error
// the batch must report.
struct FailedReply {
    const char* name;
    std::vector<std::uint8_t> body;
    ZRPCError error;
};

TEST_F(ZRPCClientTest, BatchFailuresRunNoCallHandler) {
    // A batch error with a non-zero id reaches the caller with its own id and text. An id of 0 is
    // reported as 509 instead, whether or not a text came with it, and so is a body that cannot be
    // decoded.
    const std::vector<FailedReply> cases = {
        {"batch error 800", zipped("07 00 00 03 20 00 01 78"), ZRPCError(800, "x")},
        {"batch error 0", zipped("07 00 00 00 00 00 02 68 69"), ZRPCError(509)},
        {"batch error 0, no text", zipped("07 00 00 00 00"), ZRPCError(509)},
        {"empty body", {}, ZRPCError(509)},
        {"empty after inflation", zipped(""), ZRPCError(509)},
        {"not zlib", hex("05 00 00 00 01 00 00 00 00 01"), ZRPCError(509)},
        {"cut results", zipped("05 00 00 00 02 00 00 00 00 01"), ZRPCError(509)},
        {"hostile count", zipped("05 FF FF FF FF 05 FF FF FF FF"), ZRPCError(509)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the records of the previous case must go before the next
        // batch is opened.
        log.clear();
        errors.clear();
        open();
        ASSERT_TRUE(client.newRequest("a", {}, {record("a")}).ok());
        ASSERT_TRUE(client.doRequest().ok());
        net.last().reply(c.body);
        EXPECT_TRUE(log.empty()) << "neither completion nor handlers";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
        // A batch that fails must also cancel its time-out. A timer left pending would report a
        // second error for the same batch later on.
        EXPECT_FALSE(rt::Scheduler::instance().pendingCount()) << "timer stopped";
    }
}

TEST_F(ZRPCClientTest, PerCallErrors) {
    std::vector<ZRPCError> own;
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {record("a")}).ok());
    // The two last arguments are the time-out in milliseconds and the error handlers of this call
    // alone.
    ASSERT_TRUE(client.newRequest("b", {}, {record("b")}, 60000, {[&](const ZRPCError& e) { own.push_back(e); }}).ok());
    ASSERT_TRUE(client.newRequest("c", {}, {record("c")}).ok());
    ASSERT_TRUE(client.newRequest("d", {}, {record("d")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    // The errors sit in the result slots of b and c, so the reply as a whole is a success:
    // completion is reported first, and the other slots are handled as usual.
    net.last().reply(reply({1, ZRPCError(100, "No&&x"), ZRPCError(101, "c failed"), 4}));
    // b's own handler takes its error; c has none, so its error takes the batch's path; a and d
    // still get their results.
    EXPECT_EQ(own, (std::vector<ZRPCError>{ZRPCError(100, "No&&x")}));
    EXPECT_EQ(errors, (std::vector<ZRPCError>{ZRPCError(101, "c failed")}));
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "a=1", "d=4"}));
}

// Five tries in all (four re-sends of the same request), then -1.
TEST_F(ZRPCClientTest, TransportFailuresAreResentFourTimes) {
    open();
    ASSERT_TRUE(client.newRequest("a", {"x"}, {record("a")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    // The same channel serves the first send and the re-sends, so this reference sees the whole
    // history of the batch.
    auto& ch = net.last();
    for (int i = 0; i < 4; ++i) {
        // Moving the clock between tries proves that the stamp is not taken anew: 4000 ms pass in
        // total, yet the address stays the same.
        rt::Clock::instance().advance(1000);
        ch.ioError();
        EXPECT_TRUE(errors.empty()) << "failure " << i + 1;
        EXPECT_TRUE(ch.waiting) << "sent again at once";
    }
    ASSERT_EQ(ch.posts.size(), 5u);
    for (const auto& p : ch.posts) {
        EXPECT_EQ(p.url, ch.posts[0].url) << "same address and time stamp";
        EXPECT_EQ(p.body, ch.posts[0].body) << "same body";
    }
    // The fifth failure uses up the tries, since 1 send + 4 re-sends = 5. The batch ends with id
    // -1, which tells it apart from a time-out, whose id is 0.
    ch.ioError();
    EXPECT_EQ(ch.posts.size(), 5u);
    EXPECT_EQ(errors, (std::vector<ZRPCError>{ZRPCError(-1, "request time out")}));
    EXPECT_TRUE(log.empty());
    // Goes well past the 60000 ms deadline, where a timer that had not been stopped would add a
    // second error.
    rt::Clock::instance().advance(120000);
    EXPECT_EQ(errors.size(), 1u) << "no time-out after the batch is over";
}

// Re-sends do not restart the timer: 60 s after the first send the batch is over.
TEST_F(ZRPCClientTest, TimeOutWinsOverSlowReSends) {
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {record("a")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    auto& ch = net.last();
    rt::Clock::instance().advance(30000);
    ch.ioError();
    // 30000 + 29999 = 59999 ms, one short of the deadline. The failure is still answered with a
    // re-send, which makes three posts, and the next millisecond ends the batch.
    rt::Clock::instance().advance(29999);
    ch.ioError();
    EXPECT_TRUE(errors.empty());
    rt::Clock::instance().advance(1);
    EXPECT_EQ(errors, (std::vector<ZRPCError>{ZRPCError(0, "request time out")}));
    EXPECT_TRUE(ch.closed) << "the load is closed";
    EXPECT_EQ(ch.posts.size(), 3u);
}

// A call added without a delay gets 60000 ms: nothing happens at 59999, and the error comes one
// millisecond later.
TEST_F(ZRPCClientTest, LateRepliesAreDropped) {
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {record("a")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    auto& ch = net.last();
    rt::Clock::instance().advance(59999);
    EXPECT_TRUE(errors.empty());
    rt::Clock::instance().advance(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], ZRPCError(0, "request time out"));
    // Both events reach a batch that has already reported its end. Acting on either would run
    // handlers after the error, or send the request again.
    ch.lateReply(reply({1}));
    ch.lateIOError();
    EXPECT_TRUE(log.empty()) << "no completion and no handler after the time-out";
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ch.posts.size(), 1u) << "no re-send after the time-out";
}

// The batch has a single timer. The 5000 given with b replaces the 1000 given with a, and the
// delays are not added up.
TEST_F(ZRPCClientTest, LastCallAddedDecidesTheTimeOut) {
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {}, 1000).ok());
    ASSERT_TRUE(client.newRequest("b", {}, {}, 5000).ok());
    ASSERT_TRUE(client.newRequestObject(ZRPCRequestObject{"c", {}, {}, {}}).ok());  // leaves the delay alone
    ASSERT_TRUE(client.doRequest().ok());
    rt::Clock::instance().advance(4999);
    EXPECT_TRUE(errors.empty());
    rt::Clock::instance().advance(1);
    EXPECT_EQ(errors, (std::vector<ZRPCError>{ZRPCError(0, "request time out")}));
}

// Each batch has its own channel and timer. The first is sent at 0 and the second at 30000, so the
// last advance reaches 60000, the deadline of the first, when the second has already been
// answered.
TEST_F(ZRPCClientTest, BatchesInFlightAreIndependent) {
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {record("a")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    auto& first = net.last();
    rt::Clock::instance().advance(30000);
    open();
    ASSERT_TRUE(client.newRequest("b", {}, {record("b")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    auto& second = net.last();
    ASSERT_NE(&first, &second);
    second.reply(reply({"B"}));
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "b=\"B\""}));
    rt::Clock::instance().advance(30000);
    EXPECT_EQ(errors, (std::vector<ZRPCError>{ZRPCError(0, "request time out")})) << "the first times out alone";
}

TEST_F(ZRPCClientTest, MisuseAndMissingAddress) {
    const rt::Error noBatch{rt::Error::Code::State, "requester is null"};
    // With no open batch the three calls return an error value rather than throw, and they report
    // the same one.
    for (const auto& r : {client.newRequest("a", {}), client.newRequestObject({}), client.doRequest()}) {
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error(), noBatch);
    }

    // A client without an address, whose batch is opened without handlers, so its errors go to the
    // default error handler.
    ZRPCClient bare(net.factory());
    std::vector<ZRPCError> defaults;
    bare.setDefaultErrorHandle([&](const ZRPCError& e) { defaults.push_back(e); });
    bare.readyRequest();
    ASSERT_TRUE(bare.newRequest("a", {}, {record("a")}).ok());
    // A missing address is reported through the error handler as 509, while the return value stays
    // ok. Callers cannot rely on the return value alone to know that something was sent.
    EXPECT_TRUE(bare.doRequest().ok());
    EXPECT_EQ(defaults, (std::vector<ZRPCError>{ZRPCError(509)}));
    EXPECT_TRUE(net.last().posts.empty()) << "nothing sent";
    ASSERT_NE(bare.requester(), nullptr) << "the batch stays open";
    // The batch kept its call, so setting the address and sending again is enough.
    bare.setRequestURI("http://h/x");
    EXPECT_TRUE(bare.doRequest().ok());
    EXPECT_EQ(net.last().posts.size(), 1u);
    net.last().reply(reply({1}));
    EXPECT_EQ(log, (std::vector<std::string>{"a=1"}));
    log.clear();

    // A text that does not fit a 16-bit length: nothing is sent and the caller hears of it.
    open();
    // Adding the call succeeds, because the length is checked when the batch is encoded: 70000 is
    // more than the 65535 that 16 bits can hold. The error therefore comes from doRequest.
    ASSERT_TRUE(client.newRequest("a", {std::string(70000, 'x')}).ok());
    const auto channelsBefore = net.channels.size();
    const auto sent = client.doRequest();
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error().code, rt::Error::Code::Invalid);
    EXPECT_NE(sent.message().find("65535"), std::string::npos);
    EXPECT_EQ(net.channels.size(), channelsBefore);
    EXPECT_TRUE(net.last().posts.empty());
}

// Without handlers passed to readyRequest, the outcome is dispatched as an event on the client.
// The error event carries its ZRPCError in a std::any.
TEST_F(ZRPCClientTest, DefaultHandlersDispatchEvents) {
    std::vector<std::string> seen;
    client.addEventListener(ZRPCEvent::REQUEST_COMPLETE, [&](rt::Event& e) { seen.push_back(e.type()); });
    client.addEventListener(ZRPCEvent::REQUEST_ERROR, [&](rt::Event& e) {
        auto* ev = dynamic_cast<ZRPCEvent*>(&e);
        // A failed ASSERT leaves just this lambda, not the test. The missing entry in seen then
        // makes the final comparison fail as well.
        ASSERT_NE(ev, nullptr);
        const auto* err = std::any_cast<ZRPCError>(&ev->data());
        ASSERT_NE(err, nullptr);
        seen.push_back(e.type() + ":" + std::to_string(err->id()));
    });
    client.readyRequest();
    ASSERT_TRUE(client.newRequest("a", {}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    net.last().reply(reply({1}));
    client.readyRequest();
    ASSERT_TRUE(client.newRequest("a", {}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    net.last().reply(zipped("07 00 00 03 21 00 00"));
    EXPECT_EQ(seen, (std::vector<std::string>{"requestcomplete", "requesterror:801"}));
}

// The exception stops the rest of a's handlers and the calls after it, but it does not leave
// reply() and is not turned into a batch error. Completion is logged because it ran earlier.
TEST_F(ZRPCClientTest, ThrowingHandlerEndsTheDispatch) {
    open();
    ASSERT_TRUE(client.newRequest("a", {}, {[](const WireValue&) { throw std::runtime_error("boom"); }, record("a2")}).ok());
    ASSERT_TRUE(client.newRequest("b", {}, {record("b")}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    net.last().reply(reply({1, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ZRPCClientTest, BatchOutlivesItsClient) {
    auto owned = std::make_unique<ZRPCClient>(net.factory());
    owned->setRequestURI("http://h/x");
    int events = 0;
    owned->addEventListener(ZRPCEvent::REQUEST_COMPLETE, [&](rt::Event&) { ++events; });
    owned->readyRequest();
    ASSERT_TRUE(owned->newRequest("a", {}, {record("a")}).ok());
    ASSERT_TRUE(owned->doRequest().ok());
    // Destroys the client while the batch is in flight. The batch must not touch the client any
    // more, so the default completion event is dropped.
    owned.reset();
    net.last().reply(reply({7}));
    EXPECT_EQ(log, (std::vector<std::string>{"a=7"})) << "the call's own handlers still run";
    EXPECT_EQ(events, 0);
}

// The pool is shared by the whole process, so it is cleared at the start, in case another test
// left handlers behind, and again at the end.
TEST(ZRPCHandlePoolTest, RegistryRules) {
    auto& pool = ZRPCHandlePool::connect();
    pool.clear();
    std::vector<std::string> order;
    auto h1 = makePushHandler([&](const WireValue::Array& a) { order.push_back("h1:" + a.at(0).toText()); });
    auto h2 = makePushHandler([&](const WireValue::Array&) { order.push_back("h2"); });
    pool.newHandle("n", {h1, h2});
    // Registering h1 again turns the order h1, h2 into h2, h1, and one call runs it once.
    pool.newHandle("n", {h1});  // h1 moves to its newest place, once
    pool.newHandleObject(ZRPCHandleObject{"m", {h2}});
    pool.call("n", {5});
    EXPECT_EQ(order, (std::vector<std::string>{"h2", "h1:5"}));
    pool.call("unknown", {});
    // With a list, just the named handlers are removed and h1 stays. Without a list, as for m
    // below, the name loses its handlers altogether.
    pool.removeHandle("n", {h2});
    order.clear();
    pool.call("n", {6});
    EXPECT_EQ(order, (std::vector<std::string>{"h1:6"}));
    pool.removeHandle("m");
    EXPECT_TRUE(pool.handlers("m").empty());
    const ZRPCHandleObject named{"m", {}};
    EXPECT_EQ(named.toString(), "request method:m");
    pool.clear();
}

}  // namespace
