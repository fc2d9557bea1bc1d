/*
 * Takes all its behaviour from KeepPayloadCommand, fixed here to the PetCompound_PetSelected_VO
 * payload type.
 */
#pragma once
#include "org/events/command/KeepPayloadCommand.hpp"
#include "org/events/command/petCompound/PetCompound_PetSelected_VO.hpp"

namespace velmora {

class PetCompound_PetSelected_COM : public KeepPayloadCommand<PetCompound_PetSelected_VO> {};

}  // namespace velmora
