/*
 * Fetches a picture, decodes it and puts it on the display list, keeping it in the device store
 * when asked. load() looks in the store first and downloads otherwise; both ways lead to
 * loadByte(), which schedules the decode, and then to show(), which swaps the clips for the
 * picture and reports completion. loadFromCDN() leaves that path and hands its result to the
 * callback without displaying it. Whichever of the two is accepted first uses up the instance,
 * even when the fetch fails.
 */
#include "org/utils/ImageLoader.hpp"

#include "org/data/enum/Constants.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Event.hpp"
#include "rt/net/IOErrorEvent.hpp"
#include "rt/net/PictureLoader.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {

namespace {
// Falls back to an empty clip when the linkage gives nothing or something that is not a clip, so
// callers can add the result without a null check.
std::shared_ptr<rt::MovieClip> makeClip(const char* linkage) {
    auto obj = ClassUtil::getInstanceByLinkage(linkage);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(obj);
    return clip ? clip : std::make_shared<rt::MovieClip>();
}
}  // namespace

ImageLoader::ImageLoader(double width, double height, bool useRealSize, CompleteHandler completeHandler,
                         bool showLoading, ErrorHandler errorHandler)
    : m_width(width),
      m_height(height),
      m_useRealSize(useRealSize),
      m_completeHandler(std::move(completeHandler)),
      m_errorHandler(std::move(errorHandler)) {
    if (showLoading) {
        m_loading = makeClip("Image_Loading");
        addChild(m_loading);
    }
}

ImageLoader::~ImageLoader() {
    if (m_decode) rt::Scheduler::instance().clearTimeout(m_decode);
}

void ImageLoader::load(const std::string& url, const std::string& version, bool save) {
    // An empty address returns before m_loaded is set, so it does not use up the one load.
    if (url.empty() || m_loaded) return;
    m_loaded = true;
    m_url = url;
    m_version = version;
    m_save = save;

    if (auto store = rt::DeviceStore::current()) {
        if (auto stored = store->getString(url)) {
            // The second key is built from the stored version, not the requested one, so outdated
            // bytes can be found and removed. With "3" stored and "4" asked for, the bytes kept
            // for "3" are read, rejected and deleted, and the download starts.
            const std::string dataKey = url + "=" + *stored;
            auto data = store->get(dataKey);
            if (*stored == version && data) {
                auto inflated = rt::zlib::uncompress(*data);
                if (inflated.status == rt::zlib::Status::Ok) {
                    loadByte(std::move(inflated.bytes));
                    return;
                }
                rt::logWarn("image", "cached picture of " + url + " does not decompress; downloading it again");
            }
            (void)store->remove(url);
            if (data) (void)store->remove(dataKey);
        }
    }

    m_download = std::make_unique<rt::URLLoader>();
    m_download->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        // The body is copied out before the reset, which destroys the loader that holds it.
        std::vector<std::uint8_t> body = m_download->data();
        m_download.reset();  // safe: the loader's dispatch stops once it is destroyed
        loadByte(std::move(body));
    });
    m_download->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) {
        m_download.reset();
        downloadFailed();
    });
    rt::URLRequest request;
    request.url = url;
    m_download->load(request);
}

void ImageLoader::downloadFailed() {
    removeClip(m_loading);
    if (!m_errorImage) m_errorImage = makeClip("Image_Error");
    addChild(m_errorImage);
    if (m_errorHandler) m_errorHandler();
}

void ImageLoader::loadByte(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    m_bytes = std::move(bytes);
    // A second call before the decode has run replaces the bytes and cancels the earlier decode,
    // so only the later picture is decoded.
    if (m_decode) rt::Scheduler::instance().clearTimeout(m_decode);
    // Decoding answers later, as a decoder of file bytes does; the object may be gone by then.
    std::weak_ptr<bool> alive = aliveToken();
    m_decode = rt::Scheduler::instance().setTimeout(0, [this, alive] {
        if (alive.expired()) return;
        // Zero marks that no call is pending, so destroy() and the destructor do not cancel a
        // finished one.
        m_decode = 0;
        auto picture = rt::BitmapData::fromBytes(m_bytes);
        if (!picture || picture->width() == 0 || picture->height() == 0) return;  // not a picture: nothing answers
        show(picture);
    });
}

void ImageLoader::show(const rt::BitmapDataPtr& picture) {
    removeClip(m_loading);
    removeClip(m_errorImage);
    // With both clips gone, a child left at index 0 is normally the picture of an earlier
    // loadByte() call.
    if (numChildren() > 0) removeChildAt(0);
    auto bitmap = std::make_shared<rt::Bitmap>(picture, true);
    addChild(bitmap);
    if (!m_useRealSize) {
        bitmap->setWidth(m_width);
        bitmap->setHeight(m_height);
    }
    if (m_save) {
        if (auto store = rt::DeviceStore::current()) {
            (void)store->setString(m_url, m_version);
            m_bytes = rt::zlib::compress(m_bytes);
            (void)store->set(m_url + "=" + m_version, m_bytes);
        }
    }
    if (m_completeHandler) m_completeHandler(nullptr);
}

void ImageLoader::loadFromCDN(const std::string& name, bool isUrl) {
    if (name.empty() || m_loaded) return;
    m_loaded = true;
    std::string address = name;
    if (!isUrl) {
        const std::string server = GlobalManager::exists() ? GlobalManager::instance().imgUrlServer : std::string();
        if (server.empty()) {
            // Without an image server a bare name would read a local file of that name: fail instead.
            rt::logWarn("image", "no image server address for " + name);
            // The failure is reported from a scheduled call, after loadFromCDN() has returned. It
            // borrows m_decode, so destroy() cancels it too.
            std::weak_ptr<bool> alive = aliveToken();
            m_decode = rt::Scheduler::instance().setTimeout(0, [this, alive] {
                if (alive.expired()) return;
                m_decode = 0;
                if (m_errorHandler) m_errorHandler();
            });
            return;
        }
        // The parts are joined as they are, so imgUrlServer must bring its own trailing separator.
        address = server + name + "." + Constants::IMG_EXTENSION;
    }
    m_url = address;
    m_cdn = std::make_unique<rt::PictureLoader>();
    m_cdn->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        rt::BitmapDataPtr picture = m_cdn->bitmapData();
        if (picture && (picture->width() == 0 || picture->height() == 0)) picture.reset();
        m_cdn.reset();
        auto done = m_completeHandler;  // the handler may drop this loader
        if (done) done(picture);
    });
    m_cdn->addEventListener(rt::IOErrorEvent::IO_ERROR, [this](rt::Event&) {
        m_cdn.reset();
        auto failed = m_errorHandler;
        if (failed) failed();
    });
    rt::URLRequest request;
    request.url = address;
    m_cdn->load(request);
}

// Takes the member by reference and empties it, so repeated calls do nothing.
void ImageLoader::removeClip(std::shared_ptr<rt::MovieClip>& clip) {
    if (!clip) return;
    clip->stop();
    if (clip->parent()) clip->parent()->removeChild(clip.get());
    clip.reset();
}

// A picture already shown stays, and m_loaded is left as it is, so this does not ready the object
// for another load.
void ImageLoader::destroy() {
    removeClip(m_loading);
    removeClip(m_errorImage);
    m_download.reset();
    m_cdn.reset();
    if (m_decode) rt::Scheduler::instance().clearTimeout(m_decode);
    m_decode = 0;
    m_completeHandler = nullptr;
}

}  // namespace velmora
