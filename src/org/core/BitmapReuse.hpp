#pragma once
#include <functional>
#include <memory>
#include <string>

#include "rt/display/Bitmap.hpp"

namespace velmora {

// A picture object that shows a library picture by class name. Library pixels are shared by
// count with every other holder of the same name (ObjectPools); a name the library lacks is
// fetched from the image server, and a failed download shows the stand-by picture "unknown_bg"
// when asked to. The object holds at most one count, given back by destroy() or by the next
// change of name.
class BitmapReuse : public rt::Bitmap {
public:
    using CompleteFunc = std::function<void(BitmapReuse&)>;

    explicit BitmapReuse(const std::string& className = "", bool smoothing = false, bool isDefault = true,
                         CompleteFunc completeFunc = nullptr);
    ~BitmapReuse() override;

    const std::string& bitmapDataClassName() const { return m_className; }
    // A non-empty name other than the current one loads that picture; anything else does nothing.
    void setBitmapDataClassName(const std::string& name);
    // A copy of the pixels shown, owned by the reader (who frees it). With nothing shown, a blank
    // 100 x 100 transparent picture becomes the shown one and the reader gets a copy of it.
    // The shared or shown pixels themselves are never handed out, so no reader can free them.
    rt::BitmapDataPtr bitmapData() const;
    // Gives the shown pixels back (one count down for a library picture), shows nothing and
    // forgets the name.
    void destroy();

private:
    void showPixels(rt::BitmapDataPtr pixels);

    std::string m_className;
    bool m_isDeault;
    CompleteFunc m_commpleFunc;
};

}  // namespace velmora
