/*
 * Checks a probe that reports, through one event, whether an address can be reached. The cases
 * cover HTTP addresses, names of shipped assets and an unsupported scheme, and each is started and
 * then polled until its report arrives. Stopping a probe drops the pending report, and the same
 * probe can be started again afterwards.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "rt/net/ReachabilityProbe.hpp"
#include "rt/net/TestServer.hpp"

using namespace velmora;
using test::pollUntil;

namespace {

// Port 0, left by the zeroed address, makes the kernel pick a free port, which getsockname then
// reads back. The socket never listens and is closed before returning, so a connection to that
// port is refused.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST(ReachabilityProbe, ReportsOnceWhetherTheAddressAnswers) {
    test::TestServer server([](httplib::Server& s) {
        s.Get("/config", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
    });
    struct Case {
        std::string url;
        bool available;
    };
    const Case cases[] = {
        {server.url("/config"), true},
        {server.url("/no-such-page"), true},  // a 404 is still an answer
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", false},
        {"config.xml", true},  // from the shipped assets
        {"no-such-file.xml", false},
        {"ftp://example.com/", false},
    };
    for (const auto& c : cases) {
        rt::ReachabilityProbe probe(c.url, 3000);
        int reports = 0;
        probe.addEventListener(rt::ReachabilityProbe::REPORT, [&](rt::Event&) { ++reports; });
        probe.start();
        // The report must come from a later poll, not from inside start().
        EXPECT_EQ(reports, 0);
        ASSERT_TRUE(pollUntil([&] { return reports > 0; })) << c.url;
        // The condition never holds, so this just keeps polling for 50 ms, time for a wrongly
        // repeated report to show up.
        pollUntil([] { return false; }, 50);
        EXPECT_EQ(reports, 1) << c.url;
        EXPECT_EQ(probe.available(), c.available) << c.url;
        EXPECT_FALSE(probe.running());
    }
}

TEST(ReachabilityProbe, StopCancelsTheReport) {
    rt::ReachabilityProbe probe("config.xml");
    int reports = 0;
    probe.addEventListener(rt::ReachabilityProbe::REPORT, [&](rt::Event&) { ++reports; });
    probe.start();
    probe.stop();
    pollUntil([] { return false; }, 50);
    EXPECT_EQ(reports, 0);
    // And a new start reports again.
    probe.start();
    ASSERT_TRUE(pollUntil([&] { return reports == 1; }));
    EXPECT_TRUE(probe.available());
}

}  // namespace
