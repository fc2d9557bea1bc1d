/*
 * Owns the audio device and the list of channels in play. A channel comes in pending; start()
 * hands it to the mixer, and poll(), run by a frame hook that ensureOpen() installs, advances the
 * fades, collects what the mixer has finished and dispatches the completion events. The mixer
 * callbacks share nothing with the rest but atomic counters. m_active holds the strong references,
 * while m_musicOwner is a bare pointer to the channel that has the music player and must be
 * cleared whenever that channel ends. start() plays nothing unless ensureOpen() has succeeded.
 */
#include "rt/sound/SoundEngine.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <string_view>

#include "rt/base/FrameLoop.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/events/Event.hpp"
#include "rt/sound/SoundChannel.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt {

namespace {

constexpr const char* kTag = "sound";
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Bumped by the mixer (audio thread, or inside a halt on the main thread) whenever a channel or
// the music ends for any reason. A channel ended when its counter moved past the mark taken at
// its start.
std::array<std::atomic<std::uint32_t>, kMaxChannels> g_channelFinished{};
// Compared only for inequality with a mark, so wrapping round to 0 does no harm.
std::atomic<std::uint32_t> g_musicFinished{0};

// Runs on the audio thread, so it must not touch m_active or a channel's state. The range check
// keeps the index inside the array; freeChannel() never allocates past the same limit.
void SDLCALL onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_channelFinished[static_cast<std::size_t>(channel)].fetch_add(1);
}
void SDLCALL onMusicFinished() { g_musicFinished.fetch_add(1); }

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters below 0 too: the mixer
// takes a negative volume as a query and would change nothing.
int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

// Effects take the number of extra plays; the music player takes the number of plays.
int chunkLoops(int loops) {
    // Negative and INT_MAX both mean endless, which the mixer writes as -1. Otherwise 0 and 1 both
    // play once (0 extra) and 3 gives 2 extra plays.
    if (loops < 0 || loops == INT_MAX) return -1;
    return std::max(loops, 1) - 1;
}
int musicLoops(int loops) {
    if (loops < 0 || loops == INT_MAX) return -1;
    // Here 0 becomes 1 and 3 stays 3.
    return std::max(loops, 1);
}

SoundTransform lerp(const SoundTransform& a, const SoundTransform& b, double t) {
    // Returning b itself lands a finished fade exactly on its target, with no rounding left from
    // the formula below. Before that, volume 1.0 to 0.2 at t = 0.25 gives 0.8.
    if (t >= 1.0) return b;
    return {a.volume + (b.volume - a.volume) * t, a.pan + (b.pan - a.pan) * t};
}

}  // namespace

// This body runs before the members are destroyed, so the music is freed while the bytes it reads
// from still exist.
SoundData::~SoundData() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
}

SoundEngine& SoundEngine::instance() {
    // Never destroyed: channels may still be alive during static destruction.
    static SoundEngine* engine = new SoundEngine();
    return *engine;
}

SoundEngine::SoundEngine() {
    WorldRegistry::add(this, "sound engine", WorldRegistry::Kind::Keep, [this] { reset(); });
}

// Closing comes first, since it needs m_open and the channel list as they are. Removing the hook
// makes the next ensureOpen() install a new one.
void SoundEngine::reset() {
    shutdown();
    if (m_hook) FrameLoop::instance().removeHook(m_hook);
    m_hook = 0;
    m_hooked = false;
    m_lastPolledFrame = 0;
    m_forcedOff = false;
    m_warned = false;
    m_dummyDriver = false;
    // Assigned directly: after shutdown() there is no active channel to apply it to and no master
    // fade left.
    m_master = SoundTransform{};
}

void SoundEngine::installHook() {
    auto& loop = FrameLoop::instance();
    // With the last poll in frame 100, counts 100 to 102 return early; 103, or a count that
    // restarted at 5, installs the hook again.
    const std::uint64_t frames = loop.frameCount();
    // The hook marks the frame it ran in. Frames that ran without it (the loop was reset, which
    // drops every hook) mean it is gone and must be added again.
    if (m_hooked && frames >= m_lastPolledFrame && frames <= m_lastPolledFrame + 2) return;
    // The old id is removed first so that a hook that does still exist cannot make poll() run
    // twice a frame.
    if (m_hook) loop.removeHook(m_hook);
    m_hooked = true;
    // Counts the present frame as polled, so further calls before the hook's first run do not
    // install it again.
    m_lastPolledFrame = frames;
    m_hook = loop.addHook(FrameLoop::Phase::Loads, [] {
        auto& engine = SoundEngine::instance();
        engine.m_lastPolledFrame = FrameLoop::instance().frameCount();
        engine.poll();
    });
}

bool SoundEngine::ensureOpen() {
    // Done before the early returns: poll() also releases closed loaders, which is needed when
    // there is no audio output.
    installHook();
    if (m_forcedOff) return false;
    // One attempt is remembered, good or bad, so a missing device is not probed at every call.
    // shutdown() and setForcedOff() clear the flag.
    if (m_tried) return m_open;
    m_tried = true;
    std::string why;
    // Headless runs (virtual clock) play into SDL's dummy driver unless a driver was chosen.
    if (m_dummyDriver || Clock::instance().isVirtual()) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // optional decoders; WAV needs none
        // The dummy driver's thread sleeps one buffer at a time (in whole milliseconds) and
        // closing the device waits for it: a buffer of exactly 10 ms keeps the exit of a headless
        // run from waiting and playback at real time.
        const char* driver = SDL_GetCurrentAudioDriver();
        // 441 samples at 44100 Hz are exactly 10 ms; 1024 are about 23 ms.
        const int samples = driver && std::string_view(driver) == "dummy" ? 441 : 1024;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, samples) != 0) {
            // The text is copied before the clean-up calls, which could replace the mixer's last
            // error.
            why = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!why.empty()) {
        if (!m_warned) logWarn(kTag, "no audio output (" + why + "); sound is silent");
        m_warned = true;
        return false;
    }
    // Keeps the count the mixer reports, which is the bound freeChannel() searches up to.
    m_allocated = Mix_AllocateChannels(kInitialChannels);
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
    // Must be set before setMaster(), because applyTransform() does nothing while the device is
    // closed.
    m_open = true;
    setMaster(m_master);
    return true;
}

Result<std::shared_ptr<SoundData>> SoundEngine::decode(std::vector<std::uint8_t> bytes, bool stream) {
    if (!ensureOpen()) {
        return Error{Error::Code::State, "no audio output"};
    }
    if (bytes.empty()) {
        return Error{Error::Code::Invalid, "empty sound file"};
    }
    auto data = std::make_shared<SoundData>();
    if (stream) {
        // The bytes move into the shared data before the stream is made over them: the stream only
        // points at the buffer, and the mixer goes on reading it during playback.
        data->bytes = std::move(bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
        // The 1 hands the stream to the mixer, which frees it even when loading fails.
        data->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!data->music) {
            return Error{Error::Code::Parse, Mix_GetError()};
        }
        const double seconds = Mix_MusicDuration(data->music);
        // The mixer reports an unknown duration as a negative number; it is stored as 0.
        data->lengthMs = seconds > 0 ? seconds * 1000.0 : 0.0;
        return data;
    }
    // An effect is decoded whole into the chunk's own memory, so the bytes may go when this call
    // returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    data->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!data->chunk) {
        return Error{Error::Code::Parse, Mix_GetError()};
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        // The chunk is already converted to the device format, so its length follows from that
        // format. For 16-bit stereo at 44100 Hz a frame is 4 bytes, and 176400 bytes give 44100
        // frames, or 1000 ms.
        const double frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
        data->lengthMs = data->chunk->alen / frameBytes / freq * 1000.0;
    }
    return data;
}

// Finds an idle mixer channel, growing the pool when all are taken; -1 when none can be had. A
// channel still marked Playing here keeps its number even if the mixer has finished it, since a
// later stop() on it would otherwise halt the new sound.
int SoundEngine::freeChannel() {
    std::vector<bool> busy(static_cast<std::size_t>(m_allocated), false);
    for (const auto& ch : m_active)
        if (ch->m_state == SoundChannel::State::Playing && !ch->m_music && ch->m_mixChannel >= 0 &&
            ch->m_mixChannel < m_allocated)
            busy[static_cast<std::size_t>(ch->m_mixChannel)] = true;
    for (int i = 0; i < m_allocated; ++i)
        if (!busy[static_cast<std::size_t>(i)] && !Mix_Playing(i)) return i;
    if (m_allocated >= kMaxChannels) return -1;
    // The first of the added channels is free by construction: growing from 16 to 32 returns 16.
    // Doubling ends at 256.
    const int next = m_allocated;
    m_allocated = Mix_AllocateChannels(std::min(kMaxChannels, m_allocated * 2));
    return next < m_allocated ? next : -1;
}

bool SoundEngine::start(const std::shared_ptr<SoundChannel>& ch) {
    // A channel plays at most once; one that was stopped while waiting for data is refused here
    // without a warning.
    if (ch->m_state != SoundChannel::State::Pending) return false;
    // Every refusal leaves the channel Stopped and off the list, so no completion event follows.
    auto fail = [&](const std::string& why) {
        logWarn(kTag, why);
        ch->m_state = SoundChannel::State::Stopped;
        untrack(*ch);
        return false;
    };
    if (!m_open || !ch->m_data) return fail("sound cannot play: no audio or no data");

    // Channels that ended meanwhile free their mixer channels; their completions stay queued for
    // the next poll.
    {
        std::vector<std::shared_ptr<SoundChannel>> ended;
        reap(ended);
        // They go back in state Ended, which no longer blocks their mixer channel in freeChannel()
        // and makes the next reap() hand them out again. Dispatching here would run listeners in
        // the middle of a start.
        for (auto& e : ended) m_active.push_back(e);
    }

    if (ch->m_music) {
        if (m_musicOwner && m_musicOwner->m_state == SoundChannel::State::Playing) {
            // One music at a time: the earlier one ends without a completion event.
            SoundChannel* previous = m_musicOwner;
            // The state changes before the halt, because the halt bumps the finished counter and
            // reap() would read that as a natural end of a Playing channel.
            previous->m_state = SoundChannel::State::Stopped;
            m_musicOwner = nullptr;
            Mix_HaltMusic();
            untrack(*previous);
        }
        // Taken after the halt above and before playing. If the counter is 4, the halt makes it 5,
        // the mark is 5, and only the end of this music moves it to 6.
        ch->m_finishedMark = g_musicFinished.load();
        if (Mix_PlayMusic(ch->m_data->music, musicLoops(ch->m_loops)) != 0) return fail(Mix_GetError());
        if (ch->m_startMs > 0) Mix_SetMusicPosition(ch->m_startMs / 1000.0);
        m_musicOwner = ch.get();
        // applyTransform() skips channels that are not Playing, so the state must be set first.
        ch->m_state = SoundChannel::State::Playing;
        applyTransform(*ch);
    } else {
        Mix_Chunk* chunk = ch->m_data->chunk;
        if (ch->m_startMs > 0) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            const std::uint64_t frameBytes = static_cast<std::uint64_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
            // The time is cut to whole frames so that left and right samples stay in step: 1500 ms
            // at 44100 Hz in 16-bit stereo is 66150 frames, or byte 264600.
            const std::uint64_t offset =
                static_cast<std::uint64_t>(ch->m_startMs * freq / 1000.0) * std::max<std::uint64_t>(frameBytes, 1);
            // Also keeps the subtraction below above zero.
            if (offset >= chunk->alen) return fail("start offset past the end of the sound");
            // The slice points into the shared samples, which m_data keeps alive. Repeats play the
            // slice again, so they start at the offset as well.
            ch->m_slice = Mix_QuickLoad_RAW(chunk->abuf + offset, static_cast<Uint32>(chunk->alen - offset));
            if (!ch->m_slice) return fail(Mix_GetError());
            chunk = ch->m_slice;
        }
        const int n = freeChannel();
        if (n < 0) return fail("no free sound channel");
        ch->m_mixChannel = n;
        // Read before playing, so that even a very short effect ends past its mark.
        ch->m_finishedMark = g_channelFinished[static_cast<std::size_t>(n)].load();
        if (Mix_PlayChannel(n, chunk, chunkLoops(ch->m_loops)) < 0) return fail(Mix_GetError());
        ch->m_state = SoundChannel::State::Playing;
        applyTransform(*ch);
    }
    return true;
}

// Puts the channel where poll() can see it. Adding it twice must be avoided: reap() would collect
// both entries and the completion event would be dispatched twice.
void SoundEngine::track(const std::shared_ptr<SoundChannel>& ch) {
    if (std::find(m_active.begin(), m_active.end(), ch) == m_active.end()) m_active.push_back(ch);
}

// May drop the last reference, so ch must not be used afterwards unless someone else holds it.
void SoundEngine::untrack(SoundChannel& ch) {
    std::erase_if(m_active, [&](const auto& p) { return p.get() == &ch; });
}

void SoundEngine::stop(SoundChannel& ch) {
    const bool wasPlaying = ch.m_state == SoundChannel::State::Playing;
    if (ch.m_state == SoundChannel::State::Ended || ch.m_state == SoundChannel::State::Stopped) return;
    // Set before the halt, for the same reason as in start(): the counter bump must not look like
    // a completion. A Pending channel needs no more than this.
    ch.m_state = SoundChannel::State::Stopped;
    ch.m_fade.active = false;
    if (wasPlaying && m_open) {
        if (ch.m_music) {
            // Only the present owner may halt the music player; otherwise it would silence another
            // channel's music.
            if (m_musicOwner == &ch) {
                m_musicOwner = nullptr;
                Mix_HaltMusic();
            }
        } else if (ch.m_mixChannel >= 0) {
            Mix_HaltChannel(ch.m_mixChannel);
        }
    }
    // Keep the channel alive until this call returns: the caller may hold the last reference.
    std::shared_ptr<SoundChannel> keep;
    for (auto& p : m_active)
        if (p.get() == &ch) keep = p;
    untrack(ch);
}

void SoundEngine::applyTransform(SoundChannel& ch) {
    if (!m_open || ch.m_state != SoundChannel::State::Playing) return;
    // Volumes multiply: a channel at 0.5 under a master of 0.5 plays at 0.25, mixer volume 32.
    const double volume = ch.m_transform.volume * m_master.volume;
    // Pan is not applied to music.
    if (ch.m_music) {
        Mix_VolumeMusic(mixVolume(volume));
        return;
    }
    Mix_Volume(ch.m_mixChannel, mixVolume(volume));
    // Pans add up and are clamped, so 0.5 with a master of 0.75 is fully right.
    const double pan = std::clamp(ch.m_transform.pan + m_master.pan, -1.0, 1.0);
    // Only the side away from the pan gets quieter: pan 0.5 gives left 128 and right 255, and the
    // centre leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1.0)));
    const auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1.0)));
    Mix_SetPanning(ch.m_mixChannel, left, right);
}

// Moves finished channels from m_active to the caller's list without dispatching anything, so the
// caller decides when listeners run.
void SoundEngine::reap(std::vector<std::shared_ptr<SoundChannel>>& ended) {
    for (auto it = m_active.begin(); it != m_active.end();) {
        auto& ch = *it;
        bool done = false;
        // A Pending channel still has mixer channel -1, which must not be used as an index.
        if (ch->m_state == SoundChannel::State::Playing) {
            if (ch->m_music)
                done = g_musicFinished.load() != ch->m_finishedMark;
            else
                done = g_channelFinished[static_cast<std::size_t>(ch->m_mixChannel)].load() != ch->m_finishedMark;
        }
        if (done) {
            ch->m_state = SoundChannel::State::Ended;
            if (m_musicOwner == ch.get()) m_musicOwner = nullptr;
            // Copied before the erase, because ch refers to the list element itself.
            ended.push_back(ch);
            it = m_active.erase(it);
        } else if (ch->m_state == SoundChannel::State::Ended) {
            // Found ended by an earlier reap inside start(); deliver now.
            ended.push_back(ch);
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundEngine::poll() {
    sound::releaseClosedLoaders();
    if (!m_open) return;
    const std::int64_t now = Clock::instance().nowMs();
    if (m_masterFade.active) {
        // A 400 ms fade begun at 1000 is at t = 0.25 when the clock reads 1100. The clamp holds
        // late frames at the target.
        const double t = m_masterFade.durationMs <= 0
                             ? 1.0
                             : std::clamp((now - m_masterFade.startMs) / m_masterFade.durationMs, 0.0, 1.0);
        m_master = lerp(m_masterFade.from, m_masterFade.to, t);
        if (t >= 1.0) m_masterFade.active = false;
        for (auto& ch : m_active) applyTransform(*ch);
    }
    // Fades, on a snapshot: a fade that ends stops its channel.
    auto snapshot = m_active;
    for (auto& ch : snapshot) {
        auto& f = ch->m_fade;
        // The fade of a channel that is not playing yet is left for a later poll.
        if (!f.active || ch->m_state != SoundChannel::State::Playing) continue;
        const double t = f.durationMs <= 0 ? 1.0 : std::clamp((now - f.startMs) / f.durationMs, 0.0, 1.0);
        ch->m_transform = lerp(f.from, f.to, t);
        applyTransform(*ch);
        if (t >= 1.0) {
            f.active = false;
            // stop() leaves the state Stopped, so the reap below does not report a faded-out
            // channel as complete.
            if (f.stopAtEnd) stop(*ch);
        }
    }
    // Listeners may start or stop sounds and so change m_active; they run only after the walk over
    // it is done. The local list keeps each channel alive through its own event.
    std::vector<std::shared_ptr<SoundChannel>> ended;
    reap(ended);
    for (auto& ch : ended) {
        Event ev(Event::SOUND_COMPLETE);
        ch->dispatchEvent(ev);
    }
}

void SoundEngine::stopAll() {
    // stop() erases from m_active, so the loop needs its own copy.
    auto snapshot = m_active;
    for (auto& ch : snapshot) stop(*ch);
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    m_musicOwner = nullptr;
}

// Channels are stopped while the device is still open, and the callbacks are detached before it
// closes. m_master is kept, so the next opening applies it again.
void SoundEngine::shutdown() {
    stopAll();
    m_active.clear();
    if (m_open) {
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_open = false;
    m_tried = false;
    m_allocated = 0;
    m_masterFade.active = false;
}

void SoundEngine::useDummyDriver() { m_dummyDriver = true; }

// Clearing m_tried in both directions makes ensureOpen() decide afresh, and clearing m_warned lets
// the next failure be logged again.
void SoundEngine::setForcedOff(bool on) {
    if (on) shutdown();
    m_forcedOff = on;
    m_tried = false;
    m_warned = false;
}

void SoundEngine::setMaster(SoundTransform t) {
    m_master = t;
    // A fade left running would overwrite the new value at the next poll.
    m_masterFade.active = false;
    for (auto& ch : m_active) applyTransform(*ch);
}

void SoundEngine::fadeMaster(SoundTransform target, double ms) {
    if (ms <= 0) {
        setMaster(target);
        return;
    }
    // Starts from the current value, so a fade begun during another carries on from the level
    // reached without a jump.
    m_masterFade = {true, m_master, target, Clock::instance().nowMs(), ms};
}

}  // namespace velmora::rt
