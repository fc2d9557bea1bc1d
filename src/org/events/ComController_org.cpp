/*
 * Connects the command names to their classes in two steps. First the classes go into the
 * dispatcher's registry under their full paths, then the constructor adds a trigger for each name
 * to the bus. A later dispatch of such a name creates the command from the registry and executes
 * it, so the path registered here must equal the string held by the controller.
 */
#include "org/events/ComController_org.hpp"

#include "org/events/AbcDispatcher.hpp"
#include "rt/base/Log.hpp"
#include "org/events/command/confirm/Confirm_OnClickConfirm_COM.hpp"
#include "org/events/command/err/Err_Server_COM.hpp"
#include "org/events/command/freshThing/FreshThing_UpdateData_COM.hpp"
#include "org/events/command/notice/NoticeData_Update_COM.hpp"
#include "org/events/command/petCompound/PetCompound_PetSelected_COM.hpp"
#include "org/events/command/teamFormation/TeamFormation_Change_COM.hpp"
#include "org/events/command/teamFormation/TeamFormation_Click_COM.hpp"

namespace velmora {

// The braced list is complete before the loop starts, so all seven registrations are attempted
// even if an early one fails; the loop only picks the first failure to return. The velmora::
// prefix is needed because the controller's string members have the same names as the classes and
// hide them.
rt::Result<void> ComController_org::registerCommandClasses() {
    auto& r = AbcDispatcher::commands();
    for (auto result : {
             r.registerType<velmora::TeamFormation_Click_COM>("org.events.command.teamFormation.TeamFormation_Click_COM"),
             r.registerType<velmora::TeamFormation_Change_COM>(
                 "org.events.command.teamFormation.TeamFormation_Change_COM"),
             r.registerType<velmora::PetCompound_PetSelected_COM>(
                 "org.events.command.petCompound.PetCompound_PetSelected_COM"),
             r.registerType<velmora::Err_Server_COM>("org.events.command.err.Err_Server_COM"),
             r.registerType<velmora::Confirm_OnClickConfirm_COM>("org.events.command.confirm.Confirm_OnClickConfirm_COM"),
             r.registerType<velmora::FreshThing_UpdateData_COM>("org.events.command.freshThing.FreshThing_UpdateData_COM"),
             r.registerType<velmora::NoticeData_Update_COM>("org.events.command.notice.NoticeData_Update_COM"),
         })
        if (!result.ok()) return result;
    return {};
}

ComController_org::ComController_org(Token) {
    // Start-up registers the commands before anything reaches the controller; a controller made
    // without start-up (tests) registers them itself.
    if (!AbcDispatcher::commands().contains(TeamFormation_Click_COM)) {
        // A failure is only logged and the triggers are still added; a name left without a class
        // then logs a warning when dispatched.
        if (auto registered = registerCommandClasses(); !registered.ok())
            rt::logError("commands", registered.message());
    }
    // Passing no listener is what makes each name a command. The list holds pointers to avoid
    // copying the strings.
    for (const std::string* name : {&TeamFormation_Click_COM, &TeamFormation_Change_COM, &PetCompound_PetSelected_COM,
                                    &Err_Server_COM, &Confirm_OnClickConfirm_COM, &FreshThing_UpdateData_COM,
                                    &NoticeData_Update_COM})
        AbcDispatcher::addEventListener(*name);
}

}  // namespace velmora
