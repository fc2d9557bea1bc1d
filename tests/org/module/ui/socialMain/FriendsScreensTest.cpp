// The friends screens and their controllers on the shipped layouts, over a transport whose replies
// the test gives: the hub's badges, the reward panel's tiles and claims, the list's delete and
// refresh, the invitations' selection, accept report and refusal, and the search with its checks,
// debug commands and the social network's invitation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "../common/HubTestStage.hpp"
#include "support/PostedCalls.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/social/FriendAddController.hpp"
#include "game/controller/social/FriendConfirmController.hpp"
#include "game/controller/social/FriendListController.hpp"
#include "game/controller/social/SocialMainController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/SearchUtil.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/gameStart/component/LoginOption_CP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/module/ui/socialMain/component/Facebook_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/MakeFriend_CP.hpp"
#include "org/module/ui/socialMain/component/RewardRender.hpp"
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"
#include "org/module/ui/socialMain/pop/Friend_add_POP.hpp"
#include "org/module/ui/socialMain/pop/Friend_confirm_POP.hpp"
#include "org/module/ui/socialMain/pop/Friend_list_POP.hpp"
#include "org/module/ui/socialMain/pop/SocialMain_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/device/Facebook.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {
namespace {

using testing::HubStage;

class Friends : public ::testing::Test {
protected:
    void SetUp() override {
        testing::useScriptedNet(net);
        GlobalManager::instance().loginURL_out = "http://127.0.0.1:8790/vmr/vmrLogin.au";
        PlayerData::UID = "100001";
        auto& pd = PlayerData::instance();
        pd.makeFriendsReward = {milestone(5, 7), milestone(10, 12), milestone(20, 18)};
        pd.makeFriendsNum = 7;
        std::vector<std::shared_ptr<PetVO>> kinds;
        for (const auto& [id, name, element] : {std::tuple{7, "Pyra", 0}, {12, "Nami", 1}, {18, "Leafa", 2}}) {
            auto kind = std::make_shared<PetVO>();
            kind->setID_prefix(id);
            kind->name = name;
            kind->element = element;
            kinds.push_back(kind);
        }
        pd.setPetsInCollection(kinds);
    }
    void TearDown() override {
        for (rt::DisplayObject* screen :
             {static_cast<rt::DisplayObject*>(m_hub.get()), static_cast<rt::DisplayObject*>(m_add.get()),
              static_cast<rt::DisplayObject*>(m_list.get()), static_cast<rt::DisplayObject*>(m_confirm.get())})
            if (screen && screen->parent()) screen->parent()->removeChild(screen);
        ShowFriend_CP::destory();
        MakeFriend_CP::destroy();
        Facebook_Bg_CP::destroy();
        SocialMainController::destroy();
        FriendListController::destroy();
        FriendConfirmController::destroy();
        FriendAddController::destroy();
        PetListController::destroy();
        PopUpUtil::destroy();
        FriendData::destroy();
        ServerInterfaceManager::destroy();
        rt::Scheduler::instance().clear();
        rt::Facebook::setInstance(nullptr);
        PlayerData::UID = "-1";
    }
    static MakeFriendRewardVO milestone(int num, nlohmann::json pet) {
        MakeFriendRewardVO m;
        m.friendNum = num;
        m.petId = std::move(pet);
        return m;
    }
    static std::string text(const char* id, std::vector<std::string> args = {}) {
        return args.empty() ? LanguageManager::instance().getValueById(id)
                            : LanguageManager::instance().getTextByID(id, args);
    }

    // The calls posted so far, as name and arguments.
    std::vector<RpcCall> posted() const { return net.calls(); }
    std::vector<std::string> postedNames() const {
        std::vector<std::string> names;
        for (const auto& c : posted()) names.push_back(c.name);
        return names;
    }
    void reply(WireValue result) { testing::replyLast(net, std::move(result)); }
    std::string lastMessage() const { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : ""; }
    int messages() const { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0; }

    // The hub on the stage's first layer, opened through its payload.
    std::shared_ptr<SocialMain_POP> openHub() {
        if (!m_hub) {
            m_hub = std::make_shared<SocialMain_POP>();
            m_hub->bindView(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                rt::Library::current()->createSymbol("SocialMain_POP_view")));
        }
        GlobalManager::instance().popLayer1->addChild(m_hub);
        m_hub->updata(std::make_shared<SocialMain_POP_VO>());
        return m_hub;
    }
    // An owned-pet row: kind, uid, experience, level, attack, hp, heal, highlight, skill levels,
    // team place, leader flag.
    static WireValue petRow(int uid, int kind) {
        return WireValue::array({kind, std::to_string(uid), 0, 1, 100, 100, 10, 0, 1, 1, -1, 0});
    }
    static WireValue playerRow(const std::string& uid, const std::string& name, int kind = 7) {
        return WireValue::array({uid, 3, name, 0.0, 0, petRow(1, kind)});
    }

    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen>& slot, const char* layout) {
        if (!slot) {
            slot = std::make_shared<Screen>();
            slot->bindView(
                std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::Library::current()->createSymbol(layout)));
        }
        GlobalManager::instance().popLayer1->addChild(slot);
        slot->updata(nullptr);
        world.frames(2);
        return slot;
    }
    std::shared_ptr<Friend_list_POP> openList() { return open(m_list, "Friend_list_POP_view"); }
    std::shared_ptr<Friend_confirm_POP> openConfirm() { return open(m_confirm, "Friend_confirm_POP_view"); }
    std::shared_ptr<Friend_add_POP> openAdd() { return open(m_add, "Friend_add_POP_view"); }
    static std::shared_ptr<FriendVO> person(const std::string& uid, const std::string& name) {
        auto f = std::make_shared<FriendVO>();
        f->UID = uid;
        f->name = name;
        f->pet = std::make_shared<PetVO>();
        f->pet->setID_prefix(7);
        return f;
    }
    // Runs the frames and the timers due over ms of the virtual clock.
    void wait(int ms) {
        for (int t = 0; t < ms; t += 42) {
            world.frames(1);
            rt::Scheduler::instance().runDue();
        }
    }
    static std::vector<Friend_Bg_CP*> cards(const std::vector<std::shared_ptr<rt::DisplayObject>>& items) {
        std::vector<Friend_Bg_CP*> out;
        for (const auto& item : items)
            if (auto* c = dynamic_cast<Friend_Bg_CP*>(item.get())) out.push_back(c);
        return out;
    }

    HubStage world;
    rpctest::ScriptedNet net;
    std::shared_ptr<Friend_list_POP> m_list;
    std::shared_ptr<Friend_confirm_POP> m_confirm;
    std::shared_ptr<SocialMain_POP> m_hub;
    std::shared_ptr<Friend_add_POP> m_add;
};

// Milestones at 5, 10 and 20 friends with 7 made and none claimed: the first tile's button is on
// with its glow, the others off and dimmed; all carry the claim label; the panel shows the
// player's id and the count.
TEST_F(Friends, RewardTilesFollowTheFriendsMade) {
    openHub();
    auto& panel = MakeFriend_CP::instance();
    ASSERT_TRUE(panel.stage()) << "something is unclaimed: the panel is on the hub";
    ASSERT_EQ(panel.tiles().size(), 3u);
    const bool on[] = {true, false, false};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& tile = panel.tiles()[i];
        EXPECT_EQ(tile->buttonOn(), on[i]) << i;
        EXPECT_EQ(tile->glowing(), on[i]) << i;
        EXPECT_EQ(tile->getRewardBtn->mouseEnabled(), on[i]) << i;
        EXPECT_EQ(tile->label(), text("EVENT_1023_10")) << i;
    }
    EXPECT_EQ(panel.msg_Txt->text(), text("EVENT_1023_09"));
    EXPECT_EQ(panel.idText()->text(), "100001");
    EXPECT_EQ(panel.countText()->text(), "7");
}

// A milestone with a choice of pets shows the stand-by picture and digit set 3; its button shows
// one tile per pet labelled with the choice text, and claiming one asks first; a tap on a single
// pet's head opens that kind's detail, a tap on a choice's head does nothing.
TEST_F(Friends, AChoiceMilestoneShowsThePetsToChooseFromAndAsksBeforeItClaims) {
    PlayerData::instance().makeFriendsReward = {milestone(5, nlohmann::json::array({12, 18}))};
    openHub();
    auto& panel = MakeFriend_CP::instance();
    ASSERT_EQ(panel.tiles().size(), 1u);
    auto tile = panel.tiles()[0];
    EXPECT_EQ(tile->headPicture()->bitmapDataClassName(), "unknown_bg");
    EXPECT_EQ(tile->number()->color(), 3);
    ASSERT_TRUE(tile->buttonOn());
    world.tap(*tile->getRewardBtn);
    ASSERT_EQ(panel.tiles().size(), 2u) << "one tile per pet of the choice";
    for (const auto& t : panel.tiles()) {
        EXPECT_TRUE(t->choose());
        EXPECT_EQ(t->label(), "选择");
        EXPECT_EQ(t->friendNum(), 5);
    }
    EXPECT_TRUE(posted().empty()) << "nothing is sent before a pet is chosen";
    world.tap(*panel.tiles()[1]->getRewardBtn);
    ASSERT_TRUE(Confirm_CP::onStage()) << "choosing asks first";
    Confirm_CP::instance().clickCancel();
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(panel.tiles().size(), 2u) << "cancelling keeps the choice";
    world.tap(*panel.tiles()[1]->getRewardBtn);
    Confirm_CP::instance().clickOk();
    ASSERT_EQ(postedNames(), std::vector<std::string>{"getUserFriendHistoryGift"});
    EXPECT_EQ(posted()[0].args[0].asInt(), 5);
    EXPECT_EQ(posted()[0].args[1].asInt(), 18);
}

// Each claim adds the pet, reports it and marks the milestone; the third claim closes the panel,
// which comes back at the next opening while a fourth milestone is unclaimed.
TEST_F(Friends, TheThirdClaimClosesThePanelUntilTheNextOpening) {
    auto& pd = PlayerData::instance();
    pd.makeFriendsReward = {milestone(1, 7), milestone(2, 12), milestone(3, 18), milestone(4, 7)};
    pd.makeFriendsNum = 4;
    openHub();
    auto& panel = MakeFriend_CP::instance();
    for (int claim = 1; claim <= 3; ++claim) {
        ASSERT_TRUE(panel.stage()) << claim;
        auto tile = panel.tiles()[static_cast<std::size_t>(claim - 1)];
        const int kind = tile->singlePet();
        world.tap(*tile->getRewardBtn);
        reply(petRow(900 + claim, kind));
        EXPECT_EQ(pd.hasMakeFriendsReward.size(), static_cast<std::size_t>(claim));
        EXPECT_EQ(lastMessage(), text("UI_0928_19", {SearchUtil::searchPetID(kind)->name}));
        EXPECT_TRUE(pd.getPetOwnBuUid(std::to_string(900 + claim))) << "the pet joins the player's pets";
        MessageBox_CP::instance().clickOk();
    }
    EXPECT_FALSE(panel.stage()) << "three claims close the panel";
    openHub();
    ASSERT_TRUE(panel.stage());
    ASSERT_EQ(panel.tiles().size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(panel.tiles()[i]->label(), text("EVENT_1023_07")) << i;
    EXPECT_TRUE(panel.tiles()[3]->buttonOn());
}

// Nothing unclaimed at set-up: no panel on the hub. A refused claim marks nothing. A new login
// closes the panel, and the next opening builds it from the new player's record.
TEST_F(Friends, ThePanelFollowsTheRecordAtEachSetUp) {
    auto& pd = PlayerData::instance();
    pd.hasMakeFriendsReward = {5, 10, 20};
    openHub();
    EXPECT_FALSE(MakeFriend_CP::instance().stage()) << "every milestone was claimed";

    pd.hasMakeFriendsReward.clear();
    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);  // nothing shown: no change
    MakeFriend_CP::instance().close();
    openHub();
    auto& panel = MakeFriend_CP::instance();
    ASSERT_TRUE(panel.stage());
    world.tap(*panel.tiles()[0]->getRewardBtn);
    net.last().reply(*RpcBatchCodec::encodeReply({WireValue(ZRPCError(3, "No&&いいえ"))}));
    EXPECT_TRUE(pd.hasMakeFriendsReward.empty()) << "a refused claim marks nothing";
    EXPECT_TRUE(panel.tiles()[0]->buttonOn());

    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);
    EXPECT_FALSE(panel.stage()) << "a new login closes the panel";
    PlayerData::UID = "100777";
    pd.makeFriendsNum = 12;
    openHub();
    ASSERT_TRUE(panel.stage());
    EXPECT_EQ(panel.idText()->text(), "100777");
    EXPECT_EQ(panel.countText()->text(), "12");
    EXPECT_TRUE(panel.tiles()[1]->buttonOn());
}

// The hub's badges follow the counts at each opening: none at 0, the count and the "new" picture
// otherwise; a count that changes while the hub is shown is drawn at the next opening.
TEST_F(Friends, TheHubBadgesShowThePendingInvitationsAndNewFriends) {
    auto& pd = PlayerData::instance();
    openHub();
    auto& hub = SocialMainController::instance();
    EXPECT_FALSE(hub.invitationBadge().shown());
    EXPECT_FALSE(hub.newFriendBadge().shown());
    EXPECT_FALSE(hub.backBar()->back_DB->visible()) << "the hub has no back button";
    pd.setUserFriendInvitedCount(3);
    pd.setUserFriendNewCount(2);
    EXPECT_FALSE(hub.invitationBadge().shown()) << "drawn at the next opening only";
    openHub();
    ASSERT_TRUE(hub.invitationBadge().shown());
    EXPECT_EQ(hub.invitationBadge().number->num(), 3);
    EXPECT_EQ(hub.invitationBadge().number->color(), 2);
    EXPECT_EQ(hub.invitationBadge().number->parent(), m_hub->confirm_DB.get());
    ASSERT_TRUE(hub.newFriendBadge().shown());
    EXPECT_EQ(hub.newFriendBadge().number->num(), 2);
    EXPECT_EQ(hub.newFriendBadge().icon->parent(), m_hub->friend_DB.get());
    pd.setUserFriendInvitedCount(0);
    openHub();
    EXPECT_FALSE(hub.invitationBadge().shown());
    EXPECT_EQ(m_hub->confirm_DB->getChildByName("newIcon"), nullptr);
    ASSERT_EQ(hub.labels().size(), 3u);
    EXPECT_EQ(hub.labels()[0]->text(), text("MENU_SOCIAL_01"));
}

// The list: no toggle and no cards without friends, the count against the limit in the info
// pane, the new friends marked seen; a delete asks, sends [[uid]] and drops the friend only when
// the server says so.
TEST_F(Friends, TheListDeletesAFriendOnlyWhenTheServerAgrees) {
    auto& friends = FriendData::instance();
    friends.setFriendMax(30);
    PlayerData::instance().setUserFriendNewCount(2);
    Common_POP::instance();  // the hub bar, whose info pane shows the count
    openList();
    auto& list = FriendListController::instance();
    EXPECT_TRUE(list.items().empty()) << "no friends: no toggle row either";
    EXPECT_EQ(PlayerData::instance().userFriendNewCount(), 0);

    friends.addFriend(person("u1", "Ann"));
    friends.addFriend(person("u2", "Ben"));
    openList();
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_NE(dynamic_cast<Facebook_Bg_CP*>(list.items()[0].get()), nullptr) << "the toggle comes first";
    auto shown = cards(list.items());
    ASSERT_EQ(shown.size(), 2u);
    auto pane = Common_POP::instance().commonInfo_CP->pane(CommonInfo_CP::FRIEND);
    ASSERT_TRUE(pane);
    auto value = std::dynamic_pointer_cast<rt::TextField>(pane->getChildByName("Txt_Item0"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text(), "2/30");

    struct Row {
        bool agreed;
        std::size_t left;
    } rows[] = {{false, 2}, {true, 1}};
    for (const auto& row : rows) {
        auto* ben = cards(list.items()).back();
        ASSERT_EQ(ben->friendVO()->UID, "u2");
        const std::size_t sent = posted().size();
        world.tap(*ben->delete_DB);
        ASSERT_TRUE(Confirm_CP::onStage());
        Confirm_CP::instance().clickOk();
        ASSERT_EQ(posted().size(), sent + 1);
        const RpcCall call = posted().back();
        EXPECT_EQ(call.name, "deleteUserFriend");
        ASSERT_EQ(call.args.size(), 1u);
        ASSERT_EQ(call.args[0].size(), 1u);
        EXPECT_EQ(call.args[0][0].toText(), "u2");
        reply(WireValue::array({row.agreed ? 1 : 0}));
        EXPECT_EQ(friends.friendNum(), static_cast<int>(row.left)) << row.agreed;
        EXPECT_EQ(cards(list.items()).size(), row.left);
    }
}

// The refresh is off from the tap until 3000 ms after the refreshed list is shown.
TEST_F(Friends, RefreshStaysOffUntilThreeSecondsAfterTheNewList) {
    FriendData::instance().setFriendMax(30);
    openList();
    auto& list = FriendListController::instance();
    world.tap(*m_list->refreshBtn_DB);
    EXPECT_FALSE(list.refreshEnabled());
    ASSERT_EQ(postedNames(), std::vector<std::string>{"getUserFriendList"});
    world.tap(*m_list->refreshBtn_DB);
    EXPECT_EQ(posted().size(), 1u) << "a second tap while waiting is not taken";
    reply(WireValue::array({WireValue::array({"u9", 4, "Cid", 0.0, 0, petRow(5, 7), 0.0, "", ""})}));
    EXPECT_EQ(cards(list.items()).size(), 1u);
    wait(2900);
    world.tap(*m_list->refreshBtn_DB);
    EXPECT_EQ(posted().size(), 1u) << "still off within 3000 ms";
    wait(200);
    EXPECT_TRUE(list.refreshEnabled());
    world.tap(*m_list->refreshBtn_DB);
    EXPECT_EQ(posted().size(), 2u);
}

// The invitations: taps flip a card's tick, nothing selected sends nothing, select all then
// accept sends every listed UID in order; the reply adds the accepted players, moves the counts,
// takes the friends-made count and reports refusals with the server's reasons.
TEST_F(Friends, AcceptingReportsTheOutcomeAndMovesTheCounts) {
    auto& pd = PlayerData::instance();
    FriendData::instance().setFriendMax(30);
    openConfirm();
    ASSERT_EQ(postedNames(), std::vector<std::string>{"getFriendInvitedList"});
    auto row = [](const std::string& uid, const std::string& name, int flag) {
        return WireValue::array({uid, 5, name, 0.0, 0, petRow(1, 7), flag});
    };
    reply(WireValue::array({row("u1", "Ann", 1), row("u2", "Ben", 0), row("u3", "Cy<b>", 0)}));
    EXPECT_EQ(pd.userFriendInvitedCount(), 3);
    auto& c = FriendConfirmController::instance();
    auto shown = cards(c.items());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0]->makeFriend_DB && shown[0]->makeFriend_DB->parent()) << "the flag's mark";
    EXPECT_FALSE(shown[1]->makeFriend_DB && shown[1]->makeFriend_DB->parent());

    world.tap(*m_confirm->confirm_DB);
    world.tap(*m_confirm->ignore_DB);
    EXPECT_EQ(posted().size(), 1u) << "nothing selected: nothing sent";
    world.tap(*shown[1]);
    EXPECT_TRUE(shown[1]->isSelected);
    EXPECT_EQ(shown[1]->status_DB->currentFrame(), 2);
    world.tap(*shown[1]);
    EXPECT_FALSE(shown[1]->isSelected);
    EXPECT_EQ(shown[1]->status_DB->currentFrame(), 1);
    world.tap(*m_confirm->select_all_DB);
    world.tap(*m_confirm->confirm_DB);
    ASSERT_EQ(posted().size(), 2u);
    const RpcCall sent = posted().back();
    EXPECT_EQ(sent.name, "friendInvitedAccept");
    ASSERT_EQ(sent.args[0].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sent.args[0][i].toText(), "u" + std::to_string(i + 1));

    reply(WireValue::array(
        {WireValue::array({"u1", "u2"}), WireValue::array({1}), WireValue::array({"u3", "Their list is full."}), 5}));
    EXPECT_TRUE(FriendData::instance().hasFriend("u1"));
    EXPECT_TRUE(FriendData::instance().hasFriend("u2"));
    EXPECT_FALSE(FriendData::instance().hasFriend("u3"));
    EXPECT_EQ(pd.userFriendInvitedCount(), 1);
    EXPECT_EQ(pd.userFriendNewCount(), 2);
    EXPECT_EQ(pd.makeFriendsNum, 5);
    EXPECT_EQ(lastMessage(), text("UI_0928_08", {"3", "2"}) + "\n" + text("UI_0928_09", {"1"}) + "\n" +
                                 "『Cy&lt;b&gt;』: Their list is full.\n");
}

// A refusal row of a player not on this screen is named by the unknown-player text; refusing
// lowers the pending count by the number sent and shows nothing.
TEST_F(Friends, RefusalsAndUnknownPlayers) {
    auto& pd = PlayerData::instance();
    openConfirm();
    reply(WireValue::array({WireValue::array({"u1", 5, "Ann", 0.0, 0, petRow(1, 7), 0})}));
    auto& c = FriendConfirmController::instance();
    world.tap(*cards(c.items())[0]);
    world.tap(*m_confirm->confirm_DB);
    reply(WireValue::array({WireValue::array(), WireValue::array({1}), WireValue::array({"zz", "Gone."}), 0}));
    EXPECT_NE(lastMessage().find("『" + text("UI_0928_10") + "』: Gone."), std::string::npos) << lastMessage();
    EXPECT_EQ(pd.userFriendInvitedCount(), 1) << "only accepted ones count off";
    MessageBox_CP::instance().clickOk();

    openConfirm();
    reply(WireValue::array({WireValue::array({"u1", 5, "Ann", 0.0, 0, petRow(1, 7), 0}),
                            WireValue::array({"u2", 5, "Ben", 0.0, 0, petRow(1, 7), 0})}));
    world.tap(*m_confirm->select_all_DB);
    const int shownBefore = messages();
    world.tap(*m_confirm->ignore_DB);
    ASSERT_EQ(posted().back().name, "friendInvitedRefuse");
    EXPECT_EQ(posted().back().args[0].size(), 2u);
    reply(WireValue::array({2}));
    EXPECT_EQ(pd.userFriendInvitedCount(), 0);
    EXPECT_EQ(messages(), shownBefore) << "a refusal shows nothing";
}

// The search's input: digits only go to the server as typed; a letter, blank or sign shows the id
// error; empty does nothing; a slash command is an id error while debug mode is off.
TEST_F(Friends, TheSearchSendsOnlyDigits) {
    openAdd();
    auto& add = FriendAddController::instance();
    m_add->Txt_ID_input_EB->insertText("1234567890123456");
    m_add->Txt_ID_input_EB->insertText("7");
    EXPECT_EQ(m_add->Txt_ID_input_EB->text(), "1234567890123456") << "a 17th character is refused";
    m_add->Txt_ID_input_EB->setText("");
    struct Row {
        const char* input;
        bool sent;
        bool error;
    } rows[] = {{"", false, false},      {"1000123", true, false}, {"10a01", false, true},
                {"100 01", false, true}, {"-1000", false, true},   {"/gem 100", false, true}};
    for (const auto& row : rows) {
        const std::size_t before = posted().size();
        const int shown = messages();
        add.search(row.input);
        EXPECT_EQ(posted().size(), before + (row.sent ? 1 : 0)) << row.input;
        EXPECT_EQ(messages(), shown + (row.error ? 1 : 0)) << row.input;
        if (row.error) {
            EXPECT_EQ(lastMessage(), Message::instance().CHECK_FRIEND_UID_ERROR) << row.input;
        }
        if (row.sent) {
            EXPECT_EQ(posted().back().name, "friendQuery");
            EXPECT_EQ(posted().back().args[0].toText(), row.input);
        }
    }
}

// A found player opens the card in the find mode. Applying to oneself shows the self error and
// keeps the input; applying to a friend shows the already-friend message and empties it; a
// stranger gets the invitation.
TEST_F(Friends, TheFoundPlayerIsInvitedUnlessItIsOneselfOrAFriend) {
    FriendData::instance().setFriendMax(30);
    FriendData::instance().addFriend(person("200", "Pal"));
    openAdd();
    auto& add = FriendAddController::instance();
    struct Row {
        const char* uid;
        std::string message;  // empty: the invitation is sent
        const char* inputAfter;
    } rows[] = {{"100001", Message::instance().ADD_SELF_ERROR, "100001"},
                {"200", Message::instance().FRIEND_EXSIT, ""},
                {"300", "", ""}};
    for (const auto& row : rows) {
        m_add->Txt_ID_input_EB->setText(row.uid);
        add.search();
        reply(playerRow(row.uid, "P" + std::string(row.uid)));
        ASSERT_TRUE(ShowFriend_CP::instance().shown()) << row.uid;
        EXPECT_TRUE(ShowFriend_CP::instance().apply_DB->visible());
        EXPECT_FALSE(ShowFriend_CP::instance().confirm_DB->visible());
        const std::size_t before = posted().size();
        const int shown = messages();
        world.tap(*ShowFriend_CP::instance().apply_DB);
        EXPECT_FALSE(ShowFriend_CP::instance().shown());
        if (row.message.empty()) {
            ASSERT_EQ(posted().size(), before + 1);
            EXPECT_EQ(posted().back().name, "friendInvite");
            EXPECT_EQ(posted().back().args[0].toText(), row.uid);
        } else {
            EXPECT_EQ(posted().size(), before) << row.uid;
            EXPECT_EQ(messages(), shown + 1);
            EXPECT_EQ(lastMessage(), row.message);
            MessageBox_CP::instance().clickOk();
        }
        EXPECT_EQ(m_add->Txt_ID_input_EB->text(), row.inputAfter) << row.uid;
    }
}

// With debug mode on, the slash commands go to the login endpoint with the player id first, and
// their replies reach the record; the server command needs a host and a port.
TEST_F(Friends, DebugCommandsGrantThroughTheLoginEndpoint) {
    GlobalManager::instance().debugMode = true;
    openAdd();
    auto& add = FriendAddController::instance();
    struct Row {
        const char* input;
        const char* call;
        std::vector<std::int64_t> numbers;  // the arguments after the player id
    } rows[] = {{"/gem 100", "addPlayerDiamond", {100}},
                {"/pet 12", "addPet", {12, 1}},
                {"/pet 12 3", "addPet", {12, 3}},
                {"/money x", "addPlayerMoney", {0}},
                {"/exp 50/ignored", "addPlayerExp", {50}}};
    for (const auto& row : rows) {
        const std::size_t before = posted().size();
        add.search(row.input);
        ASSERT_EQ(posted().size(), before + 1) << row.input;
        const RpcCall call = posted().back();
        EXPECT_EQ(call.name, row.call);
        EXPECT_NE(net.last().posts.back().url.find("vmrLogin.au"), std::string::npos) << row.input;
        ASSERT_EQ(call.args.size(), row.numbers.size() + 1) << row.input;
        EXPECT_EQ(call.args[0].toText(), "100001");
        for (std::size_t i = 0; i < row.numbers.size(); ++i) EXPECT_EQ(call.args[i + 1].asInt(), row.numbers[i]);
        if (std::string(row.call) == "addPlayerDiamond") {
            reply(WireValue::array({777}));
            EXPECT_EQ(PlayerData::instance().diamond, 777);
        } else {
            reply(WireValue::array({0}));
        }
    }
    const std::size_t before = posted().size();
    const int shown = messages();
    add.search("/server 10.0.0.2");
    EXPECT_EQ(messages(), shown) << "a host alone does nothing";
    add.search("/server 10.0.0.2 9000");
    EXPECT_EQ(posted().size(), before);
    ASSERT_EQ(messages(), shown + 1);
    EXPECT_NE(lastMessage().find("Server changed to:\n" + InitManager::instance().getServerLoginUrl()),
              std::string::npos);
    EXPECT_NE(InitManager::instance().getServerLoginUrl().find("10.0.0.2:9000/vmr"), std::string::npos);
    EXPECT_EQ(m_add->Txt_ID_input_EB->text(), "") << "commands do not touch the input";
}

// The request dialog's result: a cancelled dialog sends nothing; the recipients are the values of
// the pieces naming "to", each followed by a comma.
TEST_F(Friends, TheSocialNetworkInvitationSendsTheRecipients) {
    EXPECT_EQ(FriendAddController::recipients("request=77&to%5B0%5D=111&to%5B1%5D=222"), "111,222,");
    EXPECT_EQ(FriendAddController::recipients("request=77&to="), "");
    auto fake = std::make_shared<rt::FakeFacebook>();
    rt::Facebook::setInstance(fake);
    fake->openSessionNow();
    PlayerData::instance().IDFaceBook = "fb1";
    openAdd();
    auto& add = FriendAddController::instance();
    fake->setDialogAnswer(nullptr);
    add.facebookInvite();
    wait(100);
    EXPECT_EQ(fake->lastDialogParams()["message"], FriendAddController::INVITE_MESSAGE);
    EXPECT_TRUE(posted().empty()) << "a cancelled dialog sends nothing";
    fake->setDialogAnswer({{"params", "request=9&to%5B0%5D=111&to%5B1%5D=222"}});
    add.facebookInvite();
    wait(100);
    ASSERT_EQ(postedNames(), std::vector<std::string>{"faceBookInviteFriend"});
    EXPECT_EQ(posted()[0].args[0].toText(), "fb1");
    EXPECT_EQ(posted()[0].args[1].toText(), "111,222,");
    reply(WireValue::array({42}));
    EXPECT_EQ(PlayerData::instance().diamond, 42);

    // Without the extension the button only logs.
    rt::Facebook::setInstance(nullptr);
    add.facebookInvite();
    wait(100);
    EXPECT_EQ(posted().size(), 1u);
    EXPECT_FALSE(LoginOption_CP::exists() && LoginOption_CP::instance().shown());
}

// Each card type keeps only its list's marks, whatever it removed every card reports the size
// measured when it was made, and only an invitation with the flag shows the make-friend mark.
TEST_F(Friends, CardTypesKeepTheirOwnMarksAndOneSize) {
    struct Row {
        const char* type;
        bool isFriend, flag;
        bool del, tick, fresh, makeFriend, passenger;
    } rows[] = {
        {Friend_Bg_CP::FRIEND_LIST_TYPE, true, true, true, false, false, false, false},
        {Friend_Bg_CP::FRIEND_CONFIRM_TYPE, false, true, false, true, false, true, false},
        {Friend_Bg_CP::FRIEND_CONFIRM_TYPE, false, false, false, true, false, false, false},
        {Friend_Bg_CP::FRIEND_ADD_TYPE, false, true, false, false, false, false, false},
        {Friend_Bg_CP::FRIEND_MERCENARY_TYPE, false, false, false, false, true, false, true},
        {Friend_Bg_CP::FRIEND_MERCENARY_TYPE, true, false, false, false, false, false, false},
    };
    double w = -1, h = -1;
    for (const auto& row : rows) {
        auto f = person("u1", "Ann");
        f->isFriend = row.isFriend;
        f->isMakeFriend = row.flag;
        Friend_Bg_CP card(f, row.type);
        auto on = [&card](const std::shared_ptr<rt::MovieClip>& mark) { return mark && mark->parent() == &card; };
        const std::string what = std::string(row.type) + (row.isFriend ? " friend" : "") + (row.flag ? " flag" : "");
        EXPECT_EQ(on(card.delete_DB), row.del) << what;
        EXPECT_EQ(on(card.status_DB), row.tick) << what;
        EXPECT_EQ(on(card.New_DB), row.fresh) << what;
        EXPECT_EQ(on(card.makeFriend_DB), row.makeFriend) << what;
        EXPECT_EQ(card.passenger() != nullptr, row.passenger) << what;
        if (w < 0) {
            w = card.width();
            h = card.height();
        }
        EXPECT_EQ(card.width(), w) << what;
        EXPECT_EQ(card.height(), h) << what;
        card.destroy();
    }
}

// A card's head area through a photo's life: the pet head until the photo arrives, then the photo in
// its element frame, kept on the player so that a later card shows it at once; a photo that cannot
// be loaded leaves the head, also when photos are switched off and on again; photos switched off
// while one loads keep the head when it arrives, and
// switched on again show the kept photo without a new load.
TEST_F(Friends, ACardShowsThePhotoOnlyWhilePhotosAreWanted) {
    PlayerData::instance().setIsShowFBImg(true);
    auto shows = [](const Friend_Bg_CP& card, const char* name) {
        for (const auto& child : card.headSprite()->children())
            if (child->name() == name) {
                auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(child);
                return !bitmap || bitmap->bitmapData() != nullptr;  // the photo's place alone shows nothing
            }
        return false;
    };
    auto headOnly = [&](const Friend_Bg_CP& card) {
        return card.head() && card.head()->parent() == card.headSprite().get() && !shows(card, "photo");
    };
    auto photoInFrame = [&](const Friend_Bg_CP& card) {
        const auto& kids = card.headSprite()->children();
        return shows(card, "photo") && !kids.empty() && kids.back()->name() != "photo" &&
               !(card.head() && card.head()->parent() == card.headSprite().get());
    };
    auto loadAll = [this](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            rt::net::pollNetwork();
            world.frames(1);
        }
        return done();
    };

    auto ann = person("u1", "Ann");
    ann->photo = "pictures/h_002.svg";  // an address the loader reads on its next poll
    Friend_Bg_CP first(ann, Friend_Bg_CP::FRIEND_LIST_TYPE);
    EXPECT_TRUE(headOnly(first)) << "the head until the photo arrives";
    ASSERT_TRUE(loadAll([&] { return ann->photoBitmapData != nullptr; }));
    EXPECT_TRUE(photoInFrame(first));
    Friend_Bg_CP later(ann, Friend_Bg_CP::FRIEND_LIST_TYPE);
    EXPECT_TRUE(photoInFrame(later)) << "a later card of the same player shows the kept photo at once";

    auto bob = person("u2", "Bob");
    bob->photo = "pictures/no_such_photo.png";
    Friend_Bg_CP failed(bob, Friend_Bg_CP::FRIEND_LIST_TYPE);
    loadAll([] { return false; });
    EXPECT_TRUE(headOnly(failed));
    EXPECT_EQ(messages(), 0);
    Facebook_Bg_CP::instance().friendList = {Facebook_Bg_CP::shared(), std::shared_ptr<Friend_Bg_CP>(&failed, [](auto*) {})};
    Facebook_Bg_CP::instance().clickFacebook();
    Facebook_Bg_CP::instance().clickFacebook();  // off and on again
    EXPECT_TRUE(PlayerData::instance().isShowFBImg());
    EXPECT_TRUE(headOnly(failed)) << "no empty frame where the photo never came";
    EXPECT_FALSE(failed.headSprite()->numChildren() > 1) << "the head alone";

    auto cid = person("u3", "Cid");
    cid->photo = "pictures/h_003.svg";
    auto loading = std::make_shared<Friend_Bg_CP>(cid, Friend_Bg_CP::FRIEND_LIST_TYPE);
    Facebook_Bg_CP::instance().friendList = {Facebook_Bg_CP::shared(), loading};
    Facebook_Bg_CP::instance().clickFacebook();  // off while the photo loads
    EXPECT_FALSE(PlayerData::instance().isShowFBImg());
    ASSERT_TRUE(loadAll([&] { return cid->photoBitmapData != nullptr; })) << "the photo is kept for later";
    EXPECT_TRUE(headOnly(*loading)) << "photos off: the head stays when the load completes";
    Facebook_Bg_CP::instance().clickFacebook();  // on again
    EXPECT_TRUE(photoInFrame(*loading)) << "the kept photo shows at once, with no new load";

    for (Friend_Bg_CP* card : {&first, &later, &failed, loading.get()}) card->destroy();
}

// The friend card in the find mode offers only the invitation; every button, and the back key,
// closes it even when the caller gave no actions, after which the back key no longer reaches it.
TEST_F(Friends, TheFriendCardClosesOnEveryButtonWithoutActions) {
    auto f = person("u1", "Ann");
    for (int which = 0; which < 4; ++which) {
        ShowFriend_CP::instance().show(f, {nullptr, nullptr, nullptr}, "find");
        auto& card = ShowFriend_CP::instance();
        EXPECT_TRUE(card.apply_DB->visible());
        EXPECT_FALSE(card.confirm_DB->visible());
        world.frames(6);
        if (which == 3) {
            ASSERT_TRUE(PlayerController::backFunc());
            PlayerController::backFunc()();
        } else {
            const std::shared_ptr<rt::MovieClip> buttons[] = {card.apply_DB, card.showInfo_DB, card.return_DB};
            world.tap(*buttons[which]);
        }
        EXPECT_FALSE(card.shown()) << which;
        EXPECT_FALSE(PlayerController::backFunc()) << which;
    }
}

// Without a session the invitation first logs in to the social network and binds the account:
// the login-choice box in bind mode hands over to the binding, whose reply marks the account
// bound and saves it, and the box's OK opens the request dialog. A refused binding asks whether to
// go back to the title and forgets the saved name and password.
TEST_F(Friends, WithoutASessionTheInvitationBindsTheAccountFirst) {
    auto fake = std::make_shared<rt::FakeFacebook>();
    rt::Facebook::setInstance(fake);
    fake->setDialogAnswer(nullptr);
    auto& pd = PlayerData::instance();
    struct Row {
        bool refused;
    } rows[] = {{false}, {true}};
    for (const auto& row : rows) {
        fake->closeSessionAndClearTokenInformation();
        pd.isbindAccount = false;
        pd.loginName = "guest";
        pd.password = "secret";
        pd.idSaved = true;
        openAdd();
        auto& add = FriendAddController::instance();
        add.facebookInvite();
        ASSERT_TRUE(LoginOption_CP::instance().confirmArmed()) << "the box waits for the social network's login";
        LoginOption_CP::instance().FBGraphCallback({{"id", "fb9"}, {"name", "Ann FB"}});
        wait(200);
        ASSERT_FALSE(posted().empty()) << row.refused;
        const RpcCall call = posted().back();
        ASSERT_EQ(call.name, "faceIDLoginInGame");
        EXPECT_EQ(call.args[1].toText(), "100000000000001") << "the id of the session's own profile";
        if (!row.refused) {
            reply(WireValue::array({"5001", "key-5001"}));
            EXPECT_TRUE(pd.isbindAccount);
            EXPECT_EQ(pd.loginName, "Test Player");
            EXPECT_EQ(PlayerData::accountID, "5001");
            EXPECT_EQ(m_add->Txt_ID_EB->text(), "Test Player");
            EXPECT_EQ(lastMessage(), Message::instance().BIND_ACCOUNT_FIN);
            MessageBox_CP::instance().clickOk();
            wait(100);
            EXPECT_EQ(fake->lastDialogParams()["title"], FriendAddController::INVITE_TITLE) << "the dialog opens now";
        } else {
            net.last().reply(*RpcBatchCodec::encodeReply({WireValue(ZRPCError(5, "Linked elsewhere.&&別の連携"))}));
            ASSERT_TRUE(Confirm_CP::onStage());
            EXPECT_NE(Confirm_CP::instance().hook().lastText.find("Linked elsewhere."), std::string::npos);
            EXPECT_TRUE(pd.loginName.empty());
            EXPECT_TRUE(pd.password.empty());
            EXPECT_FALSE(pd.idSaved);
            Confirm_CP::instance().clickCancel();
            EXPECT_FALSE(fake->isSessionOpen()) << "cancel closes the session";
        }
    }
}

// Taps that open the pet detail: a friend card of the list (the friend's pet, close mode 2), a
// single-pet reward tile's head (the kind's base values, close mode 4); the delete button and a
// choice tile's head open nothing.
TEST_F(Friends, CardsAndRewardHeadsOpenThePetDetail) {
    [[maybe_unused]] static const bool registered = (registerFrameworkClasses(), true);
    auto detail = [] {
        auto page = std::dynamic_pointer_cast<PetDetail_POP>(PopUpUtil::getPopUpByType(PopUpType::PetDetail_POP));
        return page && page->stage() ? page->data : nullptr;
    };
    FriendData::instance().setFriendMax(30);
    FriendData::instance().addFriend(person("u1", "Ann"));
    openList();
    auto* card = cards(FriendListController::instance().items()).front();
    world.tap(*card->delete_DB);
    Confirm_CP::instance().clickCancel();
    world.frames(30);
    EXPECT_FALSE(detail()) << "the delete button does not reach the card";
    world.tap(*card);
    world.frames(30);
    ASSERT_TRUE(detail());
    EXPECT_EQ(detail()->pet, card->friendVO()->pet);
    EXPECT_EQ(detail()->type, "");
    EXPECT_EQ(detail()->hs, 2);
    PopUpUtil::removePopUpByType(PopUpType::PetDetail_POP, false, false);
    world.frames(30);

    PlayerData::instance().makeFriendsReward = {milestone(5, nlohmann::json::array({12, 18})), milestone(10, 12)};
    openHub();
    const auto tiles = MakeFriend_CP::instance().tiles();
    world.tap(*tiles[0]->container);
    world.frames(30);
    EXPECT_FALSE(detail()) << "a choice has no single pet to show";
    world.tap(*tiles[1]->container);
    world.frames(30);
    ASSERT_TRUE(detail());
    EXPECT_EQ(detail()->pet->id, 12);
    EXPECT_EQ(detail()->type, "PetCollection");
    EXPECT_EQ(detail()->hs, 4);
}

}  // namespace
}  // namespace velmora
