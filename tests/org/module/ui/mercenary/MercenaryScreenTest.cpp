// The mercenary choice on the shipped layout: the photo switch and the cards in the pet grid,
// the cards of friends and of other players, the friend card with its buttons and the back key,
// and the list kept across openings.
#include <gtest/gtest.h>

#include "game/controller/PlayerController.hpp"
#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/module/ui/common/DialogTestStage.hpp"
#include "org/module/ui/mercenary/pop/MercenaryMain_POP.hpp"
#include "org/module/ui/socialMain/component/Facebook_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/ShowFriend_CP.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

using namespace velmora;

namespace {

// Server time in milliseconds, the unit setCurrentServerTime takes; the offsets below use it too.
constexpr double kNowMs = 1.8e12;

// Rank 17 and pet level 12 differ on purpose, so a card that mixed up the two texts would be
// noticed.
std::shared_ptr<FriendVO> person(const std::string& uid, bool isFriend, bool withPet = true) {
    auto f = std::make_shared<FriendVO>();
    f->UID = uid;
    f->name = "Name " + uid;
    f->rank = 17;
    f->isFriend = isFriend;
    // One hour before the server clock: 3600000 ms.
    f->exitTime = kNowMs - 3600000;
    if (withPet) {
        f->pet = std::make_shared<PetVO>();
        f->pet->setID_prefix(7);
        f->pet->lvCurrent = 12;
    }
    return f;
}

// The entries are told apart by position alone, so their order and number matter: the UID comes
// first and the name third.
WireValue stranger(const std::string& uid) {
    return WireValue::array({uid, 9, "Name " + uid, WireValue::number(kNowMs), 0, WireValue::array(), 0});
}

// The cast covers each kind of card: friends f1 and f2 without a photo, friend p1 with one, and
// two other players, s1 with a pet and s2 without. The stage member is declared first and so
// destroyed last, after the window.
class MercenaryScreen : public ::testing::Test {
protected:
    void SetUp() override {
        rt::DeviceStore::setCurrent(m_store);
        ServerTime::instance().setCurrentServerTime(kNowMs);
        PlayerData::UID = "";  // the cached list below belongs to this player
        PlayerData::instance().helpON = false;
        auto& friends = FriendData::instance();
        friends.setFriendMax(10);
        friends.addFriend(person("f1", true));
        friends.addFriend(person("f2", true));
        auto withPhoto = person("p1", true);
        withPhoto->photo = "https://photos.example/p1";
        // The bitmap is supplied directly, so the photo can show without being fetched.
        withPhoto->photoBitmapData = std::make_shared<rt::BitmapData>(72, 72, true, 0xFF3366CC);
        friends.addFriend(withPhoto);
        auto& c = MercenaryMainController::instance();
        c.completeLoadMercenary(WireValue::array({stranger("s1"), stranger("s2")}));
        // Pets are set on the listed objects after loading. The one given to s1 comes from a
        // temporary person and survives it through shared ownership.
        for (const auto& f : c.mercenaryList()) {
            if (f->UID == "s1") f->pet = person("x", false)->pet;
            if (f->UID == "s2") f->pet = nullptr;  // lends no pet
        }
        // Created before the assertion below, because TearDown runs even when SetUp fails and
        // dereferences m_window.
        m_window = std::make_shared<MercenaryMain_POP>();
        auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            rt::Library::current()->createSymbol("MercenaryMain_POP_view"));
        ASSERT_TRUE(clip);
        m_window->bindView(clip);
    }
    void TearDown() override {
        // The window leaves first, while the controllers and friend data it works with still
        // exist; removing it is also what clears the cards.
        if (m_window->parent()) m_window->parent()->removeChild(m_window.get());
        ShowFriend_CP::destory();
        Facebook_Bg_CP::destroy();
        MercenaryMainController::destroy();
        PetListController::destroy();
        FriendData::destroy();
    }
    // Puts the window on its layer before updating it, then lets two frames run. A case can call
    // it again after removing the window, which reopens the same object.
    void openScreen() {
        GlobalManager::instance().popLayer1->addChild(m_window);
        m_window->updata(nullptr);
        ui.frames(2);
    }
    // The cast skips the photo switch, which shares the cell list. The pointer is not owning: the
    // cards are destroyed when the screen is left, so it must be looked up again after a
    // reopening. Null means no such card is shown.
    Friend_Bg_CP* card(const std::string& uid) {
        for (const auto& cell : MercenaryMainController::instance().cells())
            if (auto* c = dynamic_cast<Friend_Bg_CP*>(cell.get()); c && c->friendVO()->UID == uid) return c;
        return nullptr;
    }

    velmora::testing::DialogStage ui;
    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
    std::shared_ptr<MercenaryMain_POP> m_window;
};

TEST_F(MercenaryScreen, ThePhotoSwitchComesFirstThenTheCardsInThreeColumns) {
    openScreen();
    const auto& cells = MercenaryMainController::instance().cells();
    ASSERT_EQ(cells.size(), 6u) << "the switch, three friends, two other players";
    EXPECT_TRUE(dynamic_cast<Facebook_Bg_CP*>(cells[0].get()));
    EXPECT_EQ(Facebook_Bg_CP::instance().friendList.size(), 6u);
    auto& grid = PetListController::instance();
    EXPECT_EQ(grid.tallView()->parent(), m_window.get());
    EXPECT_DOUBLE_EQ(grid.tallView()->x(), 35);
    EXPECT_DOUBLE_EQ(grid.tallView()->y(), 250);
    EXPECT_DOUBLE_EQ(cells[3]->x(), 0) << "the fourth cell starts the second row";
    // With three columns, cell 3 falls in column 0 of row 1, so its y is one cell height with no
    // gap. Cell 1 is in column 1, one width plus a gap of 20 from the left.
    EXPECT_DOUBLE_EQ(cells[3]->y(), cells[3]->height());
    EXPECT_DOUBLE_EQ(cells[1]->x(), cells[1]->width() + 20);

    // A friend's card shows the rank and no "new" mark; another player's card the travelling
    // background, the mark and no rank; both report the same cell size.
    Friend_Bg_CP* f = card("f1");
    Friend_Bg_CP* s = card("s1");
    ASSERT_TRUE(f && s);
    EXPECT_TRUE(f->panel()->Txt_rank_EB->visible());
    EXPECT_EQ(f->panel()->Txt_rank_EB->text(), "Lv 17");
    EXPECT_EQ(f->panel()->Txt_level_EB->text(), "Lv 12");
    // The mark is taken off the card altogether, whereas the rank text of another player stays in
    // place and is only made invisible.
    EXPECT_EQ(f->New_DB->parent(), nullptr);
    EXPECT_FALSE(f->passenger());
    EXPECT_FALSE(s->panel()->Txt_rank_EB->visible());
    EXPECT_EQ(s->New_DB->parent(), s);
    ASSERT_TRUE(s->passenger());
    EXPECT_EQ(s->getChildIndex(s->passenger().get()), 0) << "the travelling card is the bottom layer";
    EXPECT_DOUBLE_EQ(f->width(), s->width());
    EXPECT_DOUBLE_EQ(f->height(), s->height());
    EXPECT_EQ(f->delete_DB->parent(), nullptr);
    EXPECT_EQ(f->status_DB->parent(), nullptr);
}

TEST_F(MercenaryScreen, TheFriendCardOffersOkInfoAndBackAndTheBackKeyCloses) {
    openScreen();
    auto& c = MercenaryMainController::instance();
    c.doClick(card("s2")->panel().get());  // a part of the card stands for the card
    // Asked before instance(), which would itself create the box and make the check pass for
    // nothing.
    ASSERT_TRUE(ShowFriend_CP::exists());
    auto& box = ShowFriend_CP::instance();
    ASSERT_TRUE(box.shown());
    EXPECT_EQ(box.parent(), GlobalManager::instance().popLayer3.get());
    EXPECT_TRUE(box.confirm_DB->visible());
    EXPECT_FALSE(box.apply_DB->visible());
    EXPECT_EQ(c.chosen()->UID, "s2");
    ASSERT_TRUE(PlayerController::backFunc());
    PlayerController::backFunc()();  // the device's back key acts as Back
    EXPECT_FALSE(box.shown());
    EXPECT_FALSE(PlayerController::backFunc()) << "a closed card no longer takes the back key";

    // OK for a player who lends no pet: the message, no mercenary, the screen stays.
    c.doClick(card("s2"));
    ui.tap(*box.confirm_DB);
    EXPECT_FALSE(box.shown());
    // exists() guards the call after it, so the check does not create a message box.
    EXPECT_TRUE(MessageBox_CP::exists() && MessageBox_CP::instance().hook().shownCount > 0);
    // Only s2 is ruled out, and a null mercenary passes as well, so the check does not depend on
    // who was chosen earlier.
    EXPECT_FALSE(PlayerData::instance().mercenary && PlayerData::instance().mercenary->UID == "s2");
    // A window taken off its layer would have no stage.
    EXPECT_TRUE(m_window->stage());
}

TEST_F(MercenaryScreen, LeavingDestroysTheCardsAndKeepsTheListForTheNextOpening) {
    openScreen();
    Friend_Bg_CP* before = card("f1");
    ASSERT_TRUE(before);
    m_window->parent()->removeChild(m_window.get());
    // Leaving empties the cells but not the list, which still holds three friends and two other
    // players. The second opening below therefore needs no new load.
    EXPECT_TRUE(MercenaryMainController::instance().cells().empty());
    EXPECT_EQ(PetListController::instance().tallView()->parent(), nullptr) << "the grid leaves with its screen";
    EXPECT_EQ(MercenaryMainController::instance().mercenaryList().size(), 5u);

    // A friend used as mercenary just now is left out of the next showing.
    FriendData::instance().setfriendBattleTime("f1", kNowMs);
    openScreen();
    EXPECT_EQ(card("f1"), nullptr);
    EXPECT_TRUE(card("f2"));
    // The switch, f2, p1, s1 and s2: one cell fewer than before.
    EXPECT_EQ(MercenaryMainController::instance().cells().size(), 5u);
}

TEST_F(MercenaryScreen, ThePhotoSwitchTurnsPhotosOffAndOnForPlayersWithAPhotoOnly) {
    openScreen();
    // Both pointers are used again after each click, so the switch has to update the cards in
    // place and not rebuild them.
    Friend_Bg_CP* photo = card("p1");
    Friend_Bg_CP* plain = card("f1");
    ASSERT_TRUE(photo && plain);
    auto shows = [](Friend_Bg_CP* c, const char* name) {
        for (int i = 0; i < c->headSprite()->numChildren(); ++i)
            if (c->headSprite()->getChildAt(i)->name() == name) return true;
        return false;
    };
    // A head object may exist without being on display, so its parent is checked as well.
    auto showsHead = [](Friend_Bg_CP* c) { return c->head() && c->head()->parent() == c->headSprite().get(); };
    // Photos are on until the player turns them off: the loaded photo shows at once, framed.
    EXPECT_TRUE(shows(photo, "photo"));
    EXPECT_FALSE(showsHead(photo));
    EXPECT_TRUE(showsHead(plain));

    Facebook_Bg_CP::instance().clickFacebook();
    EXPECT_FALSE(PlayerData::instance().isShowFBImg());
    EXPECT_TRUE(showsHead(photo));
    EXPECT_FALSE(shows(photo, "photo"));
    // The pet head is the only child left, so whatever framed the photo has gone along with it.
    EXPECT_EQ(photo->headSprite()->numChildren(), 1);
    EXPECT_TRUE(showsHead(plain)) << "a player without a photo keeps the pet head";

    // Switching back has to restore the photo from the bitmap already held and take the pet head
    // off again.
    Facebook_Bg_CP::instance().clickFacebook();
    EXPECT_TRUE(PlayerData::instance().isShowFBImg());
    EXPECT_TRUE(shows(photo, "photo"));
    EXPECT_FALSE(showsHead(photo));
}

}  // namespace
