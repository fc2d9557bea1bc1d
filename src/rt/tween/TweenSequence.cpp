/*
 * Chains tweens by starting each step from the finish callback of the one before. start() plays
 * step 0, play() hands a step to Tween::to and hooks its end, and clear() kills the current step.
 */
#include "rt/tween/TweenSequence.hpp"

namespace velmora::rt {

std::shared_ptr<TweenSequence> TweenSequence::create(const TweenTarget& target, bool loop) {
    return std::make_shared<TweenSequence>(target, loop);
}

TweenSequence::TweenSequence(const TweenTarget& target, bool loop) : m_target(target), m_loop(loop) {}

TweenSequence& TweenSequence::to(double seconds, TweenVars vars) {
    vars.overwrite = Overwrite::None;
    m_steps.push_back(Step{seconds, std::move(vars)});
    return *this;
}

void TweenSequence::start() {
    if (m_running || m_steps.empty()) return;
    m_running = true;
    play(0);
}

void TweenSequence::clear() {
    if (!m_running) return;
    m_running = false;
    // A restart sets m_running again, so only the generation tells a callback of the cleared run
    // from one of the new run.
    ++m_generation;
    if (auto t = m_current.lock()) t->kill();
    m_current.reset();
}

void TweenSequence::play(std::size_t index) {
    m_index = index;
    const std::uint64_t generation = m_generation;
    // The step's vars are copied, not moved, so a loop can play them again.
    auto t = Tween::to(m_target, m_steps[index].seconds, m_steps[index].vars);
    m_current = t;
    // The pending step holds the sequence, so an unreferenced running sequence stays alive
    // exactly as long as it has a step to play.
    std::shared_ptr<TweenSequence> self = shared_from_this();
    t->setOnFinish([self, generation](Tween::End how) {
        if (!self->m_running || self->m_generation != generation) return;
        const bool last = self->m_index + 1 >= self->m_steps.size();
        if (how != Tween::End::Finished) {
            self->m_running = false;
            return;
        }
        if (last && !self->m_loop) {
            self->m_running = false;
            if (self->m_onComplete) {
                // The callback may replace m_onComplete, so a copy is run.
                auto fn = self->m_onComplete;
                fn();
            }
            return;
        }
        self->play(last ? 0 : self->m_index + 1);
    });
}

}  // namespace velmora::rt
