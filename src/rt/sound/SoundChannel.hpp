#pragma once
#include <cstdint>
#include <memory>

#include "rt/events/EventDispatcher.hpp"
#include "rt/sound/SoundTransform.hpp"

struct Mix_Chunk;

namespace velmora::rt {

struct SoundData;
class SoundEngine;
class Sound;

// One playing of a Sound. Dispatches Event::SOUND_COMPLETE once when it has played to its end
// (on a later frame, from the sound poll). A channel that is stopped, faded out, replaced by
// other music or dropped by SoundMixer::stopAll() ends without that event.
//
// The engine keeps a playing channel alive, so the event arrives even when the caller dropped
// its pointer.
class SoundChannel : public EventDispatcher {
public:
    ~SoundChannel() override;

    // True from play() until the channel ends or is stopped. A streamed sound's channel counts as
    // playing while it waits for its data.
    bool playing() const { return m_state == State::Pending || m_state == State::Playing; }
    // True only while the mixer actually plays it (not while waiting for streamed data).
    bool started() const { return m_state == State::Playing; }
    bool isMusic() const { return m_music; }

    // Stops at once.
    void stop();
    // Moves volume and pan to the target over ms of program time (at once for ms <= 0).
    void fadeTo(SoundTransform target, double ms);
    // Fades the volume to 0 over ms of program time, then stops (stops at once for ms <= 0).
    void fadeOut(double ms);

    SoundTransform soundTransform() const { return m_transform; }
    void setSoundTransform(SoundTransform t);

    // Internal: created by Sound::play.
    struct Token {};
    SoundChannel(Token, std::shared_ptr<SoundData> data, bool music, double startMs, int loops, SoundTransform t);

private:
    friend class SoundEngine;
    friend class Sound;
    enum class State { Pending, Playing, Ended, Stopped };

    std::shared_ptr<SoundData> m_data;
    bool m_music;
    double m_startMs;
    int m_loops;
    SoundTransform m_transform;
    State m_state = State::Pending;

    int m_mixChannel = -1;
    std::uint32_t m_finishedMark = 0;
    Mix_Chunk* m_slice = nullptr;  // the part of the effect after the start offset; owns no samples

    struct Fade {
        bool active = false;
        SoundTransform from;
        SoundTransform to;
        std::int64_t startMs = 0;
        double durationMs = 0;
        bool stopAtEnd = false;
    } m_fade;
};

}  // namespace velmora::rt
