#pragma once
#include "org/module/ui/common/component/HookedDialog.hpp"

namespace velmora {

class NoticeBox_CP : public HookedDialog<NoticeBox_CP> {
public:
    static constexpr const char* kName = "NoticeBox_CP";
    explicit NoticeBox_CP(Token) {}
};

}  // namespace velmora
