/*
 * Exercises the URL loader end to end against a local HTTP server: event order, request encoding,
 * errors, time-outs, closing, and reloading or destroying a loader from its own listener. A load
 * is only queued by load(); its events come out later, while the network is polled directly or by
 * the frame loop. A recorder attached to the loader before load() keeps the order of those events
 * for comparison. The count of active loads and the clock's holds show whether a finished or
 * closed load has been let go.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rt/net/AssetRoots.hpp"
#include "rt/net/NetworkManager.hpp"
#include "rt/net/TestServer.hpp"
#include "rt/net/URLLoader.hpp"

using namespace velmora;
using rt::URLLoader;
using rt::URLRequest;
using test::get;
using test::pollUntil;
using test::post;
using test::withTimeout;
using test::TestServer;

namespace {

// Records the events a loader dispatches, in order.
struct Recorder {
    std::vector<std::string> events;
    std::string errorText;
    int status = 0;
    explicit Recorder(URLLoader& l) {
        for (const char* type : {rt::ProgressEvent::PROGRESS, rt::HTTPStatusEvent::HTTP_STATUS, rt::Event::COMPLETE,
                                 rt::IOErrorEvent::IO_ERROR}) {
            // The listener keeps a pointer to this recorder, so the recorder must stay at its
            // address for as long as the loader may dispatch.
            l.addEventListener(type, [this](rt::Event& e) {
                if (auto* se = dynamic_cast<rt::HTTPStatusEvent*>(&e)) status = se->status();
                if (auto* ee = dynamic_cast<rt::IOErrorEvent*>(&e)) errorText = ee->text();
                // Consecutive progress events are folded into one entry.
                if (e.type() == rt::ProgressEvent::PROGRESS && !events.empty() && events.back() == "progress") return;
                events.push_back(e.type());
            });
        }
    }
    // Looks at the last entry alone, which works because complete and ioError each end a load.
    bool finished() const {
        return !events.empty() && (events.back() == "complete" || events.back() == "ioError");
    }
};

std::function<void(httplib::Server&)> routes() {
    return [](httplib::Server& s) {
        s.Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello world", "text/plain"); });
        s.Get("/query", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.get_param_value("name") + "|" + q.get_param_value("x"), "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            // Sends back the content type and the raw body in one reply, so a single comparison
            // checks both.
            r.set_content(q.get_header_value("Content-Type") + "|" + q.body, "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("nope", "text/plain");
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes already sent, so the reply ends after ten
                // one-byte chunks.
                if (offset >= 10) {
                    sink.done();
                    return true;
                }
                // The first byte leaves at once and each of the other nine waits 150 ms, so the
                // whole reply takes at least 1.35 seconds. The time-out, close and wait tests
                // depend on that gap between first byte and end.
                if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(150));
                sink.write("x", 1);
                return true;
            });
        });
    };
}

class URLLoaderHttp : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so every test gets its own server and
    // port.
    TestServer server{routes()};
};

TEST_F(URLLoaderHttp, GetDeliversTextAfterLoadReturnsInOrder) {
    URLLoader loader;
    Recorder rec(loader);
    loader.load(get(server.url("/hello")));
    EXPECT_TRUE(rec.events.empty()) << "nothing is dispatched inside load()";
    // The load counts as active from load() on, before any poll has run.
    EXPECT_EQ(rt::net::activeLoads(), 1u);
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }));
    // The single progress entry may stand for several events, since the recorder folds neighbours
    // together.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"progress", "httpStatus", "complete"}));
    EXPECT_EQ(loader.text(), "hello world");
    EXPECT_EQ(loader.httpStatus(), 200);
    EXPECT_EQ(loader.bytesLoaded(), 11u);
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(rt::net::activeLoads(), 0u);
}

TEST_F(URLLoaderHttp, WaitUntilReadyReturnsOnceAReplyIsInAndDispatchesNothing) {
    using namespace std::chrono_literals;
    using SteadyClock = std::chrono::steady_clock;
    auto& net = rt::net::NetworkManager::instance();
    auto t0 = SteadyClock::now();
    // With no load to wake it, the wait must neither return early nor claim that something is
    // ready.
    EXPECT_FALSE(net.waitUntilReady(t0 + 30ms)) << "nothing in flight: it waits the time out";
    EXPECT_GE(SteadyClock::now() - t0, 30ms);

    URLLoader loader;
    Recorder rec(loader);
    loader.load(get(server.url("/hello")));
    EXPECT_TRUE(net.waitUntilReady(SteadyClock::now() + 5s));
    // The reply has already arrived here, yet the listeners stay quiet; one poll then delivers all
    // the events at once.
    EXPECT_TRUE(rec.events.empty()) << "the next poll delivers, not the wait";
    rt::net::pollNetwork();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"progress", "httpStatus", "complete"}));

    // A transfer that is moving but not finished is not ready.
    URLLoader slow;
    Recorder slowRec(slow);
    slow.load(get(server.url("/slow")));
    t0 = SteadyClock::now();
    // The first byte is due at once and the last after 1.35 seconds, so this 100 ms window closes
    // while the transfer is under way.
    EXPECT_FALSE(net.waitUntilReady(t0 + 100ms));
    EXPECT_GE(SteadyClock::now() - t0, 100ms);
    slow.close();
    EXPECT_EQ(rt::net::activeLoads(), 0u);
}

TEST_F(URLLoaderHttp, GetWithFormFieldsSendsThemAsAnEncodedQuery) {
    URLLoader loader;
    Recorder rec(loader);
    // Sent raw, the & and = would split the value and the + would be read as a space. The two
    // escaped bytes are one UTF-8 character, which must survive as bytes. The server decodes both
    // fields and joins them with a bar.
    loader.load(get(server.url("/query"), {{"name", "a b&c=d?"}, {"x", "\xC3\xBC+%"}}));
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }));
    EXPECT_EQ(loader.text(), "a b&c=d?|\xC3\xBC+%");
}

TEST_F(URLLoaderHttp, PostBytesWithContentType) {
    URLLoader loader;
    Recorder rec(loader);
    URLRequest req = post(server.url("/echo"), "application/octet-stream");
    // The zero byte and 0xFF show that the body is treated as bytes, not as a terminated string or
    // as text.
    req.data = {0x78, 0x9C, 0x00, 0xFF, 'z'};
    loader.load(req);
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }));
    ASSERT_EQ(rec.events.back(), "complete");
    // The explicit length of 5 keeps the zero byte, where a plain literal would end.
    const std::string expected = std::string("application/octet-stream|") + std::string("\x78\x9C\x00\xFFz", 5);
    EXPECT_EQ(loader.text(), expected);
}

TEST_F(URLLoaderHttp, FormPostEncodesEveryNameAndValue) {
    URLLoader loader;
    Recorder rec(loader);
    // The content type is left empty on purpose: the expected reply shows that a form body then
    // gets the form type. It also shows that fields keep their order, a space becomes %20 rather
    // than +, and an empty value still sends its name and equals sign.
    URLRequest req = post(server.url("/echo"), "");
    req.form = {{"mail", "a+b@x.jp"}, {"pass word", "p&q=r %"}, {"name", "\xE3\x81\x82"}, {"empty", ""}};
    loader.load(req);
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }));
    EXPECT_EQ(loader.text(),
              "application/x-www-form-urlencoded|mail=a%2Bb%40x.jp&pass%20word=p%26q%3Dr%20%25&name=%E3%81%82&empty=");
}

TEST_F(URLLoaderHttp, NotFoundStatusIsAnIOErrorAfterTheStatus) {
    URLLoader loader;
    Recorder rec(loader);
    loader.load(get(server.url("/missing")));
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }));
    // The body of the 404 page is still received, hence the progress entry, but the status turns
    // the ending into ioError instead of complete.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"progress", "httpStatus", "ioError"}));
    EXPECT_EQ(rec.status, 404);
    EXPECT_EQ(loader.httpStatus(), 404);
    EXPECT_NE(rec.errorText.find("404"), std::string::npos);
}

TEST_F(URLLoaderHttp, CloseBeforeCompletionDeliversNothing) {
    URLLoader loader;
    Recorder rec(loader);
    loader.load(get(server.url("/hello")));
    loader.close();
    EXPECT_EQ(rt::net::activeLoads(), 0u);
    // Polls on for 200 ms, so that a reply still on its way would have time to reach the
    // listeners.
    pollUntil([] { return false; }, 200);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(loader.data().empty());
}

TEST_F(URLLoaderHttp, SlowReplyReportsProgressAndCloseMidwayStopsEverything) {
    URLLoader loader;
    Recorder rec(loader);
    int progressCount = 0;
    loader.addEventListener(rt::ProgressEvent::PROGRESS, [&](rt::Event&) {
        // Closes the loader from inside its own progress dispatch, while later chunks are still to
        // come.
        if (++progressCount == 1) loader.close();
    });
    loader.load(get(server.url("/slow")));
    ASSERT_TRUE(pollUntil([&] { return progressCount > 0; }));
    // At 150 ms per chunk, this wait spans several further chunks, any of which would raise the
    // count if the load were still alive.
    pollUntil([] { return false; }, 500);
    EXPECT_EQ(progressCount, 1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"progress"}));
    EXPECT_FALSE(loader.loading());
}

TEST_F(URLLoaderHttp, SlowReplyCompletesWithAllBytesWhenLeftAlone) {
    URLLoader loader;
    Recorder rec(loader);
    loader.load(get(server.url("/slow")));
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }, 8000));
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(loader.text(), std::string(10, 'x'));
}

TEST_F(URLLoaderHttp, TimeOutIsAnIOError) {
    URLLoader loader;
    Recorder rec(loader);
    // The 100 ms limit runs out during the first 150 ms pause. A byte may have arrived by then, so
    // the checks look at the last event and the absence of complete, not at the whole list.
    loader.load(withTimeout(get(server.url("/slow")), 100));
    ASSERT_TRUE(pollUntil([&] { return rec.finished(); }));
    EXPECT_EQ(rec.events.back(), "ioError");
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "complete"), 0);
}

TEST_F(URLLoaderHttp, ListenerMayReloadOrDestroyTheLoader) {
    // A new load started from the status listener replaces the old one: the old COMPLETE is not
    // delivered, the new load completes.
    URLLoader loader;
    std::vector<std::string> seen;
    bool reloaded = false;
    loader.addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, [&](rt::Event&) {
        seen.push_back("status");
        // The second load raises a status event too; without this flag the listener would reload
        // for ever.
        if (!reloaded) {
            reloaded = true;
            loader.load(get(server.url("/query"), {{"name", "second"}}));
        }
    });
    loader.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { seen.push_back("complete:" + loader.text()); });
    loader.load(get(server.url("/hello")));
    // rfind with position 0 is a prefix test, needed because the entry also carries the loaded
    // text.
    ASSERT_TRUE(pollUntil([&] { return !seen.empty() && seen.back().rfind("complete", 0) == 0; }));
    // The second request sends no x field, so the server's reply is the name, the bar and nothing
    // after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"status", "status", "complete:second|"}));

    auto owned = std::make_unique<URLLoader>();
    bool destroyed = false;
    owned->addEventListener(rt::ProgressEvent::PROGRESS, [&](rt::Event&) {
        // The loader goes away in the middle of its own dispatch; the count of active loads below
        // shows that its transfer went with it.
        owned.reset();
        destroyed = true;
    });
    owned->load(get(server.url("/hello")));
    ASSERT_TRUE(pollUntil([&] { return destroyed; }));
    EXPECT_EQ(rt::net::activeLoads(), 0u);
}

TEST(URLLoaderErrors, UnreachableHostAndUnsupportedSchemeAreIOErrors) {
    // A port nobody listens on: bound to find a free one, then closed without listening.
    int port = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        ::close(fd);
    }
    // One refused connection and three schemes the loader does not accept. None of them fails
    // inside load(): the error comes through a later poll, just like a network reply.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/", std::string("ftp://example/x"),
                                  std::string("file:///etc/passwd"), std::string("javascript:alert(1)")}) {
        URLLoader loader;
        Recorder rec(loader);
        loader.load(get(url));
        EXPECT_TRUE(rec.events.empty());
        ASSERT_TRUE(pollUntil([&] { return rec.finished(); })) << url;
        EXPECT_EQ(rec.events.back(), "ioError") << url;
        EXPECT_TRUE(loader.data().empty());
    }
}

TEST(FormEncode, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(rt::net::urlEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(rt::net::urlEncode(" +&=/?#%"), "%20%2B%26%3D%2F%3F%23%25");
    // The length is given because the string starts with a zero byte; both bytes must come out as
    // two upper-case hex digits.
    EXPECT_EQ(rt::net::urlEncode(std::string("\0\xFF", 2)), "%00%FF");
    // The separators between fields stay plain while the same characters inside a name or value
    // are escaped.
    EXPECT_EQ(rt::net::formEncode({{"a", "1"}, {"b c", "d&e"}}), "a=1&b%20c=d%26e");
    EXPECT_EQ(rt::net::formEncode({}), "");
}

}  // namespace

#include "rt/base/FrameLoop.hpp"
#include "rt/time/Clock.hpp"

namespace {

// A load in flight holds the clock to real time, and the hold must end both when the load
// completes and when it is closed.
TEST_F(URLLoaderHttp, InFlightLoadsHoldTheClockAndArePolledByTheFrameLoop) {
    URLLoader loader;
    Recorder rec(loader);
    EXPECT_FALSE(rt::Clock::instance().realtimeHeld());
    loader.load(get(server.url("/hello")));
    EXPECT_TRUE(rt::Clock::instance().realtimeHeld());
    // Only the frame loop pumps the network here.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // pollUntil is not used here because it polls the network itself, which would hide a frame
    // loop that does not.
    while (!rec.finished() && std::chrono::steady_clock::now() < end) {
        rt::FrameLoop::instance().runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(rec.finished());
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_FALSE(rt::Clock::instance().realtimeHeld());

    loader.load(get(server.url("/slow")));
    // Exactly one hold also shows that the finished first load left none behind.
    EXPECT_EQ(rt::Clock::instance().realtimeHolds(), 1);
    loader.close();
    EXPECT_FALSE(rt::Clock::instance().realtimeHeld());
}

}  // namespace
