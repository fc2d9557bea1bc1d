#pragma once
#include "rt/display/Sprite.hpp"

namespace velmora::rt {

class VideoStream;

// The surface a video stream shows on: a width x height area (640 x 960 by default) holding the
// picture of the stream's clip.
class Video : public Sprite {
public:
    explicit Video(double width = 640, double height = 960);
    ~Video() override;

    // Shows the stream (null detaches). One stream per video; attaching another replaces it.
    void attachStream(VideoStream* stream);
    void clear();
    VideoStream* stream() const { return m_stream; }

    double videoWidth() const { return m_width; }
    double videoHeight() const { return m_height; }
    Rect contentBounds() const override { return {0, 0, m_width, m_height}; }

private:
    friend class VideoStream;
    void show(DisplayObjectPtr picture);

    double m_width;
    double m_height;
    VideoStream* m_stream = nullptr;
    DisplayObjectPtr m_picture;
};

}  // namespace velmora::rt
