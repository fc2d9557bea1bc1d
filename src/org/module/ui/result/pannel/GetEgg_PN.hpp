#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/result/vo/GetEgg_PN_VO.hpp"

namespace velmora {

// The result screen's panel that holds the egg tiles; it has no behaviour of its own.
class GetEgg_PN : public PopUpBase {
public:
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override { m_data = std::dynamic_pointer_cast<GetEgg_PN_VO>(payload); }

private:
    std::shared_ptr<GetEgg_PN_VO> m_data;
};

}  // namespace velmora
