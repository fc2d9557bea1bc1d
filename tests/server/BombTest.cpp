// Compression bombs against the server program: bodies that inflate far beyond the request cap are
// refused without holding the memory they would need; after a hundred of them, sent by many clients
// at once, the server's resident memory stays within twice its figure before them.
#include "ServerChild.hpp"
#include "WireClient.hpp"

#include "rt/bytes/Zlib.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

TEST(ServerBombs, HundredBombsLeaveResidentMemoryWithinTwiceIdle) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed blocks in quarantine: resident memory says nothing here";
#endif
    ServerChild child({"--port", "0", "--db", ":memory:"});
    ASSERT_GT(child.port(), 0);
    // A valid head, then calls that inflate to 64 MiB of zeros.
    std::vector<std::uint8_t> plain = *RpcBatchCodec::encodeHead({"-1", "-1", "-1"});
    plain.resize(plain.size() + (std::size_t{64} << 20), 0);
    const std::vector<std::uint8_t> bomb = rt::zlib::compress(plain);
    ASSERT_LT(bomb.size(), std::size_t{1} << 20) << "fits under the body cap";

    // Idle figure: after the ordinary work of a few clients.
    {
        std::vector<std::thread> warm;
        for (int i = 0; i < 8; ++i)
            warm.emplace_back([&child, i] {
                WireClient c(child.port());
                for (int k = 0; k < 5; ++k)
                    c.login({call("quickRegist", {"ipad", "ios", "device-bomb-" + std::to_string(i * 10 + k), "1.0.0",
                                                  "", "", "", ""})});
            });
        for (auto& t : warm) t.join();
    }
    const long idle = child.residentKb();
    ASSERT_GT(idle, 0);

    std::vector<std::thread> senders;
    std::atomic<int> refused{0};
    for (int i = 0; i < 10; ++i)
        senders.emplace_back([&] {
            WireClient c(child.port());
            for (int k = 0; k < 10; ++k) {
                auto r = c.postRaw("/vmr/vmrLogin.au", bomb, c.nextT());
                if (r.kind == RpcBatchCodec::Reply::Kind::BatchError) ++refused;
            }
        });
    for (auto& t : senders) t.join();
    EXPECT_EQ(refused.load(), 100) << "every bomb is refused whole";
    const long after = child.residentKb();
    EXPECT_LE(after, 2 * idle) << "idle " << idle << " KiB, after the bombs " << after << " KiB";
    std::printf("resident memory: idle %ld KiB, after 100 bombs %ld KiB\n", idle, after);
    // Still serving.
    WireClient c(child.port());
    auto cfg = c.http().Get("/vmr/serverConfig.xml");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->status, 200);
}
