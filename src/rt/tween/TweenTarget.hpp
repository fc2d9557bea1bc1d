#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace velmora::rt {

class DisplayObject;

// What a tween moves: named numeric properties read and written through functions, and a
// lifetime token. The target is never kept alive by a tween; once the token expires, every tween
// of the target ends silently. Targets with the same key are the same object for overwrite and
// kill.
class TweenTarget {
public:
    using Getter = std::function<std::optional<double>(std::string_view property)>;
    using Setter = std::function<bool(std::string_view property, double value)>;

    TweenTarget() = default;
    TweenTarget(std::weak_ptr<const void> life, const void* key, Getter get, Setter set);

    // A display object. Properties: x y scaleX scaleY scale rotation alpha width height,
    // autoAlpha (alpha, and visible exactly when alpha > 0), scrollRect.x scrollRect.y
    // scrollRect.width scrollRect.height (only while a clip rectangle is set) and the eight
    // colour transform fields colorTransform.redMultiplier ... colorTransform.alphaOffset.
    static TweenTarget of(const std::shared_ptr<DisplayObject>& object);
    template <class T, std::enable_if_t<std::is_base_of_v<DisplayObject, T>, int> = 0>
    TweenTarget(const std::shared_ptr<T>& object) : TweenTarget(of(std::shared_ptr<DisplayObject>(object))) {}
    // A plain number (counters, volumes): the one property "value".
    static TweenTarget ofValue(const std::shared_ptr<double>& value);

    const void* key() const { return m_key; }
    bool expired() const { return m_life.expired(); }
    std::optional<double> get(std::string_view property) const;
    bool set(std::string_view property, double value) const;

private:
    std::weak_ptr<const void> m_life;
    const void* m_key = nullptr;
    Getter m_get;
    Setter m_set;
};

}  // namespace velmora::rt
