/*
 * Holds the shared names for the event bus and binds seven of them to command objects. Code reads
 * a name from the instance and hands it to AbcDispatcher, which compares the whole string. A bound
 * name leads through its trigger to a fresh command, whose class is found under that same string.
 * The remaining names get no command here and reach just the listeners added for them; with none,
 * a dispatch does nothing.
 */
#pragma once
#include <string>

#include "org/core/Singleton.hpp"
#include "rt/base/Result.hpp"

namespace velmora {

// Every bus name the game uses. Creating the instance registers the seven command classes on the
// bus, so reading any name through instance() puts the commands first in their names' lists.
class ComController_org : public Singleton<ComController_org> {
public:
    // The member initialisers run before the constructor body, so the strings are ready when the
    // body passes them to the bus. Building the controller again adds no second trigger, since
    // addEventListener ignores a name that already has one.
    explicit ComController_org(Token);

    // As static constants, this name and the next can be read without creating the instance, so
    // using them does not register the commands.
    static constexpr const char* Asset_Complete_COM = "Asset_Complete_COM";
    static constexpr const char* Remove_NewIcon_COM = "Remove_NewIcon_COM";

    // This string and the six after it are also registry keys, spelled out again in
    // registerCommandClasses. Change both places together: the trigger asks the registry for the
    // name itself, and on a mismatch it logs a warning and runs nothing. A new command needs a
    // member here, a registerType line and an entry in the constructor's list.
    const std::string TeamFormation_Click_COM = "org.events.command.teamFormation.TeamFormation_Click_COM";
    const std::string TeamFormation_Change_COM = "org.events.command.teamFormation.TeamFormation_Change_COM";
    const std::string PetCompound_PetSelected_COM = "org.events.command.petCompound.PetCompound_PetSelected_COM";
    const std::string Err_Server_COM = "org.events.command.err.Err_Server_COM";
    const std::string Confirm_OnClickConfirm_COM = "org.events.command.confirm.Confirm_OnClickConfirm_COM";
    const std::string FreshThing_UpdateData_COM = "org.events.command.freshThing.FreshThing_UpdateData_COM";
    const std::string NoticeData_Update_COM = "org.events.command.notice.NoticeData_Update_COM";
    // Has the form of a class path, but this class neither registers a command for it nor adds a
    // trigger, so its effect comes from added listeners.
    const std::string Repeat_Login_COM = "org.events.command.Repeat_Login_COM";

    // Tutorial progress names ("org.events.command.help." + name).
    const std::string Help_AddMat_COM = "org.events.command.help.Help_AddMat_COM";
    // The tutorial names have no command classes here either, so a new one needs just its own
    // line. Its string must be unique, because equal strings would share one listener list.
    const std::string Help_AddPet_COM = "org.events.command.help.Help_AddPet_COM";
    const std::string Help_Again_COM = "org.events.command.help.Help_Again_COM";
    const std::string Help_ClickPet_COM = "org.events.command.help.Help_ClickPet_COM";
    const std::string Help_ConfirmPetInfo_COM = "org.events.command.help.Help_ConfirmPetInfo_COM";
    const std::string Help_ConfirmSelection_COM = "org.events.command.help.Help_ConfirmSelection_COM";
    const std::string Help_EnterBattle1_COM = "org.events.command.help.Help_EnterBattle1_COM";
    const std::string Help_EnterCom_COM = "org.events.command.help.Help_EnterCom_COM";
    const std::string Help_EnterExplore_COM = "org.events.command.help.Help_EnterExplore_COM";
    const std::string Help_EnterMer2_COM = "org.events.command.help.Help_EnterMer2_COM";
    const std::string Help_EnterMer_COM = "org.events.command.help.Help_EnterMer_COM";
    const std::string Help_EnterPet2_COM = "org.events.command.help.Help_EnterPet2_COM";
    const std::string Help_EnterSceneMap_COM = "org.events.command.help.Help_EnterSceneMap_COM";
    // The digit is simply part of the string. The bus does not group numbered names, so a listener
    // for Help_EnterSmallMap_COM is not called for this one.
    const std::string Help_EnterSmallMap2_COM = "org.events.command.help.Help_EnterSmallMap2_COM";
    const std::string Help_EnterSmallMap3_COM = "org.events.command.help.Help_EnterSmallMap3_COM";
    const std::string Help_EnterSmallMap4_COM = "org.events.command.help.Help_EnterSmallMap4_COM";
    const std::string Help_EnterSmallMap5_COM = "org.events.command.help.Help_EnterSmallMap5_COM";
    const std::string Help_EnterSmallMap6_COM = "org.events.command.help.Help_EnterSmallMap6_COM";
    const std::string Help_EnterSmallMap_COM = "org.events.command.help.Help_EnterSmallMap_COM";
    // The doubled Help_ is in the string as well as the member name, so this is no alias of
    // Help_ShowPetInfo2_COM: a listener on one does not hear the other.
    const std::string Help_Help_ShowPetInfo2_COM = "org.events.command.help.Help_Help_ShowPetInfo2_COM";
    const std::string Help_PVPChoose_COM = "org.events.command.help.Help_PVPChoose_COM";
    const std::string Help_PVPEnter_COM = "org.events.command.help.Help_PVPEnter_COM";
    const std::string Help_PVPMain_COM = "org.events.command.help.Help_PVPMain_COM";
    const std::string Help_PVPRival_COM = "org.events.command.help.Help_PVPRival_COM";
    const std::string Help_Pet_COM = "org.events.command.help.Help_Pet_COM";
    const std::string Help_Return_COM = "org.events.command.help.Help_Return_COM";
    const std::string Help_SelectMat_COM = "org.events.command.help.Help_SelectMat_COM";
    const std::string Help_ShowPetInfo2_COM = "org.events.command.help.Help_ShowPetInfo2_COM";
    const std::string Help_ShowPetInfo3_COM = "org.events.command.help.Help_ShowPetInfo3_COM";
    const std::string Help_ShowPetInfo_COM = "org.events.command.help.Help_ShowPetInfo_COM";
    const std::string Help_StartCom_COM = "org.events.command.help.Help_StartCom_COM";
    const std::string Help_StartStepFive_COM = "org.events.command.help.Help_StartStepFive_COM";
    const std::string Help_StartStepSix_COM = "org.events.command.help.Help_StartStepSix_COM";
    const std::string Help_StepThree_COM = "org.events.command.help.Help_StepThree_COM";
    const std::string Help_Summon_COM = "org.events.command.help.Help_Summon_COM";
    const std::string Help_Summon_Over_COM = "org.events.command.help.Help_Summon_Over_COM";
    const std::string Help_Summon_Start_COM = "org.events.command.help.Help_Summon_Start_COM";
    const std::string Help_TeamChange_COM = "org.events.command.help.Help_TeamChange_COM";
    const std::string Help_Team_COM = "org.events.command.help.Help_Team_COM";

    // Registers the command classes by their full class paths (start-up's registration; the
    // constructor calls it when they are not registered yet). Fails on the first path already
    // taken.
    static rt::Result<void> registerCommandClasses();
};

}  // namespace velmora
