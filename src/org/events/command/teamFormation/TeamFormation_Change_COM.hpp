/*
 * Takes all its behaviour from KeepPayloadCommand, bound to the TeamFormation_Change_VO payload
 * type.
 */
#pragma once
#include "org/events/command/KeepPayloadCommand.hpp"
#include "org/events/command/teamFormation/TeamFormation_Change_VO.hpp"

namespace velmora {

class TeamFormation_Change_COM : public KeepPayloadCommand<TeamFormation_Change_VO> {};

}  // namespace velmora
