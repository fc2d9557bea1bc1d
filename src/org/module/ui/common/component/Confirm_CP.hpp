#pragma once
#include "org/module/ui/common/component/HookedDialog.hpp"

namespace velmora {

class Confirm_CP : public HookedDialog<Confirm_CP> {
public:
    static constexpr const char* kName = "Confirm_CP";
    explicit Confirm_CP(Token) {}
};

}  // namespace velmora
