/*
 * Ignores its payload and calls resetData on the shared FreshThingController, so each dispatch is
 * a full reset.
 */
#include "org/events/command/freshThing/FreshThing_UpdateData_COM.hpp"

#include "game/controller/FreshThingController.hpp"

namespace velmora {

void FreshThing_UpdateData_COM::execute(const IVOPtr&) { FreshThingController::instance().resetData(); }

}  // namespace velmora
