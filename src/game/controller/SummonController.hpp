#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The summon screen controller. Its behaviour arrives with its screen family; until then callers
// reach it through this state, which nothing else reads yet.
// placeholder: the summon screen controller (with the summon screens)
class SummonController : public Singleton<SummonController> {
public:
    explicit SummonController(Token) {}
    // Whether the summon screen opens its own summon news; the picture news clears it before
    // opening that screen.
    bool isShowNews = true;
};

}  // namespace velmora
