/*
 * Gives every screen a string key and gathers the keys in a table that can be read at compile
 * time. The screen manager takes one of these strings as the type to switch to and keeps the
 * current one in currPop as text, so a screen is recognised by the characters of its path. The
 * table repeats the constants by name: a changed path reaches it by itself, but a new screen has
 * to be entered both as a constant and in the table. Nothing here holds changing state or needs
 * setting up.
 */
#pragma once
#include <array>
#include <string_view>

namespace velmora {

// The class path of every screen: the screen's type everywhere (screen cache key, currPop, the
// open list). Each name is spelled exactly like the screen's class.
struct PopUpType {
    // The constants are plain const char*, so == between two of them compares addresses, not text.
    // Turn one side into std::string or std::string_view first, as happens by itself when a
    // constant is compared with currPop. Being static constexpr members they are implicitly inline
    // and need no definition in a .cpp file.
    static constexpr const char* TeamFormationSelection_POP = "org.module.ui.teamFormationSelection.pop.TeamFormationSelection_POP";
    static constexpr const char* TeamFormation_POP = "org.module.ui.teamFormation.pop.TeamFormation_POP";
    static constexpr const char* Summon_POP = "org.module.ui.summon.pop.Summon_POP";
    static constexpr const char* SocialMain_POP = "org.module.ui.socialMain.pop.SocialMain_POP";
    // The three friend screens share the socialMain folder with SocialMain_POP, so the folder part
    // alone does not identify a screen; only the whole path does.
    static constexpr const char* Friend_list_POP = "org.module.ui.socialMain.pop.Friend_list_POP";
    static constexpr const char* Friend_confirm_POP = "org.module.ui.socialMain.pop.Friend_confirm_POP";
    static constexpr const char* Friend_add_POP = "org.module.ui.socialMain.pop.Friend_add_POP";
    static constexpr const char* ShopMain_POP = "org.module.ui.shopMain.pop.ShopMain_POP";
    static constexpr const char* BuyGold_POP = "org.module.ui.shopMain.pop.BuyGold_POP";
    static constexpr const char* BattleResult_POP = "org.module.ui.result.pop.BattleResult_POP";
    static constexpr const char* Pet_Selecting_POP = "org.module.ui.register.pop.Pet_Selecting_POP";
    static constexpr const char* Name_Input_POP = "org.module.ui.register.pop.Name_Input_POP";
    static constexpr const char* Gender_Select_POP = "org.module.ui.register.pop.Gender_Select_POP";
    static constexpr const char* PetManagement_POP = "org.module.ui.petManagement.pop.PetManagement_POP";
    static constexpr const char* PetEvolution_POP = "org.module.ui.petEvolution.pop.PetEvolution_POP";
    static constexpr const char* PetDetail_POP = "org.module.ui.petDetail.pop.PetDetail_POP";
    static constexpr const char* PetCompoundTarget_POP = "org.module.ui.petCompound.pop.PetCompoundTarget_POP";
    static constexpr const char* PetCompoundMaterial_POP = "org.module.ui.petCompound.pop.PetCompoundMaterial_POP";
    static constexpr const char* PetCompoundDetail_POP = "org.module.ui.petCompound.pop.PetCompoundDetail_POP";
    static constexpr const char* PetCollection_POP = "org.module.ui.petCollection.pop.PetCollection_POP";
    static constexpr const char* PetBag_POP = "org.module.ui.petBag.pop.PetBag_POP";
    static constexpr const char* Setting_POP = "org.module.ui.others.pop.Setting_POP";
    static constexpr const char* Rename_POP = "org.module.ui.others.pop.Rename_POP";
    static constexpr const char* OtherMain_POP = "org.module.ui.others.pop.OtherMain_POP";
    static constexpr const char* Teams_POP = "org.module.ui.others.pop.Teams_POP";
    static constexpr const char* Map_POP = "org.module.ui.map.pop.Map_POP";
    static constexpr const char* Game_Start_POP = "org.module.ui.gameStart.pop.Game_Start_POP";
    static constexpr const char* PlayerInfo_POP = "org.module.ui.common.pop.PlayerInfo_POP";
    static constexpr const char* Common_POP = "org.module.ui.common.pop.Common_POP";
    static constexpr const char* Battle_POP = "org.module.ui.battle.pop.Battle_POP";
    static constexpr const char* PetCompoundResult_POP = "org.module.ui.petCompound.pop.PetCompoundResult_POP";
    // The folder here is petEvolution, while Summon_POP lies under summon. A path therefore cannot
    // be put together from a screen's name; use the constant.
    static constexpr const char* SummonResult_POP = "org.module.ui.petEvolution.pop.SummonResult_POP";
    static constexpr const char* PVPMain_POP = "org.module.ui.pvp.pop.PVPMain_POP";
    static constexpr const char* PVPChooseRival_POP = "org.module.ui.pvp.pop.PVPChooseRival_POP";
    static constexpr const char* MercenaryMain_POP = "org.module.ui.mercenary.pop.MercenaryMain_POP";
    static constexpr const char* Home_Page_POP = "org.module.ui.gameStart.pop.Home_Page_POP";
    static constexpr const char* PVPPrizes_POP = "org.module.ui.pvp.pop.PVPPrizes_POP";

    // The size is written out and must grow with the list. One entry too many for it does not
    // compile, but a size larger than the list does: with 38 and these 37 entries the last element
    // would be an empty string_view, which a loop over the table would take for a screen. The
    // elements are string_views, so comparing them compares text, unlike the constants themselves.
    static constexpr std::array<std::string_view, 37> all{
        TeamFormationSelection_POP,
        TeamFormation_POP,
        Summon_POP,
        SocialMain_POP,
        Friend_list_POP,
        Friend_confirm_POP,
        Friend_add_POP,
        ShopMain_POP,
        BuyGold_POP,
        BattleResult_POP,
        Pet_Selecting_POP,
        Name_Input_POP,
        Gender_Select_POP,
        PetManagement_POP,
        PetEvolution_POP,
        PetDetail_POP,
        PetCompoundTarget_POP,
        PetCompoundMaterial_POP,
        PetCompoundDetail_POP,
        PetCollection_POP,
        PetBag_POP,
        Setting_POP,
        Rename_POP,
        OtherMain_POP,
        Teams_POP,
        Map_POP,
        Game_Start_POP,
        PlayerInfo_POP,
        Common_POP,
        Battle_POP,
        PetCompoundResult_POP,
        SummonResult_POP,
        PVPMain_POP,
        PVPChooseRival_POP,
        MercenaryMain_POP,
        Home_Page_POP,
        PVPPrizes_POP,
    };
};

}  // namespace velmora
