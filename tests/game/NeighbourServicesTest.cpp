/*
 * Checks that the game's singletons are created by their first instance() call, can be dropped one
 * at a time or all in one sweep, and start over when used again. The single test first changes
 * state in two services, then drops one service by itself, then calls resetWorld() and asks what
 * is left. It asks through exists(), because instance() would create the very object whose absence
 * is being checked. The long include list also means the test builds only while all of those
 * headers compile together.
 */
#include <gtest/gtest.h>

#include "game/controller/BattleController.hpp"
#include "game/controller/BattleResultController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/FreshThingController.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/SummonController.hpp"
#include "game/controller/help/HelpController.hpp"
#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/controller/others/OthersMainController.hpp"
#include "game/controller/others/RenameController.hpp"
#include "game/controller/others/SettingController.hpp"
#include "game/controller/pet/BagMainController.hpp"
#include "game/controller/pet/CollectionMainController.hpp"
#include "game/controller/pet/CompoundEvolutionMainController.hpp"
#include "game/controller/pet/CompoundResultController.hpp"
#include "game/controller/pet/CompoundSecondController.hpp"
#include "game/controller/pet/CompoundThirdController.hpp"
#include "game/controller/pet/DetailController.hpp"
#include "game/controller/pet/EvolutionSecondController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/PetManagementController.hpp"
#include "game/controller/pet/SellMainController.hpp"
#include "game/controller/pet/SummonResultController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/controller/pet/TeamMainController.hpp"
#include "game/controller/pet/TeamSecondController.hpp"
#include "game/controller/pvp/PVPChooseRivalController.hpp"
#include "game/controller/pvp/PVPMainController.hpp"
#include "game/controller/pvp/PVPPrizesController.hpp"
#include "game/controller/shop/ShopGoldController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/controller/social/FriendAddController.hpp"
#include "game/controller/social/FriendConfirmController.hpp"
#include "game/controller/social/FriendListController.hpp"
#include "game/controller/social/SocialMainController.hpp"
#include "org/module/ui/gameStart/component/Quit_CP.hpp"
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"
#include "org/module/ui/gameStart/pop/Welcome_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "support/World.hpp"

using namespace velmora;

// Every neighbour service is a singleton that the game teardown can drop in one go.
TEST(NeighbourServices, SingletonsAreCreatedAndDroppedTogether) {
    // 99 differs from the 1 expected below, so the check can pass only if reset() really puts the
    // stage back.
    MapController::instance().currStageIndex = 99;
    MapController::instance().reset();
    EXPECT_EQ(MapController::instance().currStageIndex, 1);
    EXPECT_EQ(MapController::instance().getCurMap(), 0);
    // These four calls throw their result away; they are made only so that the services exist
    // before the drops below.
    TeamMainController::instance();
    ShopGoldController::instance();
    HelpController::instance();
    PVPMainController::instance();
    // One call to show() raises the count to 1. That gives the service a state which a fresh one
    // does not have, and the last check of the test relies on it.
    ShowFriend_CP::instance().show(nullptr, {}, "find");
    EXPECT_EQ(ShowFriend_CP::instance().shownCount(), 1);
    // Dropping one service must leave its neighbours alone: the team controller is gone while the
    // gold shop still exists.
    TeamMainController::destory();
    EXPECT_FALSE(TeamMainController::exists());
    EXPECT_TRUE(ShopGoldController::exists());
    velmora::testing::resetWorld();
    // The list is filled before the loop starts, so it holds the state right after the reset. The
    // team controller is left out because it was already dropped above.
    for (bool alive : {MapController::exists(), ShopGoldController::exists(), HelpController::exists(),
                       PVPMainController::exists(), ShowFriend_CP::exists()})
        EXPECT_FALSE(alive);
    // A dropped singleton comes back fresh on the next access.
    EXPECT_EQ(ShowFriend_CP::instance().shownCount(), 0);
}
