#pragma once
#include <cstddef>

#include "rt/sound/SoundTransform.hpp"

namespace velmora::rt {

// App-wide sound controls.
class SoundMixer {
public:
    // True when an audio output could be opened. Read lazily; the first failure logs one warning
    // and every sound call is a silent no-op from then on.
    static bool hasAudio();
    // Stops every channel of the app (effects and music, also streams still waiting for data).
    static void stopAll();
    // The app's master volume and pan, applied on top of every channel's own.
    static SoundTransform soundTransform();
    static void setSoundTransform(SoundTransform t);
    // Moves the master volume and pan to the target over ms of program time.
    static void fadeTo(SoundTransform target, double ms);
};

namespace sound {
// Runs once per frame (FrameLoop Phase::Loads; installed on first use): ends finished channels,
// dispatching their SOUND_COMPLETE, and advances fades. Tests call it themselves.
void pollSound();
// Number of channels playing or waiting for streamed data.
std::size_t activeChannels();
// Stops everything and closes the audio device; the next use opens it again (tests).
void shutdownAudio();
// Plays into SDL's dummy audio driver (no sound card needed) unless SDL_AUDIODRIVER names one.
// Takes effect when the device is next opened; a virtual program clock (headless runs) implies it.
void useDummyDriver();
// Forces the "no audio device" state (true) or clears it so the device is tried again (false).
void simulateNoAudio(bool on);
}  // namespace sound

}  // namespace velmora::rt
