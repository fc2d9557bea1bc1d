// Slow, idle and oversized clients over real sockets: hundreds of connections dripping a request one
// byte at a time or sending nothing hold no worker, so a normal client is still served at once; a
// request not complete within its deadline is answered 408 and closed; a declared body over the cap
// is refused (413) without a byte of it being read.
#include "ServerHarness.hpp"
#include "TempFolder.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

using Clock = std::chrono::steady_clock;

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// What arrives on `fd` within `ms` (until the peer closes or the time is up).
std::string readFor(int fd, int ms) {
    std::string out;
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
        if (::poll(&p, 1, std::max(1, left)) <= 0) break;
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

const std::string kDrip = "POST /vmr/gamedata.py?t=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 64\r\n\r\n";

}  // namespace

TEST(ServerSlowClients, DrippingAndIdleConnectionsNeverStarveANormalClient) {
    TempFolder dir("velmora_slow_");
    ServerOptions o;
    o.dbPath = dir.path() + "/game.db";
    o.requestDeadlineMs = 1500;
    ServerHarness s(o);

    std::vector<int> drips, idle;
    for (int i = 0; i < 256; ++i) {
        drips.push_back(connectTo(s.port()));
        idle.push_back(connectTo(s.port()));
        ASSERT_GE(drips.back(), 0);
        ASSERT_GE(idle.back(), 0);
    }
    std::atomic<bool> dripping{true};
    std::thread dripper([&] {
        for (std::size_t pos = 0; dripping && pos < kDrip.size(); ++pos) {
            for (int fd : drips) sendAll(fd, kDrip.substr(pos, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // The normal client: a login batch and the remote configuration, each answered within 100 ms.
    double slowest = 0;
    for (int i = 0; i < 5; ++i) {
        const auto started = Clock::now();
        Device d{"device-slow-" + std::to_string(i)};
        auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
        ASSERT_EQ(reg.results.size(), 1u) << reg.failure;
        auto cfg = s.http().Get("/vmr/serverConfig.xml");
        ASSERT_TRUE(cfg);
        EXPECT_EQ(cfg->status, 200);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    EXPECT_LT(slowest, 100.0) << "a normal client waited behind slow connections";

    // Past the request deadline the dripping requests are told so and closed.
    const std::string late = readFor(drips[0], 3000);
    EXPECT_EQ(late.rfind("HTTP/1.1 408", 0), 0u) << late;
    dripping = false;
    dripper.join();
    for (int fd : drips) ::close(fd);
    for (int fd : idle) ::close(fd);
}

TEST(ServerSlowClients, DeclaredBodyOverTheCapIsRefusedAtOnce) {
    ServerHarness s;
    std::vector<int> fds;
    for (int i = 0; i < 40; ++i) {
        fds.push_back(connectTo(s.port()));
        ASSERT_GE(fds.back(), 0);
        sendAll(fds.back(), "POST /vmr/gamedata.py?t=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4000000000\r\n\r\n");
    }
    const auto started = Clock::now();
    for (int fd : fds) {
        const std::string reply = readFor(fd, 2000);
        EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;
        ::close(fd);
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 2.0);
    // Meanwhile and after, normal calls go through.
    auto cfg = s.http().Get("/vmr/serverConfig.xml");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->status, 200);
}

TEST(ServerSlowClients, KeptAliveConnectionServesRequestsInTurnAndHeadsAreChecked) {
    ServerHarness s;
    const int fd = connectTo(s.port());
    ASSERT_GE(fd, 0);
    // Two requests in one write: both answered, in order, on the same connection.
    sendAll(fd, "GET /vmr/serverConfig.xml HTTP/1.1\r\nHost: a\r\n\r\nGET /nothing HTTP/1.1\r\nHost: a\r\n\r\n");
    std::string both = readFor(fd, 500);
    const std::size_t second = both.find("HTTP/1.1 404");
    EXPECT_EQ(both.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    EXPECT_NE(second, std::string::npos);
    EXPECT_NE(both.find("<config>"), std::string::npos);
    EXPECT_LT(both.find("<config>"), second);
    ::close(fd);

    struct Case {
        std::string request;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"BROKEN\r\n\r\n", "HTTP/1.1 400"},
        {"GET /vmr/serverConfig.xml HTTP/2.0\r\n\r\n", "HTTP/1.1 505"},
        {"POST /vmr/gamedata.py HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
        {"POST /vmr/gamedata.py HTTP/1.1\r\nContent-Length: -5\r\n\r\n", "HTTP/1.1 400"},
        {"GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 431"},
    };
    for (const Case& c : cases) {
        const int f = connectTo(s.port());
        sendAll(f, c.request);
        const std::string reply = readFor(f, 1000);
        EXPECT_EQ(reply.rfind(c.status, 0), 0u) << c.request.substr(0, 40) << " -> " << reply.substr(0, 40);
        ::close(f);
    }
}
