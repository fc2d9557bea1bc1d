/*
 * Turns a received body into a smoothed bitmap, inflating it first where that succeeds.
 */
#include "org/core/loader/AbcLoaderBinary.hpp"

#include "org/utils/StringUtil.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"

namespace velmora {

AbcLoaderBinary::AbcLoaderBinary(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
    : AbcLoaderBase(std::move(url), std::move(responder), StringUtil::onewordUp(name)) {}

void AbcLoaderBinary::finish(std::vector<std::uint8_t> body) {
    rt::zlib::Inflated inflated = rt::zlib::uncompress(body);
    if (inflated.status == rt::zlib::Status::Ok) body = std::move(inflated.bytes);
    std::shared_ptr<rt::BitmapData> data = rt::BitmapData::fromBytes(body);
    if (!data || data->disposed() || data->width() == 0 || data->height() == 0) {
        // m_picture is left alone here, so after a failed restart picture() still returns the
        // earlier bitmap.
        reportFault();
        return;
    }
    // Stored before reportResult, because the responder may ask for picture() inside onResult.
    m_picture = std::make_shared<rt::Bitmap>(data);
    m_picture->setSmoothing(true);
    reportResult();
}

}  // namespace velmora
