/*
 * Makes the shop confirmation a command that only stores its payload, or null if the payload has
 * another type.
 */
#pragma once
#include "org/events/command/KeepPayloadCommand.hpp"
#include "org/events/command/confirm/Confirm_OnClickConfirm_VO.hpp"

namespace velmora {

class Confirm_OnClickConfirm_COM : public KeepPayloadCommand<Confirm_OnClickConfirm_VO> {};

}  // namespace velmora
