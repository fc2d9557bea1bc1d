/*
 * Wraps a URLLoader and sends its events on as the picture loader's own, so listeners never deal
 * with the inner loader. Progress, status and error events are rebuilt and dispatched again at
 * once. Completion is held back until the bytes decode, and becomes an I/O error when they don't.
 */
#include "rt/net/PictureLoader.hpp"

#include "rt/display/BitmapData.hpp"

namespace velmora::rt {

PictureLoader::PictureLoader() {
    m_loader.addEventListener(ProgressEvent::PROGRESS, [this](Event& e) {
        auto& pe = static_cast<ProgressEvent&>(e);
        ProgressEvent out(ProgressEvent::PROGRESS, pe.bytesLoaded(), pe.bytesTotal());
        dispatchEvent(out);
    });
    m_loader.addEventListener(HTTPStatusEvent::HTTP_STATUS, [this](Event& e) {
        HTTPStatusEvent out(HTTPStatusEvent::HTTP_STATUS, static_cast<HTTPStatusEvent&>(e).status());
        dispatchEvent(out);
    });
    m_loader.addEventListener(IOErrorEvent::IO_ERROR, [this](Event& e) {
        IOErrorEvent out(IOErrorEvent::IO_ERROR, static_cast<IOErrorEvent&>(e).text());
        dispatchEvent(out);
    });
    m_loader.addEventListener(Event::COMPLETE, [this](Event&) {
        auto picture = BitmapData::fromBytes(m_loader.data());
        // A decoded result with a zero width or height counts as a failure too, so m_bitmap stays
        // null as load() left it.
        if (!picture || picture->width() <= 0 || picture->height() <= 0) {
            IOErrorEvent out(IOErrorEvent::IO_ERROR, "not a picture");
            dispatchEvent(out);
            return;
        }
        m_bitmap = std::move(picture);
        dispatchEvent(Event::COMPLETE);
    });
}

PictureLoader::~PictureLoader() { m_loader.close(); }

void PictureLoader::load(const URLRequest& request) {
    // Drops the previous picture first, so bitmapData() is null until the new one has decoded.
    m_bitmap.reset();
    m_loader.load(request);
}

void PictureLoader::close() { m_loader.close(); }

}  // namespace velmora::rt
