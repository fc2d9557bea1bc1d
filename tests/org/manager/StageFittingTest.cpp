/*
 * Checks how the global manager sets up the stage for a given screen size: which edge the design
 * is aligned to, and that its layers give keyboard focus back. Each test calls start first, which
 * sets the static screen size and then initializes the manager on a new stage.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "org/manager/GlobalManager.hpp"
#include "rt/app/Viewport.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/Stage.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFieldType.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
class Fitting : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("velmora_fitting_" + std::to_string(::getpid()));
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    // The size is static and outlives a test, so it is set anew before initialize, which works
    // from it.
    void start(int w, int h) {
        rt::DeviceKit::configure(dir, "linux", "linux");
        GlobalManager::fullScreenWidth = w;
        GlobalManager::fullScreenHeight = h;
        GlobalManager::instance().initialize(*stage);
    }
    void TearDown() override { fs::remove_all(dir); }
};
}  // namespace

TEST_F(Fitting, AndroidWidthOutsideTheListAlignsTheStageToTheTop) {
    start(600, 1200);
    EXPECT_TRUE(GlobalManager::instance().alignTop);
    EXPECT_EQ(stage->align(), rt::StageAlign::Top);
    // In a window taller than the design, the design now starts at the top edge.
    const auto top = rt::Viewport::fit(600, 1200, 640, 960, stage->align() == rt::StageAlign::Top);
    EXPECT_DOUBLE_EQ(top.y, 0);
    EXPECT_DOUBLE_EQ(top.toStage(10, 0).y, 0);
    const auto bottom = rt::Viewport::fit(600, 1200, 640, 960);
    EXPECT_DOUBLE_EQ(bottom.y, 1200 - 900);
}

TEST_F(Fitting, ListedAndroidWidthKeepsTheBottomAlignment) {
    start(720, 1280);
    EXPECT_FALSE(GlobalManager::instance().alignTop);
    EXPECT_EQ(stage->align(), rt::StageAlign::Bottom);
}

TEST_F(Fitting, LayersNeverHoldTheKeyboardFocus) {
    start(640, 960);
    auto& g = GlobalManager::instance();
    auto input = std::make_shared<rt::TextField>();
    input->setType(rt::TextFieldType::INPUT);
    g.popLayer3->addChild(input);
    stage->setFocus(input.get());
    // The loop below proves something only if the field really holds the focus first.
    ASSERT_EQ(stage->focus(), input.get());
    for (auto* layer : {g.popLayer1.get(), g.popLayer3.get(), g.tipLayer.get()}) {
        stage->setFocus(layer);
        EXPECT_EQ(stage->focus(), input.get()) << layer->name();  // focus goes back where it came from
    }
    // Clears the focus so that a layer has no earlier holder to hand it back to; the result must
    // then be null, not the layer.
    stage->setFocus(nullptr);
    stage->setFocus(g.popLayer2.get());
    EXPECT_EQ(stage->focus(), nullptr);
}
