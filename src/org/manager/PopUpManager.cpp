/*
 * Moves the game from one full screen to the next. Nearly every transition follows the same
 * pattern: it first replaces the back action kept in PlayerController, then calls setCurrPop to
 * swap the screen, then shows or hides the common bar and the player info, which are not part of
 * the swap. The name of the current screen in currPop is the state that ties the transitions
 * together, as setCurrPop uses it to know what to remove. Many transitions double as the back
 * action of another, so changing one also changes what going back does elsewhere.
 */
#include "org/manager/PopUpManager.hpp"

#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/login/GameStartController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundDetail_POP_VO.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundMaterial_POP_VO.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundTarget_POP_VO.hpp"
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"
#include "org/module/ui/petDetail/vo/PetDetail_POP_VO.hpp"
#include "org/module/ui/petEvolution/vo/PetEvolution_POP_VO.hpp"
#include "org/module/ui/petEvolution/vo/SummonResult_POP_VO.hpp"
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "org/module/ui/teamFormationSelection/vo/TeamFormationSelection_POP_VO.hpp"
#include "org/events/command/teamFormation/TeamFormation_Click_VO.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/device/Ads.hpp"

namespace velmora {

namespace {
Common_POP& bar() { return Common_POP::instance(); }

}  // namespace

// There is a single back action, not a stack. Each call replaces the last one and null clears it,
// so a transition that needs a longer way back relies on its back action setting the next one.
void PopUpManager::setBack(std::function<void()> action) { PlayerController::backFunc() = std::move(action); }

void PopUpManager::initialize() {
    setBack(nullptr);
    setCurrPop(PopUpType::Game_Start_POP);
    currPop = PopUpType::Game_Start_POP;
    PopUpUtil::openPopUp();
}

// Asking for the screen already shown does nothing, and the payload is dropped with it; the back
// action and bar changes of the calling transition still take effect. The destroy flag concerns
// the screen being left, not the one being opened.
void PopUpManager::setCurrPop(const std::string& type, const IVOPtr& payload, bool destroy) {
    if (currPop == type) return;
    if (!currPop.empty()) PopUpUtil::removePopUpByType(currPop, destroy);
    // The name changes before the new screen is added, so a transition started while adding it
    // would remove the new screen and not the old one a second time.
    currPop = type;
    PopUpUtil::addPopUp(type, payload);
}

// ---- title and new player ----

void PopUpManager::nameInputToStart() {
    // Raised before the title is added, so the title can already read it while it is being set up.
    GameStartController::isNameInputBack() = true;
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Game_Start_POP, nullptr, true);
}

void PopUpManager::startToNameInput() {
    setBack(&PopUpManager::nameInputToStart);
    instance().setCurrPop(PopUpType::Name_Input_POP, nullptr, true);
}

// The connecting display is not the current screen, so setCurrPop would not remove it and it is
// hidden here. Going back from this name input leads to pet selection, whose own back action then
// leads to the title.
void PopUpManager::connectToNameInput() {
    Connecting_CP::hideConnecting();
    setBack(&PopUpManager::nameInputToPetSelect);
    instance().setCurrPop(PopUpType::Name_Input_POP, nullptr, true);
}

void PopUpManager::nameInputToGenderSelect() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Gender_Select_POP);
}

void PopUpManager::genderSelectToPetSelect() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Pet_Selecting_POP);
}

void PopUpManager::nameInputToPetSelect() {
    setBack(&PopUpManager::nameInputToStart);
    instance().setCurrPop(PopUpType::Pet_Selecting_POP, nullptr, true);
}

void PopUpManager::othersToTitle() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Game_Start_POP);
    // These three live outside currPop and would otherwise stay visible over the title.
    Summon_Daily_POP::instance().hide();
    bar().hide();
    PlayerInfo_POP::hide();
}

// ---- home, map and battle ----

void PopUpManager::goToHomePage(bool destroy, bool login) {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Home_Page_POP, nullptr, destroy);
    PlayerInfo_POP::show();
    bar().show(true);
    // The exists() test comes before instance(), so the setting is read only when the manager is
    // there. The advertisement is tried last, after the home page is in place, and only when the
    // caller passes login.
    if (login && GlobalManager::exists() && GlobalManager::instance().chartboostMode && rt::Ads::isSupported()) {
        (void)rt::Ads::showInterstitial("After level one");  // a failure is ignored
    }
}

void PopUpManager::goToMap(bool destroy) {
    setBack(nullptr);
    // No bar call follows in this method, unlike in goToHomePage; the map controller is called
    // before the screen changes.
    MapController::instance().setCommonPopStatus();
    instance().setCurrPop(PopUpType::Map_POP, nullptr, destroy);
    PlayerInfo_POP::show();
}

void PopUpManager::startToBattle(bool destroy) {
    // A lambda is needed because goToHomePage takes parameters: its default arguments do not apply
    // through a function pointer, so it cannot be stored directly as an action without arguments.
    setBack([] { goToHomePage(); });
    instance().setCurrPop(PopUpType::Battle_POP, nullptr, destroy);
    bar().hide();
    PlayerInfo_POP::hide();
}

void PopUpManager::mapToBattle() {
    setBack([] { goToMap(); });
    instance().setCurrPop(PopUpType::Battle_POP);
    bar().hide();
    PlayerInfo_POP::hide();
}

void PopUpManager::chooseRivalToBattle(const IVOPtr& vo) {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Battle_POP, vo);
    bar().hide();
    PlayerInfo_POP::hide();
}

void PopUpManager::battleToMap() {
    setBack([] { goToHomePage(); });
    goToMap();
}

// Takes the battle off the screen without opening another one. currPop still names the battle, so
// the next setCurrPop to another screen asks for its removal once more, and a request for the
// battle itself would be ignored.
void PopUpManager::battleToConnect() {
    setBack(nullptr);
    PopUpUtil::removePopUpByType(PopUpType::Battle_POP);
}

// The bar that the battle transitions hid is left as it is; only the player info is shown again.
void PopUpManager::connectToBattleResult(const IVOPtr& vo) {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::BattleResult_POP, vo);
    PlayerInfo_POP::show();
}

void PopUpManager::mapToMercenary() {
    setBack([] { goToMap(); });
    instance().setCurrPop(PopUpType::MercenaryMain_POP);
    bar().hideHelper();
}

// ---- shop and summons ----

void PopUpManager::goToShop() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::ShopMain_POP);
    bar().show(true);
    PlayerInfo_POP::show();
}

void PopUpManager::shopToGold() {
    setBack(&PopUpManager::goToShop);
    instance().setCurrPop(PopUpType::BuyGold_POP);
    bar().show(true);
    PlayerInfo_POP::show();
}

void PopUpManager::battleToDiamond() { shopToDiamond(); }

// Only shows a message. Neither currPop nor the back action changes, so the shop or battle that
// asked stays current.
void PopUpManager::shopToDiamond() {
    MessageBox_CP::instance().show(LanguageManager::instance().getValueById("MENU_SHOP_GEMS_CLOSED"));
}

void PopUpManager::mapToSummon() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::Summon_POP);
    bar().show(true);
    PlayerInfo_POP::show();
}

void PopUpManager::EvolutionResult(const std::shared_ptr<PetVO>& pet, std::function<void()> callback,
                                   const std::string& type) {
    setBack(nullptr);
    // The callback travels inside the payload. If the result screen is already current, setCurrPop
    // ignores the payload and the callback with it.
    instance().setCurrPop(PopUpType::SummonResult_POP, std::make_shared<SummonResult_POP_VO>(pet, std::move(callback), type));
    bar().hide();
    PlayerInfo_POP::hide();
}

// ---- pets ----

void PopUpManager::mapToPet() {
    // This is the back action of the team, compound, evolution, sell, bag and collection screens.
    // It shows the bar again, which several of them reduce with hideHelper.
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
    bar().show(true);
    PlayerInfo_POP::hide();
}

void PopUpManager::managementToTeam() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::TeamFormation_POP);
}

void PopUpManager::teamToManagement() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
}

void PopUpManager::teamToTeamFormationSelect(const IVOPtr& vo) {
    setBack(&PopUpManager::teamFormationSelectToTeam);
    // A null or different payload gives a null click, and the selection then opens with a null
    // cell instead of failing.
    auto click = std::dynamic_pointer_cast<TeamFormation_Click_VO>(vo);
    instance().setCurrPop(PopUpType::TeamFormationSelection_POP,
                          std::make_shared<TeamFormationSelection_POP_VO>(click ? click->cell : nullptr));
    bar().hideHelper();
}

void PopUpManager::teamFormationSelectToTeam() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::TeamFormation_POP);
    bar().showHelper();
}

// Compound and evolution share one target screen and differ only in the word passed in the
// payload. Going directly from one to the other would therefore change nothing, as setCurrPop sees
// the same type.
void PopUpManager::managementToCompound() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundTarget_POP, std::make_shared<PetCompoundTarget_POP_VO>("compound"));
    bar().hideHelper();
}

void PopUpManager::managementToEvolution() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundTarget_POP, std::make_shared<PetCompoundTarget_POP_VO>("evolution"));
    bar().hideHelper();
}

// Selling reuses the material screen of compounding; the word "sell" tells the two uses apart.
void PopUpManager::managementToSell() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundMaterial_POP, std::make_shared<PetCompoundMaterial_POP_VO>("sell"));
    bar().hideHelper();
}

void PopUpManager::managementToBag() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetBag_POP);
    bar().hideHelper();
}

void PopUpManager::managementToCollection() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCollection_POP);
    bar().hideHelper();
}

void PopUpManager::targetToManagement() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
    bar().showHelper();
}

// Starts with an empty material list. selectMaterialToDetail opens the same screen later with the
// chosen materials, so a choice travels in the payloads and is not kept here.
void PopUpManager::targetToCompoundDetail(const std::shared_ptr<PetVO>& pet) {
    setBack(&PopUpManager::detailToTarget);
    instance().setCurrPop(PopUpType::PetCompoundDetail_POP,
                          std::make_shared<PetCompoundDetail_POP_VO>(std::vector<std::shared_ptr<PetVO>>{}, pet));
}

void PopUpManager::targetToEvolution(const std::shared_ptr<PetVO>& pet) {
    setBack(&PopUpManager::evolutionToManager);
    instance().setCurrPop(PopUpType::PetEvolution_POP, std::make_shared<PetEvolution_POP_VO>(pet));
}

// Opens the target screen without a payload, so unlike managementToCompound it passes no mode.
void PopUpManager::detailToTarget() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundTarget_POP);
}

// The index goes into the payload together with the materials picked so far. Going back from here
// leads to pet management, not to the detail screen.
void PopUpManager::detailToMaterial(const std::vector<std::shared_ptr<PetVO>>& materials,
                                    const std::shared_ptr<PetVO>& pet, int index) {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundMaterial_POP,
                          std::make_shared<PetCompoundMaterial_POP_VO>("compound", materials, pet, index));
}

void PopUpManager::selectMaterialToDetail(const std::vector<std::shared_ptr<PetVO>>& materials,
                                          const std::shared_ptr<PetVO>& pet) {
    setBack(&PopUpManager::detailToTarget);
    instance().setCurrPop(PopUpType::PetCompoundDetail_POP, std::make_shared<PetCompoundDetail_POP_VO>(materials, pet));
}

void PopUpManager::compoundSelectToCompoundShow(const std::vector<std::shared_ptr<PetVO>>& materials,
                                                const std::shared_ptr<PetVO>& pet) {
    selectMaterialToDetail(materials, pet);
}

void PopUpManager::detailToCompoundCompleted(const IVOPtr& vo) {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetCompoundResult_POP, vo);
    bar().show(true);
    // The bar stays visible but its input is off while the result is shown. detailToManagement
    // turns it on again, so leaving the result by another way needs the same call.
    bar().setInput(false);
}

void PopUpManager::detailToManagement() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
    bar().setInput(true);
}

// Despite its name this opens the target screen, as evolutionToTarget does; the difference is that
// it also shows the bar, which makes it the fitting back action for targetToEvolution.
void PopUpManager::evolutionToManager() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundTarget_POP);
    bar().show();
}

void PopUpManager::evolutionToTarget() {
    setBack(&PopUpManager::mapToPet);
    instance().setCurrPop(PopUpType::PetCompoundTarget_POP);
}

void PopUpManager::sellToManagement() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
    bar().showHelper();
}

void PopUpManager::bagToManagement() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
    bar().showHelper();
}

void PopUpManager::collectionToManagement() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PetManagement_POP);
    bar().showHelper();
}

void PopUpManager::goToPetDetail(const std::shared_ptr<PetVO>& pet, const std::string& type, int hs,
                                 const std::shared_ptr<rt::DisplayObjectContainer>& window) {
    setBack(nullptr);
    // Added directly and not through setCurrPop, so the earlier screen is not removed and currPop
    // keeps its name. A later setCurrPop removes that screen and not the detail.
    PopUpUtil::addPopUp(PopUpType::PetDetail_POP, std::make_shared<PetDetail_POP_VO>(pet, type, hs), false,
                        std::nullopt, window);
    PopUpUtil::openPopUp();
    PlayerInfo_POP::hide();
    bar().hide();
}

// The screen to return to is the type that goToPetDetail put in the payload, and the same payload
// is passed on to it. With a null or different payload the type is empty and no screen change is
// requested.
void PopUpManager::detailBack(const IVOPtr& vo) {
    setBack(nullptr);
    auto detail = std::dynamic_pointer_cast<PetDetail_POP_VO>(vo);
    const std::string type = detail ? detail->type : std::string();
    if (!type.empty()) instance().setCurrPop(type, vo);
    // The search is case-sensitive and matches "pet" anywhere in the name. Such a type leaves the
    // player info as it is, while one without it, including an empty type, shows the info that
    // goToPetDetail hid.
    if (type.find("pet") == std::string::npos) PlayerInfo_POP::show();
}

// Shown without touching currPop, so the current screen stays in place; only the back action is
// cleared.
void PopUpManager::secondWinShowPet(const std::shared_ptr<PetVO>& pet, std::vector<std::function<void()>> callbacks) {
    setBack(nullptr);
    ShowPet_CP::instance().show(pet, std::move(callbacks));
}

// ---- friends ----

void PopUpManager::mapToSocialMain() {
    // Also the back action of the friend list, confirm and add screens, so it has to show the
    // helper that each of them hides.
    setBack(nullptr);
    instance().setCurrPop(PopUpType::SocialMain_POP);
    bar().showHelper();
    PlayerInfo_POP::show();
}

void PopUpManager::socialMainToFriendList() {
    setBack(&PopUpManager::mapToSocialMain);
    instance().setCurrPop(PopUpType::Friend_list_POP);
    bar().hideHelper();
}

void PopUpManager::friendListToSociaMain() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::SocialMain_POP);
    bar().showHelper();
}

void PopUpManager::socialMainToFriendConfirm() {
    setBack(&PopUpManager::mapToSocialMain);
    instance().setCurrPop(PopUpType::Friend_confirm_POP);
    bar().hideHelper();
}

void PopUpManager::friendConfirmToSocialMain() {
    setBack(&PopUpManager::mapToSocialMain);
    instance().setCurrPop(PopUpType::SocialMain_POP);
    bar().showHelper();
}

void PopUpManager::socialMainToFriendAdd() {
    setBack(&PopUpManager::mapToSocialMain);
    instance().setCurrPop(PopUpType::Friend_add_POP);
    bar().hideHelper();
}

void PopUpManager::friendAddToSocialMain() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::SocialMain_POP);
    bar().showHelper();
}

void PopUpManager::secondWinShowFriend(const IVOPtr& friendVO, std::vector<std::function<void()>> callbacks,
                                       const std::string& kind) {
    // Clears the back action like secondWinShowPet. A payload of another type reaches show as a
    // null friend.
    setBack(nullptr);
    ShowFriend_CP::instance().show(std::dynamic_pointer_cast<FriendVO>(friendVO), std::move(callbacks), kind);
}

// ---- "More" menu ----

void PopUpManager::mapToOthers() {
    // Serves as back action for the settings, rename and news screens. The news screen hides both
    // the bar and the player info, so both calls below are needed on that way back.
    setBack(nullptr);
    instance().setCurrPop(PopUpType::OtherMain_POP);
    PlayerInfo_POP::show();
    bar().show(true);
}

void PopUpManager::othersToSetting() {
    setBack(&PopUpManager::mapToOthers);
    instance().setCurrPop(PopUpType::Setting_POP);
}

void PopUpManager::settingToOthers() {
    setBack(&PopUpManager::mapToOthers);
    instance().setCurrPop(PopUpType::OtherMain_POP);
    bar().showHelper();
}

void PopUpManager::othersToRename() {
    setBack(&PopUpManager::mapToOthers);
    instance().setCurrPop(PopUpType::Rename_POP);
}

void PopUpManager::renameToOthers() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::OtherMain_POP);
    bar().showHelper();
}

void PopUpManager::connectingToOthers() {
    Connecting_CP::hideConnecting();
    setBack(nullptr);
    bar().show(true);
    PlayerInfo_POP::show();
    instance().setCurrPop(PopUpType::OtherMain_POP);
}

void PopUpManager::othersToNews() {
    setBack(&PopUpManager::mapToOthers);
    instance().setCurrPop(PopUpType::Teams_POP);
    bar().hide();
    PlayerInfo_POP::hide();
}

void PopUpManager::newsToOthers() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::OtherMain_POP);
}

// ---- arena and generic ----

void PopUpManager::pvpMain() {
    setBack(nullptr);
    instance().setCurrPop(PopUpType::PVPMain_POP);
    bar().show(true);
    PlayerInfo_POP::show();
}

// Going back runs pvpMain, which clears the back action in turn, so the way back ends there.
void PopUpManager::pvpPrizes() {
    setBack(&PopUpManager::pvpMain);
    instance().setCurrPop(PopUpType::PVPPrizes_POP);
    bar().show(true);
    PlayerInfo_POP::show();
}

// Changes the screen alone: the back action, bar and player info stay as the previous transition
// left them, so a caller that needs others must set them itself.
void PopUpManager::gotoPop(const std::string& type) { instance().setCurrPop(type); }

}  // namespace velmora
