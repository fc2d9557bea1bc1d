/*
 * Checks two sides of the sound manager: the music and effects switches it keeps in the device
 * store, and which music track sounds after each request. The manager is a singleton, so it is
 * destroyed after each test and before each table row, which makes the next use start from a fresh
 * instance. Playback goes through real sound channels on SDL's dummy driver, so the tests can ask
 * a channel whether it is playing without a sound device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game/controller/PlayerController.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/data/Xml.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/sound/SoundChannel.hpp"
#include "rt/sound/SoundMixer.hpp"
#include "rt/store/DeviceStore.hpp"

namespace velmora {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The last argument 0 leaves a driver already named in the environment in place. The variable
    // has to be set before audio starts, so it is done once, ahead of the first test.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        std::filesystem::create_directories(m_dir);
        rt::DeviceStore::setCurrent(rt::DeviceStore::open(m_dir));
        rt::AssetRoots::setRoots({std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"});
        ASSERT_TRUE(rt::SoundMixer::hasAudio()) << "the dummy audio driver should open";
    }
    void TearDown() override {
        // The manager goes first, while the store is still the current one; the directory goes
        // last, when the store is no longer current.
        SoundManager::destroy();
        rt::DeviceStore::setCurrent(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    // A failed ASSERT returns from this helper only, so the calling test would carry on with no
    // music registered.
    static void registerMusic() {
        auto doc = rt::XmlDocument::parse(std::string_view(
            R"(<soundList><bgm><sound name="bgm_no_battle" url="sound/bgm_01.wav"/>)"
            R"(<sound name="bgm_battle" url="sound/bgm_02.wav"/></bgm><sfx/></soundList>)"));
        ASSERT_TRUE(doc.ok());
        SoundManager::instance().setupSound(*doc);
    }
    // Network and sound advance in these tests only when polled, so this spends real time on the
    // calling thread, polling about every 5 ms.
    static void pump(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            rt::net::pollNetwork();
            rt::sound::pollSound();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The process id keeps test runs in parallel processes out of each other's store. Tests in one
    // process share the path, and TearDown empties it between them.
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("velmora_sound_mgr_" + std::to_string(::getpid()));
};

// The stored switches: a round trip, and each missing key keeping its default (on).
TEST_F(SoundManagerTest, SettingsRoundTripAndMissingKeys) {
    struct Row {
        const char* stored;  // nullptr: no record at all
        bool bgm, sfx;
    } rows[] = {
        {nullptr, true, true},
        {R"({"BGM":"0","SFX":"1"})", false, true},
        {R"({"BGM":"1","SFX":"0"})", true, false},
        {R"({"BGM":"0"})", false, true},
        {R"({"SFX":"0"})", true, false},
        {R"({})", true, true},
        {"not json", true, true},
    };
    for (const auto& r : rows) {
        SoundManager::destroy();
        auto store = rt::DeviceStore::current();
        if (r.stored)
            ASSERT_TRUE(store->setString("global", r.stored));
        else
            ASSERT_TRUE(store->remove("global"));
        // Must come after the store is written, since the switches are taken from the record here.
        // With {"BGM":"0"} music ends up off, while the absent SFX stays on.
        SoundManager::instance().initialize();
        EXPECT_EQ(SoundManager::instance().bgmEnabled(), r.bgm) << (r.stored ? r.stored : "(none)");
        EXPECT_EQ(SoundManager::instance().sfxEnabled(), r.sfx) << (r.stored ? r.stored : "(none)");
    }
    // Written and read back by a fresh manager.
    SoundManager::destroy();
    SoundManager::instance().setBgmEnabled(false);
    SoundManager::instance().saveSoundData();
    // The raw text is compared, so key order and spacing count as well. SFX was never set here and
    // is still written, as its default "1".
    EXPECT_EQ(PlayerController::readObj("global").value_or(""), R"({"BGM":"0","SFX":"1"})");
    SoundManager::destroy();
    SoundManager::instance().initialize();
    EXPECT_FALSE(SoundManager::instance().bgmEnabled());
    EXPECT_TRUE(SoundManager::instance().sfxEnabled());
}

TEST_F(SoundManagerTest, SameTrackPlaysOnAnotherRestarts) {
    registerMusic();
    auto& sm = SoundManager::instance();
    sm.playBGM(SoundType::bgmBattle);
    auto first = sm.channelOf(SoundType::bgmBattle);
    ASSERT_NE(first, nullptr);
    pump(60);
    sm.playBGM(SoundType::bgmBattle);
    // Comparing channel pointers tells a track that goes on from one that was started again under
    // the same name.
    EXPECT_EQ(sm.channelOf(SoundType::bgmBattle), first) << "the running track goes on";
    EXPECT_TRUE(first->playing());

    sm.playBGM(SoundType::bgmNoBattle);
    EXPECT_FALSE(first->playing()) << "the first track stops at once";
    EXPECT_FALSE(sm.isPlaying(SoundType::bgmBattle));
    auto second = sm.channelOf(SoundType::bgmNoBattle);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(sm.currentBGM(), SoundType::bgmNoBattle);

    // Music off stops it and forgets nothing of the name; playBGM then changes nothing.
    // The empty name stops all music and forgets the track.
    sm.checkPlayBGM();
    EXPECT_FALSE(second->playing());
    EXPECT_EQ(sm.currentBGM(), "");
    sm.playBGM(SoundType::bgmNoBattle);
    second = sm.channelOf(SoundType::bgmNoBattle);
    ASSERT_NE(second, nullptr);
    // With 0 as the last argument the change must show at once: the transform is read straight
    // after, with no pump between.
    sm.setVolume(SoundType::bgmNoBattle, 0.25, 0);
    EXPECT_DOUBLE_EQ(second->soundTransform().volume, 0.25);
    sm.setPan(SoundType::bgmNoBattle, -1, 0);
    EXPECT_DOUBLE_EQ(second->soundTransform().pan, -1);
    EXPECT_DOUBLE_EQ(second->soundTransform().volume, 0.25) << "a pan set at once keeps the volume";

    sm.setBgmEnabled(false);
    EXPECT_FALSE(second->playing());
    sm.playBGM(SoundType::bgmBattle);
    // The refused request must not replace the remembered name, so the earlier track is still the
    // current one although it is silent.
    EXPECT_EQ(sm.currentBGM(), SoundType::bgmNoBattle);
    EXPECT_FALSE(sm.isPlaying(SoundType::bgmBattle));
}

}  // namespace
}  // namespace velmora
