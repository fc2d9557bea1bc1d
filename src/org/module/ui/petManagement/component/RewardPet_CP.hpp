#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The reward box of the pet menu: the pet offered for linking the account, its name, a line of
// explanation and the link and claim buttons. A view only; PetManagementController fills it.
class RewardPet_CP : public PopUpBase {
public:
    RewardPet_CP() = default;

    std::shared_ptr<rt::TextField> Txt_PetName_EB, Txt_Static1_EB;
    std::shared_ptr<rt::MovieClip> getRward_DB, bind_DB, petHead_DB;

    const ViewFieldTable& fieldTable() const override;
};

}  // namespace velmora
