#pragma once
#include <memory>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora {

// Holds the one instance of a shared dialog that is itself a display object (display objects
// live in shared pointers, so the dialog cannot be the singleton itself). Dropping the slot takes
// the dialog off the stage; the next use builds a new one.
template <class T>
class DialogSlot : public Singleton<DialogSlot<T>> {
public:
    explicit DialogSlot(typename Singleton<DialogSlot<T>>::Token) {}
    ~DialogSlot() {
        if (object)
            if (auto* p = object->parent()) p->removeChild(object.get());
    }
    static T& get() {
        auto& slot = Singleton<DialogSlot<T>>::instance();
        if (!slot.object) slot.object = T::make();
        return *slot.object;
    }
    static bool made() { return Singleton<DialogSlot<T>>::exists() && Singleton<DialogSlot<T>>::instance().object; }
    std::shared_ptr<T> object;
};

}  // namespace velmora
