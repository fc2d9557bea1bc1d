/*
 * Starts the global manager on a fresh stage for different devices and screen sizes, then checks
 * the layers it builds, the device flags, the filler picture, the covers and the app id. The
 * manager keeps its settings in static members and a single instance, so the fixture tears both
 * down and configures them again before each start. Sizes and expected fillers follow from a base
 * screen of 640 by 960.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/manager/GlobalManager.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Stage.hpp"
#include "rt/device/DeviceKit.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
class Layers : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("velmora_layers_" + std::to_string(::getpid()));
    std::shared_ptr<rt::Stage> stage;
    // The order matters. The old manager and the cached device info go first, then the new device
    // and screen size are set, and only then does initialize read them and build the layers. A
    // test may call this several times, once per case.
    void start(const std::string& type, const std::string& model, int w = 640, int h = 960) {
        GlobalManager::destroy();
        OstrelGamesKitDeviceInfo::dispose();
        rt::DeviceKit::configure(dir, type, model);
        GlobalManager::fullScreenWidth = w;
        GlobalManager::fullScreenHeight = h;
        stage = std::make_shared<rt::Stage>();
        GlobalManager::instance().initialize(*stage);
    }
    void TearDown() override { fs::remove_all(dir); }
};
}  // namespace

TEST_F(Layers, BackgroundThenSixLayersInOrder) {
    start("linux", "linux");
    auto& g = GlobalManager::instance();
    // One background picture plus six layers. The loop below adds 1 to its index to step over the
    // background.
    ASSERT_EQ(stage->numChildren(), 7);
    EXPECT_NE(dynamic_cast<rt::Bitmap*>(stage->getChildAt(0).get()), nullptr);
    const char* names[] = {"popLayer1", "popLayer2", "popLayer3", "storyLayer", "helpLayer", "tipLayer"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(stage->getChildAt(i + 1)->name(), names[i]);
        // The lookup by name must return the very object on the stage, so pointers are compared.
        EXPECT_EQ(stage->getChildAt(i + 1).get(), g.layer(names[i]));
        EXPECT_FALSE(stage->getChildAt(i + 1)->mouseEnabled());
    }
    // The first popup layer is clipped to a rectangle, the third is not.
    EXPECT_TRUE(g.popLayer1->scrollRect().has_value());
    EXPECT_FALSE(g.popLayer3->scrollRect().has_value());
    EXPECT_EQ(GlobalManager::appID, "com.velmora.game");
}

TEST_F(Layers, DeviceFlagsFromTheKit) {
    struct Case {
        const char* type;
        const char* model;
        bool android, iphone, ipad, touch, low;
    } cases[] = {
        {"iPad touch", "x", false, false, false, true, false},
        {"iPad", "iPad1,1", false, false, true, false, true},
        {"iPhone", "iPhone5,2", false, true, false, false, false},
        {"linux", "iPod4,1", true, false, false, false, true},
        {"linux", "iPod4S", true, false, false, false, false},
        {"", "", true, false, false, false, false},  // the kit knows nothing: "null"
    };
    // A type that names none of the Apple devices counts as Android, whatever the model says. The
    // low-device flag goes by the model instead: "iPod4,1" sets it even with the type "linux",
    // while "iPod4S" does not.
    for (auto& c : cases) {
        start(c.type, c.model);
        EXPECT_EQ(GlobalManager::isAndroid, c.android) << c.type;
        EXPECT_EQ(GlobalManager::isIphone, c.iphone) << c.type;
        EXPECT_EQ(GlobalManager::isIpad, c.ipad) << c.type;
        EXPECT_EQ(GlobalManager::isTouch, c.touch) << c.type;
        EXPECT_EQ(GlobalManager::isLowDevice, c.low) << c.type << " " << c.model;
    }
}

TEST_F(Layers, AndroidFillerTable) {
    struct Case {
        int w, h;
        const char* filler;  // nullptr: none
        bool top;
        double extra;
    } cases[] = {
        {720, 1280, "android_720", false, 1280 / 1.125 - 960},
        {800, 1280, "android_800_80", false, 64},
        {800, 1216, "android_800_32", false, 12.8},
        {768, 1160, nullptr, false, 0},  // extra below 10
        {600, 1024, nullptr, true, 0},   // width not in the list: top alignment
        {768, 1280, "android_768_128", false, 1280 / 1.2 - 960},
    };
    // The expected extra height is the screen height divided by width / 640, minus 960. For 800 by
    // 1280 the scale is 1.25, and 1280 / 1.25 - 960 = 64. For 768 by 1160 the scale is 1.2, which
    // leaves about 6.7, so there is no filler.
    for (auto& c : cases) {
        start("android", "generic", c.w, c.h);
        auto& g = GlobalManager::instance();
        EXPECT_EQ(g.alignTop, c.top) << c.w;
        if (!c.filler) {
            EXPECT_EQ(g.filler, nullptr) << c.w;
            continue;
        }
        ASSERT_NE(g.filler, nullptr) << c.w;
        EXPECT_EQ(g.filler->name(), c.filler);
        EXPECT_NEAR(g.filler->height(), c.extra, 1e-6) << c.w;
        // Placed at minus its own height, the filler ends exactly where the layers begin, at y =
        // 0.
        EXPECT_NEAR(g.filler->y(), -c.extra, 1e-6);
        EXPECT_EQ(g.filler->parent(), stage.get());
        // The filler sits on the stage itself, in front of the topmost layer.
        EXPECT_GT(stage->getChildIndex(g.filler.get()), stage->getChildIndex(g.tipLayer.get()));
    }
}

TEST_F(Layers, CoverPriorities) {
    start("linux", "linux");
    auto& g = GlobalManager::instance();
    // The arguments are the layer, the priority and the opacity.
    g.addCover("popLayer3", 30, 1);
    EXPECT_EQ(g.coverParent(), g.popLayer3.get());
    EXPECT_EQ(g.popLayer3->getChildAt(0)->alpha(), 1);
    g.addCover("tipLayer");  // lower priority: dropped
    EXPECT_EQ(g.coverParent(), g.popLayer3.get());
    g.removeCover("tipLayer");  // not there: nothing changes
    EXPECT_EQ(g.coverParent(), g.popLayer3.get());
    EXPECT_EQ(g.coverPriority(), 30);
    g.removeCover("popLayer3");
    EXPECT_EQ(g.coverParent(), nullptr);
    // Removing the cover also sets the priority back to 0. Otherwise the cover with priority 0
    // added next would be dropped against the old 30.
    EXPECT_EQ(g.coverPriority(), 0);
    g.addCover("tipLayer", 0, 0);
    EXPECT_EQ(g.coverParent(), g.tipLayer.get());
    EXPECT_EQ(g.tipLayer->getChildAt(0)->alpha(), 0);
    // Without a name, the cover is removed from whichever layer holds it.
    g.removeCover();
    EXPECT_EQ(g.coverParent(), nullptr);
    g.removeCover();  // in no container: nothing
}

TEST_F(Layers, AppIdLosesItsDebugEnding) {
    struct Case {
        const char* id;
        const char* cut;
    } cases[] = {{"com.velmora.game.debug", "com.velmora.game"},
                 {"com.velmora.debug.game", "com.velmora"},
                 {"com.velmora.game", "com.velmora.game"}};
    std::string saved = GlobalManager::descriptorId;
    // The id is cut at ".debug" and everything after it goes too, so the second case also loses
    // ".game". An id without that part stays whole.
    for (auto& c : cases) {
        GlobalManager::descriptorId = c.id;
        GlobalManager::instance().initAppInfo();
        EXPECT_EQ(GlobalManager::appID, c.cut);
    }
    // The descriptor id is static and would otherwise carry over into later starts.
    GlobalManager::descriptorId = saved;
}
