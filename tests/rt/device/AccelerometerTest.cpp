/*
 * Drives simulated accelerometer readings into live sensors and records what their listeners
 * receive. The simulate calls and the supported flag are static, so they act on the sensors
 * together, and delivery has finished when the call returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "rt/device/Accelerometer.hpp"

using namespace velmora::rt;

namespace {

struct Reading {
    double x, y, z;
};

class AccelerometerTest : public ::testing::Test {
protected:
    // The listener keeps a reference to the vector, so the vector must still exist whenever a
    // reading is sent. The cast relies on UPDATE events being AccelerometerEvent objects.
    static void record(Accelerometer& a, std::vector<Reading>& out) {
        a.addEventListener(AccelerometerEvent::UPDATE, [&out](Event& e) {
            auto& r = static_cast<AccelerometerEvent&>(e);
            out.push_back({r.accelerationX(), r.accelerationY(), r.accelerationZ()});
        });
    }
};

TEST_F(AccelerometerTest, ShakeReachesEveryLiveSensorAndCrossesTheThreshold) {
    Accelerometer a, b;
    std::vector<Reading> ra, rb;
    record(a, ra);
    record(b, rb);
    ASSERT_TRUE(Accelerometer::isSupported());
    Accelerometer::simulateShake();
    ASSERT_FALSE(ra.empty());
    EXPECT_EQ(ra.size(), rb.size());
    bool strong = false;
    // One reading beyond 1 on x or y, in either direction, is enough to count as a shake.
    for (const auto& r : ra) strong = strong || std::fabs(r.x) > 1 || std::fabs(r.y) > 1;
    EXPECT_TRUE(strong);
    // It ends at rest.
    EXPECT_NEAR(ra.back().x, 0.0, 1e-9);
    EXPECT_NEAR(ra.back().y, 0.0, 1e-9);
    EXPECT_NEAR(ra.back().z, -1.0, 1e-9);
}

TEST_F(AccelerometerTest, UnsupportedSensorSendsNothing) {
    Accelerometer a;
    std::vector<Reading> ra;
    record(a, ra);
    Accelerometer::setSupported(false);
    EXPECT_FALSE(Accelerometer::isSupported());
    Accelerometer::simulateShake();
    Accelerometer::simulateReading(2, 2, 2);
    EXPECT_TRUE(ra.empty());
}

// The first sensor's listener destroys the second while one reading is being handed out. The
// second must then be skipped: its count stays 0, and the delivery loop must not touch the
// destroyed object.
TEST_F(AccelerometerTest, ListenerMayDestroyAnotherSensorDuringTheShake) {
    auto first = std::make_unique<Accelerometer>();
    auto second = std::make_unique<Accelerometer>();
    int secondCount = 0;
    int firstCount = 0;
    first->addEventListener(AccelerometerEvent::UPDATE, [&](Event&) {
        ++firstCount;
        second.reset();
    });
    second->addEventListener(AccelerometerEvent::UPDATE, [&](Event&) { ++secondCount; });
    Accelerometer::simulateReading(1.5, 0, 0);
    EXPECT_EQ(firstCount, 1);
    EXPECT_EQ(secondCount, 0);
    EXPECT_FALSE(second);
}

}  // namespace
