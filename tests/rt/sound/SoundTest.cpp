/*
 * Exercises loading, playing, fading and stopping sounds against small generated WAV files. Loads,
 * completions and fades progress inside the network and sound polls, so the tests pump those polls
 * in real time, step a virtual clock and poll by hand, or run the frame loop. A Recorder attached
 * to a Sound or a channel notes the events that arrive, and many checks are about events that must
 * not arrive. The mixer, the clock, the asset roots and the SDL_AUDIODRIVER variable are shared by
 * the whole process, so their state outlives a single test unless it is put back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <thread>

#include "../device/TempDir.hpp"
#include "WavFile.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/base/Log.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/Network.hpp"
#include "rt/sound/Sound.hpp"
#include "rt/sound/SoundMixer.hpp"
#include "rt/time/Clock.hpp"
#include "support/World.hpp"

using namespace velmora::rt;
using velmora::testing_support::TempDir;
using velmora::testing_support::writeWav;

namespace {

// Runs network and sound polls (as the frame loop would) until pred holds or the time is up.
bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 4000) {
    // steady_clock is real time, so the timeout still works in tests that switch the program Clock
    // to virtual.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        net::pollNetwork();
        sound::pollSound();
        // Tested after both polls, so a condition that already holds on entry still costs one
        // round of polling.
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The predicate never holds, so this polls for the full time. Tests use it to give unwanted events
// a chance to show up.
void pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}

// Keeps event types in order of arrival. The listeners capture this, so a Recorder must neither
// move nor die while its dispatcher can still send events.
struct Recorder {
    std::vector<std::string> events;
    std::string errorText;
    void attach(EventDispatcher& d) {
        for (const char* t : {Event::COMPLETE, IOErrorEvent::IO_ERROR, ProgressEvent::PROGRESS, Event::SOUND_COMPLETE})
            d.addEventListener(t, [this, t](Event& e) {
                events.emplace_back(t);
                // Other event types fail the cast and leave errorText alone, so it holds the text
                // of the latest IO error.
                if (auto* io = dynamic_cast<IOErrorEvent*>(&e)) errorText = io->text();
            });
    }
    int count(const std::string& t) const { return static_cast<int>(std::count(events.begin(), events.end(), t)); }
};

// Gives each test its own temporary directory of sounds, found by bare file name through the asset
// roots. The lengths matter: short (120 ms) ends quickly, mid (600 ms) allows timing comparisons,
// and long (3000 ms) outlasts the checks made while it plays.
class SoundTest : public ::testing::Test {
protected:
    // The final 0 means do not overwrite, so a driver chosen in the environment wins over the
    // dummy one.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        AssetRoots::prepend(dir.path());
        writeWav(dir.path() / "short.wav", 120);
        writeWav(dir.path() / "long.wav", 3000);
        writeWav(dir.path() / "mid.wav", 600);
        std::ofstream(dir.path() / "garbage.wav") << "this is not a sound file at all, just text";
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // device.
        ASSERT_TRUE(SoundMixer::hasAudio()) << "the dummy audio driver should open";
    }
    // Returns a Sound that has finished loading, as music when stream is true. A timeout records a
    // failure but still returns the Sound, because a fatal assertion cannot be used in a function
    // that returns a value.
    std::unique_ptr<Sound> loaded(const std::string& name, bool stream = false) {
        auto s = std::make_unique<Sound>();
        s->load(name, stream);
        EXPECT_TRUE(pumpUntil([&] { return s->loaded(); })) << name;
        return s;
    }
    TempDir dir;
};

TEST_F(SoundTest, LoadCompletesOnALaterPollAndDecodes) {
    Sound s;
    Recorder r;
    r.attach(s);
    s.load("short.wav");
    EXPECT_TRUE(r.events.empty()) << "nothing may be dispatched inside load()";
    EXPECT_TRUE(s.isBuffering());
    ASSERT_TRUE(pumpUntil([&] { return r.count(Event::COMPLETE) > 0; }));
    EXPECT_EQ(r.count(IOErrorEvent::IO_ERROR), 0);
    // COMPLETE has to be the last event, after any progress events.
    EXPECT_EQ(r.events.back(), Event::COMPLETE);
    EXPECT_GE(r.count(ProgressEvent::PROGRESS), 1);
    const auto fileSize = std::filesystem::file_size(dir.path() / "short.wav");
    EXPECT_EQ(s.bytesLoaded(), fileSize);
    EXPECT_EQ(s.bytesTotal(), fileSize);
    EXPECT_TRUE(s.loaded());
    EXPECT_FALSE(s.isBuffering());
    EXPECT_NEAR(s.length(), 120.0, 2.0);
}

TEST_F(SoundTest, MissingAndUndecodableFilesReportIOErrors) {
    struct Case {
        const char* url;
        bool stream;
    };
    for (const Case c : {Case{"nope/missing.wav", false}, Case{"garbage.wav", false}, Case{"garbage.wav", true},
                         Case{"nope/missing.ogg", true}}) {
        SCOPED_TRACE(c.url);
        Sound s;
        Recorder r;
        r.attach(s);
        s.load(c.url, c.stream);
        auto ch = s.play();  // a stream may be played while it loads; an effect may not
        // The streamed cases get a channel before the load has failed; the effect cases get null.
        EXPECT_EQ(ch != nullptr, c.stream);
        ASSERT_TRUE(pumpUntil([&] { return r.count(IOErrorEvent::IO_ERROR) > 0; }));
        EXPECT_EQ(r.count(Event::COMPLETE), 0);
        EXPECT_FALSE(r.errorText.empty());
        EXPECT_FALSE(s.loaded());
        // Once the load has failed, even a stream can no longer be played.
        EXPECT_EQ(s.play(), nullptr);
        if (ch) {
            // The channel handed out early must be ended by the failure, otherwise it would wait
            // for data that never comes.
            EXPECT_FALSE(ch->playing());
        }
    }
    EXPECT_EQ(sound::activeChannels(), 0u);
}

TEST_F(SoundTest, EffectDispatchesSoundCompleteOnceAtItsEnd) {
    auto s = loaded("short.wav");
    auto ch = s->play();
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    EXPECT_TRUE(ch->started());
    Recorder r;
    r.attach(*ch);
    // Watches the channel without owning it, so that expiry below proves the engine let go of its
    // reference after completion.
    std::weak_ptr<SoundChannel> weak = ch;
    ch.reset();  // the engine keeps a playing channel alive
    ASSERT_TRUE(pumpUntil([&] { return r.count(Event::SOUND_COMPLETE) > 0; }));
    // Keeps polling after the first completion so that a second one would be counted.
    pumpFor(50);
    EXPECT_EQ(r.count(Event::SOUND_COMPLETE), 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(sound::activeChannels(), 0u);
}

TEST_F(SoundTest, FrameLoopDeliversCompletionEvenAfterItWasReset) {
    auto s = loaded("short.wav");
    velmora::testing::resetWorld();  // drops every frame hook, the sound poll too, and closes the device
    for (int i = 0; i < 5; ++i) FrameLoop::instance().runFrame();
    auto ch = s->play();
    ASSERT_TRUE(ch);
    bool done = false;
    ch->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { done = true; });
    // pumpUntil cannot be used here because it polls the sound system directly, which would hide a
    // frame loop that no longer does so.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!done && std::chrono::steady_clock::now() < end) {
        FrameLoop::instance().runFrame();  // no direct poll: only the frame loop
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(done);
}

TEST_F(SoundTest, StartOffsetAndRepeatCountChangeHowLongAPlayLasts) {
    auto s = loaded("mid.wav");
    std::vector<std::string> order;
    auto watch = [&](const std::shared_ptr<SoundChannel>& ch, const std::string& name) {
        ASSERT_TRUE(ch) << name;
        // name is copied because the listener runs long after watch has returned, while order
        // outlives the listener's use and is captured by reference.
        ch->addEventListener(Event::SOUND_COMPLETE, [&order, name](Event&) { order.push_back(name); });
    };
    // 600 ms once, 600 ms from 500 ms (100 ms left), 600 ms three times.
    auto full = s->play(0, 1);
    auto offset = s->play(500, 1);
    auto thrice = s->play(0, 3);
    watch(full, "full");
    watch(offset, "offset");
    watch(thrice, "thrice");
    // The longest play lasts 3 x 600 = 1800 ms, well inside the 6000 ms limit.
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }, 6000));
    // Expected ends are at about 100, 600 and 1800 ms, which differs from the order in which the
    // plays were started.
    EXPECT_EQ(order, (std::vector<std::string>{"offset", "full", "thrice"}));
    // Nothing is left to play past the end.
    EXPECT_EQ(s->play(700), nullptr);
}

TEST_F(SoundTest, MusicRepeatCountPlaysTheTrackThatManyTimes) {
    // Playback is never faster than real time, so a lower bound on the elapsed time is safe.
    for (int loops : {1, 2}) {
        SCOPED_TRACE(loops);
        auto music = loaded("mid.wav", true);
        const auto start = std::chrono::steady_clock::now();
        auto ch = music->play(0, loops);
        ASSERT_TRUE(ch);
        bool done = false;
        ch->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }, 6000));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        // Allows 150 ms of slack: one play must take at least 450 ms and two at least 1050 ms.
        EXPECT_GE(ms, 600 * loops - 150);
        if (loops == 1) {
            // Two plays would need about 1200 ms, so staying under 1150 ms shows that the track
            // ran once.
            EXPECT_LT(ms, 1150) << "a single play must not repeat";
        }
    }
}

TEST_F(SoundTest, EndlessRepeatKeepsPlaying) {
    auto s = loaded("short.wav");
    auto ch = s->play(0, INT_MAX);
    ASSERT_TRUE(ch);
    Recorder r;
    r.attach(*ch);
    pumpFor(400);  // more than three times the sound's length
    EXPECT_TRUE(ch->playing());
    // Passing from one repeat to the next is not a completion.
    EXPECT_EQ(r.count(Event::SOUND_COMPLETE), 0);
    ch->stop();
    EXPECT_FALSE(ch->playing());
}

TEST_F(SoundTest, FadeOutFollowsTheProgramClockAndEndsWithoutCompletion) {
    // From here fades move only when the test advances the clock, which makes the volumes below
    // exact enough to compare.
    Clock::instance().setVirtual(true);
    auto s = loaded("long.wav");
    auto ch = s->play(0, INT_MAX, {0.8, 0.0});
    ASSERT_TRUE(ch);
    Recorder r;
    r.attach(*ch);
    ch->fadeOut(1000);
    Clock::instance().advance(500);
    sound::pollSound();
    EXPECT_TRUE(ch->playing());
    // Halfway through a linear fade from 0.8 to 0 the volume is 0.4.
    EXPECT_NEAR(ch->soundTransform().volume, 0.4, 0.01);
    // Brings the fade to 999 of 1000 ms. The channel must survive until the last millisecond and
    // stop on the poll that reaches it.
    Clock::instance().advance(499);
    sound::pollSound();
    EXPECT_TRUE(ch->playing());
    Clock::instance().advance(1);
    sound::pollSound();
    EXPECT_FALSE(ch->playing());
    EXPECT_NEAR(ch->soundTransform().volume, 0.0, 1e-9);
    pumpFor(50);
    EXPECT_EQ(r.count(Event::SOUND_COMPLETE), 0);
    EXPECT_EQ(sound::activeChannels(), 0u);
}

TEST_F(SoundTest, VolumeFadeAndMasterVolume) {
    Clock::instance().setVirtual(true);
    auto s = loaded("long.wav");
    auto ch = s->play();
    ASSERT_TRUE(ch);
    ch->fadeTo({0.2, -1.0}, 200);
    Clock::instance().advance(100);
    sound::pollSound();
    // Halfway from volume 1.0 to 0.2 is 0.6, and halfway from pan 0 to -1 is -0.5.
    EXPECT_NEAR(ch->soundTransform().volume, 0.6, 0.01);
    EXPECT_NEAR(ch->soundTransform().pan, -0.5, 0.01);
    Clock::instance().advance(100);
    sound::pollSound();
    // The end of a fade must land exactly on the target, hence equality and no tolerance. Unlike
    // fadeOut, fadeTo leaves the channel playing.
    EXPECT_EQ(ch->soundTransform(), (SoundTransform{0.2, -1.0}));
    EXPECT_TRUE(ch->playing());

    SoundMixer::fadeTo({0.0, 0.0}, 1000);
    Clock::instance().advance(250);
    sound::pollSound();
    // A quarter of the way from 1 to 0 leaves 0.75.
    EXPECT_NEAR(SoundMixer::soundTransform().volume, 0.75, 0.01);
    // Takes the fade to 1250 ms, past its 1000 ms, to check that the volume stays at the target
    // instead of going below it.
    Clock::instance().advance(1000);
    sound::pollSound();
    EXPECT_NEAR(SoundMixer::soundTransform().volume, 0.0, 1e-9);
    // The master fade silences but does not stop channels.
    EXPECT_TRUE(ch->playing());
}

TEST_F(SoundTest, MusicStreamsPlaysWhileLoadingAndStartsWhenDataArrives) {
    Sound music;
    Recorder r;
    r.attach(music);
    music.load("long.wav", true);
    auto ch = music.play(0, INT_MAX);
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->isMusic());
    EXPECT_TRUE(ch->playing());
    // A channel may count as playing before it has started: it is waiting for the stream's data.
    EXPECT_FALSE(ch->started());
    ASSERT_TRUE(pumpUntil([&] { return r.count(Event::COMPLETE) > 0; }));
    EXPECT_TRUE(ch->started());
    EXPECT_NEAR(music.length(), 3000.0, 5.0);

    // Other music replaces it: the first ends without a completion event.
    Recorder first;
    // Attached before the second track plays, so that a completion sent on replacement would be
    // caught.
    first.attach(*ch);
    auto other = loaded("mid.wav", true);
    auto ch2 = other->play();
    ASSERT_TRUE(ch2);
    EXPECT_TRUE(ch2->started());
    EXPECT_FALSE(ch->playing());
    pumpFor(50);
    EXPECT_EQ(first.count(Event::SOUND_COMPLETE), 0);
    ch2->stop();
}

TEST_F(SoundTest, MusicClosedWhileLoadingDeliversNothing) {
    Sound music;
    Recorder r;
    r.attach(music);
    music.load("long.wav", true);
    auto ch = music.play(0, INT_MAX);
    ASSERT_TRUE(ch);
    Recorder chr;
    chr.attach(*ch);
    music.close();
    EXPECT_FALSE(music.isBuffering());
    // Closing the Sound ends its waiting channel at once, with no poll in between.
    EXPECT_FALSE(ch->playing());
    // Leaves time for a late result of the abandoned load to arrive; neither recorder may see it.
    pumpFor(200);
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(chr.events.empty());
    EXPECT_FALSE(ch->started());
    EXPECT_FALSE(music.loaded());
    EXPECT_EQ(sound::activeChannels(), 0u);
}

TEST_F(SoundTest, SoundDestroyedInItsOwnCompleteListenerIsSafe) {
    auto s = std::make_unique<Sound>();
    bool done = false;
    s->addEventListener(Event::COMPLETE, [&](Event&) {
        // Destroys the dispatcher while its own dispatch is still running, so the code that called
        // the listener must not use the Sound afterwards.
        s.reset();
        done = true;
    });
    s->load("short.wav");
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    // Runs more polls with the Sound gone, to exercise anything that might still refer to it.
    pumpFor(20);
    EXPECT_FALSE(s);
}

TEST_F(SoundTest, StopAllEndsEffectsAndMusicWithoutCompletion) {
    auto fx = loaded("long.wav");
    auto music = loaded("long.wav", true);
    auto a = fx->play();
    auto b = fx->play(100);
    auto m = music->play(0, INT_MAX);
    ASSERT_TRUE(a && b && m);
    Recorder r;
    for (auto* ch : {a.get(), b.get(), m.get()}) r.attach(*ch);
    // Two plays of one Sound count as two channels, and music is counted with the effects.
    EXPECT_EQ(sound::activeChannels(), 3u);
    SoundMixer::stopAll();
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    EXPECT_FALSE(m->playing());
    // The count drops inside stopAll itself; no poll is needed.
    EXPECT_EQ(sound::activeChannels(), 0u);
    pumpFor(50);
    EXPECT_TRUE(r.events.empty());
    // Sound works again afterwards.
    auto again = fx->play();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->started());
}

TEST_F(SoundTest, ManyEffectsAtOnceGetChannels) {
    auto s = loaded("long.wav");
    std::vector<std::shared_ptr<SoundChannel>> chans;
    // The sound lasts 3000 ms, so the early channels are still playing when the last one starts
    // and all 40 have to coexist.
    for (int i = 0; i < 40; ++i) {
        auto ch = s->play();
        ASSERT_TRUE(ch) << i;
        chans.push_back(ch);
    }
    EXPECT_EQ(sound::activeChannels(), 40u);
    for (auto& ch : chans) EXPECT_TRUE(ch->started());
}

TEST(SoundDriverTest, HeadlessRunsUseTheDummyDriverByThemselves) {
    // Closes any open device first, so that hasAudio below has to choose a driver again under the
    // changed environment.
    sound::shutdownAudio();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may become invalid once the environment
    // changes.
    const std::string saved = before ? before : "";
    unsetenv("SDL_AUDIODRIVER");
    Clock::instance().setVirtual(true);
    EXPECT_TRUE(SoundMixer::hasAudio());
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    sound::shutdownAudio();
    // Later tests must find a driver setting again; if the variable was unset before, it becomes
    // dummy.
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
}

TEST(SoundWithoutAudioTest, EverythingIsASilentNoOpWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir dir;
    AssetRoots::prepend(dir.path());
    writeWav(dir.path() / "short.wav", 50);
    int warnings = 0;
    // The sink refers to the local counter, so the previous sink has to be restored before this
    // test returns.
    auto previous = setLogSink([&](LogLevel level, std::string_view tag, std::string_view) {
        if (level == LogLevel::Warn && tag == "sound") ++warnings;
    });
    sound::simulateNoAudio(true);
    EXPECT_FALSE(SoundMixer::hasAudio());
    // Asked twice on purpose, since a warning given per call would push the count above one.
    EXPECT_FALSE(SoundMixer::hasAudio());

    Sound s;
    Recorder r;
    r.attach(s);
    s.load("short.wav");
    // Loading does not depend on a device: the Sound still completes, and only playing is refused.
    ASSERT_TRUE(pumpUntil([&] { return r.count(Event::COMPLETE) > 0; }));
    EXPECT_EQ(s.play(), nullptr);
    Sound m;
    m.load("short.wav", true);
    // With a device, a stream that is still loading would return a channel here.
    EXPECT_EQ(m.play(), nullptr);
    SoundMixer::stopAll();
    SoundMixer::setSoundTransform({0.5, 0});
    sound::pollSound();
    EXPECT_LE(warnings, 1);

    // Puts back the shared state changed above: the device, the log sink, the master volume and
    // the asset roots.
    sound::simulateNoAudio(false);
    setLogSink(previous);
    SoundMixer::setSoundTransform({});
    EXPECT_TRUE(SoundMixer::hasAudio());
    AssetRoots::reset();
}

}  // namespace
