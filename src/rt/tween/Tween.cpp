/*
 * Keeps the live tweens in one registry and steps them against the program clock. to() and from()
 * register a tween, begin() captures its start and end values, render() writes the values for a
 * given progress, and finish() closes it and runs the end callbacks. Callbacks may create or kill
 * tweens, so the loops that can trigger them walk a copied list and check again whether a tween is
 * still active.
 */
#include "rt/tween/Tween.hpp"

#include <algorithm>
#include <exception>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt {
namespace {

std::vector<std::shared_ptr<Tween>>& registry() {
    static std::vector<std::shared_ptr<Tween>> r;
    // A static initialiser runs once, so the list is added to WorldRegistry only on the first
    // call.
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&r, "tweens", WorldRegistry::Kind::Keep, [] { Tween::killAll(); });
    return r;
}

void purge() {
    std::erase_if(registry(), [](const std::shared_ptr<Tween>& t) { return !t->active(); });
}

// An exception is logged and goes no further, so one failing callback does not keep the other
// tweens from being stepped.
void safeCall(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    std::function<void()> copy = fn;  // the callback may end or replace the tween that holds it
    try {
        copy();
    } catch (const std::exception& e) {
        logError("tween", std::string(what) + " failed: " + e.what());
    } catch (...) {
        logError("tween", std::string(what) + " failed");
    }
}

// The tweens of one target, held while their ends run callbacks that may change the registry.
// Most targets have none or one, so the whole registry is not copied.
std::vector<std::shared_ptr<Tween>> tweensOf(const void* targetKey) {
    std::vector<std::shared_ptr<Tween>> out;
    for (const auto& t : registry())
        if (t->target().key() == targetKey) out.push_back(t);
    return out;
}

// Property families that move the same thing.
std::string_view family(std::string_view p) {
    if (p == "autoAlpha") return "alpha";
    return p;
}
bool overlaps(std::string_view a, std::string_view b) {
    a = family(a);
    b = family(b);
    if (a == b) return true;
    // "scale" clashes with either axis, but scaleX and scaleY do not clash with each other and can
    // run in separate tweens.
    auto scalePair = [](std::string_view s, std::string_view o) {
        return s == "scale" && (o == "scaleX" || o == "scaleY");
    };
    return scalePair(a, b) || scalePair(b, a);
}

constexpr const char* kColorMultipliers[3] = {"colorTransform.redMultiplier", "colorTransform.greenMultiplier",
                                              "colorTransform.blueMultiplier"};
constexpr const char* kColorOffsets[3] = {"colorTransform.redOffset", "colorTransform.greenOffset",
                                          "colorTransform.blueOffset"};

}  // namespace

Tween::Tween(const TweenTarget& target, double seconds, TweenVars vars, bool isFrom)
    : m_target(target),
      m_durationMs(std::max(0.0, seconds) * 1000.0),
      m_startMs(Clock::instance().nowMs() + static_cast<std::int64_t>(std::max(0.0, vars.delay) * 1000.0 + 0.5)),
      m_vars(std::move(vars)),
      m_isFrom(isFrom) {
    if (!m_vars.ease) m_vars.ease = kDefaultEase;
}

void Tween::registerTween(const std::shared_ptr<Tween>& t) {
    // This has to come before the push_back, or the new tween would be among those killed.
    if (t->m_vars.overwrite == Overwrite::All) killTweensOf(t->m_target.key(), false);
    registry().push_back(t);
}

std::shared_ptr<Tween> Tween::to(const TweenTarget& target, double seconds, TweenVars vars) {
    auto t = std::make_shared<Tween>(target, seconds, std::move(vars), false);
    registerTween(t);
    // Without a delay the motion starts now: its start values and overwrite are taken at once.
    if (t->m_startMs <= Clock::instance().nowMs()) {
        t->begin();
        // begin() may end other tweens, whose finish callbacks may kill this one. Without the
        // check an ended tween would be set running again.
        if (t->active()) t->m_state = State::Running;
    }
    return t;
}

std::shared_ptr<Tween> Tween::from(const TweenTarget& target, double seconds, TweenVars vars) {
    auto t = std::make_shared<Tween>(target, seconds, std::move(vars), true);
    registerTween(t);
    // The start values show at once, even while the tween waits for its delay.
    t->begin();
    if (!t->render(0)) {
        t->finish(End::Killed);
        return t;
    }
    if (t->m_startMs <= Clock::instance().nowMs()) t->m_state = State::Running;
    return t;
}

bool Tween::moves(const std::string& name) const {
    return std::any_of(m_props.begin(), m_props.end(),
                       [&](const Prop& p) { return p.live && overlaps(p.name, name); });
}

void Tween::begin() {
    // A filled m_props means the values are already captured. A delayed from-tween captures at
    // creation, and updateAll() calls this again when its delay ends.
    if (!m_props.empty() || m_state != State::Pending) return;
    auto add = [&](const std::string& name, double value) {
        auto current = m_target.get(name);
        if (!current) {
            logDebug("tween", "property not tweenable: " + name);
            return;
        }
        Prop p;
        p.name = name;
        // A from-tween swaps the two ends: with the property at 100 and a given value of 20, it
        // runs from 20 to 100.
        p.start = m_isFrom ? value : *current;
        p.end = m_isFrom ? *current : value;
        for (const auto& [bn, bv] : m_vars.bezier)
            if (bn == name) p.control = bv;
        m_props.push_back(std::move(p));
    };
    for (const auto& [name, value] : m_vars.props) {
        // "scale" moves both axes, each from its own value.
        if (name == "scale" && m_target.get("scaleX") && m_target.get("scaleY")) {
            add("scaleX", value);
            add("scaleY", value);
        } else {
            add(name, value);
        }
    }
    if (m_vars.tint) {
        const double a = std::clamp(m_vars.tint->amount, 0.0, 1.0);
        const std::uint32_t c = m_vars.tint->color.value_or(0);
        const bool on = m_vars.tint->color.has_value();
        for (int i = 0; i < 3; ++i) {
            // Shifts of 16, 8 and 0 pick red, green and blue. Colour 0xFF8000 with amount 0.25
            // gives multipliers of 0.75 and offsets of 63.75, 32 and 0.
            const double channel = static_cast<double>((c >> (16 - 8 * i)) & 0xff);
            add(kColorMultipliers[i], on ? 1 - a : 1);
            add(kColorOffsets[i], on ? channel * a : 0);
        }
    }
    // Must follow the capture, because dropOverlapping() compares the other tweens with this one's
    // m_props.
    if (m_vars.overwrite == Overwrite::Auto) dropOverlapping();
    // Marks the capture as done even when nothing was tweenable.
    if (m_props.empty()) m_props.push_back(Prop{"", 0, 0, std::nullopt, false});
}

void Tween::dropOverlapping() {
    const auto snapshot = tweensOf(m_target.key());
    for (const auto& other : snapshot) {
        if (other.get() == this || !other->active()) continue;
        // Only tweens that already affect the target lose properties: running ones, and
        // from-tweens whose start values are showing during their delay. A to-tween still waiting
        // is left alone.
        if (other->m_state != State::Running && !(other->m_isFrom && !other->m_props.empty())) continue;
        bool anyLeft = false;
        for (auto& op : other->m_props) {
            if (!op.live) continue;
            if (moves(op.name))
                op.live = false;
            else
                anyLeft = true;
        }
        if (!anyLeft) other->finish(End::Killed);
    }
}

bool Tween::render(double t) {
    if (m_target.expired()) return false;
    const bool atEnd = t >= 1;
    // The last step bypasses the easing and writes p.end itself, so the final value is exact
    // whatever the easing returns.
    const double e = atEnd ? 1.0 : m_vars.ease(t);
    for (const auto& p : m_props) {
        if (!p.live) continue;
        double v;
        if (atEnd) {
            v = p.end;
        } else if (p.control) {
            // With start 0, control 100 and end 0, e = 0.5 gives 50: the control value pulls the
            // path without being reached.
            const double u = 1 - e;
            v = u * u * p.start + 2 * u * e * *p.control + e * e * p.end;
        } else {
            v = p.start + (p.end - p.start) * e;
        }
        m_target.set(p.name, v);
    }
    return true;
}

void Tween::finish(End how) {
    if (m_state == State::Done) return;
    // Set before the callbacks run, so a kill() or complete() from inside one returns without
    // ending the tween twice.
    m_state = State::Done;
    if (how != End::Killed) safeCall(m_vars.onComplete, "onComplete");
    if (m_onFinish) {
        auto fn = std::move(m_onFinish);
        m_onFinish = nullptr;
        fn(how);
    }
    // Callbacks may hold the target or other tweens; drop them now that the tween is over.
    m_vars.onComplete = nullptr;
    m_vars.onUpdate = nullptr;
}

void Tween::kill() {
    finish(End::Killed);
    purge();
}

void Tween::complete() {
    if (m_state == State::Done) return;
    // A tween still in its delay captures its values here, so that render(1) has end values to
    // write.
    begin();
    m_state = State::Running;
    m_progress = 1;
    if (!render(1)) {
        finish(End::Killed);
        purge();
        return;
    }
    // If onUpdate kills the tween, the finish() below has no effect and onComplete does not run.
    safeCall(m_vars.onUpdate, "onUpdate");
    finish(End::Completed);
    purge();
}

void Tween::killTweensOf(const void* targetKey, bool complete) {
    // Empty targets share the null key; this keeps them from being handled as one object.
    if (!targetKey) return;
    const auto snapshot = tweensOf(targetKey);
    for (const auto& t : snapshot) {
        if (!t->active()) continue;
        if (complete)
            t->complete();
        else
            t->finish(End::Killed);
    }
    purge();
}

bool Tween::isTweening(const void* targetKey) {
    return std::any_of(registry().begin(), registry().end(), [&](const std::shared_ptr<Tween>& t) {
        // A new object may reuse the address of one that is gone, so a tween with an expired
        // target must not count.
        return t->active() && t->m_target.key() == targetKey && !t->m_target.expired();
    });
}

void Tween::updateAll() {
    // Read once, so that all tweens of this step see the same time.
    const std::int64_t now = Clock::instance().nowMs();
    const auto snapshot = registry();
    for (const auto& t : snapshot) {
        if (!t->active()) continue;
        if (t->m_target.expired()) {
            t->finish(End::Killed);
            continue;
        }
        if (now < t->m_startMs) continue;
        if (t->m_state == State::Pending) {
            t->begin();
            if (!t->active()) continue;
            t->m_state = State::Running;
        }
        // Progress comes from the time since the start, not from frame steps, so a late frame
        // catches up: 250 ms into a 1000 ms tween gives 0.25. A zero duration goes straight to 1,
        // which avoids a division by zero.
        const double elapsed = static_cast<double>(now - t->m_startMs);
        t->m_progress = t->m_durationMs <= 0 ? 1.0 : std::min(1.0, elapsed / t->m_durationMs);
        if (!t->render(t->m_progress)) {
            t->finish(End::Killed);
            continue;
        }
        safeCall(t->m_vars.onUpdate, "onUpdate");
        if (t->active() && t->m_progress >= 1) t->finish(End::Finished);
    }
    purge();
}

std::size_t Tween::activeCount() {
    return static_cast<std::size_t>(std::count_if(registry().begin(), registry().end(),
                                                  [](const std::shared_ptr<Tween>& t) { return t->active(); }));
}

void Tween::killAll() {
    const auto snapshot = registry();
    for (const auto& t : snapshot) t->finish(End::Killed);
    registry().clear();
}

}  // namespace velmora::rt
