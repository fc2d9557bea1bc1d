#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The first-pet screen: three pets to choose from, the chosen one's figure and description.
class Pet_Selecting_POP : public PopUpBase {
public:
    Pet_Selecting_POP();

    std::shared_ptr<rt::MovieClip> confirmleft_DB, return_DB;
    std::shared_ptr<rt::TextField> Txt_PetExpain_EB, Txt_static1_EB, Txt_statichint_EB, Txt_static2_EB;

    const ViewFieldTable& fieldTable() const override;

protected:
    void addStageEvent(rt::Event* event) override;
    void removeStageEvent(rt::Event* event) override;
};

}  // namespace velmora
