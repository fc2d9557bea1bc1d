/*
 * Declares a pop-up with three texts and two buttons, which overrides both stage events to start
 * and end its controller's work.
 */
#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The name screen of a new player.
class Name_Input_POP : public PopUpBase {
public:
    Name_Input_POP();

    // A field added here stays out of the table until fieldTable lists it.
    std::shared_ptr<rt::TextField> Txt_static1_EB, Txt_static2_EB, Txt_Name_EB;
    std::shared_ptr<rt::MovieClip> cancel_DB, confirm_DB;

    const ViewFieldTable& fieldTable() const override;

protected:
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;
};

}  // namespace velmora
