#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The news ticker of the hub bar. Callers reach it through these operations; the ticker itself
// arrives with the home screens and does nothing until then.
class FreshThingController : public Singleton<FreshThingController> {
public:
    explicit FreshThingController(Token) {}
    // Takes the ticker's lines again and restarts from the first.
    void resetData() { ++m_resetCount; }
    int resetCount() const { return m_resetCount; }

private:
    int m_resetCount = 0;
};

}  // namespace velmora
