/*
 * Plays a clip by working out its position from the clock instead of counting frames. play() opens
 * the clip, a per-frame hook runs update(), and a zero-delay timeout carries the opening event. At
 * most one timeout and one hook are held at a time, and close() drops both.
 */
#include "rt/media/VideoStream.hpp"

#include <algorithm>

#include "rt/base/FrameLoop.hpp"
#include "rt/media/Video.hpp"
#include "rt/media/VideoLibrary.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora::rt {

VideoStream::VideoStream() = default;

VideoStream::~VideoStream() {
    cancelPending();
    if (m_hook) FrameLoop::instance().removeHook(m_hook);
    // The video holds a plain pointer back to this stream, so it must be cleared before the stream
    // goes.
    if (auto v = m_video.lock(); v && v->m_stream == this) {
        v->m_stream = nullptr;
        v->show(nullptr);
    }
}

void VideoStream::cancelPending() {
    if (m_pendingTimeout) Scheduler::instance().clearTimeout(m_pendingTimeout);
    m_pendingTimeout = 0;
}

void VideoStream::play(const std::string& name) {
    close();
    m_name = name;
    m_clip = VideoLibrary::open(name);
    // The callbacks test this token before they touch a member, as they may run after the stream
    // is gone.
    std::weak_ptr<bool> alive = aliveToken();
    if (!m_clip) {
        m_pendingTimeout = Scheduler::instance().setTimeout(0, [this, alive] {
            if (alive.expired()) return;
            m_pendingTimeout = 0;
            VideoEvent ev(VideoEvent::NOT_FOUND);
            dispatchEvent(ev);
        });
        return;
    }
    m_startMs = Clock::instance().nowMs();
    m_pausedTotalMs = 0;
    m_paused = false;
    m_completeSent = false;
    m_clip->showTime(0);
    syncVideo();
    if (!m_hook)
        m_hook = FrameLoop::instance().addHook(FrameLoop::Phase::Timelines, [this, alive] {
            if (!alive.expired()) update();
        });
    m_pendingTimeout = Scheduler::instance().setTimeout(0, [this, alive] {
        if (alive.expired()) return;
        m_pendingTimeout = 0;
        if (!m_clip) return;
        VideoEvent ev(VideoEvent::METADATA, m_clip->duration());
        dispatchEvent(ev);
    });
}

void VideoStream::pause() {
    if (!m_clip || m_paused) return;
    m_paused = true;
    m_pausedAtMs = Clock::instance().nowMs();
}

void VideoStream::resume() {
    if (!m_clip || !m_paused) return;
    m_paused = false;
    // Started at 1000, paused at 3000 and resumed at 5000, the total grows by 2000, so at 6000 the
    // position is 3 s.
    m_pausedTotalMs += Clock::instance().nowMs() - m_pausedAtMs;
}

void VideoStream::togglePause() { m_paused ? resume() : pause(); }

void VideoStream::close() {
    cancelPending();
    if (m_hook) {
        FrameLoop::instance().removeHook(m_hook);
        m_hook = 0;
    }
    m_clip.reset();
    m_paused = false;
    m_completeSent = false;
    if (auto v = m_video.lock(); v && v->m_stream == this) v->show(nullptr);
}

double VideoStream::duration() const { return m_clip ? m_clip->duration() : 0.0; }

double VideoStream::time() const {
    if (!m_clip) return 0.0;
    // While paused, the moment of the pause stands in for now, so the position stays still.
    const std::int64_t now = m_paused ? m_pausedAtMs : Clock::instance().nowMs();
    const double seconds = static_cast<double>(now - m_startMs - m_pausedTotalMs) / 1000.0;
    return std::clamp(seconds, 0.0, m_clip->duration());
}

void VideoStream::update() {
    if (!m_clip) return;
    const double t = time();
    m_clip->showTime(t);
    if (!m_completeSent && t >= m_clip->duration()) {
        // Set before the dispatch, so a listener that leads back into update() causes no second
        // report.
        m_completeSent = true;
        VideoEvent ev(VideoEvent::PLAY_COMPLETE);
        dispatchEvent(ev);
    }
}

void VideoStream::attachVideo(const std::shared_ptr<Video>& video) {
    m_video = video;
    syncVideo();
}

void VideoStream::detachVideo(const Video* video) {
    if (m_video.lock().get() == video) m_video.reset();
}

void VideoStream::syncVideo() {
    auto v = m_video.lock();
    // A video that has moved to another stream keeps that stream's picture.
    if (!v || v->m_stream != this) return;
    v->show(m_clip ? m_clip->display() : nullptr);
}

}  // namespace velmora::rt
