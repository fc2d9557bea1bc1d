#include "org/utils/GCUtil.hpp"

#include "org/core/BitmapReuse.hpp"
#include "org/manager/ObjectPools.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/time/Clock.hpp"

namespace velmora {

namespace {
// Gives back the picture a picture object shows. A shared library picture only loses the
// holder's count; other pixels are freed.
void releasePicture(rt::Bitmap& bitmap) {
    if (auto* reuse = dynamic_cast<BitmapReuse*>(&bitmap)) {
        reuse->destroy();
        return;
    }
    if (auto pixels = bitmap.bitmapData()) {
        bitmap.setBitmapData(nullptr);
        ObjectPools::disposeBitmapData(pixels);
    }
}

// Picture objects deeper inside a container that is only detached still give their counts back.
void releaseNestedPictures(rt::DisplayObjectContainer& container) {
    for (const auto& child : std::vector<rt::DisplayObjectPtr>(container.children())) {
        if (auto* bitmap = dynamic_cast<BitmapReuse*>(child.get())) bitmap->destroy();
        else if (auto* c = child->asContainer()) releaseNestedPictures(*c);
    }
}
}  // namespace

void GCUtil::removeDisplayObject(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (!obj) return;
    if (obj->parent()) obj->parent()->removeChild(obj.get());
    if (auto* container = obj->asContainer()) {
        // (The runtime's clips carry no sound of their own, so there is no volume to mute.)
        if (auto* clip = dynamic_cast<rt::MovieClip*>(container)) clip->stop();
        while (container->numChildren() > 0) {
            rt::DisplayObjectPtr child = container->removeChildAt(0);
            if (!child) break;
            if (dynamic_cast<rt::MovieClip*>(child.get())) {
                removeDisplayObject(child);
            } else if (auto* shape = dynamic_cast<rt::Shape*>(child.get())) {
                shape->graphics().clear();
            } else if (auto* bitmap = dynamic_cast<rt::Bitmap*>(child.get())) {
                releasePicture(*bitmap);
            } else if (auto* c = child->asContainer()) {
                releaseNestedPictures(*c);
            }
        }
    } else if (auto* shape = dynamic_cast<rt::Shape*>(obj.get())) {
        shape->graphics().clear();
    } else if (auto* bitmap = dynamic_cast<rt::Bitmap*>(obj.get())) {
        releasePicture(*bitmap);
    }
    collect();
}

void GCUtil::collect() {
    const std::int64_t now = rt::Clock::instance().nowMs();
    if (now - lastGCcall <= 10000) return;
    lastGCcall = now;
    ++m_requests;  // the runtime frees memory as objects go; a full collection is a no-op here
}

}  // namespace velmora
