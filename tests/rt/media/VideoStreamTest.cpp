/*
 * Plays clips through a video stream under a virtual clock, so positions, frames and events come
 * out exact. Time moves only when a test advances the clock; the picture then follows on an update
 * or a frame of the frame loop. Metadata and not-found events are queued on the scheduler and
 * arrive when it is run, while the completion event comes straight from an update. The clock,
 * scheduler, frame loop and clip registry are shared by the whole process.
 */
#include <gtest/gtest.h>

#include "rt/base/FrameLoop.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/library/Library.hpp"
#include "rt/media/Video.hpp"
#include "rt/media/VideoLibrary.hpp"
#include "rt/media/VideoStream.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora::rt;

namespace {

std::shared_ptr<MovieClip> clipOfFrames(int frames) {
    auto mc = std::make_shared<MovieClip>();
    mc->setTotalFrames(frames);
    return mc;
}

// A resource library holding one clip symbol.
class OneClipLibrary : public Library {
public:
    OneClipLibrary(std::string name, int frames) : m_name(std::move(name)), m_frames(frames) {}
    // Builds a new clip for each matching request and returns null for any other name, in step
    // with hasSymbol.
    std::shared_ptr<DisplayObject> createSymbol(std::string_view name) override {
        return name == m_name ? clipOfFrames(m_frames) : nullptr;
    }
    std::shared_ptr<BitmapData> picture(std::string_view) override { return nullptr; }
    bool hasSymbol(std::string_view name) const override { return name == m_name; }

private:
    std::string m_name;
    int m_frames;
};

struct Events {
    std::vector<std::string> types;
    // Stays at -1 until metadata arrives.
    double duration = -1;
    // The listeners capture this object's address, so it must stay in place for as long as the
    // stream can dispatch.
    void attach(VideoStream& s) {
        for (const char* t : {VideoEvent::METADATA, VideoEvent::PLAY_COMPLETE, VideoEvent::NOT_FOUND})
            s.addEventListener(t, [this, t](Event& e) {
                types.emplace_back(t);
                // Only the metadata event is cast and read for its duration.
                if (types.back() == VideoEvent::METADATA) duration = static_cast<VideoEvent&>(e).duration();
            });
    }
};

class VideoStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().setVirtual(true);
        // 240 frames at 24 per second make the 10 seconds the tests count on. The factory builds a
        // fresh clip for each call.
        VideoLibrary::registerClip("Test.flv", [] { return std::make_unique<MovieClipVideo>(clipOfFrames(240)); });
    }
    static void advance(std::int64_t ms) { Clock::instance().advance(ms); }
    // Needs an open stream whose clip is a MovieClipVideo, since the cast is unchecked.
    static int frameOf(VideoStream& s) {
        return static_cast<MovieClipVideo*>(s.clip())->clip()->currentFrame();
    }
};

TEST_F(VideoStreamTest, MetadataArrivesLaterWithTheClipDuration) {
    VideoStream s;
    Events ev;
    ev.attach(s);
    s.play("Test.flv");
    EXPECT_TRUE(s.isOpen());
    // Opening takes effect at once, but the event waits for the scheduler, which lets a caller add
    // listeners after play.
    EXPECT_TRUE(ev.types.empty());
    Scheduler::instance().runDue();
    ASSERT_EQ(ev.types, std::vector<std::string>{VideoEvent::METADATA});
    EXPECT_DOUBLE_EQ(ev.duration, 10.0);
    EXPECT_DOUBLE_EQ(s.duration(), 10.0);
}

TEST_F(VideoStreamTest, PositionFollowsTheClockAndStopsWhilePaused) {
    VideoStream s;
    s.play("Test.flv");
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    advance(3700);
    EXPECT_NEAR(s.time(), 3.7, 1e-9);
    s.update();
    // 3.7 s * 24 = 88.8, so 88 whole frames have passed and the 89th shows.
    EXPECT_EQ(frameOf(s), 89);  // frame n shows from (n - 1) / 24 s

    s.pause();
    EXPECT_TRUE(s.paused());
    advance(2000);
    EXPECT_NEAR(s.time(), 3.7, 1e-9);
    s.pause();  // a second pause changes nothing
    s.resume();
    advance(1000);
    EXPECT_NEAR(s.time(), 4.7, 1e-9);
    // The 500 ms spent paused do not count: 4.7 + 0.3 = 5.0.
    s.togglePause();
    advance(500);
    s.togglePause();
    advance(300);
    EXPECT_NEAR(s.time(), 5.0, 1e-9);
}

TEST_F(VideoStreamTest, EndIsReportedOnceAndThePositionHoldsAtTheDuration) {
    VideoStream s;
    Events ev;
    ev.attach(s);
    s.play("Test.flv");
    Scheduler::instance().runDue();
    // One millisecond short of the end, so the metadata is still the only event.
    advance(9999);
    s.update();
    EXPECT_EQ(ev.types.size(), 1u);
    advance(5000);
    // The clock stands at 14.999 s, but the position is capped at the duration.
    EXPECT_DOUBLE_EQ(s.time(), 10.0);
    s.update();
    s.update();
    EXPECT_EQ(ev.types, (std::vector<std::string>{VideoEvent::METADATA, VideoEvent::PLAY_COMPLETE}));
    // 10 s * 24 + 1 would be frame 241; the clip stays on its last frame.
    EXPECT_EQ(frameOf(s), 240);
}

TEST_F(VideoStreamTest, FrameLoopMovesTheAttachedPicture) {
    VideoStream s;
    auto video = std::make_shared<Video>();
    video->attachStream(&s);
    // Attaching a stream that is not playing adds no picture; play adds it to the video already
    // attached.
    EXPECT_EQ(video->numChildren(), 0);
    s.play("Test.flv");
    ASSERT_EQ(video->numChildren(), 1);
    auto* mc = dynamic_cast<MovieClip*>(video->getChildAt(0).get());
    ASSERT_NE(mc, nullptr);
    advance(1000);
    // Drives the stream without a call to update. One second gives frame 24 + 1 = 25, two seconds
    // frame 49.
    FrameLoop::instance().runFrame();
    EXPECT_EQ(mc->currentFrame(), 25);
    advance(1000);
    FrameLoop::instance().runFrame();
    EXPECT_EQ(mc->currentFrame(), 49);
    EXPECT_DOUBLE_EQ(video->videoWidth(), 640);
    EXPECT_DOUBLE_EQ(video->videoHeight(), 960);

    s.close();
    EXPECT_EQ(video->numChildren(), 0);
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    EXPECT_FALSE(s.isOpen());
    FrameLoop::instance().runFrame();  // the hook is gone: nothing to move
}

TEST_F(VideoStreamTest, CloseDropsPendingEventsAndUnknownNamesReportNotFound) {
    VideoStream s;
    Events ev;
    ev.attach(s);
    s.play("Test.flv");
    // The metadata event is already queued at this point, and closing must cancel it.
    s.close();
    Scheduler::instance().runDue();
    EXPECT_TRUE(ev.types.empty());

    s.play("Missing.flv");
    EXPECT_FALSE(s.isOpen());
    Scheduler::instance().runDue();
    // Only the new event is here: the one dropped by close does not come back on a later run.
    EXPECT_EQ(ev.types, std::vector<std::string>{VideoEvent::NOT_FOUND});
}

TEST_F(VideoStreamTest, LibraryClipSymbolPlaysByFileName) {
    // Both the directory and the extension are cut off to get the symbol name.
    EXPECT_EQ(VideoLibrary::symbolName("video/EvolutionResultEffect.flv"), "EvolutionResultEffect");
    Library::setCurrent(std::make_shared<OneClipLibrary>("EvolutionResultEffect", 228));
    VideoStream s;
    s.play("EvolutionResultEffect.flv");
    ASSERT_TRUE(s.isOpen());
    // 228 frames / 24 = 9.5 s.
    EXPECT_DOUBLE_EQ(s.duration(), 9.5);
}

TEST_F(VideoStreamTest, StreamDestroyedBeforeItsEventsIsSafe) {
    auto video = std::make_shared<Video>();
    {
        VideoStream s;
        video->attachStream(&s);
        s.play("Test.flv");
        EXPECT_EQ(video->numChildren(), 1);
    }
    EXPECT_EQ(video->numChildren(), 0);
    EXPECT_EQ(video->stream(), nullptr);
    // The stream was destroyed with a metadata event queued and a frame hook in place. Running
    // both here would call into the dead object if its destructor had left either behind.
    Scheduler::instance().runDue();
    FrameLoop::instance().runFrame();
}

}  // namespace
