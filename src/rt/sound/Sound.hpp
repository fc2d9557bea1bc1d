#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/events/EventDispatcher.hpp"
#include "rt/net/IOErrorEvent.hpp"
#include "rt/net/ProgressEvent.hpp"
#include "rt/net/URLRequest.hpp"
#include "rt/sound/SoundChannel.hpp"
#include "rt/sound/SoundTransform.hpp"

namespace velmora::rt {

class URLLoader;
struct SoundData;

// A sound loaded from an address: an asset-relative path ("sound/se_01.ogg") or an http(s) URL.
// Effects are decoded whole into memory; a streamed sound (music) is played by the mixer's music
// player, one at a time. Formats: whatever SDL_mixer decodes (WAV, OGG, MP3 ...).
//
// Events (never inside load(); from the network and sound polls of later frames):
// ProgressEvent::PROGRESS while bytes arrive, then Event::COMPLETE once decoded, or
// IOErrorEvent::IO_ERROR when the file is missing, cannot be fetched or does not decode.
// close() during loading cancels it: nothing more is dispatched and a waiting play never starts.
//
// Without an audio device (see SoundMixer::hasAudio) loads still complete (undecoded) and play()
// answers null.
class Sound : public EventDispatcher {
public:
    Sound();
    ~Sound() override;

    void load(const URLRequest& request, bool stream = false);
    void load(const std::string& url, bool stream = false);
    void close();

    const std::string& url() const { return m_url; }
    bool isStream() const { return m_stream; }
    bool isBuffering() const { return m_loading; }
    // True once COMPLETE was dispatched.
    bool loaded() const { return m_loaded; }
    std::size_t bytesLoaded() const { return m_bytesLoaded; }
    std::size_t bytesTotal() const { return m_bytesTotal; }
    // Length in milliseconds once decoded (0 before, or when unknown).
    double length() const;

    // Plays from startMs into the sound, `loops` times in all (0 and 1 both mean once; a count of
    // 2147483647 or more, or a negative one, repeats without end). A streamed sound may be played
    // while it loads: the channel starts when the data is in. Answers null when nothing can play:
    // no audio device, an effect that is not loaded, undecodable data, or a start past the end.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {});

private:
    void onLoaded();
    void onFailed(const std::string& text);

    std::string m_url;
    bool m_stream = false;
    bool m_loading = false;
    bool m_loaded = false;
    std::size_t m_bytesLoaded = 0;
    std::size_t m_bytesTotal = 0;
    std::unique_ptr<URLLoader> m_loader;
    std::shared_ptr<SoundData> m_data;
    std::vector<std::weak_ptr<SoundChannel>> m_waiting;  // plays of a stream before its data arrived
};

}  // namespace velmora::rt
