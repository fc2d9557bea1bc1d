#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/base/Result.hpp"
#include "rt/sound/SoundTransform.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace velmora::rt {

class SoundChannel;

// Decoded sound data shared by a Sound and its channels (freed when the last one lets go).
struct SoundData {
    std::vector<std::uint8_t> bytes;  // kept for music, which the mixer reads while playing
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    double lengthMs = 0;
    SoundData() = default;
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;
    ~SoundData();
};

// The audio device and the channels in play. Internal to the sound area; the public face is
// Sound, SoundChannel and SoundMixer. Mixer callbacks (audio thread) only bump atomic counters;
// every event is dispatched from poll() on the main thread.
class SoundEngine {
public:
    static SoundEngine& instance();

    [[nodiscard]] bool ensureOpen();
    bool isOpen() const { return m_open; }

    // Decodes bytes; an error with the reason when they do not decode (or there is no output).
    Result<std::shared_ptr<SoundData>> decode(std::vector<std::uint8_t> bytes, bool stream);

    // Starts a pending channel. False (and the channel stopped) when the mixer refuses it.
    [[nodiscard]] bool start(const std::shared_ptr<SoundChannel>& ch);
    void track(const std::shared_ptr<SoundChannel>& ch);
    void stop(SoundChannel& ch);
    void applyTransform(SoundChannel& ch);

    void poll();
    void stopAll();
    void shutdown();
    void setForcedOff(bool on);
    void useDummyDriver();
    std::size_t activeCount() const { return m_active.size(); }

    SoundTransform master() const { return m_master; }
    void setMaster(SoundTransform t);
    void fadeMaster(SoundTransform target, double ms);

private:
    SoundEngine();  // registers with the world registry: a reset closes the device, as never opened
    void reset();
    void reap(std::vector<std::shared_ptr<SoundChannel>>& ended);
    int freeChannel();
    void untrack(SoundChannel& ch);
    void installHook();

    std::vector<std::shared_ptr<SoundChannel>> m_active;
    bool m_tried = false;
    bool m_open = false;
    bool m_forcedOff = false;
    bool m_warned = false;
    bool m_hooked = false;
    bool m_dummyDriver = false;
    std::uint64_t m_hook = 0;
    std::uint64_t m_lastPolledFrame = 0;
    int m_allocated = 0;
    SoundChannel* m_musicOwner = nullptr;
    SoundTransform m_master;
    struct {
        bool active = false;
        SoundTransform from, to;
        std::int64_t startMs = 0;
        double durationMs = 0;
    } m_masterFade;
};

namespace sound {
// Frees the loaders that sounds closed (never inside a loader's own dispatch).
void releaseClosedLoaders();
}  // namespace sound

}  // namespace velmora::rt
