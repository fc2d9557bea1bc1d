#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"

namespace velmora::rt {
class DisplayObjectContainer;
}

namespace velmora {

class PetVO;

// The screen manager: one current screen (`currPop`, its PopUpType class path) on popLayer1,
// switched with the exit motion of the old screen followed by the enter motion of the new one
// (PopUpUtil). The static transitions are the game's whole navigation: each sets the back action
// (PlayerController::backFunc), switches the screen and shows or hides the hub bar and the header.
class PopUpManager : public Singleton<PopUpManager>, public IManager {
public:
    explicit PopUpManager(Token) {}

    // Clears the back action and opens the title screen at once.
    void initialize() override;

    // The type of the current screen; empty until the title screen is first requested.
    std::string currPop;

    // ---- title and new player ----
    static void nameInputToStart();
    static void startToNameInput();
    static void connectToNameInput();
    static void nameInputToGenderSelect();
    static void genderSelectToPetSelect();
    static void nameInputToPetSelect();
    static void othersToTitle();
    // ---- home, map and battle ----
    static void goToHomePage(bool destroy = false, bool login = false);
    static void goToMap(bool destroy = false);
    static void startToBattle(bool destroy = false);
    static void mapToBattle();
    static void chooseRivalToBattle(const IVOPtr& vo);
    static void battleToMap();
    static void battleToConnect();
    static void connectToBattleResult(const IVOPtr& vo);
    static void mapToMercenary();
    // ---- shop and summons ----
    static void goToShop();
    static void shopToGold();
    // The gem purchase, from the battle screen and from everywhere else. This version sells no
    // gems: both tell the player so in a message box and leave the current screen as it is.
    static void battleToDiamond();
    static void shopToDiamond();
    static void mapToSummon();
    static void EvolutionResult(const std::shared_ptr<PetVO>& pet, std::function<void()> callback,
                                const std::string& type);
    // ---- pets ----
    static void mapToPet();
    static void managementToTeam();
    static void teamToManagement();
    static void teamToTeamFormationSelect(const IVOPtr& vo);
    static void teamFormationSelectToTeam();
    static void managementToCompound();
    static void managementToEvolution();
    static void managementToSell();
    static void managementToBag();
    static void managementToCollection();
    static void targetToManagement();
    static void targetToCompoundDetail(const std::shared_ptr<PetVO>& pet);
    static void targetToEvolution(const std::shared_ptr<PetVO>& pet);
    static void detailToTarget();
    static void detailToMaterial(const std::vector<std::shared_ptr<PetVO>>& materials,
                                 const std::shared_ptr<PetVO>& pet, int index = -1);
    static void selectMaterialToDetail(const std::vector<std::shared_ptr<PetVO>>& materials,
                                       const std::shared_ptr<PetVO>& pet);
    static void compoundSelectToCompoundShow(const std::vector<std::shared_ptr<PetVO>>& materials,
                                             const std::shared_ptr<PetVO>& pet);
    static void detailToCompoundCompleted(const IVOPtr& vo);
    static void detailToManagement();
    static void evolutionToManager();
    static void evolutionToTarget();
    static void sellToManagement();
    static void bagToManagement();
    static void collectionToManagement();
    static void goToPetDetail(const std::shared_ptr<PetVO>& pet, const std::string& type = "", int hs = 0,
                              const std::shared_ptr<rt::DisplayObjectContainer>& window = nullptr);
    static void detailBack(const IVOPtr& vo);
    static void secondWinShowPet(const std::shared_ptr<PetVO>& pet, std::vector<std::function<void()>> callbacks);
    // ---- friends ----
    static void mapToSocialMain();
    static void socialMainToFriendList();
    static void friendListToSociaMain();
    static void socialMainToFriendConfirm();
    static void friendConfirmToSocialMain();
    static void socialMainToFriendAdd();
    static void friendAddToSocialMain();
    static void secondWinShowFriend(const IVOPtr& friendVO, std::vector<std::function<void()>> callbacks,
                                    const std::string& kind);
    // ---- "More" menu ----
    static void mapToOthers();
    static void othersToSetting();
    static void settingToOthers();
    static void othersToRename();
    static void renameToOthers();
    static void connectingToOthers();
    static void othersToNews();
    static void newsToOthers();
    // ---- arena and generic ----
    static void pvpMain();
    static void pvpPrizes();
    static void gotoPop(const std::string& type);
    // Moves that do nothing.
    static void mapToConnect() {}
    static void connectToMercenary() {}
    static void mercenaryToConnect() {}
    static void petSelectToConnect() {}
    static void regeditToConnect() {}
    static void renameToConnecting() {}

private:
    // Switches the current screen: the old one leaves (dropped from the cache with destroy) and
    // the new one is queued, to open when the old one's exit motion ends. Nothing when current.
    void setCurrPop(const std::string& type, const IVOPtr& payload = nullptr, bool destroy = false);
    static void setBack(std::function<void()> action);
};

}  // namespace velmora
