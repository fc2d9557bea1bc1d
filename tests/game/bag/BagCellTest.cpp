// The pet tile: its number and level plate texts, the marks and what each one hides, the glow,
// the new badge's blink and removal, the reported size, and clearing the owners' holders.
#include <gtest/gtest.h>

#include <map>

#include "../../org/module/ui/common/HubTestStage.hpp"
#include "game/bag/BagCell.hpp"
#include "game/effect/Blitting.hpp"
#include "org/core/BitmapReuse.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {
namespace {

// Puts one kind in the collection, id 7 with 4 stars. The tests use "h_007" whenever a tile needs
// a kind whose stars can be looked up.
class Tile : public ::testing::Test {
protected:
    testing::HubStage hub;
    void SetUp() override {
        auto kind = std::make_shared<PetVO>();
        kind->setID_prefix(7);
        kind->star = 4;
        PlayerData::instance().addPetVOForCollectionDic(kind);
    }
    static int glows(const BagCell& cell) {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of glow objects among the direct
        // children. Counting them, rather than asking hasGlow(), is what reveals a doubled glow.
        for (const auto& child : cell.children()) n += dynamic_cast<Blitting*>(child.get()) != nullptr;
        return n;
    }
    // A picture counts as shown only if it is visible and sits directly on this tile. One that was
    // taken off the tile does not count, even if its visible flag is still on.
    static bool shows(const BagCell& cell, BagCell::Layer layer) {
        const auto& pic = cell.picture(layer);
        return pic->visible() && pic->parent() == &cell;
    }
};

// Only the texts are cut to three digits; the numbers behind them stay whole. For 1234 the plate
// reads "No.234" and the prefix is "h_234", while petLevel and petID() still give 1234.
TEST_F(Tile, NumberAndKindTextsKeepTheLastThreeDigits) {
    struct Case {
        int value;
        const char* number;
        const char* prefix;
    };
    for (Case c : {Case{42, "No.042", "h_042"}, Case{7, "No.007", "h_007"}, Case{1234, "No.234", "h_234"},
                   Case{999, "No.999", "h_999"}}) {
        BagCell cell;
        cell.setNoText(c.value);
        EXPECT_EQ(cell.levelText(), c.number);
        EXPECT_EQ(cell.petLevel, c.value);
        EXPECT_TRUE(cell.levelPlateShown());
        EXPECT_LE(cell.levelField()->textWidth(), cell.levelField()->width()) << c.number << " stays on its plate";
        cell.setPetID(c.value);
        EXPECT_EQ(cell.petIdPrefix(), c.prefix);
        EXPECT_EQ(cell.petID(), c.value);
    }
}

// The plate's text and petLevel are separate. At the maximum the text is "MAX" while petLevel
// keeps 30, and hiding the plate sets petLevel to 1, not 0.
TEST_F(Tile, LevelPlateShowsMaxOrTheLevelAndHidingResetsTheLevel) {
    BagCell cell;
    EXPECT_FALSE(cell.levelPlateShown());
    cell.setLevelText(30, true);
    EXPECT_EQ(cell.levelText(), "MAX");
    EXPECT_EQ(cell.petLevel, 30);
    EXPECT_TRUE(cell.levelPlateShown());
    cell.setLevelText(12);
    EXPECT_EQ(cell.levelText(), "Lv 12");
    // The size is optional in the text format; a missing one reads as 0 and fails the check.
    EXPECT_DOUBLE_EQ(cell.levelField()->getTextFormat().size.value_or(0), BagCell::LEVEL_TEXT_SIZE)
        << "a text that fits keeps the plate's size";
    cell.hideLevelText();
    EXPECT_EQ(cell.petLevel, 1);
    EXPECT_EQ(cell.levelText(), "");
    EXPECT_FALSE(cell.levelPlateShown());
    EXPECT_FALSE(cell.levelField()->mouseEnabled()) << "the level text takes no taps";
}

// Setting the prefix looks the kind up in the collection, and its 4 stars choose the picture
// "star_4". An empty prefix hides the strip again.
TEST_F(Tile, PrefixSetsTheKindAndItsStarStrip) {
    BagCell cell;
    cell.setPetIdPrefix("h_007");
    EXPECT_EQ(cell.petID(), 7);
    EXPECT_EQ(cell.picture(BagCell::STARS)->bitmapDataClassName(), "star_4");
    EXPECT_TRUE(shows(cell, BagCell::STARS));
    EXPECT_DOUBLE_EQ(cell.picture(BagCell::STARS)->rotation(), 90);
    cell.setPetIdPrefix("");
    EXPECT_FALSE(shows(cell, BagCell::STARS));

    BagCell made("17", "h_007");
    EXPECT_EQ(made.petUID, "17");
    EXPECT_EQ(made.petID(), 7);
    EXPECT_FALSE(shows(made, BagCell::STARS)) << "the constructor's prefix does not set the strip";
}

// Both marks follow the same rule, so one loop tests them in turn. While a mark is on, it hides
// the icon and the stars, and turning it off brings both back.
TEST_F(Tile, QuestionMarkAndDeleteLookReplaceIconAndStars) {
    for (bool question : {true, false}) {
        BagCell cell;
        // The tile gets an icon and a star strip first, so that there is something for the mark to
        // hide.
        cell.setBitmapDataClassName("h_007");
        cell.setPetIdPrefix("h_007");
        if (question) cell.setIsQuestion(true);
        else cell.setIsDel(true);
        EXPECT_TRUE(shows(cell, question ? BagCell::QUESTION : BagCell::DELETE));
        EXPECT_FALSE(shows(cell, BagCell::ICON));
        EXPECT_FALSE(shows(cell, BagCell::STARS));
        EXPECT_EQ(cell.isQuestion(), question);
        EXPECT_EQ(cell.isDel(), !question);
        if (question) cell.setIsQuestion(false);
        else cell.setIsDel(false);
        EXPECT_TRUE(shows(cell, BagCell::ICON));
        EXPECT_TRUE(shows(cell, BagCell::STARS));
    }
    BagCell bare;
    bare.setIsQuestion(true);
    bare.setIsQuestion(false);
    EXPECT_TRUE(shows(bare, BagCell::STARS)) << "turning the mark off shows the strip even without a kind";
}

// Selecting a tile also covers it, and unselecting removes the cover even when it was put there by
// setIsCovered(). Code that needs a cover on an unselected tile must therefore set it after the
// selection.
TEST_F(Tile, SelectionCoversAndTheTickFollowsTheMaterialIndex) {
    BagCell cell;
    cell.setIsCovered(true);
    cell.setIsSelected(false);
    EXPECT_FALSE(cell.isCovered()) << "unselecting uncovers whatever covered it";
    EXPECT_FALSE(shows(cell, BagCell::COVER));
    cell.setIsSelected(true);
    EXPECT_TRUE(cell.isCovered());
    EXPECT_TRUE(shows(cell, BagCell::COVER));
    // Only -1 means no material. Index 0 is a real place and shows the tick, and so does -2, so
    // the test is for -1 itself and not for negative numbers.
    for (auto [index, tick] : std::vector<std::pair<int, bool>>{{0, true}, {3, true}, {-1, false}, {-2, true}}) {
        cell.setMaterialIndex(index);
        EXPECT_EQ(shows(cell, BagCell::TICK), tick) << index;
    }
}

TEST_F(Tile, GlowIsNeverDoubled) {
    BagCell cell;
    // Turning the glow off on a tile that has none is allowed and adds nothing.
    cell.setActive(false);
    EXPECT_EQ(glows(cell), 0);
    cell.setActive(true);
    cell.setActive(true);
    EXPECT_EQ(glows(cell), 1);
    EXPECT_TRUE(cell.hasGlow());
    cell.setActive(false);
    EXPECT_EQ(glows(cell), 0);
}

// The tile has to be on the stage, as the blink advances with the stage's frames and ends when the
// tile is removed.
TEST_F(Tile, NewBadgeBlinksUntilItLeavesTheStage) {
    auto cell = std::make_shared<BagCell>();
    hub.stage->addChild(cell);
    cell->setIsNewPet(true);
    const auto& badge = cell->picture(BagCell::NEW_BADGE);
    EXPECT_TRUE(shows(*cell, BagCell::NEW_BADGE));
    // Six frames are a quarter second here, so the stage runs at 24 frames a second. The bounds
    // are wide, because only a badge partly faded matters, not its exact value.
    hub.frames(6);  // a quarter second into the fade
    EXPECT_LT(badge->alpha(), 0.9);
    EXPECT_GT(badge->alpha(), 0.1);
    hub.frames(12);  // back on its way up
    // After 18 frames in all the badge is getting brighter again. Comparing two readings, two
    // frames apart, checks the direction without fixing a value.
    const double rising = badge->alpha();
    hub.frames(2);
    EXPECT_GT(badge->alpha(), rising);
    hub.stage->removeChild(cell.get());
    // Leaving the stage puts the badge back to full strength, so it is not left half faded. The
    // frames after that show that no blink is still running.
    EXPECT_DOUBLE_EQ(badge->alpha(), 1);
    hub.frames(6);
    EXPECT_DOUBLE_EQ(badge->alpha(), 1) << "the blink ended with the stage";
    cell->setIsNewPet(false);
    EXPECT_FALSE(shows(*cell, BagCell::NEW_BADGE));
}

// The pet's UID "31" is stored as "031", so the tiles must be made with the padded form to find
// it.
TEST_F(Tile, RemovingTheBadgeCountsOnceAndClearsThePetsMark) {
    auto& player = PlayerData::instance();
    auto pet = std::make_shared<PetVO>();
    pet->setUID("31");
    pet->newPet = true;
    player.addPetOwn(pet);
    player.setPetsNew(2);
    BagCell plain("031");
    plain.removeNewIcon();
    EXPECT_EQ(player.petsNew(), 2) << "a tile without a badge changes nothing";
    BagCell cell("031");
    cell.setIsNewPet(true);
    cell.removeNewIcon();
    // The second call finds no badge any more, so the count of new pets drops from 2 to 1 and not
    // to 0.
    cell.removeNewIcon();
    EXPECT_EQ(player.petsNew(), 1);
    EXPECT_FALSE(pet->newPet);
    EXPECT_FALSE(cell.isNewPet());
    // The badge is taken off the tile, not just hidden, so setting it again has to add it back.
    EXPECT_EQ(cell.picture(BagCell::NEW_BADGE)->parent(), nullptr);
    cell.setIsNewPet(true);
    EXPECT_TRUE(shows(cell, BagCell::NEW_BADGE)) << "a badge set again comes back on the tile";
}

// Layouts can rely on width() and height(), which stay as they were at creation although icon,
// stars, glow and level are added later. The real extent, glow included, comes from actualWidth().
TEST_F(Tile, ReportsItsSizeFromCreationWhateverItShowsLater) {
    BagCell cell;
    const double w = cell.width(), h = cell.height();
    EXPECT_DOUBLE_EQ(w, BagCell::ICON_SIZE);
    EXPECT_GE(h, BagCell::ICON_SIZE);
    cell.setBitmapDataClassName("h_007");
    cell.setPetIdPrefix("h_007");
    cell.setActive(true);
    cell.setLevelText(3);
    EXPECT_DOUBLE_EQ(cell.width(), w);
    EXPECT_DOUBLE_EQ(cell.height(), h);
    EXPECT_GT(cell.actualWidth(), w) << "the glow reaches past the icon";
}

// At its first arrival on the stage a tile of type "empty", or one given no picture, shows the
// empty place; a tile with a picture keeps it, and later arrivals change nothing.
TEST_F(Tile, AnEmptyPlaceShowsTheEmptyPictureWhenItFirstReachesTheStage) {
    struct Row {
        const char* type;
        const char* picture;  // "" for none
        const char* shown;
    } rows[] = {{"empty", "", "empty_bg"}, {"empty", "h_007", "empty_bg"}, {"", "", "empty_bg"},
                {"pet", "h_007", "h_007"}, {"lock", "bagLock_bg", "bagLock_bg"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.type) + " / " + r.picture);
        auto cell = std::make_shared<BagCell>();
        cell->type = r.type;
        // An empty name in the table means that setBitmapDataClassName() is not called at all,
        // which is the case of a tile given no picture.
        if (*r.picture) cell->setBitmapDataClassName(r.picture);
        hub.stage->addChild(cell);
        EXPECT_EQ(cell->iconName(), r.shown);
        hub.stage->removeChild(cell.get());
        // The tile is given another picture while off the stage. For a tile of type "empty" this
        // shows that a second arrival does not put the empty picture back.
        cell->setBitmapDataClassName("h_012");
        hub.stage->addChild(cell);
        EXPECT_EQ(cell->iconName(), "h_012") << "only the first arrival sets it";
        cell->destroy();
    }
}

// Sets as many marks as it can before reset(), so that each check below has something to undo.
// After a reset the tile can be used again: it is visible, has no pet and shows the empty picture.
TEST_F(Tile, ResetAndDestroy) {
    auto holder = std::make_shared<rt::Sprite>();
    auto cell = std::make_shared<BagCell>("5");
    holder->addChild(cell);
    cell->setPetIdPrefix("h_007");
    cell->setIsCovered(true);
    cell->setIsQuestion(true);
    cell->setMaterialIndex(1);
    cell->setLevelText(4);
    // Hidden on purpose, because reset() is also expected to make the tile visible again.
    cell->setVisible(false);
    cell->reset();
    EXPECT_EQ(cell->iconName(), "empty_bg");
    EXPECT_EQ(cell->petIdPrefix(), "");
    EXPECT_EQ(cell->petID(), 0);
    EXPECT_EQ(cell->petUID, "");
    EXPECT_FALSE(cell->isCovered() || cell->isQuestion() || cell->isDel() || cell->isNewPet());
    EXPECT_EQ(cell->materialIndex(), -1);
    EXPECT_FALSE(cell->levelPlateShown());
    EXPECT_TRUE(cell->visible());

    // The glow is turned on again so that destroy() has one to remove.
    cell->setActive(true);
    cell->destroy();
    EXPECT_EQ(cell->parent(), nullptr);
    EXPECT_EQ(cell->numChildren(), 0);
    EXPECT_EQ(cell->picture(BagCell::ICON)->bitmapDataClassName(), "") << "pictures released";
    EXPECT_FALSE(cell->hasGlow());
    // A second destroy() is allowed and leaves the tile destroyed.
    cell->destroy();
    EXPECT_TRUE(cell->destroyed());
}

// clearBagCells() takes four kinds of holder: a list of tiles, a map, a display parent and a list
// of general display objects. In the holders that can contain null entries, those are skipped, and
// each holder ends up empty.
TEST_F(Tile, ClearingAHolderDestroysEveryTileAndEmptiesIt) {
    auto a = std::make_shared<BagCell>(), b = std::make_shared<BagCell>();
    auto parent = std::make_shared<rt::Sprite>();
    parent->addChild(a);
    // Only a has a parent here. It must also leave that parent, while b is destroyed without ever
    // having had one.
    std::vector<std::shared_ptr<BagCell>> list{a, nullptr, b};
    BagCell::clearBagCells(&list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(a->destroyed() && b->destroyed());
    EXPECT_EQ(parent->numChildren(), 0);

    std::map<std::string, std::shared_ptr<BagCell>> keyed{{"x", std::make_shared<BagCell>()}, {"y", nullptr}};
    // Keeps the tile alive after the map is emptied, so that its destroyed state can still be
    // read.
    auto kept = keyed["x"];
    BagCell::clearBagCells(&keyed);
    EXPECT_TRUE(keyed.empty());
    EXPECT_TRUE(kept->destroyed());

    auto c = std::make_shared<BagCell>(), d = std::make_shared<BagCell>();
    parent->addChild(c);
    parent->addChild(d);
    // With a display parent there is no list to empty; the tiles found among its children are
    // destroyed and taken off it.
    BagCell::clearBagCells(parent.get());
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(c->destroyed() && d->destroyed());

    std::vector<std::shared_ptr<rt::DisplayObject>> items{std::make_shared<BagCell>(), nullptr};
    auto first = std::static_pointer_cast<BagCell>(items[0]);
    BagCell::clearBagCells(&items);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(first->destroyed());
    // A null holder is accepted and does nothing.
    BagCell::clearBagCells(nullptr);
}

}  // namespace
}  // namespace velmora
