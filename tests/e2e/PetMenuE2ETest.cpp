// The pet menu end to end: a guest past the tutorial with four granted pets opens the pet menu
// from the hub bar, reads the pet guide, buys bag places from the bag screen and sells two
// reserves, against the stand-in server, in both languages, with screenshots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/BagMainController.hpp"
#include "game/controller/pet/PetManagementController.hpp"
#include "game/controller/pet/PetShowStageController.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "rt/device/Facebook.hpp"
#include "game/controller/pet/SellMainController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petDetail/component/PetGuide_News_Bg.hpp"
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"
#include "org/module/ui/petManagement/pop/PetManagement_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

class PetMenuE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The pets of the case come from the debug grant, so the pictures never change.
        ASSERT_NO_FATAL_FAILURE(velmora::testing::startClient(m_client, "petmenu", GetParam(), true));
    }
    void TearDown() override { m_client.reset(); }

    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    bool onScreen(const char* type) { return velmora::testing::onScreen(client(), type); }
    void tap(const char* path) { velmora::testing::tapShown(client(), path); }
    void tapTile(const BagCell& tile) {
        const rt::Rect b = tile.getBounds(&client().app().stage());
        ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2).ok());
        driver().stepFrames(4);
    }
    // The info strip's value slot of the pane.
    static std::string infoSlot(const char* pane, int slot) {
        auto clip = Common_POP::instance().commonInfo_CP->pane(pane);
        if (!clip) return "?";
        auto field = DialogParts::textChild(*clip, "Txt_Item" + std::to_string(slot));
        return field ? field->text() : "?";
    }
    // Areas that move with the real time the replies take: the blinking new badges of the tiles
    // and the reward pet's glow.
    std::vector<velmora::test::SkippedArea> moving() {
        std::vector<velmora::test::SkippedArea> out;
        auto add = [&](const rt::DisplayObject* o) {
            if (!o || !o->stage() || !rt::automation::Driver::shown(*o)) return;
            const rt::Rect b = o->getBounds(&client().app().stage());
            out.push_back({static_cast<int>(b.x) - 2, static_cast<int>(b.y) - 2, static_cast<int>(b.width) + 4,
                           static_cast<int>(b.height) + 4});
        };
        std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& node) {
            if (auto* cell = dynamic_cast<const BagCell*>(&node); cell && cell->isNewPet())
                add(cell->picture(BagCell::NEW_BADGE).get());
            if (auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&node))
                for (const auto& child : box->children()) walk(*child);
        };
        walk(client().app().stage());
        if (PetManagementController::exists()) add(PetManagementController::instance().rewardGlow().get());
        // The reward box's line scrolls to and fro where it is longer than its field (Japanese).
        if (auto* line = driver().find("**.PetManagement_POP.**.rewardPet_CP.Txt_Static1_EB"))
            if (auto* box = line->parent()) {
                const rt::Rect b = box->getBounds(&client().app().stage());
                out.push_back({static_cast<int>(b.x), static_cast<int>(b.y) + 166, static_cast<int>(b.width), 50});
            }
        return out;
    }
    void shot(const std::string& name) { velmora::testing::hubShot(client(), "petmenu", name, moving()); }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(PetMenuE2E, TheMenuLeadsToTheGuideTheBagAndTheSale) {
    const std::string lang = GetParam();
    // Four more pets of fixed kinds from the debug grant.
    ASSERT_NO_FATAL_FAILURE(velmora::testing::newPlayerAtHome(client(), "Keeper", {2, 6, 13, 22}));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    auto& pd = PlayerData::instance();
    const int pets = pd.bagTotal();
    ASSERT_EQ(pets, 6) << client().serverLog();  // the two of a new player and the four granted
    int reserves = 0;
    for (const auto& p : pd.petsOwn()) reserves += p->position < 0;
    ASSERT_GE(reserves, 4);
    const std::string count = std::to_string(pets) + "/";
    ASSERT_FALSE(pd.isRealAccount);
    const int bag = pd.bagSizeMax, gems = pd.diamond;

    // The pet menu: a guest sees the reward box with its link button; the bag count is green.
    tap("**.Common_POP.**.pet_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
    ASSERT_TRUE(client().waitShown("**.PetManagement_POP.**.rewardPet_CP.**.bind_DB"));
    auto& menu = PetManagementController::instance();
    ASSERT_TRUE(menu.bagMount());
    EXPECT_EQ(menu.bagMount()->text(), count + std::to_string(bag));
    EXPECT_EQ(menu.bagMount()->color(), 0x00FF00u);
    EXPECT_FALSE(driver().find("**.PetManagement_POP.**.rewardPet_CP.**.getRward_DB") &&
                 rt::automation::Driver::shown(*driver().find("**.PetManagement_POP.**.rewardPet_CP.**.getRward_DB")));
    shot("petmenu_" + lang);

    // The guide: its two items, each a picture above a text.
    tap("**.PetManagement_POP.**.guide_DB");
    ASSERT_TRUE(client().waitShown("**.PetGuide_POP.**.close_DB")) << client().serverLog();
    ASSERT_TRUE(driver().runUntil(
        [] { return PetGuide_POP::instance().rowCount() == 2 && PetGuide_POP::instance().rowAt(1)->item()->isComplete(); },
        10000));
    shot("petmenu_guide_" + lang);
    tap("**.PetGuide_POP.**.close_DB");
    driver().stepFrames(8);
    EXPECT_FALSE(PetGuide_POP::instance().shown());

    // The bag: four pets, the free places, the lock tile and three sale tiles.
    tap("**.PetManagement_POP.**.bag_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetBag_POP));
    ASSERT_TRUE(driver().runUntil([] { return BagMainController::instance().lockCell() != nullptr; }, 10000));
    driver().stepFrames(24);
    auto countOf = [](const char* type) {
        int n = 0;
        for (const auto& c : BagMainController::instance().cells()) n += c->type == type;
        return n;
    };
    EXPECT_EQ(countOf("pet"), pets);
    EXPECT_EQ(countOf("empty"), bag - pets);
    EXPECT_EQ(countOf("lock"), 1);
    EXPECT_EQ(countOf("sale"), 3);
    EXPECT_EQ(infoSlot(CommonInfo_CP::BAG, 0), count + std::to_string(bag));
    shot("petmenu_bag_" + lang);

    // Four more places for a gem, through the shop's price confirm; no message follows. The lock
    // tile stands after the free places: the grid is dragged up until it shows whole.
    auto lockBottom = [&] {
        const rt::Rect b = BagMainController::instance().lockCell()->getBounds(&client().app().stage());
        return b.y + b.height;
    };
    for (int i = 0; i < 6 && lockBottom() > 740; ++i) {
        ASSERT_TRUE(driver().drag({{320, 700}, {320, 500}, {320, 400}}, 600).ok());
        driver().stepFrames(24);
    }
    ASSERT_TRUE(rt::automation::Driver::shown(*BagMainController::instance().lockCell()));
    ASSERT_NO_FATAL_FAILURE(tapTile(*BagMainController::instance().lockCell()));
    ASSERT_TRUE(client().waitShown("**.BuyConfirm_CP.**.confirm2_DB"));
    shot("petmenu_bag_confirm_" + lang);
    tap("**.BuyConfirm_CP.**.confirm2_DB");
    ASSERT_TRUE(driver().runUntil([&] { return pd.bagSizeMax == bag + 4; }, 10000)) << client().serverLog();
    driver().stepFrames(12);
    EXPECT_EQ(pd.diamond, gems - 1);
    EXPECT_EQ(countOf("empty"), bag + 4 - pets);
    EXPECT_EQ(countOf("sale"), 3);
    EXPECT_EQ(infoSlot(CommonInfo_CP::BAG, 0), count + std::to_string(bag + 4));
    EXPECT_EQ(driver().find("**.MessageBox_CP.**.okmc_DB"), nullptr);
    tap("**.PetBag_POP.**.back_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));

    // The sale: the three reserves; two chosen show their price, the sale raises the coins.
    tap("**.PetManagement_POP.**.sell_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundMaterial_POP));
    ASSERT_TRUE(client().waitShown("**.PetCompoundMaterial_POP.**.confirm_DB"));
    driver().stepFrames(24);
    auto& sale = SellMainController::instance();
    ASSERT_EQ(sale.cells().size(), static_cast<std::size_t>(reserves));
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(tapTile(*sale.cells()[static_cast<std::size_t>(i)]));
    }
    ASSERT_EQ(sale.selection().size(), 2u);
    const long long price = SellMainController::priceOf(sale.selection());
    EXPECT_GT(price, 0);
    EXPECT_EQ(infoSlot(CommonInfo_CP::SELL, 0), std::to_string(price));
    shot("petmenu_sell_" + lang);
    const int gold = pd.gold();
    tap("**.PetCompoundMaterial_POP.**.confirm_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP)) << client().serverLog();
    EXPECT_EQ(pd.gold(), gold + price);
    EXPECT_EQ(pd.bagTotal(), pets - 2);
    EXPECT_EQ(client().served("petSell"), 1);
    driver().stepFrames(24);
    EXPECT_EQ(menu.bagMount()->text(), std::to_string(pets - 2) + "/" + std::to_string(bag + 4));

    // The device back key: each sub-screen returns to the pet menu, the menu itself to home.
    const std::pair<const char*, const char*> subScreens[] = {
        {"**.PetManagement_POP.**.team_DB", PopUpType::TeamFormation_POP},
        {"**.PetManagement_POP.**.bag_DB", PopUpType::PetBag_POP},
        {"**.PetManagement_POP.**.sell_DB", PopUpType::PetCompoundMaterial_POP},
        {"**.PetManagement_POP.**.collection_DB", PopUpType::PetCollection_POP}};
    for (const auto& [button, screen] : subScreens) {
        SCOPED_TRACE(button);
        tap(button);
        ASSERT_TRUE(onScreen(screen));
        driver().stepFrames(24);
        EXPECT_FALSE(driver().pressBack()) << "the game takes the key";
        ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
        ASSERT_TRUE(client().waitShown(button));
    }
    driver().stepFrames(24);
    EXPECT_FALSE(driver().pressBack()) << "the game takes the key";
    EXPECT_TRUE(onScreen(PopUpType::Home_Page_POP));
}

// A guest links the account from the reward box through the login choice's Facebook button, and
// the linked account then claims the bonus pet: the server's binding gift joins the bag, marked
// new, and the team's show stage takes the box's place.
TEST_P(PetMenuE2E, AGuestLinksTheAccountAndClaimsTheBonusPet) {
    ASSERT_NO_FATAL_FAILURE(velmora::testing::newPlayerAtHome(client(), "Linker"));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    auto fb = std::make_shared<rt::FakeFacebook>();
    fb->setProfile({{"id", "100000000000321"}, {"name", "Lin Ker"}, {"email", "linker@example.com"}});
    rt::Facebook::setInstance(fb);
    auto& pd = PlayerData::instance();
    const int pets = pd.bagTotal();
    tap("**.Common_POP.**.pet_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
    tap("**.PetManagement_POP.**.rewardPet_CP.**.bind_DB");
    tap("**.LoginOption_CP.**.btnFB_DB");
    ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, LanguageManager::instance().getValueById("MESSAGE_22"));
    EXPECT_EQ(client().served("faceIDLoginInGame"), 1);
    EXPECT_TRUE(pd.isRealAccount && pd.isbindAccount && pd.hasBindGift);
    tap("**.MessageBox_CP.**.okmc_DB");

    tap("**.PetManagement_POP.**.rewardPet_CP.**.getRward_DB");
    ASSERT_TRUE(driver().runUntil([&] { return pd.bagTotal() == pets + 1; }, 10000)) << client().serverLog();
    ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB"));
    auto kind = SearchUtil::searchPetID(PetManagementController::REWARD_PET_ID);
    ASSERT_TRUE(kind);
    const std::string name = kind->name;
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, LanguageManager::instance().getTextByID("UI_0928_19", {name}));
    EXPECT_FALSE(pd.hasBindGift);
    std::shared_ptr<PetVO> gift;
    for (const auto& p : pd.petsOwn())
        if (p->id == PetManagementController::REWARD_PET_ID) gift = p;
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->newPet);
    EXPECT_EQ(PetManagementController::instance().bagMount()->text(),
              std::to_string(pets + 1) + "/" + std::to_string(pd.bagSizeMax));
    tap("**.MessageBox_CP.**.okmc_DB");
    auto* menu = dynamic_cast<PetManagement_POP*>(driver().find("**.PetManagement_POP"));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->rewardPet_CP->visible());
    ASSERT_TRUE(PetShowStageController::instance().view());
    EXPECT_TRUE(rt::automation::Driver::shown(*PetShowStageController::instance().view()));
    rt::Facebook::setInstance(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PetMenuE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
