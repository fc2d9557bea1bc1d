// The pet menu, the bag and the sale: the bag count's colour, the reward box by account, the
// binding with Facebook and the gift's claim; the bag's tiles by fill and their growth after a
// purchase; the sale's choice, its price, its single send and what the reply removes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/bag/BagCell.hpp"
#include "game/controller/pet/BagMainController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/PetManagementController.hpp"
#include "game/controller/pet/PetShowStageController.hpp"
#include "game/controller/pet/SellMainController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/data/enum/Message.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petBag/pop/PetBag_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundMaterial_POP.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundMaterial_POP_VO.hpp"
#include "org/module/ui/petManagement/pop/PetManagement_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"
#include "game/controller/PlayerController.hpp"
#include "support/OwnedPets.hpp"
#include "support/PostedCalls.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/device/Facebook.hpp"

namespace velmora {
namespace {

class PetMenu : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<PlayerData>::destroy();
        [[maybe_unused]] static const bool registered = (registerFrameworkClasses(), true);
        testing::useScriptedNet(net);
        auto& p = PlayerData::instance();
        p.bagSizeMax = 30;
        p.diamond = 5;
        p.setGold(1000);
        // The dictionary: kinds 1 to 3 and the binding gift's kind.
        std::vector<std::shared_ptr<PetVO>> kinds;
        for (int id : {1, 2, 3, PetManagementController::REWARD_PET_ID}) {
            auto k = std::make_shared<PetVO>();
            k->setID_prefix(id);
            k->name = id == PetManagementController::REWARD_PET_ID ? "Magma Titan" : "Kind " + std::to_string(id);
            k->lvMax = 30;
            k->star = 3;
            k->coinOut = 10 * id;
            kinds.push_back(k);
        }
        p.setPetsInCollection(kinds);
        Common_POP::instance().show(true);
        world.frames(12);
    }
    void TearDown() override {
        rt::Facebook::setInstance(nullptr);
        PetManagementController::destroy();
        BagMainController::destroy();
        SellMainController::destroy();
        ShopMainController::destroy();
        TeamController::destroy();
        PetShowStageController::destroy();
        PetListController::destroy();
        Sort_CP::destroy();
        LoginOption_CP::destroy();
        PetGuide_POP::destory();
        ServerInterfaceManager::destroy();
    }

    // Owns a pet of the kind at the level; slot 0..4 puts it into the team.
    static std::shared_ptr<PetVO> own(const std::string& uid, int kind, int level, int slot = -1, int coinOut = -1) {
        auto vo = std::make_shared<PetVO>();
        vo->setID_prefix(kind);
        vo->setUID(uid);
        vo->lvCurrent = level;
        vo->lvMax = 30;
        vo->coinOut = coinOut >= 0 ? coinOut : 10 * kind;
        return testing::ownPet(std::move(vo), slot);
    }
    static void ownMany(int n) {
        own("100", 1, 5, 0);
        for (int i = 1; i < n; ++i) own(std::to_string(100 + i), 1 + i % 3, 1 + i % 7);
    }
    // The menu of a linked account (id "7001", key "k-7001") with its binding gift unclaimed.
    void openMenuWithGiftUnclaimed(int pets) {
        ownMany(pets);
        auto& p = PlayerData::instance();
        p.isRealAccount = true;
        p.hasBindGift = true;
        PlayerData::accountID = "7001";
        PlayerData::securitykey = "k-7001";
        openMenu();
    }
    // The claim's answer: the gift pet, kind 44 with UID "900".
    static WireValue giftReply() {
        return WireValue::array({WireValue::array({"44", "900", 0, 1, 300, 900, 50, 0, 1, 1, -1, 0, 0})});
    }
    std::vector<RpcCall> posted() const { return testing::postedCalls(net); }
    void reply(WireValue result) { testing::replyLast(net, std::move(result)); }
    static std::string lastMessage() { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : ""; }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
    static std::string infoSlot(const char* pane, int slot) {
        auto clip = Common_POP::instance().commonInfo_CP->pane(pane);
        auto field = clip ? DialogParts::textChild(*clip, "Txt_Item" + std::to_string(slot)) : nullptr;
        return field ? field->text() : "?";
    }

    // The screen (made and bound once, then kept) put on the stage, as the screen manager does.
    template <class Screen>
    std::shared_ptr<Screen> put(std::shared_ptr<Screen>& kept, const char* layout) {
        if (!kept) {
            kept = std::make_shared<Screen>();
            kept->bindView(DialogParts::layout(layout));
        }
        world.stage->addChild(kept);
        return kept;
    }
    std::shared_ptr<PetManagement_POP> openMenu() {
        put(menu, "PetManagement_POP_view");
        world.frames(2);
        return menu;
    }
    std::shared_ptr<PetBag_POP> openBag() {
        put(bag, "PetBag_POP_view");
        world.frames(2);
        return bag;
    }
    std::shared_ptr<PetCompoundMaterial_POP> openSale() {
        put(sale, "PetCompoundMaterial_POP_view")->updata(std::make_shared<PetCompoundMaterial_POP_VO>("sell"));
        world.frames(2);
        return sale;
    }
    // The bag's tiles as their types, in the grid's order.
    static std::vector<std::string> gridTypes() {
        std::vector<std::string> out;
        auto list = PetListController::instance().itemClip();
        for (int i = 0; list && i < static_cast<int>(list->numChildren()); ++i)
            if (auto* cell = dynamic_cast<BagCell*>(list->getChildAt(i).get())) out.push_back(cell->type);
        return out;
    }
    static int count(const std::vector<std::string>& types, const char* type) {
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }

    testing::HubStage world;
    rpctest::ScriptedNet net;
    std::shared_ptr<PetManagement_POP> menu;
    std::shared_ptr<PetBag_POP> bag;
    std::shared_ptr<PetCompoundMaterial_POP> sale;
};

// The count on the bag button: owned pets over the bag size, green while a place is free, red
// when the bag is full or over; right-aligned at x 140 of the button.
TEST_F(PetMenu, TheBagCountIsGreenOnlyWhileAPlaceIsFree) {
    struct Row {
        int pets, size;
        std::uint32_t color;
    } rows[] = {{28, 30, 0x00FF00}, {29, 30, 0x00FF00}, {30, 30, 0xFF0000}, {31, 30, 0xFF0000}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.pets) + " in " + std::to_string(r.size));
        Singleton<PlayerData>::destroy();
        PlayerData::instance().bagSizeMax = r.size;
        ownMany(r.pets);
        if (menu && menu->parent()) menu->parent()->removeChild(menu.get());
        openMenu();
        const auto& mount = PetManagementController::instance().bagMount();
        ASSERT_TRUE(mount);
        EXPECT_EQ(mount->text(), std::to_string(r.pets) + "/" + std::to_string(r.size));
        EXPECT_EQ(mount->color(), r.color);
        EXPECT_EQ(mount->parent(), menu->bag_DB.get());
        EXPECT_DOUBLE_EQ(mount->x() + mount->width(), 140);
    }
}

// Each menu button leads to its screen with the pet menu as the way back; during the tutorial the
// team and merge buttons also report themselves to the tutorial; the guide button asks for the
// guide.
TEST_F(PetMenu, TheButtonsLeadToTheirScreens) {
    ownMany(2);
    openMenu();
    std::vector<std::string> heard;
    const auto& com = ComController_org::instance();
    std::vector<std::pair<std::string, BusListener>> listeners;
    for (const std::string& name : {com.Help_Team_COM, com.Help_EnterCom_COM}) {
        listeners.emplace_back(name, AbcDispatcher::listener([&heard, name](const IVOPtr&) { heard.push_back(name); }));
        AbcDispatcher::addEventListener(name, listeners.back().second);
    }
    struct Row {
        std::shared_ptr<rt::MovieClip> PetManagement_POP::*button;
        const char* screen;
        std::vector<std::string> helps;
    } rows[] = {{&PetManagement_POP::team_DB, PopUpType::TeamFormation_POP, {com.Help_Team_COM}},
                {&PetManagement_POP::compound_DB, PopUpType::PetCompoundTarget_POP, {com.Help_EnterCom_COM}},
                {&PetManagement_POP::evolution_DB, PopUpType::PetCompoundTarget_POP, {}},
                {&PetManagement_POP::sell_DB, PopUpType::PetCompoundMaterial_POP, {}},
                {&PetManagement_POP::bag_DB, PopUpType::PetBag_POP, {}},
                {&PetManagement_POP::collection_DB, PopUpType::PetCollection_POP, {}}};
    for (bool tutorial : {false, true}) {
        PlayerData::instance().helpON = tutorial;
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.screen) + (tutorial ? " in the tutorial" : ""));
            heard.clear();
            PopUpManager::instance().currPop.clear();
            PlayerController::backFunc() = nullptr;
            rt::MouseEvent click(rt::MouseEvent::CLICK);
            ((*menu).*r.button)->dispatchEvent(click);
            EXPECT_EQ(PopUpManager::instance().currPop, r.screen);
            EXPECT_TRUE(static_cast<bool>(PlayerController::backFunc()));
            EXPECT_EQ(heard, tutorial ? r.helps : std::vector<std::string>{});
        }
    }
    PlayerData::instance().helpON = false;
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->guide_DB->dispatchEvent(click);
    ASSERT_FALSE(posted().empty());
    EXPECT_EQ(posted().back().name, "getTeamNews");
    PopUpManager::instance().currPop.clear();
    for (const auto& [name, fn] : listeners) AbcDispatcher::removeEventListener(name, fn);
}

// The guide button sits on the title bar's right end: nothing the menu draws after it (the back
// bar above all) lies over it, at the first opening and at a later one, and a tap at its centre
// reaches it.
TEST_F(PetMenu, TheGuideButtonIsNotCoveredByTheTitleBar) {
    ownMany(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        if (menu && menu->parent()) menu->parent()->removeChild(menu.get());
        openMenu();
        const auto& guide = menu->guide_DB;
        ASSERT_TRUE(guide);
        ASSERT_EQ(guide->parent(), menu.get());
        const rt::Rect place = guide->getBounds(menu.get());
        ASSERT_FALSE(place.isEmpty());
        for (int i = menu->getChildIndex(guide.get()) + 1; i < static_cast<int>(menu->numChildren()); ++i) {
            const auto& above = menu->getChildAt(i);
            if (!above->visible()) continue;
            EXPECT_FALSE(above->getBounds(menu.get()).intersects(place)) << "covered by " << above->name();
        }
        const rt::Rect onStage = guide->getBounds(world.stage.get());
        const rt::DisplayObject* hit =
            world.stage->hitTest(onStage.x + onStage.width / 2, onStage.y + onStage.height / 2);
        EXPECT_TRUE(hit == guide.get() || guide->contains(hit));
    }
}

// The six captions are outlined at the first opening, and again with the kept screen after the
// controller was dropped and made anew; the guide's caption stays plain.
TEST_F(PetMenu, TheCaptionsAreOutlinedAgainOnAKeptScreen) {
    ownMany(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "after the controller was dropped");
        if (round == 1) {
            menu->parent()->removeChild(menu.get());
            PetManagementController::destroy();
        }
        openMenu();
        const auto& labels = PetManagementController::instance().stkArray();
        ASSERT_EQ(labels.size(), 6u);
        const char* ids[] = {"MENU_PET_01", "MENU_PET_02", "MENU_PET_03", "UI_0904_12", "MENU_PET_04", "MENU_PET_05"};
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->text(), text(ids[i]));
            ASSERT_TRUE(labels[i]->stroke());
            EXPECT_TRUE(labels[i]->stroke()->bitmapData());
        }
        EXPECT_EQ(DialogParts::caption(menu->guide_DB.get())->text(), text("UI_DATA_26"));
    }
}

// A guest sees the box with the link button, a linked account with its gift unclaimed the claim
// button, a linked account with the gift claimed no box.
TEST_F(PetMenu, TheRewardBoxFollowsTheAccount) {
    struct Row {
        const char* what;
        bool real, gift;
        bool box, bind, claim;
    } rows[] = {{"guest", false, false, true, true, false},
                {"guest with a gift flag", false, true, true, true, false},
                {"linked, gift waiting", true, true, true, false, true},
                {"linked, gift claimed", true, false, false, false, false}};
    ownMany(3);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto& p = PlayerData::instance();
        p.isRealAccount = r.real;
        p.hasBindGift = r.gift;
        if (menu && menu->parent()) menu->parent()->removeChild(menu.get());
        openMenu();
        auto& box = *menu->rewardPet_CP;
        EXPECT_EQ(box.visible(), r.box);
        // The team's show stage takes the box's place.
        const bool stage = PetShowStageController::exists() && PetShowStageController::instance().view() &&
                           PetShowStageController::instance().view()->parent() == menu.get();
        EXPECT_EQ(stage, !r.box);
        if (!r.box) continue;
        EXPECT_EQ(box.bind_DB->visible(), r.bind);
        EXPECT_EQ(box.getRward_DB->visible(), r.claim);
        EXPECT_EQ(box.Txt_PetName_EB->text(), "Magma Titan");
        ASSERT_TRUE(PetManagementController::instance().rewardHead());
        EXPECT_EQ(PetManagementController::instance().rewardHead()->bitmapDataClassName(), "h_044");
        ASSERT_TRUE(PetManagementController::instance().rewardGlow());
        EXPECT_TRUE(PetManagementController::instance().rewardGlow()->playing());
    }
    // Leaving the menu takes the glow away.
    openMenu();
    PlayerData::instance().isRealAccount = false;
    menu->parent()->removeChild(menu.get());
    openMenu();
    ASSERT_TRUE(PetManagementController::instance().rewardGlow());
    menu->parent()->removeChild(menu.get());
    EXPECT_FALSE(PetManagementController::instance().rewardGlow());
}

// The claim sends the account's id and key once; its reply adds the pet, marked new, hides the
// box, names the pet in the message and raises the bag count by one.
TEST_F(PetMenu, ClaimingTheGiftAddsThePetAndHidesTheBox) {
    openMenuWithGiftUnclaimed(3);
    auto& p = PlayerData::instance();
    auto& ctl = PetManagementController::instance();
    ctl.getReward_DBClickHandler();
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "getBindGift");
    EXPECT_EQ(posted()[0].args, (WireValue::Array{"7001", "k-7001"}));
    const int newBefore = p.petsNew();
    reply(giftReply());
    EXPECT_FALSE(p.hasBindGift);
    EXPECT_EQ(p.bagTotal(), 4);
    auto gift = p.getPetOwnBuUid("900");
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->newPet);
    EXPECT_EQ(p.petsNew(), newBefore + 1);
    EXPECT_FALSE(menu->rewardPet_CP->visible());
    EXPECT_FALSE(ctl.rewardHead());
    ASSERT_TRUE(PetShowStageController::instance().view());
    EXPECT_EQ(PetShowStageController::instance().view()->parent(), menu.get());
    EXPECT_DOUBLE_EQ(PetShowStageController::instance().view()->y(), 570);
    EXPECT_EQ(lastMessage(), LanguageManager::instance().getTextByID("UI_0928_19", {"Magma Titan"}));
    EXPECT_EQ(ctl.bagMount()->text(), "4/30");
    // Claimed: a second press sends nothing.
    ctl.getReward_DBClickHandler();
    EXPECT_EQ(posted().size(), 1u);
}

// The claim goes once, however often it is pressed while it is out: taps on its button and the
// handler again send nothing until it is answered; a refusal shows the server's words, keeps the
// gift and lets the next press ask again; a claim that never answered (its batch dropped by a
// forced logout) can be sent again once the menu opens again.
TEST_F(PetMenu, TheClaimIsSentOnceUntilItIsAnswered) {
    openMenuWithGiftUnclaimed(2);
    auto& p = PlayerData::instance();
    auto& ctl = PetManagementController::instance();
    auto claim = [&] { world.tap(*menu->rewardPet_CP->getRward_DB); };
    claim();
    ASSERT_EQ(posted().size(), 1u);
    claim();
    ctl.getReward_DBClickHandler();
    EXPECT_EQ(posted().size(), 1u) << "pressed again while the claim is out";

    // Refused (the common policy shows the server's words): the claim stays held until the menu opens again.
    reply(WireValue(ZRPCError(100, "Not yet.&&まだです。")));
    EXPECT_TRUE(p.hasBindGift);
    EXPECT_TRUE(menu->rewardPet_CP->visible());
    claim();
    EXPECT_EQ(posted().size(), 1u);

    menu->parent()->removeChild(menu.get());
    openMenu();
    claim();
    ASSERT_EQ(posted().size(), 2u) << "the menu opened again";
    claim();
    EXPECT_EQ(posted().size(), 2u);
    reply(giftReply());
    EXPECT_FALSE(p.hasBindGift);
    EXPECT_EQ(p.bagTotal(), 3) << "one gift";
    EXPECT_FALSE(ctl.claimSending());
}

// Linking a guest: the login choice opens in bind mode; the start step reads the profile and sends
// the device id, the Facebook id and the email; the reply makes the account a linked one with its
// gift waiting, switches the box to the claim button and reports the link. A refusal offers the
// way back to the title with the server's text and leaves the account a guest.
TEST_F(PetMenu, LinkingAGuestWithFacebook) {
    auto fb = std::make_shared<rt::FakeFacebook>();
    fb->setProfile({{"id", "100000000000777"}, {"name", "Fiona"}, {"email", "fi@example.com"}});
    rt::Facebook::setInstance(fb);
    ownMany(2);
    openMenu();
    auto& ctl = PetManagementController::instance();
    ctl.bind_DBClickHandler();
    EXPECT_TRUE(LoginOption_CP::instance().shown());
    LoginOption_CP::instance().hide();

    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "linked");
        const std::size_t before = posted().size();
        ctl.startBind(false);
        world.frames(6);
        ASSERT_EQ(posted().size(), before + 1);
        const RpcCall sent = posted().back();
        EXPECT_EQ(sent.name, "faceIDLoginInGame");
        EXPECT_EQ(sent.args, (WireValue::Array{PlayerData::DeviceUID(), "100000000000777", "fi@example.com"}));
        auto& p = PlayerData::instance();
        if (refused) {
            p.loginName = "someone";
            reply(WireValue(ZRPCError(100, "Already linked.&&連携済みです。")));
            ASSERT_TRUE(Confirm_CP::onStage());
            EXPECT_EQ(Confirm_CP::instance().hook().lastText, "Already linked.");
            EXPECT_TRUE(p.loginName.empty());
            EXPECT_FALSE(p.idSaved);
            EXPECT_FALSE(p.isRealAccount);
            EXPECT_FALSE(fb->isSessionOpen());
            EXPECT_TRUE(menu->rewardPet_CP->bind_DB->visible());
            Confirm_CP::instance().clickCancel();
            world.frames(6);
        } else {
            reply(WireValue::array({"7002", "k-7002"}));
            EXPECT_TRUE(p.isRealAccount && p.isbindAccount && p.hasBindGift);
            EXPECT_EQ(p.loginName, "Fiona");
            EXPECT_EQ(PlayerData::accountID, "7002");
            EXPECT_EQ(PlayerData::securitykey, "k-7002");
            EXPECT_EQ(lastMessage(), Message::instance().BIND_ACCOUNT_FIN);
            EXPECT_FALSE(menu->rewardPet_CP->bind_DB->visible());
            EXPECT_TRUE(menu->rewardPet_CP->getRward_DB->visible());
        }
    }
}

// A profile that never names its id is asked for once more with a fresh session, then the attempt
// ends: no call is sent and no session is opened without end.
TEST_F(PetMenu, AProfileWithoutAnIdEndsTheLinkAfterOneRetry) {
    auto fb = std::make_shared<rt::FakeFacebook>();
    fb->setProfile({{"name", "Nobody"}});
    rt::Facebook::setInstance(fb);
    openMenu();
    PetManagementController::instance().bind_DBClickHandler();
    LoginOption_CP::instance().hide();
    PetManagementController::instance().startBind(false);
    world.frames(30);
    int profiles = 0;
    for (const auto& c : fb->calls()) profiles += c == "graph me GET";
    EXPECT_EQ(profiles, 2);
    EXPECT_TRUE(posted().empty());
    EXPECT_FALSE(fb->isSessionOpen());
}

// The bag's tiles: one per pet, one empty tile per free place, the lock tile and 3 sale tiles less
// the pets over the size; pets first in the grid.
TEST_F(PetMenu, TheBagShowsPetsFreePlacesAndTheOffer) {
    struct Row {
        int pets, size, empty, sale;
    } rows[] = {{28, 30, 2, 3}, {30, 30, 0, 3}, {32, 30, 0, 1}, {33, 30, 0, 0}, {35, 30, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.pets) + " in " + std::to_string(r.size));
        Singleton<PlayerData>::destroy();
        PlayerData::instance().bagSizeMax = r.size;
        ownMany(r.pets);
        if (bag && bag->parent()) bag->parent()->removeChild(bag.get());
        openBag();
        const auto types = gridTypes();
        EXPECT_EQ(count(types, "pet"), r.pets);
        EXPECT_EQ(count(types, "empty"), r.empty);
        EXPECT_EQ(count(types, "lock"), 1);
        EXPECT_EQ(count(types, "sale"), r.sale);
        ASSERT_GE(types.size(), static_cast<std::size_t>(r.pets));
        for (int i = 0; i < r.pets; ++i) EXPECT_EQ(types[static_cast<std::size_t>(i)], "pet");
        EXPECT_EQ(infoSlot(CommonInfo_CP::BAG, 0), std::to_string(r.pets) + "/" + std::to_string(r.size));
        // The team's leader is among the pets, uncovered.
        bool leader = false;
        for (const auto& c : BagMainController::instance().cells())
            if (c->petUID == "100") leader = !c->isCovered();
        EXPECT_TRUE(leader);
    }
}

// A purchase from the bag goes through the shop's price confirm; its reply writes the gems and the
// size, grows the tiles in place in the current order without a message, and a later press of
// the sort button shows the same tiles.
TEST_F(PetMenu, ABagPurchaseGrowsTheTilesInPlace) {
    ownMany(28);
    openBag();
    Sort_CP::instance().nextOrder();  // element order
    auto& ctl = BagMainController::instance();
    ASSERT_TRUE(ctl.lockCell());
    ctl.showDetail(*ctl.lockCell());
    ASSERT_TRUE(BuyConfirm_CP::onStage());
    EXPECT_EQ(BuyConfirm_CP::instance().hook().lastText, Message::instance().BUY_BAG);
    BuyConfirm_CP::instance().clickOk();
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "diamondTransferPetBag");
    const int messagesBefore = MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0;
    reply(WireValue::array({1, 4, 34}));
    EXPECT_EQ(PlayerData::instance().diamond, 4);
    EXPECT_EQ(PlayerData::instance().bagSizeMax, 34);
    auto types = gridTypes();
    EXPECT_EQ(count(types, "pet"), 28);
    EXPECT_EQ(count(types, "empty"), 6);
    EXPECT_EQ(count(types, "lock"), 1);
    EXPECT_EQ(count(types, "sale"), 3);
    EXPECT_EQ(types.back(), "sale");
    EXPECT_EQ(Sort_CP::instance().orderIndex(), 1);
    EXPECT_EQ(infoSlot(CommonInfo_CP::BAG, 0), "28/34");
    EXPECT_EQ(MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0, messagesBefore);
    Sort_CP::instance().nextOrder();
    EXPECT_EQ(gridTypes().size(), 38u);
    EXPECT_EQ(count(gridTypes(), "empty"), 6);
}

// A tap on a new pet's tile takes its badge off (the pet is no longer new, the count drops once)
// and opens its detail over the bag.
TEST_F(PetMenu, TappingANewPetTakesItsBadgeOffAndOpensItsDetail) {
    ownMany(2);
    auto pet = own("300", 2, 4);
    pet->newPet = true;
    PlayerData::instance().setPetsNew(1);
    openBag();
    BagCell* tile = nullptr;
    for (const auto& c : BagMainController::instance().cells())
        if (c->petUID == "300") tile = c.get();
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tile->isNewPet());
    for (int i = 0; i < 2; ++i) {
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        tile->dispatchEvent(click);
        world.frames(4);
    }
    EXPECT_FALSE(tile->isNewPet());
    EXPECT_FALSE(pet->newPet);
    EXPECT_EQ(PlayerData::instance().petsNew(), 0);
    // The detail's opening hides the hub bar; the bag keeps its tiles beneath it.
    const auto& calls = Common_POP::instance().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hide"), calls.end());
    EXPECT_FALSE(BagMainController::instance().cells().empty());
}

// Taps on empty and sale tiles do nothing; leaving the bag destroys its tiles.
TEST_F(PetMenu, EmptyAndSaleTilesTakeNoActionAndLeavingDropsTheTiles) {
    ownMany(3);
    openBag();
    auto& ctl = BagMainController::instance();
    for (const auto& cell : ctl.cells())
        if (cell->type == "empty" || cell->type == "sale") ctl.showDetail(*cell);
    EXPECT_FALSE(BuyConfirm_CP::onStage());
    EXPECT_TRUE(posted().empty());
    auto kept = ctl.cells();
    bag->parent()->removeChild(bag.get());
    EXPECT_TRUE(ctl.cells().empty());
    for (const auto& cell : kept) EXPECT_TRUE(cell->destroyed());
}

// The sale lists the reserves only; the price is coins per level times level, summed over the
// choice; choosing again unchooses; the ticks number the choice from 1.
TEST_F(PetMenu, TheSaleListsReservesAndPricesTheChoice) {
    own("1", 1, 20, 0);
    own("2", 2, 10, 1);
    own("10", 1, 10, -1, 30);
    own("11", 2, 1, -1, 100);
    own("12", 3, 4, -1, 5);
    openSale();
    auto& ctl = SellMainController::instance();
    ASSERT_EQ(ctl.cells().size(), 3u);
    for (const auto& c : ctl.cells()) EXPECT_TRUE(c->petUID == "010" || c->petUID == "011" || c->petUID == "012");
    EXPECT_FALSE(sale->quick_DB->visible());
    EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 0), "0");
    EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 1), "5/30");
    auto tile = [&](const char* uid) -> BagCell& {
        for (const auto& c : ctl.cells())
            if (c->petUID == uid) return *c;
        throw std::runtime_error(uid);
    };
    struct Step {
        const char* tap;
        const char* price;
        std::vector<std::pair<const char*, int>> ticks;  // uid, materialIndex
    } steps[] = {{"010", "300", {{"010", 1}, {"011", -1}}},
                 {"011", "400", {{"010", 1}, {"011", 2}}},
                 {"010", "100", {{"010", -1}, {"011", 1}}},
                 {"010", "400", {{"011", 1}, {"010", 2}}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("tap ") + s.tap);
        ctl.doClick(tile(s.tap));
        EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 0), s.price);
        EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 1), "5/30");
        for (const auto& [uid, index] : s.ticks) {
            EXPECT_EQ(tile(uid).materialIndex(), index) << uid;
            EXPECT_EQ(tile(uid).isSelected(), index != -1) << uid;
        }
    }
    EXPECT_EQ(ctl.selection().size(), 2u);
    // Left with a choice made (the back key, the hub bar) and opened again: nothing is chosen, and
    // a first tap chooses.
    sale->parent()->removeChild(sale.get());
    openSale();
    EXPECT_TRUE(ctl.selection().empty());
    EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 0), "0");
    for (const auto& c : ctl.cells()) EXPECT_FALSE(c->isSelected());
    ctl.doClick(tile("010"));
    ctl.doClick(tile("011"));
    EXPECT_EQ(ctl.selection().size(), 2u);
    EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 0), "400");
    ctl.doCancel();
    EXPECT_TRUE(ctl.selection().empty());
    EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 0), "0");
    for (const auto& c : ctl.cells()) EXPECT_FALSE(c->isCovered());
}

// Confirm with nothing chosen sends nothing; a sale is sent once however often confirm is pressed;
// its reply removes the pets sent and takes the coin total from the server.
TEST_F(PetMenu, ASaleIsSentOnceAndTheReplyRemovesThePets) {
    own("1", 1, 20, 0);
    own("10", 1, 10, -1, 30);
    own("11", 2, 1, -1, 100);
    own("12", 3, 4, -1, 5);
    openSale();
    auto& ctl = SellMainController::instance();
    ctl.doConfirm();
    ctl.doCancel();
    EXPECT_TRUE(posted().empty());
    for (const auto& c : ctl.cells())
        if (c->petUID != "012") ctl.doClick(*c);
    ctl.doConfirm();
    ctl.doConfirm();
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "petSell");
    ASSERT_EQ(posted()[0].args.size(), 1u);
    const WireValue uids = posted()[0].args[0];
    ASSERT_EQ(uids.size(), 2u);
    EXPECT_EQ(uids[0].text(), ctl.selection()[0]->UID());
    EXPECT_EQ(uids[1].text(), ctl.selection()[1]->UID());
    EXPECT_FALSE(ctl.confirmEnabled());
    reply(WireValue::array({400, 1450}));
    auto& p = PlayerData::instance();
    EXPECT_EQ(p.gold(), 1450);
    EXPECT_EQ(p.bagTotal(), 2);
    EXPECT_FALSE(p.getPetOwnBuUid("010"));
    EXPECT_FALSE(p.getPetOwnBuUid("011"));
    EXPECT_TRUE(p.getPetOwnBuUid("012"));
    EXPECT_TRUE(ctl.selection().empty());
    // Opened again, confirm takes taps and nothing is chosen.
    sale->parent()->removeChild(sale.get());
    openSale();
    EXPECT_TRUE(ctl.confirmEnabled());
    EXPECT_TRUE(ctl.selection().empty());
}

// A player whose pets are all in the team sees an empty sale grid.
TEST_F(PetMenu, ATeamOnlyPlayerHasNothingToSell) {
    own("1", 1, 20, 0);
    own("2", 2, 10, 1);
    openSale();
    EXPECT_TRUE(SellMainController::instance().cells().empty());
    EXPECT_TRUE(gridTypes().empty());
}

}  // namespace
}  // namespace velmora
