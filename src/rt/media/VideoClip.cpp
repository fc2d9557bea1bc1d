/*
 * Plays a stopped movie clip as a video by turning a time into a frame number.
 */
#include "rt/media/VideoClip.hpp"

#include <algorithm>
#include <cmath>

#include "rt/display/MovieClip.hpp"

namespace velmora::rt {

MovieClipVideo::MovieClipVideo(std::shared_ptr<MovieClip> clip, double fps)
    : m_clip(std::move(clip)), m_fps(fps > 0 ? fps : 24.0) {
    if (m_clip) m_clip->gotoAndStop(1);
}

double MovieClipVideo::duration() const { return m_clip ? m_clip->totalFrames() / m_fps : 0.0; }

DisplayObjectPtr MovieClipVideo::display() { return m_clip; }

void MovieClipVideo::showTime(double seconds) {
    if (!m_clip) return;
    const int total = m_clip->totalFrames();
    // The tiny addend stops rounding errors from giving the frame before. At 24 fps, 0.5 s gives
    // frame 13; the end time is clamped to the last frame.
    const int frame = std::clamp(static_cast<int>(std::floor(seconds * m_fps + 1e-9)) + 1, 1, total);
    if (frame != m_clip->currentFrame() || m_clip->isPlaying()) m_clip->gotoAndStop(frame);
}

}  // namespace velmora::rt
