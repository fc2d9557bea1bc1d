/*
 * Shows a picture by class name from the shared pool, or has the pool download it when it is not
 * there. The name setter does all the loading, also for the constructor, and destroy() hands the
 * pixels back to the pool. Readers get clones, so the pooled pixels stay under the pool's count.
 */
#include "org/core/BitmapReuse.hpp"

#include "org/manager/ObjectPools.hpp"

namespace velmora {

BitmapReuse::BitmapReuse(const std::string& className, bool smoothing, bool isDefault, CompleteFunc completeFunc)
    : rt::Bitmap(nullptr, smoothing), m_isDeault(isDefault), m_commpleFunc(std::move(completeFunc)) {
    setBitmapDataClassName(className);
}

BitmapReuse::~BitmapReuse() {
    // A holder that goes away gives its count back, so the shared picture can be freed.
    if (rt::Bitmap::bitmapData() && ObjectPools::exists()) ObjectPools::disposeBitmapData(rt::Bitmap::bitmapData());
}

void BitmapReuse::showPixels(rt::BitmapDataPtr pixels) { setBitmapData(std::move(pixels)); }

void BitmapReuse::setBitmapDataClassName(const std::string& name) {
    if (name.empty() || name == m_className) return;
    // destroy() also clears the name, so the new name must be stored after it.
    if (rt::Bitmap::bitmapData()) destroy();
    m_className = name;
    if (auto shared = ObjectPools::fetchBitmapData(name)) {
        showPixels(shared);
        return;
    }
    // The download can end after this object is gone, so both callbacks test the token before
    // using this. The completion callback runs only after a delivered download, not for a picture
    // the pool already had.
    std::weak_ptr<bool> alive = aliveToken();
    auto copy = ObjectPools::fetchFromCDN(
        name,
        [this, alive](const rt::BitmapDataPtr& picture) {
            if (alive.expired()) return;
            if (!picture) return;
            // Whatever was shown meanwhile is given back first; the downloaded picture is ours.
            if (rt::Bitmap::bitmapData()) ObjectPools::disposeBitmapData(rt::Bitmap::bitmapData());
            showPixels(picture);
            if (m_commpleFunc) m_commpleFunc(*this);
        },
        [this, alive] {
            if (alive.expired()) return;
            if (m_isDeault && !rt::Bitmap::bitmapData()) showPixels(ObjectPools::defaultBitmapData());
        });
    if (copy) showPixels(copy);
}

rt::BitmapDataPtr BitmapReuse::bitmapData() const {
    auto shown = rt::Bitmap::bitmapData();
    if (!shown) {
        auto blank = std::make_shared<rt::BitmapData>(100, 100, true, 0);
        const_cast<BitmapReuse*>(this)->showPixels(blank);
        return blank->clone();
    }
    auto copy = shown->clone();
    return copy ? copy : std::make_shared<rt::BitmapData>(shown->width(), shown->height(), true, 0);
}

void BitmapReuse::destroy() {
    if (auto shown = rt::Bitmap::bitmapData()) {
        // The object lets go of the pixels before the pool may free them.
        showPixels(nullptr);
        ObjectPools::disposeBitmapData(shown);
    }
    m_className.clear();
}

}  // namespace velmora
