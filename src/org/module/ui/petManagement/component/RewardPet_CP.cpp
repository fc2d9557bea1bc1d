/*
 * Maps the reward box's texts, buttons and pet head to their names in the layout.
 */
#include "org/module/ui/petManagement/component/RewardPet_CP.hpp"

namespace velmora {

const ViewFieldTable& RewardPet_CP::fieldTable() const {
    // Built at the first call and shared by every reward box; the entries are member pointers, so
    // they hold for any instance.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_PetName_EB", &RewardPet_CP::Txt_PetName_EB)
                                            .field("Txt_Static1_EB", &RewardPet_CP::Txt_Static1_EB)
                                            .field("getRward_DB", &RewardPet_CP::getRward_DB)
                                            .field("bind_DB", &RewardPet_CP::bind_DB)
                                            .field("petHead_DB", &RewardPet_CP::petHead_DB);
    return table;
}

}  // namespace velmora
