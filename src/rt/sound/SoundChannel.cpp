#include "rt/sound/SoundChannel.hpp"

#include <SDL_mixer.h>

#include "rt/sound/SoundEngine.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt {

SoundChannel::SoundChannel(Token, std::shared_ptr<SoundData> data, bool music, double startMs, int loops,
                           SoundTransform t)
    : m_data(std::move(data)), m_music(music), m_startMs(startMs), m_loops(loops), m_transform(t) {}

SoundChannel::~SoundChannel() {
    if (m_state == State::Playing) SoundEngine::instance().stop(*this);
    if (m_slice) Mix_FreeChunk(m_slice);  // the slice owns no samples: this frees the header only
}

void SoundChannel::stop() { SoundEngine::instance().stop(*this); }

void SoundChannel::setSoundTransform(SoundTransform t) {
    m_transform = t;
    m_fade.active = false;
    SoundEngine::instance().applyTransform(*this);
}

void SoundChannel::fadeTo(SoundTransform target, double ms) {
    if (ms <= 0) {
        setSoundTransform(target);
        return;
    }
    m_fade = {true, m_transform, target, Clock::instance().nowMs(), ms, false};
}

void SoundChannel::fadeOut(double ms) {
    // A stream still waiting for its data has nothing to fade: it just does not start.
    if (ms <= 0 || m_state == State::Pending) {
        stop();
        return;
    }
    if (!playing()) return;
    m_fade = {true, m_transform, SoundTransform{0.0, m_transform.pan}, Clock::instance().nowMs(), ms, true};
}

}  // namespace velmora::rt
