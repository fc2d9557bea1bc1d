// The shop's gem purchases over a transport whose replies the test gives: what is sent after each
// confirm, what a refusal leaves unsent, and what each reply writes into the player record.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/shop/ShopGoldController.hpp"
#include "game/controller/shop/ShopMainController.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/shopMain/component/BuyGoldBg_CP.hpp"
#include "org/module/ui/shopMain/pop/BuyGold_POP.hpp"
#include "org/module/ui/shopMain/pop/ShopMain_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {
namespace {

using testing::HubStage;

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
        ServerInterfaceManager::instance().setTransportFactory(net.factory());
        auto& p = PlayerData::instance();
        p.staminaMax = 20;
        p.setStamina(20);
        p.pvpStaminaMax = 5;
        p.setPvpStamina(5);
        p.diamond = 3;
        p.bagSizeMax = 30;
        p.setGold(1000);
    }
    void TearDown() override {
        ShopGoldController::destroy();
        ShopMainController::destroy();
        ServerInterfaceManager::destroy();
    }
    static ShopMainController& shop() { return ShopMainController::instance(); }
    static const Message& msg() { return Message::instance(); }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }

    // The calls posted so far, as name and arguments.
    std::vector<RpcCall> posted() const {
        std::vector<RpcCall> out;
        for (const auto& ch : net.channels)
            for (const auto& post : ch->posts)
                for (auto& call : RpcBatchCodec::decodeRequest(post.body).calls) out.push_back(call);
        return out;
    }
    void reply(WireValue result) { net.last().reply(*RpcBatchCodec::encodeReply({std::move(result)})); }
    int messages() const { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0; }
    std::string lastMessage() const { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : ""; }

    HubStage world;
    rpctest::ScriptedNet net;
};

// Each refusal comes after the price confirm's OK, says why, and sends nothing; the gem question's
// OK leads to the gem purchase, which this version answers with a message.
TEST_F(Shop, RefusalsAfterThePriceConfirmSendNothing) {
    struct Row {
        const char* what;
        std::function<void(PlayerData&)> setup;
        std::function<void()> offer;
        std::string priceQuestion;  // what the gem-price confirm asks
        std::string refusal;        // the message box, or empty for the not-enough-gems question
    } rows[] = {
        {"energy already full", [](PlayerData&) {}, [] { shop().clickToBuyEnergy(1); }, msg().BUY_STAMINA,
         msg().STAMINA_FULL},
        {"arena energy already full, no gems either", [](PlayerData& p) { p.diamond = 0; },
         [] { shop().clickToBuyEnergy(2); }, msg().PVP_BUY_STAMINA, msg().PVP_STAMINA_FULL},
        {"energy short, no gems", [](PlayerData& p) { p.setStamina(4);
             p.diamond = 0; },
         [] { shop().clickToBuyEnergy(1); }, msg().BUY_STAMINA, ""},
        {"arena energy short, no gems", [](PlayerData& p) { p.setPvpStamina(0);
             p.diamond = 0; },
         [] { shop().onClickBuyPVPStamina(); }, msg().PVP_BUY_STAMINA, ""},
        {"bag space, no gems", [](PlayerData& p) { p.diamond = 0; }, [] { shop().onClickBuyBag(); }, msg().BUY_BAG,
         ""},
        {"coins, one gem short of the 5-gem tile", [](PlayerData& p) { p.diamond = 4; },
         [] { ShopGoldController::instance().exchange(*ShopGoldController::instance().tiles()[2]); },
         LanguageManager::instance().getTextByID("CONFIRM_WINDOW_02", {"5", "30000"}), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        r.setup(PlayerData::instance());
        const int gemsBefore = PlayerData::instance().diamond, bagBefore = PlayerData::instance().bagSizeMax;
        const int shownBefore = messages();
        r.offer();
        ASSERT_TRUE(BuyConfirm_CP::onStage());
        EXPECT_EQ(BuyConfirm_CP::instance().hook().lastText, r.priceQuestion);
        BuyConfirm_CP::instance().clickOk();
        if (r.refusal.empty()) {
            ASSERT_TRUE(Confirm_CP::onStage());
            EXPECT_EQ(Confirm_CP::instance().hook().lastText, msg().DIAMOND_NOT_ENOUGH);
            Confirm_CP::instance().clickOk();
            EXPECT_EQ(lastMessage(), text("MENU_SHOP_GEMS_CLOSED"));
        } else {
            EXPECT_EQ(messages(), shownBefore + 1);
            EXPECT_EQ(lastMessage(), r.refusal);
            MessageBox_CP::instance().clickOk();
        }
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(PlayerData::instance().diamond, gemsBefore);
        EXPECT_EQ(PlayerData::instance().bagSizeMax, bagBefore);
        world.frames(8);
    }
    // Cancel on the price confirm ends the offer.
    PlayerData::instance().setStamina(1);
    shop().clickToBuyEnergy(1);
    BuyConfirm_CP::instance().clickCancel();
    EXPECT_FALSE(Confirm_CP::onStage());
    EXPECT_TRUE(posted().empty());
}

// Each purchase sends its call with its arguments once the checks pass, and its reply writes the
// record (slot 0 is not read), redraws the header and reports the exchange.
TEST_F(Shop, PurchasesSendTheirCallAndTheReplyUpdatesThePlayer) {
    auto& p = PlayerData::instance();
    PlayerInfo_POP::show();
    world.frames(20);

    p.setStamina(7);
    shop().clickToBuyEnergy(1);
    BuyConfirm_CP::instance().clickOk();
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "diamondTransferStaminaAndriod");
    EXPECT_EQ(posted()[0].args, (WireValue::Array{1}));
    reply(WireValue::array({99, 2, 20, 5}));
    EXPECT_EQ(p.diamond, 2);
    EXPECT_EQ(p.stamina(), 20);
    EXPECT_EQ(PlayerInfo_POP::instance().Txt_magic_ston_ST->text(), "2");
    EXPECT_EQ(lastMessage(), msg().EXCHANGE_FINISH);
    MessageBox_CP::instance().clickOk();
    world.frames(8);

    // The arena gauge: the kind travels as the one argument and stays the kind chosen.
    p.setPvpStamina(1);
    shop().clickToBuyEnergy(2);
    BuyConfirm_CP::instance().clickOk();
    ASSERT_EQ(posted().size(), 2u);
    EXPECT_EQ(posted()[1].args, (WireValue::Array{2}));
    EXPECT_EQ(shop().energyKind(), 2);
    reply(WireValue::array({99, 1, 20, 5}));
    EXPECT_EQ(p.pvpStamina(), 5);
    EXPECT_EQ(p.diamond, 1);
    MessageBox_CP::instance().clickOk();
    world.frames(8);

    // Bag space: no arguments; the new size is the server's.
    shop().onClickBuyBag();
    BuyConfirm_CP::instance().clickOk();
    ASSERT_EQ(posted().size(), 3u);
    EXPECT_EQ(posted()[2].name, "diamondTransferPetBag");
    EXPECT_TRUE(posted()[2].args.empty());
    reply(WireValue::array({99, 0, 34}));
    EXPECT_EQ(p.bagSizeMax, 34);
    EXPECT_EQ(p.diamond, 0);
    EXPECT_EQ(lastMessage(), msg().EXCHANGE_FINISH);
    MessageBox_CP::instance().clickOk();
    world.frames(8);

    // A caller's own handler gets the bag reply instead: the shop changes nothing and says nothing.
    p.diamond = 1;
    WireValue seen;
    const int shown = messages();
    shop().onClickBuyBag(nullptr, [&](const WireValue& r) { seen = r; });
    BuyConfirm_CP::instance().clickOk();
    reply(WireValue::array({1, 0, 38}));
    EXPECT_EQ(seen, WireValue::array({1, 0, 38}));
    EXPECT_EQ(p.bagSizeMax, 34);
    EXPECT_EQ(p.diamond, 1);
    EXPECT_EQ(messages(), shown);
}

// The coin tiles send their own gem price (exactly as many gems as the price buy); the header
// shows the new figures and the coins fly only once the finish message is closed.
TEST_F(Shop, CoinTilesSendTheirPriceAndTheHeaderWaitsForOk) {
    auto& p = PlayerData::instance();
    auto& coins = ShopGoldController::instance();
    ASSERT_EQ(coins.tiles().size(), 6u);
    p.diamond = 50;
    PlayerInfo_POP::show();
    world.frames(20);
    auto& tip = *GlobalManager::instance().tipLayer;

    coins.exchange(*coins.tiles()[5]);
    EXPECT_EQ(BuyConfirm_CP::instance().hook().lastText,
              LanguageManager::instance().getTextByID("CONFIRM_WINDOW_02", {"50", "500000"}));
    BuyConfirm_CP::instance().clickOk();
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "diamondTransferGlod");
    EXPECT_EQ(posted()[0].args, (WireValue::Array{50}));
    SoundManager::instance().playBGM("bgm_no_battle");
    // The reply's coins count, whatever the tile says.
    reply(WireValue::array({50, 0, 400000, 401000}));
    EXPECT_EQ(p.diamond, 0);
    EXPECT_EQ(p.gold(), 401000);
    EXPECT_EQ(lastMessage(), msg().EXCHANGE_FINISH);
    EXPECT_EQ(SoundManager::instance().preBMG(), "bgm_no_battle");
    EXPECT_EQ(PlayerInfo_POP::instance().Txt_magic_ston_ST->text(), "50") << "not before OK";
    MessageBox_CP::instance().clickOk();
    EXPECT_EQ(PlayerInfo_POP::instance().Txt_magic_ston_ST->text(), "0");
    EXPECT_EQ(PlayerInfo_POP::instance().Txt_gold_coin_ST->text(), "401000");
    bool effect = false;
    for (int i = 0; i < tip.numChildren(); ++i) effect |= tip.getChildAt(i)->x() == 358 && tip.getChildAt(i)->y() == 65;
    EXPECT_TRUE(effect) << "the coin effect on the top layer, by its corner";
    world.frames(60);

    // With the header hidden: no coins fly, the music still comes back.
    PlayerInfo_POP::hide();
    world.frames(20);
    p.diamond = 1;
    coins.exchange(*coins.tiles()[0]);
    BuyConfirm_CP::instance().clickOk();
    EXPECT_EQ(posted().back().args, (WireValue::Array{1}));
    reply(WireValue::array({1, 0, 5000, 406000}));
    EXPECT_EQ(SoundManager::instance().currentBGM(), "bgm_buy_success");
    MessageBox_CP::instance().clickOk();
    bool flying = false;
    for (int i = 0; i < tip.numChildren(); ++i) flying |= tip.getChildAt(i)->x() == 358 && tip.getChildAt(i)->y() == 65;
    EXPECT_FALSE(flying);
    EXPECT_NE(SoundManager::instance().currentBGM(), "bgm_buy_success");
}

// The first opening labels the screen and adds one back bar with its back button hidden; later
// openings add no second bar and wire the buttons again.
TEST_F(Shop, OpeningsBindTheScreenOnce) {
    auto screen = std::make_shared<ShopMain_POP>();
    screen->bindView(DialogParts::layout("ShopMain_POP_view"));
    ASSERT_TRUE(screen->buyStamina_DB && screen->purchase_Gems_DB && screen->Txt_use_gems_EB);
    GlobalManager::instance().popLayer1->addChild(screen);
    for (int opening = 0; opening < 2; ++opening) {
        screen->updata(std::make_shared<ShopMain_POP_VO>());
        int bars = 0;
        for (int i = 0; i < screen->numChildren(); ++i)
            bars += std::dynamic_pointer_cast<BackBar_CP>(screen->getChildAt(i)) != nullptr;
        EXPECT_EQ(bars, 1);
    }
    EXPECT_FALSE(shop().backBar()->back_DB->visible());
    EXPECT_EQ(shop().backBar()->Txt_name_EB->text(), text("GUIDE_03"));
    EXPECT_EQ(screen->Txt_use_gems_EB->text(), text("MENU_SHOP_06"));
    EXPECT_EQ(DialogParts::caption(screen->buyPVPStamina_DB.get())->text(), text("MENU_SHOP_05"));
    EXPECT_EQ(DialogParts::caption(screen->buyBag_DB.get())->text(), text("MENU_SHOP_04"));
    EXPECT_TRUE(screen->data != nullptr);
}

}  // namespace
}  // namespace velmora
