#pragma once
#include "org/module/ui/common/component/HookedDialog.hpp"

namespace velmora {

class MessageBox_CP : public HookedDialog<MessageBox_CP> {
public:
    static constexpr const char* kName = "MessageBox_CP";
    explicit MessageBox_CP(Token) {}
};

}  // namespace velmora
