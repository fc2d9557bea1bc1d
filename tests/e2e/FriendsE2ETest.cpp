// The friends screens end to end with two players on one stand-in server: each player is a data
// folder identity of its own (device id and device store), switched between runs of the client.
// The second player finds the first by id and invites; the first sees the invitation on the
// hub's badge, accepts it, and both friend lists then show the other. Screenshots in both
// languages: the hub with its reward panel, the search with the friend card, the invitations
// and the friend list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/controller/social/SocialMainController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/MakeFriend_CP.hpp"
#include "org/module/ui/socialMain/component/RewardRender.hpp"
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/store/SqliteDeviceStore.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace fs = std::filesystem;
namespace {

class FriendsE2E : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_client = std::make_unique<velmora::testing::E2EClient>(std::string("friends_") + GetParam());
        ASSERT_GT(m_client->port(), 0);
    }
    void TearDown() override { m_client.reset(); }

    velmora::testing::E2EClient& client() { return *m_client; }
    rt::automation::Driver& driver() { return m_client->driver(); }
    std::string lang() const { return GetParam(); }
    bool onScreen(const char* type) { return client().waitScreen(type); }
    void tap(const char* path) { client().tapShown(path); }
    void start() { ASSERT_TRUE(client().start(lang() == "jp" ? "ja-JP" : "en-US")); }
    // The hub screen shot (the ticker and the summon button's glow left out), without the social
    // button's glow either, and with the reward panel's arrow, which bobs on its own timeline, at rest.
    void shot(const std::string& name) {
        Common_POP::instance().removeEffectByName("social_DB");
        if (MakeFriend_CP::exists() && MakeFriend_CP::instance().stage() && MakeFriend_CP::instance().arrow_DB)
            MakeFriend_CP::instance().arrow_DB->gotoAndStop(1);
        client().compareHubShot("friends", "friends_" + name + "_" + lang());
    }

    // The device id and device store of the data folder belong to one player: the current ones go
    // to the folder of `from`, those kept for `to` (none for a new player) come back.
    void switchIdentity(const std::string& from, const std::string& to) {
        client().stop();
        const fs::path dir = client().dataDir();
        const char* files[] = {rt::DeviceKit::DEVICE_ID_FILE, rt::SqliteDeviceStore::kDatabaseFile,
                               rt::SqliteDeviceStore::kKeyFile};
        fs::create_directories(dir / from);
        for (const char* f : files)
            if (fs::exists(dir / f)) fs::rename(dir / f, dir / from / f);
        for (const char* f : files)
            if (fs::exists(dir / to / f)) fs::rename(dir / to / f, dir / f);
    }

    // From the title: Start, the picture news closed, home.
    void loginAtHome() {
        ASSERT_NO_FATAL_FAILURE(client().titleToHome());
        ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    }
    void toHub() {
        tap("**.Common_POP.**.social_DB");
        ASSERT_TRUE(onScreen(PopUpType::SocialMain_POP));
        ASSERT_TRUE(client().waitShown("**.SocialMain_POP.**.confirm_DB"));
    }
    // The cards of the friend list, once the list is shown.
    std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        for (auto* node : driver().findAll("Friend_Bg_CP"))
            if (auto* card = dynamic_cast<Friend_Bg_CP*>(node); card && card->friendVO())
                names.push_back(card->friendVO()->name);
        return names;
    }
    void tapCentre(rt::DisplayObject* node) {
        const rt::Rect r = node->getBounds(&client().app().stage());
        ASSERT_TRUE(driver().tapAt(r.x + r.width / 2, r.y + r.height / 2).ok());
    }

    std::unique_ptr<velmora::testing::E2EClient> m_client;
};

TEST_P(FriendsE2E, SearchInviteAcceptAndBothListsShowTheOther) {
    const std::string host = lang() == "jp" ? "Tsumugi" : "Bea";
    const std::string guest = lang() == "jp" ? "Kotone" : "Abe";
    // The first player, who will be found.
    start();
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome(host));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    const std::string hostUid = PlayerData::UID;
    ASSERT_FALSE(hostUid.empty());

    // The second player: the hub with its reward panel, the empty list, the search.
    switchIdentity(host, guest);
    start();
    ASSERT_NO_FATAL_FAILURE(client().returningPlayerAtHome(guest));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));
    ASSERT_NE(PlayerData::UID, hostUid);
    ASSERT_NO_FATAL_FAILURE(toHub());
    ASSERT_TRUE(MakeFriend_CP::exists() && MakeFriend_CP::instance().stage()) << "milestones are unclaimed";
    EXPECT_EQ(MakeFriend_CP::instance().idText()->text(), PlayerData::UID);
    EXPECT_FALSE(SocialMainController::instance().invitationBadge().shown());
    shot("hub");

    tap("**.SocialMain_POP.**.add_DB");
    ASSERT_TRUE(onScreen(PopUpType::Friend_add_POP));
    ASSERT_TRUE(client().waitShown("**.Friend_add_POP.**.search_DB"));
    shot("search");
    tap("**.Friend_add_POP.**.Txt_ID_input_EB");
    ASSERT_TRUE(driver().typeText(hostUid).ok());
    driver().stepFrames(2);
    tap("**.Friend_add_POP.**.search_DB");
    ASSERT_TRUE(client().waitShown("**.ShowFriend_CP.apply_DB")) << client().serverLog();
    ASSERT_TRUE(ShowFriend_CP::instance().win());
    EXPECT_EQ(ShowFriend_CP::instance().win()->friendVO()->name, host);
    EXPECT_FALSE(ShowFriend_CP::instance().confirm_DB->visible()) << "the find mode offers only the invitation";
    shot("search_card");
    const int invites = client().served("friendInvite");
    tap("**.ShowFriend_CP.apply_DB");
    ASSERT_TRUE(driver().runUntil([&] { return client().served("friendInvite") > invites; }, 10000));
    driver().stepFrames(24);
    EXPECT_FALSE(ShowFriend_CP::instance().shown());
    tap("**.Friend_add_POP.**.back_DB");
    ASSERT_TRUE(onScreen(PopUpType::SocialMain_POP));

    // The first player again: the invitation on the hub's badge, accepted on the invitations screen.
    switchIdentity(guest, host);
    start();
    ASSERT_NO_FATAL_FAILURE(loginAtHome());
    ASSERT_NO_FATAL_FAILURE(toHub());
    const auto& badge = SocialMainController::instance().invitationBadge();
    ASSERT_TRUE(badge.shown()) << "the login counted the pending invitation";
    EXPECT_EQ(badge.number->num(), 1);
    shot("hub_badge");
    tap("**.SocialMain_POP.**.confirm_DB");
    ASSERT_TRUE(onScreen(PopUpType::Friend_confirm_POP));
    ASSERT_TRUE(driver().runUntil([&] { return !listedNames().empty(); }, 10000)) << client().serverLog();
    EXPECT_EQ(listedNames(), std::vector<std::string>{guest});
    driver().stepFrames(24);  // the screen and its grid have come in
    auto* card = dynamic_cast<Friend_Bg_CP*>(driver().findAll("Friend_Bg_CP").front());
    ASSERT_NO_FATAL_FAILURE(tapCentre(card));
    EXPECT_TRUE(card->isSelected);
    shot("invitations");
    tap("**.Friend_confirm_POP.**.confirm_DB");
    ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
    const std::string report = MessageBox_CP::instance().hook().lastText;
    EXPECT_NE(report.find(LanguageManager::instance().getTextByID("UI_0928_08", {"1", "1"})), std::string::npos)
        << report;
    EXPECT_EQ(PlayerData::instance().makeFriendsNum, 1);
    tap("**.MessageBox_CP.**.okmc_DB");
    ASSERT_TRUE(onScreen(PopUpType::SocialMain_POP));
    driver().stepFrames(24);
    EXPECT_FALSE(SocialMainController::instance().invitationBadge().shown());
    ASSERT_TRUE(SocialMainController::instance().newFriendBadge().shown());
    // One friend made: the first milestone's claim gives its pet.
    {
        auto tile = MakeFriend_CP::instance().tiles().front();
        ASSERT_TRUE(tile->buttonOn());
        const int pets = PlayerData::instance().bagTotal();
        tap("**.MakeFriend_CP.tile0.getRewardBtn");
        ASSERT_TRUE(client().waitShown("**.MessageBox_CP.**.okmc_DB")) << client().serverLog();
        EXPECT_EQ(PlayerData::instance().bagTotal(), pets + 1);
        EXPECT_EQ(PlayerData::instance().hasMakeFriendsReward, std::vector<int>{1});
        tap("**.MessageBox_CP.**.okmc_DB");
        driver().stepFrames(12);
        EXPECT_EQ(MakeFriend_CP::instance().tiles().front()->label(),
                  LanguageManager::instance().getTextByID("EVENT_1023_07"));
    }
    tap("**.SocialMain_POP.**.friend_DB");
    ASSERT_TRUE(onScreen(PopUpType::Friend_list_POP));
    ASSERT_TRUE(driver().runUntil([&] { return !listedNames().empty(); }, 10000));
    EXPECT_EQ(listedNames(), std::vector<std::string>{guest});
    shot("list");
    EXPECT_EQ(PlayerData::instance().userFriendNewCount(), 0) << "the list marks the new friend seen";

    // The second player's list shows the first after a fresh login.
    switchIdentity(host, guest);
    start();
    ASSERT_NO_FATAL_FAILURE(loginAtHome());
    ASSERT_NO_FATAL_FAILURE(toHub());
    tap("**.SocialMain_POP.**.friend_DB");
    ASSERT_TRUE(onScreen(PopUpType::Friend_list_POP));
    ASSERT_TRUE(driver().runUntil([&] { return !listedNames().empty(); }, 10000)) << client().serverLog();
    EXPECT_EQ(listedNames(), std::vector<std::string>{host});
    EXPECT_TRUE(FriendData::instance().hasFriend(hostUid));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FriendsE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
