#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The title screen. Each arrival on the stage binds a fresh layout ("Game_Start_POP_JP_view" in
// Japanese, else "Game_Start_POP_view") and starts the controller; a removal drops it.
class Game_Start_POP : public PopUpBase {
public:
    Game_Start_POP();

    std::shared_ptr<rt::TextField> Txt_Ver_EB;
    std::shared_ptr<rt::MovieClip> confirm_start_DB;
    std::shared_ptr<rt::MovieClip> change_DB;
    std::shared_ptr<rt::MovieClip> logout_DB;

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>&) override {}

protected:
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;
};

}  // namespace velmora
