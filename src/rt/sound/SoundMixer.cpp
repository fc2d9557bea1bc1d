/*
 * Forwards the app-wide sound controls and a few free functions to the one SoundEngine and holds
 * no state of its own; of these calls only hasAudio() opens the device.
 */
#include "rt/sound/SoundMixer.hpp"

#include "rt/sound/SoundEngine.hpp"

namespace velmora::rt {

bool SoundMixer::hasAudio() { return SoundEngine::instance().ensureOpen(); }
void SoundMixer::stopAll() { SoundEngine::instance().stopAll(); }
SoundTransform SoundMixer::soundTransform() { return SoundEngine::instance().master(); }
void SoundMixer::setSoundTransform(SoundTransform t) { SoundEngine::instance().setMaster(t); }
void SoundMixer::fadeTo(SoundTransform target, double ms) { SoundEngine::instance().fadeMaster(target, ms); }

namespace sound {
// Reaches the same poll() as the frame hook, so fades and completions behave alike either way.
void pollSound() { SoundEngine::instance().poll(); }
std::size_t activeChannels() { return SoundEngine::instance().activeCount(); }
void shutdownAudio() { SoundEngine::instance().shutdown(); }
void useDummyDriver() { SoundEngine::instance().useDummyDriver(); }
void simulateNoAudio(bool on) { SoundEngine::instance().setForcedOff(on); }
}  // namespace sound

}  // namespace velmora::rt
