#pragma once
#include <memory>

#include "rt/events/EventDispatcher.hpp"
#include "rt/net/URLLoader.hpp"

namespace velmora::rt {

class BitmapData;

// Downloads a picture (or reads it from the asset roots) and decodes it in one step.
// Events: ProgressEvent::PROGRESS, HTTPStatusEvent::HTTP_STATUS, then Event::COMPLETE with
// bitmapData() set, or IOErrorEvent::IO_ERROR when the load fails or the bytes are not a picture.
// close() and destruction cancel: nothing is dispatched afterwards.
class PictureLoader : public EventDispatcher {
public:
    PictureLoader();
    ~PictureLoader() override;

    void load(const URLRequest& request);
    void close();
    bool loading() const { return m_loader.loading(); }

    std::shared_ptr<BitmapData> bitmapData() const { return m_bitmap; }
    // The raw bytes of the last load.
    const std::vector<std::uint8_t>& data() const { return m_loader.data(); }
    int httpStatus() const { return m_loader.httpStatus(); }

private:
    URLLoader m_loader;
    std::shared_ptr<BitmapData> m_bitmap;
};

}  // namespace velmora::rt
