#pragma once
#include <memory>

#include "org/interfaces/IVO.hpp"
#include "rt/display/DisplayObject.hpp"

namespace velmora {

// The shop button clip that asked for confirmation.
struct Confirm_OnClickConfirm_VO : IVO {
    explicit Confirm_OnClickConfirm_VO(std::shared_ptr<rt::DisplayObject> b = nullptr) : btn(std::move(b)) {}
    std::shared_ptr<rt::DisplayObject> btn;
};

}  // namespace velmora
