/*
 * Fills the shared tables that let screens be made from their path at run time.
 * registerFrameworkClasses() first has the command classes registered, then enters the screens
 * that have a class of their own, and last gives the remaining paths in PopUpType::all a plain
 * PopUpBase. It passes on one factory per path and builds no screen itself. Failures are written
 * to the log and the work goes on, so one bad entry does not stop the others.
 */
#include "org/core/ClassRegistration.hpp"

#include <string>

#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/gameStart/pop/Game_Start_POP.hpp"
#include "org/module/ui/map/pop/Map_POP.hpp"
#include "org/module/ui/mercenary/pop/MercenaryMain_POP.hpp"
#include "org/module/ui/petBag/pop/PetBag_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundMaterial_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundDetail_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundResult_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundTarget_POP.hpp"
#include "org/module/ui/petEvolution/pop/PetEvolution_POP.hpp"
#include "org/module/ui/petManagement/pop/PetManagement_POP.hpp"
#include "org/module/ui/pvp/pop/PVPChooseRival_POP.hpp"
#include "org/module/ui/pvp/pop/PVPMain_POP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizes_POP.hpp"
#include "org/module/ui/petCollection/pop/PetCollection_POP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/module/ui/others/pop/OtherMain_POP.hpp"
#include "org/module/ui/others/pop/Rename_POP.hpp"
#include "org/module/ui/others/pop/Setting_POP.hpp"
#include "org/module/ui/others/pop/Teams_POP.hpp"
#include "org/module/ui/gameStart/pop/Home_Page_POP.hpp"
#include "org/module/ui/register/pop/Name_Input_POP.hpp"
#include "org/module/ui/register/pop/Pet_Selecting_POP.hpp"
#include "org/module/ui/result/pop/BattleResult_POP.hpp"
#include "org/module/ui/shopMain/pop/BuyGold_POP.hpp"
#include "org/module/ui/shopMain/pop/ShopMain_POP.hpp"
#include "org/module/ui/summon/pop/Summon_POP.hpp"
#include "org/module/ui/petEvolution/pop/SummonResult_POP.hpp"
#include "org/module/ui/socialMain/pop/Friend_add_POP.hpp"
#include "org/module/ui/socialMain/pop/Friend_confirm_POP.hpp"
#include "org/module/ui/socialMain/pop/Friend_list_POP.hpp"
#include "org/module/ui/socialMain/pop/SocialMain_POP.hpp"
#include "org/module/ui/teamFormation/pop/TeamFormation_POP.hpp"
#include "org/module/ui/teamFormationSelection/pop/TeamFormationSelection_POP.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/base/Log.hpp"

namespace velmora {

void registerFrameworkClasses() {
    // A failed command registration is only logged; the screens below are still registered.
    if (auto commands = ComController_org::registerCommandClasses(); !commands.ok())
        rt::logError("startup", commands.message());
    // A reference, so the entries land in the registry that ClassUtil hands out and not in a copy.
    // Each factory in the table below makes a new object per call. A screen with its own class
    // needs an entry there; without one, its path gets the plain PopUpBase from the second loop if
    // PopUpType::all lists it, and otherwise nothing here.
    auto& screens = ClassUtil::screens();
    // The title and the new-player screens.
    const std::pair<const char*, std::function<std::shared_ptr<PopUpBase>()>> own[] = {
        {PopUpType::Game_Start_POP, [] { return std::make_shared<Game_Start_POP>(); }},
        {PopUpType::Map_POP, [] { return std::make_shared<Map_POP>(); }},
        {PopUpType::MercenaryMain_POP, [] { return std::make_shared<MercenaryMain_POP>(); }},
        {PopUpType::PetManagement_POP, [] { return std::make_shared<PetManagement_POP>(); }},
        {PopUpType::PetBag_POP, [] { return std::make_shared<PetBag_POP>(); }},
        {PopUpType::PetCompoundMaterial_POP, [] { return std::make_shared<PetCompoundMaterial_POP>(); }},
        {PopUpType::PetCompoundTarget_POP, [] { return std::make_shared<PetCompoundTarget_POP>(); }},
        {PopUpType::PetCompoundDetail_POP, [] { return std::make_shared<PetCompoundDetail_POP>(); }},
        {PopUpType::PetCompoundResult_POP, [] { return std::make_shared<PetCompoundResult_POP>(); }},
        {PopUpType::PetEvolution_POP, [] { return std::make_shared<PetEvolution_POP>(); }},
        {PopUpType::PetDetail_POP, [] { return std::make_shared<PetDetail_POP>(); }},
        {PopUpType::PetCollection_POP, [] { return std::make_shared<PetCollection_POP>(); }},
        {PopUpType::Pet_Selecting_POP, [] { return std::make_shared<Pet_Selecting_POP>(); }},
        {PopUpType::Name_Input_POP, [] { return std::make_shared<Name_Input_POP>(); }},
        {PopUpType::ShopMain_POP, [] { return std::make_shared<ShopMain_POP>(); }},
        {PopUpType::Summon_POP, [] { return std::make_shared<Summon_POP>(); }},
        {PopUpType::SummonResult_POP, [] { return std::make_shared<SummonResult_POP>(); }},
        {PopUpType::BuyGold_POP, [] { return std::make_shared<BuyGold_POP>(); }},
        {PopUpType::PVPMain_POP, [] { return std::make_shared<PVPMain_POP>(); }},
        {PopUpType::PVPChooseRival_POP, [] { return std::make_shared<PVPChooseRival_POP>(); }},
        {PopUpType::PVPPrizes_POP, [] { return std::make_shared<PVPPrizes_POP>(); }},
        {PopUpType::TeamFormation_POP, [] { return std::make_shared<TeamFormation_POP>(); }},
        {PopUpType::TeamFormationSelection_POP, [] { return std::make_shared<TeamFormationSelection_POP>(); }},
        {PopUpType::Home_Page_POP, [] { return std::make_shared<Home_Page_POP>(); }},
        {PopUpType::SocialMain_POP, [] { return std::make_shared<SocialMain_POP>(); }},
        {PopUpType::Friend_list_POP, [] { return std::make_shared<Friend_list_POP>(); }},
        {PopUpType::Friend_confirm_POP, [] { return std::make_shared<Friend_confirm_POP>(); }},
        {PopUpType::Friend_add_POP, [] { return std::make_shared<Friend_add_POP>(); }},
        {PopUpType::OtherMain_POP, [] { return std::make_shared<OtherMain_POP>(); }},
        {PopUpType::Setting_POP, [] { return std::make_shared<Setting_POP>(); }},
        {PopUpType::Rename_POP, [] { return std::make_shared<Rename_POP>(); }},
        {PopUpType::Teams_POP, [] { return std::make_shared<Teams_POP>(); }},
        {PopUpType::BattleResult_POP, [] { return std::make_shared<BattleResult_POP>(); }},
        {PopUpType::Battle_POP, [] { return std::make_shared<Battle_POP>(); }}};
    // This loop must run before the one below. The contains() test lets the first registration of
    // a path win, so in the other order a path found in both lists would get the plain PopUpBase
    // and its own class would be passed over. Map_POP, for example, is entered here with its own
    // class, and the second loop then leaves it alone.
    for (const auto& [path, make] : own) {
        // A path already entered, by an earlier call or by other code, keeps its factory; calling
        // the function again therefore adds no second entry and logs no error for it.
        if (screens.contains(path)) continue;
        if (auto added = screens.registerClass(path, make); !added.ok()) rt::logError("startup", added.message());
    }
    // A listed path whose registration failed above, and which is still absent, is tried once more
    // here with PopUpBase.
    for (std::string_view path : PopUpType::all) {
        if (screens.contains(path)) continue;
        // The factory can run after this pass has ended, so it captures its own copy of the
        // string; a reference to p would be left dangling.
        std::string p(path);
        // PopUpBase is given the path because one class serves all the paths that get this far;
        // the classes in the table above are made without one.
        if (auto added = screens.registerClass(p, [p] { return std::make_shared<PopUpBase>(p); }); !added.ok())
            rt::logError("startup", added.message());
    }
}

}  // namespace velmora
