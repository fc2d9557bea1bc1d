#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/others/vo/Rename_POP_VO.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The rename screen: the label, the name field and the OK and cancel buttons. Made once and kept;
// each opening hands it to RenameController.
class Rename_POP : public PopUpBase {
public:
    Rename_POP();

    std::shared_ptr<rt::MovieClip> confirm_DB, cancel_DB;
    std::shared_ptr<rt::TextField> Txt_Name_EB, Txt_static_EB;
    // The last opening's payload.
    std::shared_ptr<Rename_POP_VO> data;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
