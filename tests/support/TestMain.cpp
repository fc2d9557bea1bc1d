// The main of every client test program: each case starts and ends with a world reset, so no
// case sees what another left behind, whatever the order (--gtest_shuffle).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/World.hpp"

namespace {

class WorldReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { velmora::testing::resetWorld(); }
    void OnTestEnd(const ::testing::TestInfo&) override { velmora::testing::resetWorld(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WorldReset);
    return RUN_ALL_TESTS();
}
