// The friends screens and their controllers on the shipped layouts, over a transport whose replies
// the test gives: the hub's badges, the reward panel's tiles and claims, the list's delete and
// refresh, the invitations' selection, accept report and refusal, and the search with its checks,
// debug commands and the social network's invitation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../common/HubTestStage.hpp"
#include "game/controller/social/FriendAddController.hpp"
#include "game/controller/social/FriendConfirmController.hpp"
#include "game/controller/social/FriendListController.hpp"
#include "game/controller/social/SocialMainController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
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
#include "rt/device/Facebook.hpp"

namespace velmora {
namespace {

using testing::HubStage;

class Friends : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
        GlobalManager::instance().loginURL_out = "http://127.0.0.1:8790/vmr/vmrLogin.au";
        ServerInterfaceManager::instance().setTransportFactory(net.factory());
        PlayerData::UID = "100001";
        auto& pd = PlayerData::instance();
        pd.makeFriendsReward = {milestone(5, 7), milestone(10, 12), milestone(20, 18)};
        pd.makeFriendsNum = 7;
    }
    void TearDown() override {
        for (rt::DisplayObject* screen : {static_cast<rt::DisplayObject*>(m_hub.get()), static_cast<rt::DisplayObject*>(m_add.get())})
            if (screen && screen->parent()) screen->parent()->removeChild(screen);
        ShowFriend_CP::destory();
        MakeFriend_CP::destroy();
        Facebook_Bg_CP::destroy();
        SocialMainController::destroy();
        FriendListController::destroy();
        FriendConfirmController::destroy();
        FriendAddController::destroy();
        FriendData::destroy();
        ServerInterfaceManager::destroy();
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
    std::vector<RpcCall> posted() const {
        std::vector<RpcCall> out;
        for (const auto& ch : net.channels)
            for (const auto& post : ch->posts)
                for (auto& call : RpcBatchCodec::decodeRequest(post.body).calls) out.push_back(call);
        return out;
    }
    std::vector<std::string> postedNames() const {
        std::vector<std::string> names;
        for (const auto& c : posted()) names.push_back(c.name);
        return names;
    }
    void reply(WireValue result) { net.last().reply(*RpcBatchCodec::encodeReply({std::move(result)})); }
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

    HubStage world;
    rpctest::ScriptedNet net;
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

}  // namespace
}  // namespace velmora
