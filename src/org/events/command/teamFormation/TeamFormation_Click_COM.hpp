/*
 * Takes all its behaviour from KeepPayloadCommand, bound to the TeamFormation_Click_VO payload
 * type.
 */
#pragma once
#include "org/events/command/KeepPayloadCommand.hpp"
#include "org/events/command/teamFormation/TeamFormation_Click_VO.hpp"

namespace velmora {

class TeamFormation_Click_COM : public KeepPayloadCommand<TeamFormation_Click_VO> {};

}  // namespace velmora
