#pragma once
#include <cstdint>
#include <random>

#include "org/core/Singleton.hpp"

namespace velmora {

// The battle's own uniform random source (board fills and refills, first countdowns). Seeded
// from the device's entropy when made; seed() makes a battle replay identically from the same
// seed and moves, whatever else in the game draws random numbers.
class BattleRandom : public Singleton<BattleRandom> {
public:
    explicit BattleRandom(Token) : m_engine(std::random_device{}()) {}

    static void seed(std::uint64_t s) { instance().m_engine.seed(s); }
    // Uniform in [0, 1).
    static double random() {
        return std::uniform_real_distribution<double>(0.0, 1.0)(instance().m_engine);
    }
    // A whole number uniform in [0, n); 0 when n <= 0.
    static int below(int n) {
        if (n <= 0) return 0;
        int v = static_cast<int>(random() * n);
        return v < n ? v : n - 1;
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace velmora
