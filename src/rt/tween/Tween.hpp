#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/tween/Ease.hpp"
#include "rt/tween/TweenTarget.hpp"

namespace velmora::rt {

// How a new tween treats tweens already on the same target.
enum class Overwrite {
    None,  // both run
    Auto,  // when the new tween starts, running tweens of the target lose the properties it moves
           // (a tween left with nothing to move ends without completing)
    All,   // at creation every tween of the target, pending or running, ends without completing
};

// Tint as a colour-transform motion: towards `amount` of colour (0xRRGGBB), or back to no tint
// when color is empty.
struct TintTo {
    std::optional<std::uint32_t> color;
    double amount = 1;
};

struct TweenVars {
    // End values (start values for from-tweens), in order.
    std::vector<std::pair<std::string, double>> props;
    double delay = 0;  // seconds before the motion starts
    Ease ease = kDefaultEase;
    std::function<void()> onUpdate;    // after every step that moved the target
    std::function<void()> onComplete;  // once, after the last step
    Overwrite overwrite = Overwrite::Auto;
    // Quadratic Bezier path: a control value per property; the property passes from its start
    // value towards the control value and ends on its end value.
    std::vector<std::pair<std::string, double>> bezier;
    std::optional<TintTo> tint;

    TweenVars& set(std::string name, double value) {
        props.emplace_back(std::move(name), value);
        return *this;
    }
};

// Time-based property tweens on the program clock, stepped by Tween::updateAll() once per frame
// (the frame loop's tween phase). Creation returns a handle; the engine keeps the tween alive
// until it ends, so the handle may be dropped.
class Tween {
public:
    // Moves the target's properties from their values when the tween starts (at creation without
    // a delay, else when the delay ends) to vars.props.
    static std::shared_ptr<Tween> to(const TweenTarget& target, double seconds, TweenVars vars);
    // Sets the properties to vars.props at once and moves them back to the values they had.
    static std::shared_ptr<Tween> from(const TweenTarget& target, double seconds, TweenVars vars);
    // Ends every tween of the target; with complete, each first jumps to its end values and runs
    // its onComplete.
    static void killTweensOf(const void* targetKey, bool complete = false);
    static void killTweensOf(const TweenTarget& target, bool complete = false) {
        killTweensOf(target.key(), complete);
    }
    static bool isTweening(const void* targetKey);
    // Steps every tween to Clock::nowMs(). Tweens created during the step wait for the next one.
    static void updateAll();
    static std::size_t activeCount();
    // Ends every tween without completing it (tests, shutdown).
    static void killAll();

    // --- the handle ---
    // Ends this tween without completing it.
    void kill();
    // Jumps to the end values and runs onComplete (when not ended already).
    void complete();
    bool active() const { return m_state != State::Done; }
    bool started() const { return m_state == State::Running || m_state == State::Done; }
    const TweenTarget& target() const { return m_target; }
    // Linear progress 0..1 of the motion.
    double progress() const { return m_progress; }

    // How a tween ended: it ran to its end, complete() made it jump there, or it was killed,
    // overwritten or lost its target.
    enum class End { Finished, Completed, Killed };
    // Called once when the tween ends (used by sequences).
    void setOnFinish(std::function<void(End)> fn) { m_onFinish = std::move(fn); }

    Tween(const TweenTarget& target, double seconds, TweenVars vars, bool isFrom);

private:
    enum class State { Pending, Running, Done };
    struct Prop {
        std::string name;
        double start = 0;
        double end = 0;
        std::optional<double> control;
        bool live = true;
    };
    static void registerTween(const std::shared_ptr<Tween>& t);
    void begin();
    bool render(double t);  // false when the target is gone
    void finish(End how);
    void dropOverlapping();
    bool moves(const std::string& name) const;

    TweenTarget m_target;
    double m_durationMs;
    std::int64_t m_startMs;
    TweenVars m_vars;
    bool m_isFrom;
    std::vector<Prop> m_props;
    State m_state = State::Pending;
    double m_progress = 0;
    std::function<void(End)> m_onFinish;
};

}  // namespace velmora::rt
