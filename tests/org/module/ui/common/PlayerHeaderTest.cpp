/*
 * Checks the player header: its texts, the two energy countdowns, the bars, the leader's element
 * and the arena rank. The header draws from the PlayerData singleton when shown or told to redraw,
 * so the tests change the record first and then call updata or one of the narrower update methods.
 * Countdowns follow the server clock, which the tests fix and then move by advancing rt::Clock.
 * The last part measures drawn pixels, since field widths alone do not tell whether two texts
 * touch.
 */
#include <gtest/gtest.h>

#include "HubTestStage.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/data/enum/Constants.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/time/Clock.hpp"

namespace velmora {
namespace {

using testing::HubStage;

constexpr double kNowMs = 1'780'000'000'000.0;

class Header : public ::testing::Test {
protected:
    // Runs after world is built, so these values go into the new records. The clock is set first
    // because the recovery stamp is given relative to it: 59 s of the current energy step have
    // passed.
    void SetUp() override {
        ServerTime::instance().setCurrentServerTime(kNowMs);
        auto& p = PlayerData::instance();
        p.name = "Arin";
        p.level = 7;
        p.staminaMax = 20;
        p.setStamina(3);
        p.staminaRecover = kNowMs - 59'000;
        p.pvpStaminaMax = 5;
        p.setPvpStamina(5);
        p.expRequire = 100;
        p.setExpCurrent(40);
        p.setGold(12345);
        p.diamond = 88;
        p.pvpRanking = 12;
        leader(0);
    }
    // Replaces the pet in battle slot 0, whose element decides the icon and the level colour; the
    // header shows it at its next redraw.
    static void leader(int element) {
        auto pet = std::make_shared<PetVO>();
        pet->element = element;
        PlayerData::instance().petsForBattle[0] = pet;
    }
    static PlayerInfo_POP& header() { return PlayerInfo_POP::instance(); }
    std::string unit() const { return LanguageManager::instance().getValueById("UI_0917_04"); }
    HubStage world;
};

TEST_F(Header, RedrawsNothingBeforeItWasShown) {
    // A redraw before the first show must return without touching the widgets, which are still
    // null, as the next checks confirm.
    header().updata();
    EXPECT_FALSE(header().ready());
    EXPECT_EQ(header().Txt_player_name_EB, nullptr);
    PlayerInfo_POP::show();
    EXPECT_TRUE(header().ready());
    EXPECT_EQ(header().parent(), GlobalManager::instance().popLayer2.get());
    EXPECT_EQ(header().Txt_player_name_EB->text(), "Arin");
    EXPECT_EQ(header().Txt_gold_coin_ST->text(), "12345");
    EXPECT_EQ(header().Txt_magic_ston_ST->text(), "88");
    EXPECT_EQ(header().Txt_strength_value_BM->text(), "3/20");
    EXPECT_EQ(header().Txt_pvp_level_EB->text(), "12");
    PlayerInfo_POP::hide();
    world.frames(14);
    EXPECT_EQ(header().parent(), nullptr);
}

TEST_F(Header, CountdownsOnTheServerClock) {
    PlayerInfo_POP::show();
    auto& p = PlayerData::instance();
    // An energy point takes 600 s; 59 s have passed, so 541 s remain and are rounded up to 10
    // minutes.
    EXPECT_EQ(header().staminaTime_DB->text(), "10" + unit()) << "ceil(541 / 60)";
    EXPECT_EQ(header().pvpStaminaTime_DB->text(), "") << "arena energy full";
    // 59 s and 482 s make 541 s, which leaves 59 s: still one started minute.
    rt::Clock::instance().advance(482'000);  // 541 s after the last point
    header().updateStaminaTime();
    EXPECT_EQ(header().staminaTime_DB->text(), "1" + unit());
    // At 700 s the step is 100 s overdue. The record is unchanged, as nothing has added the point,
    // so the text must stop at 0 and not show a negative number.
    rt::Clock::instance().advance(159'000);  // 700 s: the timer has not run yet
    header().updateStaminaTime();
    EXPECT_EQ(header().staminaTime_DB->text(), "0" + unit()) << "never negative";
    p.setStamina(20);
    header().updateStaminaTime();
    EXPECT_EQ(header().staminaTime_DB->text(), "");

    p.setPvpStamina(2);
    // The server clock gives seconds and the stamp is in milliseconds, hence the factor. Arena
    // energy recovers in 180 s, so 400 s is overdue and shows 0, while the 61 s set afterwards
    // leaves 119 s, shown as 2.
    p.pvpStaminaRecover = static_cast<double>(ServerTime::instance().currentServerTime()) * 1000 - 400'000;
    header().updatePVPStaminaTime();
    EXPECT_EQ(header().pvpStaminaTime_DB->text(), "0" + unit());
    p.pvpStaminaRecover = static_cast<double>(ServerTime::instance().currentServerTime()) * 1000 - 61'000;
    header().updatePVPStaminaTime();
    EXPECT_EQ(header().pvpStaminaTime_DB->text(), "2" + unit()) << "ceil(119 / 60)";
}

TEST_F(Header, BarsFillAndNeverDivideByZero) {
    PlayerInfo_POP::show();
    auto& p = PlayerData::instance();
    const double expFull = 366, energyFull = 196;  // the layout's full widths
    // 40 of 100 gives 146.4, cut to 146 whole pixels. The energy bar is not rounded: 3 of 20 gives
    // 29.4.
    EXPECT_DOUBLE_EQ(header().experience_bar_DB->width(), std::floor(expFull * 0.4));
    EXPECT_DOUBLE_EQ(header().strength_bar_DB->width(), energyFull * 3 / 20);
    EXPECT_DOUBLE_EQ(header().PVPStrength_bar_DB->scaleX(), 1);
    p.setExpCurrent(250);
    header().updateExperienceBar();
    EXPECT_DOUBLE_EQ(header().experience_bar_DB->width(), expFull) << "full, not wider";
    // With a maximum of 0 each ratio would be a division by zero; the bars must come out empty
    // instead.
    p.expRequire = 0;
    p.staminaMax = 0;
    p.pvpStaminaMax = 0;
    header().updata();
    EXPECT_DOUBLE_EQ(header().experience_bar_DB->width(), 0);
    EXPECT_DOUBLE_EQ(header().strength_bar_DB->width(), 0);
    EXPECT_DOUBLE_EQ(header().PVPStrength_bar_DB->scaleX(), 0);
    // Back to a real maximum: the bar takes its full width from the first redraw, not from 0.
    p.staminaMax = 20;
    // The width was just 0. If a redraw took the current width as the full one, the bar could
    // never grow again.
    p.setStamina(20);
    header().updata();
    EXPECT_DOUBLE_EQ(header().strength_bar_DB->width(), energyFull);
}

TEST_F(Header, LeaderElementLevelAndRank) {
    PlayerInfo_POP::show();
    EXPECT_EQ(header().Txt_Level_Text_EB->color(), Constants::colorArr[0]);
    EXPECT_EQ(header().elementIcon->bitmapDataClassName(), "element_0");
    const double oneDigitX = header().Txt_Level_Text_EB->x();
    const double oneDigitW = header().Txt_player_rank_CN->width();
    // The level number is aligned by its right edge at 610, so more digits make it grow to the
    // left.
    EXPECT_DOUBLE_EQ(header().Txt_player_rank_CN->x() + oneDigitW, 610);

    PlayerData::instance().level = 123;
    leader(1);
    header().updata();
    EXPECT_EQ(header().Txt_Level_Text_EB->color(), Constants::colorArr[1]);
    EXPECT_EQ(header().elementIcon->bitmapDataClassName(), "element_1");
    EXPECT_EQ(header().Txt_player_rank_CN->color(), 1);
    const double threeDigitW = header().Txt_player_rank_CN->width();
    EXPECT_GT(threeDigitW, oneDigitW);
    // The caption moves left by exactly the width the number gained, which keeps the gap between
    // them.
    EXPECT_DOUBLE_EQ(oneDigitX - header().Txt_Level_Text_EB->x(), threeDigitW - oneDigitW);

    PlayerData::instance().pvpRanking = 0;
    header().updata();
    EXPECT_EQ(header().Txt_pvp_level_EB->text(), LanguageManager::instance().getValueById("PVP_25"));
    auto& rank = *header().Txt_pvp_level_EB;
    // Having no outline or a detached one are both accepted; what must not remain is the outline
    // of rank 12 lying over the new text.
    EXPECT_TRUE(rank.stroke() == nullptr || rank.stroke()->parent() != &rank) << "no outline of the earlier rank stays";
    EXPECT_EQ(rank.textField()->parent(), &rank) << "the plain text shows";
    EXPECT_EQ(rank.textField()->text(), LanguageManager::instance().getValueById("PVP_25"));
}

// The first and last columns of a widget's ink, the widget drawn alone at its place on the stage.
struct Ink {
    // -1 means that no ink was found.
    int left = -1, right = -1;
};
Ink inkOf(rt::DisplayObject& widget) {
    rt::BitmapData canvas(640, 60, true, 0);
    // The matrix moves the widget to its own x, so the columns found can be compared with those of
    // its neighbours; its y is dropped, which lets a canvas 60 rows high do.
    canvas.draw(widget, rt::Matrix(1, 0, 0, 1, widget.x(), 0));
    Ink ink;
    // Goes column by column from the left. A pixel counts as ink when its alpha is above 40 of
    // 255, so faint edges are ignored; the first such pixel settles the column. left is set once
    // and right moves on with each later column.
    for (int x = 0; x < 640; ++x)
        for (int y = 0; y < 60; ++y)
            if ((canvas.getPixel32(x, y) >> 24) > 40) {
                if (ink.left < 0) ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

// The arena rank reads after its whole label with a clear gap, and ends before the shop button, in
// both languages, for a short and a long rank and for none (also after a rank was shown).
TEST(HeaderRank, StandsClearOfItsLabelAndBeforeTheShopButton) {
    constexpr int kMinGap = 6;  // clear columns between the label's ink and the rank's
    for (const char* language : {"EN", "JP"}) {
        velmora::testing::HubStage world(language);
        PlayerData::instance().name = "Arin";
        PlayerData::instance().level = 7;
        // The 0 at both ends tests the text for no rank on a fresh header and again after a long
        // number was shown.
        for (int ranking : {0, 7, 12345, 0}) {
            PlayerData::instance().pvpRanking = ranking;
            PlayerInfo_POP::show();  // a redraw, after the first
            auto& header = PlayerInfo_POP::instance();
            const Ink label = inkOf(*header.Txt_pvp_level_Text_EB);
            const Ink rank = inkOf(*header.Txt_pvp_level_EB);
            ASSERT_GE(label.left, 0) << language;
            ASSERT_GE(rank.left, 0) << language << " rank " << ranking << ": nothing shows";
            const auto& labelField = *header.Txt_pvp_level_Text_EB->textField();
            // The 4 is the text field's gutter, 2 pixels on either side.
            EXPECT_LE(labelField.textWidth() + 4, labelField.width()) << language << ": the label is cut";
            // The 1 is taken off because both ends are ink columns: a label ending at 100 and a
            // rank starting at 107 have 6 clear columns between them.
            EXPECT_GE(rank.left - label.right - 1, kMinGap) << language << " rank " << ranking;
            EXPECT_LT(rank.right, header.go_store_DB->x()) << language << " rank " << ranking;
        }
    }
}

TEST_F(Header, EmptyLeaderSlotIsSafe) {
    // A battle slot may hold null. The icon is then hidden and the caption white, but the level,
    // which does not depend on the leader, still shows.
    PlayerData::instance().petsForBattle[0] = nullptr;
    PlayerInfo_POP::show();
    EXPECT_FALSE(header().elementIcon->visible());
    EXPECT_EQ(header().Txt_Level_Text_EB->color(), 0xFFFFFFu);
    EXPECT_EQ(header().Txt_player_rank_CN->num(), 7);
}

}  // namespace
}  // namespace velmora
