/*
 * Names the land panel and adds its single layout field, mask_EB, to those bound by PopUpBase.
 */
#include "org/module/ui/map/pannel/Stage_PN.hpp"

namespace velmora {

Stage_PN::Stage_PN() { setName("stage_PN"); }

const ViewFieldTable& Stage_PN::fieldTable() const {
    static const ViewFieldTable table =
        ViewFieldTable::extend(PopUpBase::fieldTable()).field("mask_EB", &Stage_PN::mask_EB);
    return table;
}

}  // namespace velmora
