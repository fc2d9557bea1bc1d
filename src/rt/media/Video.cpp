/*
 * Links a display node and its stream in both directions and shows the stream's picture as a
 * child.
 */
#include "rt/media/Video.hpp"

#include "rt/media/VideoStream.hpp"

namespace velmora::rt {

Video::Video(double width, double height) : m_width(width), m_height(height) {}

Video::~Video() {
    if (m_stream) m_stream->detachVideo(this);
}

void Video::attachStream(VideoStream* stream) {
    if (stream == m_stream) return;
    if (m_stream) m_stream->detachVideo(this);
    m_stream = nullptr;
    show(nullptr);
    if (!stream) return;
    auto self = std::dynamic_pointer_cast<Video>(shared_from_this());
    // Must be set before attachVideo(), since the stream's syncVideo() shows a picture only on a
    // video that already points back to it.
    m_stream = stream;
    stream->attachVideo(self);
}

void Video::clear() { show(nullptr); }

void Video::show(DisplayObjectPtr picture) {
    if (picture == m_picture) return;
    if (m_picture && m_picture->parent() == this) removeChild(m_picture);
    m_picture = std::move(picture);
    if (m_picture) addChild(m_picture);
    invalidate();
}

}  // namespace velmora::rt
