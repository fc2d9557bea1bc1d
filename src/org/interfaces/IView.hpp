#pragma once
#include <memory>

#include "org/interfaces/IVO.hpp"

namespace velmora::rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace velmora::rt

namespace velmora {

// The view contract: every screen, panel and component takes a payload, binds an editor-made
// layout and can take or refuse input.
class IView {
public:
    virtual ~IView() = default;
    // Takes a payload (or none: a plain refresh) and shows it.
    virtual void updata(const std::shared_ptr<IVO>& payload) = 0;
    // Binds the view to the layout clip (see AbcView).
    virtual void bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all = false) = 0;
    // Replaces the bound "_DB" pieces by the source's children of the same names.
    virtual void replaceByInstance(rt::DisplayObjectContainer& source) = 0;
    // Puts newObj in oldObj's place (transform, index, field).
    virtual void replaceView(const std::shared_ptr<rt::DisplayObject>& oldObj,
                             const std::shared_ptr<rt::DisplayObject>& newObj) = 0;
    virtual void active() = 0;
    virtual void resting() = 0;
    virtual double getWidth() const = 0;
    virtual double getHeight() const = 0;
};

}  // namespace velmora
