// The pet guide: asked for once when the window is made, opened at once or as soon as the guide
// arrives, never during the tutorial or with an empty guide; its rows stacked 20 px apart, each
// with a background only for a colour of 8 or more decimal digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/HubTestStage.hpp"
#include "game/controller/PlayerController.hpp"
#include "org/module/ui/petDetail/component/PetGuide_News_Bg.hpp"
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/net/Network.hpp"
#include "support/PostedCalls.hpp"

namespace velmora {
namespace {

class PetGuide : public ::testing::Test {
protected:
    void SetUp() override {
        testing::useScriptedNet(net);
    }
    void TearDown() override {
        PetGuide_POP::destory();
        PictureNewsData::destroy();
        ServerInterfaceManager::destroy();
    }
    std::vector<RpcCall> posted() const { return testing::postedCalls(net); }
    void reply(WireValue result) { testing::replyLast(net, std::move(result)); }
    static WireValue item(std::uint32_t color, const char* text) {
        return WireValue::array({0, "", WireValue::uint32(color), text, ""});
    }
    static int onLayer3() {
        auto* layer = GlobalManager::instance().popLayer3.get();
        int n = 0;
        for (const auto& child : layer->children()) n += child.get() == &PetGuide_POP::instance();
        return n;
    }

    testing::HubStage world;
    rpctest::ScriptedNet net;
};

// A first tap while the guide loads opens the window when it arrives; a tap while it is open does
// nothing; closing clears the back action; the guide is not asked for again.
TEST_F(PetGuide, AShowAskedWhileLoadingOpensOnArrival) {
    auto& guide = PetGuide_POP::instance();
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "getTeamNews");
    EXPECT_EQ(posted()[0].args, (WireValue::Array{"EN"}));
    guide.show();
    EXPECT_FALSE(guide.shown());
    EXPECT_TRUE(guide.showAsked());
    reply(WireValue::array({item(0xFF3F3A78u, "Team up."), item(0, "Merge.")}));
    EXPECT_TRUE(guide.shown());
    EXPECT_EQ(onLayer3(), 1);
    EXPECT_TRUE(static_cast<bool>(PlayerController::backFunc()));
    guide.show();
    EXPECT_EQ(onLayer3(), 1);
    ASSERT_EQ(guide.rowCount(), 2u);
    EXPECT_DOUBLE_EQ(guide.rowAt(1)->y(), guide.rowAt(0)->height() + 20);
    PlayerController::backFunc()();
    EXPECT_FALSE(guide.shown());
    EXPECT_FALSE(static_cast<bool>(PlayerController::backFunc()));
    guide.show();
    EXPECT_TRUE(guide.shown());
    EXPECT_EQ(posted().size(), 1u);
}

// During the tutorial the first tap still fetches the guide but nothing shows, then or when the
// guide arrives; an empty guide shows nothing either.
TEST_F(PetGuide, NothingShowsDuringTheTutorialOrForAnEmptyGuide) {
    PlayerData::instance().helpON = true;
    PetGuide_POP::instance().show();
    ASSERT_EQ(posted().size(), 1u);
    reply(WireValue::array({item(0, "Team up.")}));
    EXPECT_FALSE(PetGuide_POP::instance().shown());
    PetGuide_POP::destory();

    PlayerData::instance().helpON = false;
    PetGuide_POP::instance().show();
    reply(WireValue::array());
    EXPECT_FALSE(PetGuide_POP::instance().shown());
    PetGuide_POP::instance().show();
    EXPECT_FALSE(PetGuide_POP::instance().shown());
}

// A picture that arrives after the guide is shown: the rows are stacked again, the row whose
// picture it is centres the picture and puts its text 10 px below it, its background growing with
// it; a row without a picture keeps its parts where they were.
TEST_F(PetGuide, ARowWhosePictureArrivesPlacesItsPartsAgain) {
    auto& guide = PetGuide_POP::instance();
    guide.show();
    reply(WireValue::array({WireValue::array({0, "pictures/h_002.svg", WireValue::uint32(0xFF3F3A78u), "Team up.", ""}),
                            item(0xFF204060u, "Merge.")}));
    ASSERT_TRUE(guide.shown());
    ASSERT_EQ(guide.rowCount(), 2u);
    const auto& first = *guide.rowAt(0);
    const auto& second = *guide.rowAt(1);
    const double secondTextY = second.textClip()->y();
    const double heightBefore = first.height();
    for (int i = 0; i < 200 && !first.item()->isComplete(); ++i) {
        rt::net::pollNetwork();
        world.frames(1);
    }
    ASSERT_TRUE(first.item()->isComplete());
    const double head = first.head()->height();
    ASSERT_GT(head, 0) << "the picture is shown";
    EXPECT_DOUBLE_EQ(first.head()->x(), (PetGuide_News_Bg::WIDTH - first.head()->width()) / 2);
    EXPECT_DOUBLE_EQ(first.textClip()->y(), first.head()->y() + head + 10);
    EXPECT_GT(first.height(), heightBefore);
    ASSERT_TRUE(first.background());
    EXPECT_DOUBLE_EQ(first.background()->height(), first.height());
    EXPECT_DOUBLE_EQ(second.y(), first.height() + 20);
    EXPECT_DOUBLE_EQ(second.textClip()->y(), secondTextY);
}

// A row's background: only a colour whose decimal form has 8 or more digits draws one, in that
// colour across the row's width.
TEST_F(PetGuide, ABackgroundOnlyForColoursOfEightDigits) {
    struct Row {
        std::uint32_t color;
        bool background;
    } rows[] = {{0xFFFFFF, true}, {0x0000FF, false}, {9999999, false}, {10000000, true}, {0, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.color));
        auto vo = std::make_shared<PictureNewsVO>();
        vo->load(item(r.color, "Guide text."));
        PetGuide_News_Bg row(vo);
        ASSERT_EQ(row.background() != nullptr, r.background);
        if (r.background) {
            EXPECT_DOUBLE_EQ(row.background()->width(), PetGuide_News_Bg::WIDTH);
        }
        ASSERT_TRUE(row.text());
        EXPECT_DOUBLE_EQ(row.text()->x(), (PetGuide_News_Bg::WIDTH - row.text()->width()) / 2);
        EXPECT_FALSE(row.mouseEnabled() || row.mouseChildren());
    }
}

}  // namespace
}  // namespace velmora
