#pragma once
#include <memory>

#include "rt/display/DisplayObject.hpp"

namespace velmora::rt {

class MovieClip;

// What a video stream plays: an authored animation that can show any moment of its run.
class VideoClip {
public:
    virtual ~VideoClip() = default;
    // Length in seconds.
    virtual double duration() const = 0;
    // The picture shown by a Video the stream is attached to.
    virtual DisplayObjectPtr display() = 0;
    // Shows the moment `seconds` after the start (0..duration).
    virtual void showTime(double seconds) = 0;
};

// A clip timeline as a video: frame n is shown from (n - 1) / fps seconds on. The clip is stopped
// so that only the stream's position moves it; duration = totalFrames / fps.
class MovieClipVideo : public VideoClip {
public:
    explicit MovieClipVideo(std::shared_ptr<MovieClip> clip, double fps = 24.0);
    double duration() const override;
    DisplayObjectPtr display() override;
    void showTime(double seconds) override;
    const std::shared_ptr<MovieClip>& clip() const { return m_clip; }

private:
    std::shared_ptr<MovieClip> m_clip;
    double m_fps;
};

}  // namespace velmora::rt
