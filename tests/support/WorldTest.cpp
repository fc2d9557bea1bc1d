// The world reset against the real process-wide objects: one case dirties each kind, resetWorld()
// must put every one back, and a second reset changes nothing and breaks nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/PlayerData.hpp"
#include "lib/net/rpc/ZDataPackager.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/RunMode.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/device/SilentSwitch.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/NetworkManager.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/net/UrlOpener.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"
#include "support/World.hpp"

using namespace velmora;

namespace {

// Counts what the callbacks planted by dirtyTheWorld() do. The callbacks hold a reference to this
// object, so it must outlive each round. The counts are not zeroed between rounds, so a check
// compares a count with its earlier value or relies on it never having risen.
struct Traces {
    int hookRuns = 0;
    int delayedRuns = 0;
    int sinkLines = 0;
    int busCalls = 0;
    // Weak, so that watching the store does not keep it alive: it expires once the last real owner
    // lets go.
    std::weak_ptr<rt::DeviceStore> store;
};

// Leaves a mark on each kind of state that expectPristine() looks at. The loader and the sprite
// belong to the caller and outlive the reset, so the loader can still be asked afterwards whether
// it is loading.
void dirtyTheWorld(Traces& t, rt::URLLoader& loader, const std::shared_ptr<rt::Sprite>& sprite) {
    GlobalManager::instance();
    rt::Clock::instance().setVirtual(true);
    rt::Clock::instance().holdRealtime();
    rt::Scheduler::instance().setTimeout(10, [&t] { ++t.delayedRuns; });
    rt::FrameLoop::instance().addHook(rt::FrameLoop::Phase::EnterFrame, [&t] { ++t.hookRuns; });
    rt::FrameLoop::instance().setFrameRate(4);
    // This frame runs before the tween and the load are made, so both are still untouched by any
    // frame when the test asserts that they are active.
    rt::FrameLoop::instance().runFrame();
    rt::TweenVars move;
    move.props = {{"x", 100}};
    rt::Tween::to(rt::TweenTarget::of(sprite), 1.0, move);
    rt::URLRequest config;
    config.url = "config.xml";
    loader.load(config);
    rt::setLogSink([&t](rt::LogLevel, std::string_view, std::string_view) { ++t.sinkLines; });
    rt::setRunMode({true, "/nowhere"});
    rt::AssetRoots::setRoots({"/nowhere"});
    // This local pointer ends with the function, so it cannot hold up the expiry that is checked
    // after the reset.
    auto store = std::make_shared<rt::MemoryDeviceStore>();
    t.store = store;
    rt::DeviceStore::setCurrent(store);
    rt::UrlOpener::setRecording(true);
    rt::SilentSwitch::apply();
    rt::Accelerometer::setSupported(false);
    AbcDispatcher::addEventListener("world.test", AbcDispatcher::listener([&t](const IVOPtr&) { ++t.busCalls; }));
    // Each value from here on differs from the one expectPristine() wants, such as 1 against 7 or
    // "42" against "-1". With an equal value, a reset that skipped it would go unnoticed.
    GlobalManagerState::language = "JP";
    GlobalManager::fullScreenWidth = 1;
    InitManager::localeName = "ja-JP";
    Constants::magicSummonActivityNum = 1;
    PlayerData::idArr[1] = "42";
    ZDataPackager::BINARY_COMPRESS = false;
}

// Call it straight after a reset, since the check itself runs a frame and changes the log level.
// The GlobalManager check uses exists() because instance() would create the object.
void expectPristine(const Traces& t, const rt::URLLoader& loader) {
    EXPECT_FALSE(GlobalManager::exists());
    auto& clock = rt::Clock::instance();
    EXPECT_FALSE(clock.isVirtual());
    EXPECT_FALSE(clock.realtimeHeld());
    EXPECT_EQ(rt::Scheduler::instance().pendingCount(), 0u);
    auto& loop = rt::FrameLoop::instance();
    // Read before the runFrame() below, which is there to probe for leftover hooks.
    EXPECT_EQ(loop.frameCount(), 0u);
    EXPECT_EQ(loop.frameRate(), rt::FrameLoop::kActiveFrameRate);
    // The hook may have run in an earlier round, so the test is that the count stays put, not that
    // it is zero.
    const int before = t.hookRuns;
    loop.runFrame();
    EXPECT_EQ(t.hookRuns, before);
    EXPECT_EQ(rt::Tween::activeCount(), 0u);
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(rt::net::NetworkManager::instance().active(), 0u);
    const int lines = t.sinkLines;
    rt::setLogLevel(rt::LogLevel::Error);  // keeps the probe line off stderr
    rt::logInfo("world", "probe");
    EXPECT_EQ(t.sinkLines, lines);
    EXPECT_EQ(rt::currentRunMode(), nullptr);
    EXPECT_EQ(rt::AssetRoots::roots(), std::vector<std::filesystem::path>{rt::AssetRoots::defaultRoot()});
    EXPECT_TRUE(t.store.expired());  // the current store was let go (current() would open the default one)
    EXPECT_EQ(rt::SilentSwitch::applyCount(), 0);
    EXPECT_TRUE(rt::Accelerometer::isSupported());
    EXPECT_FALSE(AbcDispatcher::hasEventListener("world.test"));
    EXPECT_EQ(GlobalManagerState::language, "");
    EXPECT_EQ(GlobalManager::fullScreenWidth, 640);
    EXPECT_EQ(InitManager::localeName, "");
    EXPECT_EQ(Constants::magicSummonActivityNum, 7);
    EXPECT_EQ(PlayerData::idArr[1], "-1");
    EXPECT_TRUE(ZDataPackager::BINARY_COMPRESS);
}

TEST(WorldReset, PutsEveryProcessWideObjectBackAndASecondResetIsHarmless) {
    Traces t;
    rt::URLLoader loader;
    auto sprite = std::make_shared<rt::Sprite>();
    dirtyTheWorld(t, loader, sprite);
    // Proves that the dirt took hold; otherwise the checks after the reset could pass on a world
    // that was never touched.
    ASSERT_TRUE(GlobalManager::exists());
    ASSERT_TRUE(loader.loading());
    ASSERT_EQ(rt::Tween::activeCount(), 1u);

    velmora::testing::resetWorld();
    expectPristine(t, loader);
    EXPECT_EQ(t.delayedRuns, 0);
    EXPECT_EQ(t.busCalls, 0);
    // The listener added under this name must be gone, so busCalls stays at 0.
    AbcDispatcher::dispatchEvent("world.test");
    rt::Clock::instance().setVirtual(true);
    // Goes well past the timeout of 10, so a call that had survived the reset would come due here.
    rt::Clock::instance().advance(1000);
    EXPECT_EQ(t.delayedRuns, 0);  // the dropped call never runs, even when its time comes
    EXPECT_EQ(t.busCalls, 0);
    rt::Clock::instance().setVirtual(false);

    velmora::testing::resetWorld();
    expectPristine(t, loader);
    // The world works as new afterwards.
    GlobalManager::instance();
    EXPECT_TRUE(GlobalManager::exists());
    // A second full round shows that the reset also works on objects made after an earlier reset.
    // It plants a new store, and t.store now watches that one.
    dirtyTheWorld(t, loader, sprite);
    velmora::testing::resetWorld();
    expectPristine(t, loader);
}

}  // namespace
