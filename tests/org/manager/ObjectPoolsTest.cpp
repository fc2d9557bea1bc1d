/*
 * Exercises the object pools and the teardown that gives objects back: shared pictures are counted
 * per holder and disposed when the last count goes, while digits, arrays and widgets wait for
 * reuse. BitmapReuse takes a count when it gets a name and returns it on a new name, on destroy()
 * or when it goes away; GCUtil brings this about for whole display trees. Pools and collector are
 * global, so the fixture destroys both before each test to start from zero counts.
 */
#include <gtest/gtest.h>

#include "../core/PictureTestLibrary.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/core/PopUpBase.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/utils/GCUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;

namespace {
class Pools : public ::testing::Test {
protected:
    // Its made counter tells a cached picture from one loaded again.
    std::shared_ptr<test::PictureTestLibrary> lib = std::make_shared<test::PictureTestLibrary>();
    void SetUp() override {
        ObjectPools::destroy();
        GCUtil::destroy();
        rt::Library::setCurrent(lib);
    }
};
}  // namespace

TEST_F(Pools, SharedPictureCountsAndFreeing) {
    auto a = ObjectPools::fetchBitmapData("h_001");
    auto b = ObjectPools::fetchBitmapData("h_001");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 2);
    EXPECT_EQ(lib->made, 1);

    // Each fetch has to be paired with one dispose: the count goes 2, 1, 0, and only the step to 0
    // frees the pixels and drops the entry.
    ObjectPools::disposeBitmapData(a);
    EXPECT_FALSE(b->disposed());
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);
    ObjectPools::disposeBitmapData(b);
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(ObjectPools::sharedPicture("h_001"), nullptr);

    auto c = ObjectPools::fetchBitmapData("h_001");
    // The test still holds the disposed object, so a different address proves that a new picture
    // was made.
    EXPECT_NE(c, a);
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);
    EXPECT_EQ(lib->made, 2);

    auto copy = c->clone();
    ObjectPools::disposeBitmapData(copy);  // not the shared object: freed, counts untouched
    EXPECT_TRUE(copy->disposed());
    EXPECT_FALSE(c->disposed());
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);

    // A failed load must not leave an entry whose count nobody would give back.
    EXPECT_EQ(ObjectPools::fetchBitmapData("nothing_here"), nullptr);
    EXPECT_EQ(ObjectPools::sharedPicture("nothing_here"), nullptr);
}

TEST_F(Pools, BitmapReuseHoldsOneCountPerObject) {
    BitmapReuse one("h_001");
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);
    one.setBitmapDataClassName("h_001");  // the same name: nothing loads, one count kept
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);
    // An empty name is ignored rather than clearing the picture; destroy() is what clears it.
    one.setBitmapDataClassName("");
    EXPECT_EQ(one.bitmapDataClassName(), "h_001");

    {
        BitmapReuse two("h_001");
        EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 2);
    }  // a holder that goes away gives its count back
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);

    // This extra pointer is not a count, so the picture is disposed although the test still refers
    // to it.
    auto shared = ObjectPools::sharedPicture("h_001")->source;
    one.setBitmapDataClassName("h_002");  // a new name releases the old one first
    EXPECT_EQ(ObjectPools::sharedPicture("h_001"), nullptr);
    EXPECT_TRUE(shared->disposed());
    EXPECT_EQ(ObjectPools::sharedPicture("h_002")->count, 1);

    one.destroy();
    EXPECT_EQ(ObjectPools::sharedPicture("h_002"), nullptr);
    EXPECT_EQ(one.bitmapDataClassName(), "");
    // The qualified call reads the bitmap really held; BitmapReuse's own bitmapData() hands out a
    // copy instead.
    EXPECT_EQ(one.rt::Bitmap::bitmapData(), nullptr);
}

TEST_F(Pools, BitmapReuseReadersGetCopiesOnly) {
    // Without a name the reader still gets a picture rather than null, 100 wide and transparent at
    // the pixel read.
    BitmapReuse empty;
    auto first = empty.bitmapData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 100);
    EXPECT_EQ(first->getPixel32(5, 5), 0u);
    auto second = empty.bitmapData();
    EXPECT_NE(first, second);
    first->dispose();  // the reader frees its own copy: the shown picture stays
    EXPECT_FALSE(empty.rt::Bitmap::bitmapData()->disposed());

    BitmapReuse head("h_001");
    auto copy = head.bitmapData();
    EXPECT_NE(copy, ObjectPools::sharedPicture("h_001")->source);
    EXPECT_EQ(copy->getPixel32(1, 1), 0xFFFF0000u);
    copy->dispose();
    EXPECT_FALSE(ObjectPools::sharedPicture("h_001")->source->disposed());
    EXPECT_EQ(ObjectPools::sharedPicture("h_001")->count, 1);
}

TEST_F(Pools, TeardownGivesSharedCountsBackAndEmptiesContainers) {
    // Virtual time keeps the collector's interval independent of how long the test really takes.
    rt::Clock::instance().setVirtual(true);
    auto view = std::make_shared<PopUpBase>();
    auto nested = std::make_shared<rt::MovieClip>();
    auto headA = std::make_shared<BitmapReuse>("h_001");
    auto headB = std::make_shared<BitmapReuse>("h_001");
    auto shape = std::make_shared<rt::Shape>();
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, 10, 10);
    auto plain = std::make_shared<rt::Sprite>();
    auto deep = std::make_shared<BitmapReuse>("h_002");
    // Sits below a plain sprite, to show that the walk reaches it there too.
    plain->addChild(deep);
    auto text = std::make_shared<rt::TextField>();
    nested->addChild(headB);
    view->addChild(headA);
    view->addChild(nested);
    view->addChild(shape);
    view->addChild(plain);
    view->addChild(text);
    auto shared = ObjectPools::sharedPicture("h_001")->source;
    ASSERT_EQ(ObjectPools::sharedPicture("h_001")->count, 2);

    auto parent = std::make_shared<rt::Sprite>();
    parent->addChild(view);
    // The view and the nested clip are emptied, the shape's drawing is cleared, and each
    // BitmapReuse gives back its count: h_001 goes from 2 to 0 and h_002 from 1 to 0.
    GCUtil::instance().removeDisplayObject(view);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(nested->numChildren(), 0);
    EXPECT_TRUE(shape->graphics().bounds().width <= 0);
    // The sprite keeps deep as its child, yet deep has already released h_002. A sprite passed in
    // directly is emptied instead, as the next test shows.
    EXPECT_EQ(plain->numChildren(), 1);  // plain containers are only detached
    EXPECT_TRUE(shared->disposed());     // both holders gave their counts back
    EXPECT_EQ(ObjectPools::sharedPicture("h_001"), nullptr);
    EXPECT_EQ(ObjectPools::sharedPicture("h_002"), nullptr);
}

TEST_F(Pools, CollectionAtMostOncePerTenSeconds) {
    rt::Clock::instance().setVirtual(true);
    // Seen from the start of the test, the removal at 20 s requests a collection, the one at 25 s
    // does not because only 5 s have passed, and the one at 31 s does, 11 s after the first.
    rt::Clock::instance().advance(20000);
    auto& gc = GCUtil::instance();
    auto box = std::make_shared<rt::Sprite>();
    for (int i = 0; i < 3; ++i) box->addChild(std::make_shared<rt::Sprite>());
    gc.removeDisplayObject(box);
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(gc.collectionsRequested(), 1u);
    rt::Clock::instance().advance(5000);
    gc.removeDisplayObject(std::make_shared<rt::Sprite>());
    EXPECT_EQ(gc.collectionsRequested(), 1u);
    rt::Clock::instance().advance(6000);
    gc.removeDisplayObject(std::make_shared<rt::Sprite>());
    EXPECT_EQ(gc.collectionsRequested(), 2u);
    // A null object has to be accepted without a crash.
    gc.removeDisplayObject(nullptr);
}

TEST_F(Pools, FreeListsAndTextFields) {
    auto digit = std::make_shared<rt::Bitmap>();
    // The name carries the pool key: N_2_7 belongs to key 2 as digit 7, which is what
    // fetchNumber(7, "2") asks for.
    digit->setName("N_2_7");
    EXPECT_EQ(ObjectPools::fetchNumber(7, "2"), nullptr);  // makes the key's list
    ObjectPools::storeNumber(digit);
    // Fetching takes the digit out of the list, so the same object is not handed to two users; the
    // second fetch gives null.
    EXPECT_EQ(ObjectPools::fetchNumber(7, "2"), digit);
    EXPECT_EQ(ObjectPools::fetchNumber(7, "2"), nullptr);

    auto other = std::make_shared<rt::Bitmap>();
    other->setName("N_3_1");
    ObjectPools::storeNumber(other);  // a store that makes the list keeps nothing
    EXPECT_EQ(ObjectPools::fetchNumber(1, "3"), nullptr);

    // Five elements force a capacity of at least 5, which is how the returned array is recognised
    // as the one handed in.
    std::vector<std::any> five(5, std::any(1));
    ObjectPools::setArray(std::move(five));
    auto back = ObjectPools::array();
    EXPECT_TRUE(back.empty());
    EXPECT_GE(back.capacity(), 5u);  // the kept array itself, emptied

    auto field = ObjectPools::createTextField();
    EXPECT_FALSE(field->mouseEnabled());

    auto holder = std::make_shared<rt::Sprite>();
    auto widget = ObjectPools::fetchCNmber();
    ASSERT_NE(widget, nullptr);
    holder->addChild(widget);
    widget->addChild(std::make_shared<rt::Bitmap>());
    // Storing detaches the widget and clears it, so the next user gets it without a parent or old
    // digits.
    ObjectPools::storeCNmber(widget);
    EXPECT_EQ(widget->parent(), nullptr);
    EXPECT_EQ(widget->numChildren(), 0);  // its digits are cleared
    EXPECT_EQ(ObjectPools::fetchCNmber(), widget);
    // The widget has just been taken out again, so it must not be given out a second time.
    EXPECT_NE(ObjectPools::fetchCNmber(), widget);
}

TEST_F(Pools, SocialPictureCacheKeepsTheFirst) {
    auto first = std::make_shared<rt::BitmapData>(4, 4, true, 0xFF0000FF);
    auto second = std::make_shared<rt::BitmapData>(4, 4, true, 0xFFFFFF00);
    ObjectPools::updateFBPool("https://pics.example/1", first);
    // A second picture for the same key does not replace the first: the blue one is what comes
    // back below.
    ObjectPools::updateFBPool("https://pics.example/1", second);
    ObjectPools::updateFBPool("https://pics.example/2", nullptr);
    bool called = false;
    // A cached key is answered by the return value alone and with a copy, so a reader that
    // disposes its picture leaves the cached one intact. Neither callback runs.
    auto copy = ObjectPools::fetchFormFB(
        "https://pics.example/1", [&](const rt::BitmapDataPtr&) { called = true; }, [&] { called = true; });
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_FALSE(called);
}
