/*
 * Lets tweens move display objects by mapping property names to getters and setters.
 * TweenTarget::of wraps getDisplay and setDisplay in two lambdas, with a weak pointer as the
 * lifetime token and the object's address as the key. A prefixed name works on a copy of the whole
 * colour transform or clip rectangle, and only a write puts that copy back.
 */
#include "rt/display/DisplayObject.hpp"
#include "rt/tween/TweenTarget.hpp"

// The display-object adapter of tween targets (kept apart so plain-value tweens need no display code).
namespace velmora::rt {
namespace {

// The returned pointer points into ct, so it lives only as long as the caller's copy. Null means
// the field name is unknown.
double* colorField(ColorTransform& ct, std::string_view name) {
    if (name == "redMultiplier") return &ct.redMultiplier;
    if (name == "greenMultiplier") return &ct.greenMultiplier;
    if (name == "blueMultiplier") return &ct.blueMultiplier;
    if (name == "alphaMultiplier") return &ct.alphaMultiplier;
    if (name == "redOffset") return &ct.redOffset;
    if (name == "greenOffset") return &ct.greenOffset;
    if (name == "blueOffset") return &ct.blueOffset;
    if (name == "alphaOffset") return &ct.alphaOffset;
    return nullptr;
}

double* rectField(Rect& r, std::string_view name) {
    if (name == "x") return &r.x;
    if (name == "y") return &r.y;
    if (name == "width") return &r.width;
    if (name == "height") return &r.height;
    return nullptr;
}

constexpr std::string_view kColorPrefix = "colorTransform.";
constexpr std::string_view kRectPrefix = "scrollRect.";

std::optional<double> getDisplay(const DisplayObject& d, std::string_view p) {
    if (p == "x") return d.x();
    if (p == "y") return d.y();
    // Reading "scale" reports the x axis alone. Tween::begin() splits "scale" into both axes, so
    // uneven axes each keep their own start value.
    if (p == "scaleX" || p == "scale") return d.scaleX();
    if (p == "scaleY") return d.scaleY();
    if (p == "rotation") return d.rotation();
    if (p == "alpha" || p == "autoAlpha") return d.alpha();
    if (p == "width") return d.width();
    if (p == "height") return d.height();
    if (p.starts_with(kColorPrefix)) {
        ColorTransform ct = d.colorTransform();
        if (double* f = colorField(ct, p.substr(kColorPrefix.size()))) return *f;
        return std::nullopt;
    }
    // Without a clip rectangle this falls through to nullopt, and a tween that is starting then
    // skips the property.
    if (p.starts_with(kRectPrefix) && d.scrollRect()) {
        Rect r = *d.scrollRect();
        if (double* f = rectField(r, p.substr(kRectPrefix.size()))) return *f;
    }
    return std::nullopt;
}

bool setDisplay(DisplayObject& d, std::string_view p, double v) {
    if (p == "x") {
        d.setX(v);
    } else if (p == "y") {
        d.setY(v);
    } else if (p == "scaleX") {
        d.setScaleX(v);
    } else if (p == "scaleY") {
        d.setScaleY(v);
    } else if (p == "scale") {
        d.setScaleX(v);
        d.setScaleY(v);
    } else if (p == "rotation") {
        d.setRotation(v);
    } else if (p == "alpha") {
        d.setAlpha(v);
    } else if (p == "autoAlpha") {
        d.setAlpha(v);
        // The step that reaches 0 hides the object, and a later step above 0 shows it again.
        d.setVisible(v > 0);
    } else if (p == "width") {
        d.setWidth(v);
    } else if (p == "height") {
        d.setHeight(v);
    } else if (p.starts_with(kColorPrefix)) {
        // The transform is changed as a copy and set as a whole, so the other seven fields keep
        // their current values.
        ColorTransform ct = d.colorTransform();
        double* f = colorField(ct, p.substr(kColorPrefix.size()));
        if (!f) return false;
        *f = v;
        d.setColorTransform(ct);
    } else if (p.starts_with(kRectPrefix)) {
        if (!d.scrollRect()) return false;
        Rect r = *d.scrollRect();
        double* f = rectField(r, p.substr(kRectPrefix.size()));
        if (!f) return false;
        *f = v;
        d.setScrollRect(r);
    } else {
        return false;
    }
    return true;
}

}  // namespace

TweenTarget TweenTarget::of(const std::shared_ptr<DisplayObject>& object) {
    // The empty target has a null key and no functions, so its reads give nullopt and its writes
    // give false.
    if (!object) return {};
    // The target calls these only while its lifetime token is alive, so they hold a plain
    // pointer: small enough for the functions to keep in place (no allocation per target or copy).
    DisplayObject* d = object.get();
    return TweenTarget(
        std::weak_ptr<const void>(object), d,
        [d](std::string_view p) -> std::optional<double> { return getDisplay(*d, p); },
        [d](std::string_view p, double v) { return setDisplay(*d, p, v); });
}

}  // namespace velmora::rt
