#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The home screen controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the home screen controller (with the home screens)
class HomePageController : public Singleton<HomePageController> {
public:
    explicit HomePageController(Token) {}
};

}  // namespace velmora
