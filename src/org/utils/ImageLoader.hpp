#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/BitmapData.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class URLLoader;
class PictureLoader;
class MovieClip;
}  // namespace velmora::rt

namespace velmora {

// Shows one picture fetched by address: the clip "Image_Loading" while it works, the picture
// (stretched to the given size unless the real size is kept) when decoded, "Image_Error" after a
// failed download. load() can keep the file in the device store under a version: the address
// holds the version text, address + "=" + version the file's bytes in zlib format; a matching
// version loads without a download. loadFromCDN() is a plain downloader whose picture goes to
// the completion callback. An instance loads once.
class ImageLoader : public rt::Sprite {
public:
    // Completion: on the load road called with null, on the loadFromCDN road with the picture
    // (null when the content was not a picture). Error: no argument.
    using CompleteHandler = std::function<void(const rt::BitmapDataPtr&)>;
    using ErrorHandler = std::function<void()>;

    ImageLoader(double width, double height, bool useRealSize = false, CompleteHandler completeHandler = nullptr,
                bool showLoading = true, ErrorHandler errorHandler = nullptr);
    ~ImageLoader() override;

    void load(const std::string& url, const std::string& version = "0", bool save = false);
    void loadFromCDN(const std::string& name, bool isUrl = false);
    // Decodes picture-file bytes and shows them; nothing for no bytes.
    void loadByte(std::vector<std::uint8_t> bytes);
    // The bytes last handed to the decoder (after a save, their compressed form).
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    const std::string& url() const { return m_url; }
    bool loaded() const { return m_loaded; }
    // Stops loading: clips removed, pending download and decode dropped, completion forgotten.
    void destroy();

private:
    void removeClip(std::shared_ptr<rt::MovieClip>& clip);
    void show(const rt::BitmapDataPtr& picture);
    void downloadFailed();

    double m_width;
    double m_height;
    bool m_useRealSize;
    bool m_loaded = false;
    std::string m_url;
    std::string m_version = "0";
    bool m_save = false;
    std::vector<std::uint8_t> m_bytes;
    CompleteHandler m_completeHandler;
    ErrorHandler m_errorHandler;
    std::shared_ptr<rt::MovieClip> m_loading;
    std::shared_ptr<rt::MovieClip> m_errorImage;
    std::unique_ptr<rt::URLLoader> m_download;
    std::unique_ptr<rt::PictureLoader> m_cdn;
    std::uint64_t m_decode = 0;  // the pending decode's scheduled call
};

}  // namespace velmora
