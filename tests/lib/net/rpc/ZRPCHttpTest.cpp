/*
 * Runs ZRPCClient over real HTTP against a server inside the test process, to check that client,
 * codec and network layer fit together. The server's routes run on a thread of their own, while
 * the test thread drives the client by polling the network and running due delays in pumpUntil.
 * Values written by the routes are therefore guarded by a mutex or are atomic. Nothing reaches the
 * client's callbacks unless the test keeps pumping.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "RpcTestUtil.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "rt/base/Log.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora;

namespace {

// A loopback server on a free port, answering on its own thread.
class LoopbackServer {
public:
    // The routes are in place before the port is opened, so no request can arrive ahead of them.
    // Binding is separate from listening, which makes the port known before the thread starts. The
    // wait at the end ensures that the server is running when the constructor returns.
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
        routes(m_server);
        m_server.set_keep_alive_timeout(0);  // stop() must not wait for an idle connection
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return. Joining first would block forever, and a std::thread
    // destroyed while still joinable ends the program.
    ~LoopbackServer() {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Runs frames (network poll and due delays) until done() or the wall-clock limit.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // The limit is measured on the steady clock, which changes to the wall clock do not affect.
    // done() is tested first, so a condition that already holds succeeds without running a frame.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Polling delivers network results and runDue() fires timers such as the batch time-out.
        // The short sleep below keeps the loop from using a full core.
        rt::net::pollNetwork();
        rt::Scheduler::instance().runDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Silences the log during a test and puts the previous sink back afterwards, so that expected
// failures do not fill the output.
class ZRPCHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_prevSink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override {
        rt::setLogSink(m_prevSink);
    }
    rt::LogSink m_prevSink;
};

// The server decodes the batch with the same codec and answers each call: "echo" with its
// arguments, "fail" with a per-call error.
TEST_F(ZRPCHttpTest, RoundTripOverLoopback) {
    std::mutex mu;
    std::vector<std::string> seenHead;
    std::string seenType, seenStamp;
    // Declared after the variables its route writes to, so it is destroyed first and its thread
    // has ended before they go away.
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/vmr/gamedata.py", [&](const httplib::Request& q, httplib::Response& r) {
            const std::vector<std::uint8_t> body(q.body.begin(), q.body.end());
            const auto req = RpcBatchCodec::decodeRequest(body);
            // A batch that cannot be decoded is answered with a batch error. It lands in errors,
            // which ends the wait at once and shows the decoder's reason.
            if (!req.ok) {
                const auto err = RpcBatchCodec::encodeBatchError(999, req.failure);
                r.set_content(std::string(err.begin(), err.end()), "application/octet-stream");
                return;
            }
            {
                // Taken just for the copies, as decoding and encoding use data local to this
                // request.
                std::lock_guard lock(mu);
                seenHead = req.head;
                seenType = q.get_header_value("Content-Type");
                seenStamp = q.get_param_value("t");
            }
            WireValue::Array results;
            // One result is added per call, in call order, because the client matches results to
            // calls by position.
            for (const auto& c : req.calls) {
                if (c.name == "fail")
                    results.emplace_back(ZRPCError(100, "No&&\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88"));
                else
                    results.push_back(WireValue::array(c.args));
            }
            const auto out = *RpcBatchCodec::encodeReply(results);
            r.set_content(std::string(out.begin(), out.end()), "application/octet-stream");
        });
    });

    ZRPCClient client;
    client.setRequestURI("http://127.0.0.1:" + std::to_string(server.port()) + "/vmr/gamedata.py");
    bool completed = false;
    std::vector<std::string> log;
    std::vector<ZRPCError> errors;
    client.readyRequest([&] { completed = true; }, [&](const ZRPCError& e) { errors.push_back(e); });
    client.requester()->setHeadData(*RpcBatchCodec::encodeHead({"app", "42", "key"}));
    // A long text that still fits the 16-bit length: 60000 is below 65535.
    const std::string big(60000, 'z');
    // Mixes small and negative integers, a fraction, multi-byte UTF-8 text and a nested array, so
    // the comparison below covers the codec in both directions.
    const WireValue::Array args = {1, -1, 2.5, "\xE3\x81\x82", WireValue::array({big})};
    WireValue echoed;
    ASSERT_TRUE(client
                    .newRequest("echo", args,
                                {[&](const WireValue& r) {
                                    echoed = r;
                                    log.push_back("echo");
                                }})
                    .ok());
    ASSERT_TRUE(client
                    .newRequest("fail", {}, {[&](const WireValue&) { log.push_back("fail ran its result handler"); }},
                                60000,
                                {[&](const ZRPCError& e) {
                                    log.push_back("fail:" + std::to_string(e.id()) + ":" + e.msg());
                                }})
                    .ok());
    ASSERT_TRUE(client.doRequest().ok());
    // Waits for two entries because each call logs one, and stops early on a batch error rather
    // than running into the limit.
    ASSERT_TRUE(pumpUntil([&] { return log.size() >= 2 || !errors.empty(); }));

    EXPECT_TRUE(completed);
    // The streamed message is evaluated only when the check fails, so errors[0] is not read while
    // the list is empty.
    EXPECT_TRUE(errors.empty()) << errors[0].toString();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "echo");
    EXPECT_EQ(echoed, WireValue::array(args));
    EXPECT_EQ(log[1], "fail:100:No&&\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88");
    // The route wrote these values on the server's thread. The lock is released before the server
    // is destroyed, as locals go in reverse order.
    std::lock_guard lock(mu);
    EXPECT_EQ(seenHead, (std::vector<std::string>{"app", "42", "key"}));
    EXPECT_EQ(seenType, "application/octet-stream");
    EXPECT_FALSE(seenStamp.empty());
    // The exact time is not predicted here, so the check is that the stamp consists of digits.
    EXPECT_EQ(seenStamp.find_first_not_of("0123456789"), std::string::npos) << seenStamp;
}

// A server that keeps failing: five tries in all, then -1.
TEST_F(ZRPCHttpTest, FailingServerGetsFiveTries) {
    std::atomic<int> hits{0};
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/vmr/vmrLogin.au", [&](const httplib::Request&, httplib::Response& r) {
            ++hits;
            // An HTTP error status counts as a failed try, just like a broken connection, and is
            // re-sent without a pause that the test would have to allow for.
            r.status = 500;
        });
    });
    ZRPCClient client;
    client.setRequestURI("http://127.0.0.1:" + std::to_string(server.port()) + "/vmr/vmrLogin.au");
    std::vector<ZRPCError> errors;
    client.readyRequest({}, [&](const ZRPCError& e) { errors.push_back(e); });
    ASSERT_TRUE(client.newRequest("getVersion", {}).ok());
    ASSERT_TRUE(client.doRequest().ok());
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], ZRPCError(-1, "request time out"));
    // Counted on the server's side, which proves that the re-sends really went out: 1 + 4 = 5.
    EXPECT_EQ(hits.load(), 5);
}

}  // namespace
