/*
 * Builds tween targets and guards access to them: get() and set() check for a missing function or
 * an expired token before they call through.
 */
#include "rt/tween/TweenTarget.hpp"

namespace velmora::rt {

TweenTarget::TweenTarget(std::weak_ptr<const void> life, const void* key, Getter get, Setter set)
    : m_life(std::move(life)), m_key(key), m_get(std::move(get)), m_set(std::move(set)) {}

TweenTarget TweenTarget::ofValue(const std::shared_ptr<double>& value) {
    if (!value) return {};
    // Capturing the shared pointer itself would let the target keep its own number alive, and the
    // token would not expire.
    std::weak_ptr<double> weak = value;
    return TweenTarget(
        std::weak_ptr<const void>(value), value.get(),
        [weak](std::string_view p) -> std::optional<double> {
            auto v = weak.lock();
            if (!v || p != "value") return std::nullopt;
            return *v;
        },
        [weak](std::string_view p, double x) {
            auto v = weak.lock();
            if (!v || p != "value") return false;
            *v = x;
            return true;
        });
}

std::optional<double> TweenTarget::get(std::string_view property) const {
    if (!m_get || expired()) return std::nullopt;
    return m_get(property);
}

bool TweenTarget::set(std::string_view property, double value) const {
    if (!m_set || expired()) return false;
    return m_set(property, value);
}

}  // namespace velmora::rt
