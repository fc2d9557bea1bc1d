#pragma once
#include "org/core/Singleton.hpp"

namespace velmora {

// The settings controller. Its behaviour arrives with its screen family; until then callers reach it through these operations, which change nothing.
class SettingController : public Singleton<SettingController> {
public:
    explicit SettingController(Token) {}
};

}  // namespace velmora
