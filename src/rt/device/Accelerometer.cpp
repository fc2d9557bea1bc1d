/*
 * Delivers simulated readings to the live Accelerometer objects through a process-wide list that
 * the constructor and destructor keep up to date. simulateShake() feeds a fixed series through
 * simulateReading(), which wraps each reading in an event and dispatches it before returning.
 */
#include "rt/device/Accelerometer.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "rt/base/WorldRegistry.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt {

namespace {

bool& supportFlag() {
    static bool s = true;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("accelerometer support", s, true);
    return s;
}

// Live accelerometers, each listed from construction to destruction (not world state).
std::vector<Accelerometer*>& live() {
    static std::vector<Accelerometer*> v;
    return v;
}

}  // namespace

Accelerometer::Accelerometer() { live().push_back(this); }

Accelerometer::~Accelerometer() { std::erase(live(), this); }

bool Accelerometer::isSupported() { return supportFlag(); }

void Accelerometer::setSupported(bool supported) { supportFlag() = supported; }

void Accelerometer::simulateReading(double x, double y, double z) {
    if (!supportFlag()) return;
    // Snapshot with liveness tokens: a listener may destroy or create accelerometers.
    std::vector<std::pair<Accelerometer*, std::weak_ptr<bool>>> targets;
    for (auto* a : live()) targets.emplace_back(a, a->aliveToken());
    const double now = static_cast<double>(Clock::instance().nowMs());
    for (auto& [a, token] : targets) {
        // An earlier listener in this round may have destroyed this object, so the token is tested
        // before the pointer is used; objects created during the round wait for the next reading.
        if (token.expired()) continue;
        AccelerometerEvent ev(AccelerometerEvent::UPDATE, now, x, y, z);
        a->dispatchEvent(ev);
    }
}

void Accelerometer::simulateShake() {
    if (!supportFlag()) return;
    static constexpr double readings[][3] = {
        {1.8, -1.4, -0.2}, {-1.7, 1.5, -0.3}, {1.6, -1.2, -0.1}, {0.0, 0.0, -1.0}};
    // The support flag is tested again for each reading, so a listener that turns it off ends the
    // shake early.
    for (const auto& r : readings) simulateReading(r[0], r[1], r[2]);
}

}  // namespace velmora::rt
