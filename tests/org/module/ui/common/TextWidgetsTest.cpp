/*
 * Checks the text widgets and helpers that dialogs and the hub share: picture digits, outlined and
 * shadowed captions, scrolling labels, blinking, font fitting and native text entry. The tests put
 * fields in a holder on the dialog stage, because several helpers replace a field in its parent or
 * end their work when it leaves the stage. Bitmaps and digits are often kept through an extra
 * pointer, so that disposal and reuse can be seen after the widget has let go of them. Timed
 * effects are stepped at 24 frames a second.
 */
#include <gtest/gtest.h>

#include "DialogTestStage.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/common/component/TextFieldBitmap.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "rt/device/NativeText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/GlowFilter.hpp"

using namespace velmora;

namespace {
class TextWidgets : public ::testing::Test {
protected:
    velmora::testing::DialogStage world;
    std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
    // Tests need the holder on the stage, since adding a child to it must count as entering the
    // stage and removing one as leaving it.
    void SetUp() override { world.stage->addChild(holder); }

    // White text by default, which lets the outline test tell dark outline pixels from the
    // letters. The format is set before the text because a default format applies to text set
    // after it.
    static std::shared_ptr<rt::TextField> field(const std::string& text, double w, double h, double size = 24) {
        auto f = std::make_shared<rt::TextField>();
        f->setDefaultTextFormat(rt::TextFormat("Arial", size, 0xFFFFFF));
        f->setWidth(w);
        f->setHeight(h);
        f->setText(text);
        return f;
    }
    // Digit pictures are named after colour and character, so this list shows which number is
    // drawn, in drawing order.
    static std::vector<std::string> names(const rt::DisplayObjectContainer& c) {
        std::vector<std::string> out;
        for (const auto& child : c.children()) out.push_back(child->name());
        return out;
    }
};
}  // namespace

TEST_F(TextWidgets, DigitsAreLaidSideBySideAndReusedThroughThePool) {
    auto n = std::make_shared<ColorNumber_CP>();
    n->setNumber(105, 3);
    EXPECT_EQ(names(*n), (std::vector<std::string>{"N_3_1", "N_3_0", "N_3_5"}));
    EXPECT_DOUBLE_EQ(n->getChildAt(0)->x(), 0);
    EXPECT_DOUBLE_EQ(n->getChildAt(1)->x(), n->getChildAt(0)->width());
    EXPECT_DOUBLE_EQ(n->getChildAt(2)->x(), n->getChildAt(0)->width() + n->getChildAt(1)->width());
    // A raw pointer serves to recognise the same object later, when it comes back for the 5 of 75.
    rt::DisplayObject* five = n->getChildAt(2).get();
    n->setNumber(7, 3);  // no 7 of colour 3 was given back: a new picture
    EXPECT_EQ(names(*n), (std::vector<std::string>{"N_3_7"}));
    rt::DisplayObject* seven = n->getChildAt(0).get();
    n->setNumber(75, 3);  // both digits were given back before
    EXPECT_EQ(n->getChildAt(0).get(), seven);
    EXPECT_EQ(n->getChildAt(1).get(), five);
    // Without a colour argument the number is drawn in colour 0.
    n->setNumber(0);
    EXPECT_EQ(names(*n), (std::vector<std::string>{"N_0_0"}));
    n->addNumber(12);
    EXPECT_EQ(n->num(), 12);
    EXPECT_EQ(names(*n), (std::vector<std::string>{"N_0_1", "N_0_2"}));
    n->setNumber(-4, 1);  // the minus sign has no picture: the stand-by picture stands in
    EXPECT_EQ(names(*n), (std::vector<std::string>{"N_1_-", "N_1_4"}));
    // num is only the stored value; the two pictures of -4 stay until a number is drawn again.
    n->setNum(99);
    EXPECT_EQ(n->numChildren(), 2) << "setting num alone redraws nothing";
}

TEST_F(TextWidgets, ARedrawnNumberKeepsItsUnchangedDigitsAndLooksLikeAFreshOne) {
    struct Case {
        std::int32_t from;
        int fromColor;
        std::int32_t to;
        int toColor;
        // A place is the index of a character counted from the left, so a minus sign takes place
        // 0.
        std::vector<int> kept;  // places whose picture must stay the same object
    };
    // A digit is kept when character, colour and place are all unchanged. 1234 to 1284 changes
    // place 2 alone; 12 to 21 keeps nothing, though both digits occur again. 7 to 17 and -45 to 45
    // move their digits by one place and so keep none, and 555 in another colour is wholly new. 88
    // to 888 keeps two and adds one.
    const std::vector<Case> cases = {
        {1234, 2, 1284, 2, {0, 1, 3}}, {1234, 2, 123, 2, {0, 1, 2}}, {99, 2, 100, 2, {}},
        {12, 2, 21, 2, {}},            {7, 2, 17, 2, {}},            {-45, 1, 45, 1, {}},
        {555, 1, 555, 3, {}},          {40, 3, 40, 3, {0, 1}},       {88, 0, 888, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.from) + " -> " + std::to_string(c.to);
        auto n = std::make_shared<ColorNumber_CP>();
        n->setNumber(c.from, c.fromColor);
        n->addChild(std::make_shared<rt::Bitmap>());  // a stray child goes with the next redraw
        // Taken after the stray child was added, so the list has one extra entry at its end; the
        // places of the digits are not affected.
        std::vector<rt::DisplayObject*> before;
        for (const auto& child : n->children()) before.push_back(child.get());
        // Set to a value other than 1, so the check below can tell that a redraw restores full
        // opacity.
        n->setAlpha(0.3);
        n->setNumber(c.to, c.toColor);
        EXPECT_DOUBLE_EQ(n->alpha(), 1) << label;
        EXPECT_EQ(n->num(), c.to) << label;
        EXPECT_EQ(n->color(), c.toColor) << label;
        for (int place : c.kept) EXPECT_EQ(n->getChildAt(place).get(), before[place]) << label << " place " << place;

        // Drawn from nothing while n still holds its own pictures, so the two share none. Equal
        // names, places and widths then show that reusing digits leaves no trace.
        auto fresh = std::make_shared<ColorNumber_CP>();
        fresh->creatNumber(c.to, c.toColor);
        ASSERT_EQ(names(*n), names(*fresh)) << label;
        for (int i = 0; i < n->numChildren(); ++i) {
            EXPECT_DOUBLE_EQ(n->getChildAt(i)->x(), fresh->getChildAt(i)->x()) << label << " place " << i;
            EXPECT_DOUBLE_EQ(n->getChildAt(i)->y(), 0) << label << " place " << i;
            EXPECT_DOUBLE_EQ(n->getChildAt(i)->width(), fresh->getChildAt(i)->width()) << label << " place " << i;
        }
        EXPECT_DOUBLE_EQ(n->width(), fresh->width()) << label;
        fresh->destoryNumber();
        n->destoryNumber();
    }
}

TEST_F(TextWidgets, AnOutlineIsTenPixelsLargerWithTheTextShiftedRight) {
    auto f = field("Hello", 100, 30);
    f->setX(40);
    f->setY(20);
    holder->addChild(f);
    // The 100 by 30 field gives a picture of 110 by 40, 5 pixels more on each side. The picture
    // takes the field's position and goes on top of the parent, and the field itself is hidden.
    auto picture = DisplayObjectUtil::getStrokeText(*f);
    ASSERT_TRUE(picture->bitmapData());
    EXPECT_EQ(picture->bitmapData()->width(), 110);
    EXPECT_EQ(picture->bitmapData()->height(), 40);
    EXPECT_DOUBLE_EQ(picture->x(), 40);
    EXPECT_DOUBLE_EQ(picture->y(), 20);
    EXPECT_FALSE(f->visible());
    EXPECT_EQ(holder->getChildAt(holder->numChildren() - 1), picture);
    // Dark outline pixels lie left of where the text starts (5 px in, 2 px gutter).
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t p = picture->bitmapData()->getPixel32(x, y);
            if ((p >> 24) > 0x40 && (p & 0xFFFFFF) < 0x404040) ++dark;
        }
    EXPECT_GT(dark, 0);
}

TEST_F(TextWidgets, CentredStrokeCaptionsSqueezeWideTextsAndCentreNarrowOnes) {
    // One text wider than the limit of 120 and one narrower, so that both branches below run.
    for (const char* text : {"A very long caption here", "Go"}) {
        auto st = StrokeText_CP::create();
        st->setText(text);
        st->setAutoSize(rt::TextFieldAutoSize::LEFT);
        // Wide texts are squeezed to 120 and start at 8. Narrow ones keep their width and are
        // centred on 63: a text 30 wide starts at 48.
        st->drawStroke(true);
        const double w = st->textField()->textWidth();
        ASSERT_TRUE(st->stroke());
        if (w > 120) {
            EXPECT_NEAR(st->stroke()->width(), 120, 1e-6) << text;
            EXPECT_DOUBLE_EQ(st->stroke()->x(), 8) << text;
        } else {
            EXPECT_DOUBLE_EQ(st->stroke()->x(), 63 - w / 2) << text;
        }
        EXPECT_FALSE(st->textField()->visible());
        // The new text is stored at once, but the field stays hidden behind the old outline. A
        // caller that changes a caption must therefore draw the stroke again.
        st->setText("changed");
        EXPECT_EQ(st->text(), "changed");
        EXPECT_FALSE(st->textField()->visible()) << "the outline is a snapshot until drawn again";
        st->destory();
        EXPECT_EQ(st->numChildren(), 0);
    }
}

TEST_F(TextWidgets, StrokeTextTakesOverALayoutFieldAtItsDepth) {
    auto before = std::make_shared<rt::Sprite>();
    auto f = field("Name", 300, 30);
    auto after = std::make_shared<rt::Sprite>();
    holder->addChild(before);
    holder->addChild(f);
    holder->addChild(after);
    // The widget takes the field's index 1 between its neighbours and makes the field its own
    // child, so the drawing order of the layout does not change.
    auto st = StrokeText_CP::create(f);
    EXPECT_EQ(holder->getChildIndex(st.get()), 1);
    EXPECT_EQ(f->parent(), st.get());
    EXPECT_NEAR(f->width(), f->textWidth() + 20, 1e-6) << "a left-aligned field is fitted";
    EXPECT_EQ(st->text(), "Name");
}

TEST_F(TextWidgets, LabelsThatFitAreOutlinedAndOthersScrollUntilTheyLeave) {
    auto fits = field("Short", 200, 30);
    holder->addChild(fits);
    const double w = fits->textWidth();
    DisplayObjectUtil::moveText(fits);
    // The label fits in 200, so the field is narrowed to its text plus 25, and the picture is a
    // still one without a scroll window.
    EXPECT_NEAR(fits->width(), w + 5 * 5, 1e-6);
    auto picture = std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(holder->numChildren() - 1));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->scrollRect());

    auto longName = field("A name much too long for this label", 100, 30);
    holder->addChild(longName);
    // Measured before the call, because the width of the text sets both the time and the distance
    // of the scroll.
    const double tw = longName->textWidth();
    DisplayObjectUtil::moveText(longName);
    auto marquee = std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(holder->numChildren() - 1));
    ASSERT_TRUE(marquee && marquee->scrollRect());
    EXPECT_DOUBLE_EQ(marquee->scrollRect()->width, 100);
    EXPECT_DOUBLE_EQ(marquee->scrollRect()->x, 0);
    // Two seconds for each 100 pixels of text: a text 400 wide takes 8 s, or 192 frames, which the
    // two calls below run in halves.
    const double seconds = tw / 100 * 2;
    world.frames(static_cast<int>(seconds * 24 / 2));
    EXPECT_GT(marquee->scrollRect()->x, 10);
    world.frames(static_cast<int>(seconds * 24 / 2) + 2);
    // The picture is 10 wider than the text and the window shows 100, so the end lies at tw + 10 -
    // 100, or 310 for a text 400 wide. The tolerance covers the rounding of the frame counts.
    EXPECT_NEAR(marquee->scrollRect()->x, tw + 10 - 100, 6);
    auto data = marquee->bitmapData();
    // Removing the field, not the picture, ends the scroll; the picture is then detached and its
    // bitmap disposed, which data, kept from before, still lets us see.
    holder->removeChild(longName);
    EXPECT_DOUBLE_EQ(longName->width(), 100) << "the field gets its width back";
    EXPECT_EQ(marquee->parent(), nullptr);
    EXPECT_TRUE(data->disposed());
}

TEST_F(TextWidgets, ShadowSitsAtTheOffsetBelowTheMainText) {
    auto s = std::make_shared<ShadowText_CP>(120);
    s->setText("1234");
    s->setShadow(2);
    // The shadow must be child 0, since children are drawn in order and it has to lie beneath the
    // main text. It repeats the text, set before the shadow was made, in black.
    EXPECT_EQ(s->getChildAt(0), s->shadowField());
    EXPECT_DOUBLE_EQ(s->shadowField()->x(), s->mainField()->x() + 2);
    EXPECT_DOUBLE_EQ(s->shadowField()->y(), s->mainField()->y() + 2);
    EXPECT_EQ(s->shadowField()->text(), "1234");
    EXPECT_EQ(s->mainField()->getTextFormat().color, 0x00FF00u);
    EXPECT_EQ(s->shadowField()->getTextFormat().color, 0x000000u);
    EXPECT_DOUBLE_EQ(s->mainField()->width(), 120);
    holder->addChild(s);
    s->destory();
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(s->text(), "");
}

TEST_F(TextWidgets, BlinkLoopsUntilTheObjectLeavesTheStage) {
    auto mark = std::make_shared<rt::Sprite>();
    holder->addChild(mark);
    auto loop = DisplayObjectUtil::flashShow(mark, 0.2);
    // Twelve frames are half a second, the way down to 0.2; the next twelve bring the object back
    // to 1.
    world.frames(12);
    EXPECT_NEAR(mark->alpha(), 0.2, 0.05);
    world.frames(12);
    EXPECT_NEAR(mark->alpha(), 1, 0.05);
    // Stops part of the way down, so that an alpha of 1 after the removal shows a reset and not
    // merely the top of the cycle.
    world.frames(6);
    holder->removeChild(mark);
    EXPECT_DOUBLE_EQ(mark->alpha(), 1);
    EXPECT_FALSE(loop->running());
}

TEST_F(TextWidgets, BackBarTitleShrinksTwoPointsAStepDownToNine) {
    struct Case {
        const char* title;
        double size, y;
    };
    auto bar = std::make_shared<BackBar_CP>();
    rt::TextField& t = *bar->Txt_name_EB;
    const double size0 = t.defaultTextFormat().size.value_or(0);
    const double y0 = t.y();
    // Ensures that 4 points less is still above 9, where the shrinking would stop.
    ASSERT_GT(size0, 13);
    // A title that fits only at 4 points less: measure one.
    std::string title = "Pets";
    rt::TextFormat smaller = t.defaultTextFormat();
    // Lengthens the title until it is too wide at the full size and at 2 points less but fits at 4
    // less. The answer depends on the font's measurements, so it is searched for here and not
    // written down. The assertion ends the search if no such length exists.
    for (;; title += "e") {
        auto probe = field(title, t.width(), t.height(), size0);
        auto probe2 = field(title, t.width(), t.height(), size0 - 2);
        auto probe4 = field(title, t.width(), t.height(), size0 - 4);
        if (probe->textWidth() > t.width() && probe2->textWidth() > t.width() && probe4->textWidth() <= t.width())
            break;
        ASSERT_LT(title.size(), 400u);
    }
    t.setText(title);
    // Fitting happens when the bar enters the stage, so the title is set before. Dropping 4 points
    // also moves the field down by 4.
    holder->addChild(bar);
    EXPECT_DOUBLE_EQ(t.defaultTextFormat().size.value_or(0), size0 - 4);
    EXPECT_DOUBLE_EQ(t.y(), y0 + 4);
    // Taken off so that adding it again starts a second fitting, now for a title that cannot fit.
    holder->removeChild(bar);

    t.setText(std::string(300, 'W'));  // can never fit: stops at 9
    holder->addChild(bar);
    EXPECT_DOUBLE_EQ(t.defaultTextFormat().size.value_or(0), 9);
    EXPECT_GT(t.textWidth(), t.width());
}

TEST_F(TextWidgets, FittingShrinksMixedSizesTogetherDownToNine) {
    auto f = field("", 120, 40);
    f->setHtmlText(R"(<font size="30">Big</font><font size="20"> and small words</font>)");
    // A format read over mixed text has no size, so fitting cannot shrink one common value and has
    // to treat the parts separately.
    ASSERT_FALSE(f->getTextFormat().size) << "the sizes are mixed";
    LanguageManager::adjustTextField(f.get());
    EXPECT_LE(f->textWidth(), f->width());
    // Characters 0 and 5 lie in the first and the second part, so the two sizes are read apart.
    const double big = f->getTextFormat(0, 1).size.value_or(0);
    const double small = f->getTextFormat(5, 6).size.value_or(0);
    EXPECT_LT(big, 30);
    EXPECT_GT(big, small) << "the difference is kept while both are above 9";

    auto never = field("", 20, 20);
    // Sizes 14 and 11 in a field that is far too narrow: both parts stop at 9, so the difference
    // of 3 is lost, and the text may still be too wide.
    never->setHtmlText(R"(<font size="14">Much</font><font size="11"> too long</font>)");
    LanguageManager::adjustTextField(never.get());
    EXPECT_DOUBLE_EQ(never->getTextFormat(0, 1).size.value_or(0), 9);
    EXPECT_DOUBLE_EQ(never->getTextFormat(6, 7).size.value_or(0), 9);
}

TEST_F(TextWidgets, TextFieldBitmapDrawsItselfBeneathWhileItHasFilters) {
    auto source = field("Gold", 100, 30);
    source->setName("Txt_gold_EB");
    source->setX(30);
    rt::GlowFilter glow;
    glow.color = 0x000000;
    // The filter decides the behaviour: while there is one, the field is shown through a picture
    // of itself.
    source->setFilters({glow});
    auto copy = std::make_shared<TextFieldBitmap>(*source);
    EXPECT_EQ(copy->name(), "Txt_gold_EB");
    EXPECT_DOUBLE_EQ(copy->x(), 30);
    EXPECT_EQ(copy->text(), "Gold");
    holder->addChild(copy);
    copy->setText("Gems");
    ASSERT_TRUE(copy->picture());
    // The picture lies directly beneath its field in the same parent, and the field is invisible
    // so that the text does not show twice.
    EXPECT_EQ(holder->getChildIndex(copy->picture().get()) + 1, holder->getChildIndex(copy.get()));
    EXPECT_FALSE(copy->visible());
    // visible() is already false on the field itself, so hiding the widget has to go through
    // setShown, which reaches the picture.
    copy->setShown(false);
    EXPECT_FALSE(copy->picture()->visible());
    auto data = copy->picture()->bitmapData();
    copy->setText("Coins");  // redrawn: the old picture is freed
    EXPECT_TRUE(data->disposed());
    data = copy->picture()->bitmapData();
    // Leaving the stage frees the last bitmap and lets go of the picture, so no copy outlives the
    // field on screen.
    holder->removeChild(copy);
    EXPECT_TRUE(data->disposed());
    EXPECT_EQ(copy->picture(), nullptr);
}

TEST_F(TextWidgets, NameEntryTakesANativeInputOverTheFieldsRectangle) {
    auto f = field("", 200, 40, 28);
    rt::TextFormat red = f->defaultTextFormat();
    red.color = 0xE03131;
    // The format must be in place first, because the input takes its size and colour from the
    // field.
    f->setDefaultTextFormat(red);
    f->setX(120);
    f->setY(400);
    holder->addChild(f);
    auto input = DisplayObjectUtil::getStageText(*f, 9);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->stage(), world.stage.get());
    // The holder stands at the origin, so the field's own position and size are also its rectangle
    // on the stage. The 9 given above becomes the limit on characters.
    EXPECT_EQ(input->viewPort(), rt::Rect(120, 400, 200, 40));
    EXPECT_DOUBLE_EQ(input->fontSize(), 28);
    EXPECT_EQ(input->color(), 0xE03131u);
    EXPECT_EQ(input->maxChars(), 9);
    EXPECT_EQ(f->parent(), nullptr) << "the field gives its place to the input";
    // The input is attached to the stage and not to the holder, so it is disposed by hand before
    // the stage goes.
    input->dispose();
}
