#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "rt/events/EventDispatcher.hpp"
#include "rt/media/VideoClip.hpp"
#include "rt/media/VideoEvent.hpp"

namespace velmora::rt {

class Video;

// Plays a video (see VideoLibrary) on the program clock. The position is the playing time since
// play(), without paused spans, capped at the duration; a Video attached to the stream shows the
// clip at that position, updated once per frame (FrameLoop Phase::Timelines).
//
// Events, each on a later frame than the call that caused it: VideoEvent::METADATA with the
// duration after play(), or VideoEvent::NOT_FOUND for an unknown name; VideoEvent::PLAY_COMPLETE
// once when the position reaches the end. close() drops whatever is still to be dispatched.
class VideoStream : public EventDispatcher {
public:
    VideoStream();
    ~VideoStream() override;

    void play(const std::string& name);
    void pause();
    void resume();
    void togglePause();
    // Stops playing and releases the clip; the position reads 0 again.
    void close();

    bool isOpen() const { return m_clip != nullptr; }
    bool paused() const { return m_paused; }
    const std::string& name() const { return m_name; }
    // Position in seconds.
    double time() const;
    // Duration in seconds (0 while nothing is open).
    double duration() const;
    VideoClip* clip() const { return m_clip.get(); }

    // Moves the attached picture to the current position and reports the end (the per-frame hook).
    void update();

private:
    friend class Video;
    void attachVideo(const std::shared_ptr<Video>& video);
    void detachVideo(const Video* video);
    void syncVideo();
    void cancelPending();

    std::string m_name;
    std::unique_ptr<VideoClip> m_clip;
    std::int64_t m_startMs = 0;
    std::int64_t m_pausedTotalMs = 0;
    std::int64_t m_pausedAtMs = 0;
    bool m_paused = false;
    bool m_completeSent = false;
    std::uint64_t m_pendingTimeout = 0;
    std::uint64_t m_hook = 0;
    std::weak_ptr<Video> m_video;
};

}  // namespace velmora::rt
