#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "rt/tween/Tween.hpp"

namespace velmora::rt {

// Tweens of one target played one after another, once or forever ("blink to 0.3 and back,
// until cleared"). Each step starts from where the previous one left the target. The running
// sequence keeps itself alive; clear() stops it where it is. When a step is killed (by
// Tween::killTweensOf, an overwriting tween or the target going away) the sequence ends; when a
// step is completed by killTweensOf(target, true) the sequence ends after that step.
class TweenSequence : public std::enable_shared_from_this<TweenSequence> {
public:
    static std::shared_ptr<TweenSequence> create(const TweenTarget& target, bool loop = false);

    // Appends a step (vars.overwrite is ignored: steps never overwrite each other).
    TweenSequence& to(double seconds, TweenVars vars);
    // Starts from the first step; no effect while running or without steps.
    void start();
    // Stops the running step where it is; onComplete does not run.
    void clear();
    bool running() const { return m_running; }
    bool loops() const { return m_loop; }
    std::size_t stepCount() const { return m_steps.size(); }
    // Index of the step that is playing (meaningful while running).
    std::size_t currentStep() const { return m_index; }
    // Runs once when a sequence that does not loop plays its last step to the end.
    void setOnComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }

    TweenSequence(const TweenTarget& target, bool loop);

private:
    struct Step {
        double seconds;
        TweenVars vars;
    };
    void play(std::size_t index);
    TweenTarget m_target;
    bool m_loop;
    bool m_running = false;
    std::size_t m_index = 0;
    std::uint64_t m_generation = 0;
    std::vector<Step> m_steps;
    std::weak_ptr<Tween> m_current;
    std::function<void()> m_onComplete;
};

}  // namespace velmora::rt
