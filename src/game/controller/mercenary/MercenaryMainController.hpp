#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The mercenary choice controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the mercenary choice controller (with the battle entry screens)
class MercenaryMainController : public Singleton<MercenaryMainController> {
public:
    explicit MercenaryMainController(Token) {}
    // Asks the server for the daily mercenary notice when the calendar day changed.
    static void getMercenaryData() {}
    void inil() {}
};

}  // namespace velmora
