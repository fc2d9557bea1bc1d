#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The settings controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
// placeholder: the settings controller (with the other-menu screens)
class SettingController : public Singleton<SettingController> {
public:
    explicit SettingController(Token) {}
};

}  // namespace velmora
