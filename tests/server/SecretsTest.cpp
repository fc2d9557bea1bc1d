// Random draws: uniform and in range, never the same bytes twice across threads or across a fork
// (each takes its own block of system randomness), and sealed texts open only with their key.
#include "Secrets.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <set>
#include <thread>

using namespace velmora::server;

TEST(ServerSecrets, DrawsBelowABoundCoverItEvenlyAndNeverReachIt) {
    EXPECT_EQ(randomBelow(1), 0u);
    std::array<int, 7> seen{};
    for (int i = 0; i < 7000; ++i) {
        const std::uint32_t v = randomBelow(7);
        ASSERT_LT(v, 7u);
        ++seen[v];
    }
    for (int count : seen) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    // A bound near 2^32, where a plain remainder would favour low values heavily.
    int low = 0;
    for (int i = 0; i < 2000; ++i) low += randomBelow(3'000'000'000u) < 1'500'000'000u ? 1 : 0;
    EXPECT_GT(low, 850);
    EXPECT_LT(low, 1150);
}

TEST(ServerSecrets, KeysDifferAcrossDrawsThreadsAndAFork) {
    std::set<std::string> keys;
    for (int i = 0; i < 2000; ++i) keys.insert(randomHex(16));  // more than one block of draws
    std::string a, b;
    std::thread ta([&] { a = randomHex(16); });
    std::thread tb([&] { b = randomHex(16); });
    ta.join();
    tb.join();
    keys.insert(a);
    keys.insert(b);
    EXPECT_EQ(keys.size(), 2002u);
    EXPECT_EQ(a.size(), 32u);

    // The parent has drawn from its block: a child must not draw the same next bytes.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string k = randomHex(16);
        _exit(write(fds[1], k.data(), k.size()) == static_cast<ssize_t>(k.size()) ? 0 : 1);
    }
    close(fds[1]);
    const std::string mine = randomHex(16);
    std::string theirs(32, '\0');
    EXPECT_EQ(read(fds[0], theirs.data(), theirs.size()), 32);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_NE(mine, theirs);
}

TEST(ServerSecrets, ASealedTextOpensWithItsKeyOnly) {
    const auto key = newSealKey();
    const auto other = newSealKey();
    const std::string sealedA = sealText(key, "secret");
    const std::string sealedB = sealText(key, "secret");
    EXPECT_NE(sealedA, sealedB);  // a fresh nonce each time
    EXPECT_EQ(openText(key, sealedA), std::optional<std::string>("secret"));
    EXPECT_EQ(openText(other, sealedA), std::nullopt);
}
