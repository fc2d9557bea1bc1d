/*
 * Takes a sound from request to playing channel. load() drops any load in progress, creates a
 * URLLoader and listens to it; its events lead to onLoaded, which decodes through SoundEngine and
 * starts the channels waiting for a stream, or to onFailed, which stops them. Finished or
 * cancelled loaders are parked in a shared list until releaseClosedLoaders empties it.
 */
#include "rt/sound/Sound.hpp"

#include "rt/base/WorldRegistry.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/sound/SoundEngine.hpp"
#include "rt/sound/SoundMixer.hpp"

namespace velmora::rt {

namespace {

// Loaders are never destroyed inside their own dispatch (a listener may close or destroy the
// Sound); closed loaders wait here until the next sound poll or load.
std::vector<std::unique_ptr<URLLoader>>& graveyard() {
    static std::vector<std::unique_ptr<URLLoader>> g;
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&g, "closed sound loaders", WorldRegistry::Kind::Keep, [] {
            // Moves the list out first, so the loaders are destroyed while g is already empty.
            auto dropped = std::move(g);
            g.clear();
        });
    return g;
}

// Accepts null, which onFailed relies on after a decoding error, when onLoaded has already given
// the loader away. Removing the listeners cuts its link to the Sound.
void bury(std::unique_ptr<URLLoader> loader) {
    if (!loader) return;
    loader->close();
    loader->removeAllEventListeners();
    graveyard().push_back(std::move(loader));
}

}  // namespace

Sound::Sound() = default;

Sound::~Sound() {
    bury(std::move(m_loader));
    // The list holds weak pointers, so only channels still in use elsewhere are stopped; their
    // data will never come.
    for (auto& w : m_waiting)
        if (auto ch = w.lock()) ch->stop();
}

void Sound::load(const std::string& url, bool stream) {
    URLRequest request;
    request.url = url;
    load(request, stream);
}

void Sound::load(const URLRequest& request, bool stream) {
    // Acts only while a load is running, so the fields of a finished sound are reset separately
    // below.
    close();
    m_url = request.url;
    m_stream = stream;
    m_loaded = false;
    m_data.reset();
    m_bytesLoaded = 0;
    m_bytesTotal = 0;
    m_loading = true;
    // Opening the device early also installs the per-frame sound poll.
    SoundMixer::hasAudio();

    m_loader = std::make_unique<URLLoader>();
    URLLoader* loader = m_loader.get();
    std::weak_ptr<bool> alive = aliveToken();
    loader->addEventListener(ProgressEvent::PROGRESS, [this, alive](Event& e) {
        if (alive.expired()) return;
        auto& p = static_cast<ProgressEvent&>(e);
        m_bytesLoaded = p.bytesLoaded();
        m_bytesTotal = p.bytesTotal();
        ProgressEvent out(ProgressEvent::PROGRESS, m_bytesLoaded, m_bytesTotal);
        dispatchEvent(out);
    });
    loader->addEventListener(Event::COMPLETE, [this, alive, loader](Event&) {
        // A new load() replaces m_loader, so an event from an earlier loader fails this comparison
        // and is ignored.
        if (alive.expired() || m_loader.get() != loader) return;
        m_bytesLoaded = loader->bytesLoaded();
        // Covers a total that was never reported: 5000 bytes loaded with a total of 0 gives 5000.
        if (m_bytesTotal < m_bytesLoaded) m_bytesTotal = m_bytesLoaded;
        onLoaded();
    });
    loader->addEventListener(IOErrorEvent::IO_ERROR, [this, alive, loader](Event& e) {
        if (alive.expired() || m_loader.get() != loader) return;
        onFailed(static_cast<IOErrorEvent&>(e).text());
    });
    loader->load(request);
}

void Sound::onLoaded() {
    m_loading = false;
    // Taken before bury(), which leaves m_loader null.
    std::vector<std::uint8_t> bytes = m_loader->data();
    bury(std::move(m_loader));
    auto& engine = SoundEngine::instance();
    if (engine.ensureOpen()) {
        auto decoded = engine.decode(std::move(bytes), m_stream);
        if (!decoded.ok()) {
            onFailed("cannot decode " + m_url + ": " + decoded.message());
            return;
        }
        m_data = std::move(*decoded);
    }
    m_loaded = true;
    // Detached first, so a change to m_waiting during the loop cannot disturb the iteration.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    std::weak_ptr<bool> alive = aliveToken();
    for (auto& w : waiting) {
        auto ch = w.lock();
        // Skips channels that were released or stopped while the data was loading.
        if (!ch || !ch->playing()) continue;
        ch->m_data = m_data;
        if (m_data) (void)engine.start(ch);  // a channel the mixer refuses is stopped by start()
    }
    if (alive.expired()) return;
    Event ev(Event::COMPLETE);
    dispatchEvent(ev);
}

void Sound::onFailed(const std::string& text) {
    m_loading = false;
    m_loaded = false;
    m_data.reset();
    bury(std::move(m_loader));
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto ch = w.lock()) ch->stop();
    IOErrorEvent ev(IOErrorEvent::IO_ERROR, text.empty() ? "cannot load " + m_url : text);
    dispatchEvent(ev);
}

void Sound::close() {
    // A sound that has finished loading keeps its data and stays playable.
    if (!m_loading) return;
    m_loading = false;
    bury(std::move(m_loader));
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& w : waiting)
        if (auto ch = w.lock()) ch->stop();
}

double Sound::length() const { return m_data ? m_data->lengthMs : 0.0; }

// A stream still loading gets a channel without data, queued for onLoaded to fill and start;
// otherwise decoded data is required. A negative start, such as -50, counts as 0.
std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) {
    auto& engine = SoundEngine::instance();
    if (!engine.ensureOpen()) return nullptr;
    if (startMs < 0) startMs = 0;
    if (m_stream && m_loading) {
        auto ch = std::make_shared<SoundChannel>(SoundChannel::Token{}, nullptr, true, startMs, loops, transform);
        engine.track(ch);
        m_waiting.push_back(ch);
        return ch;
    }
    if (!m_loaded || !m_data) return nullptr;
    auto ch = std::make_shared<SoundChannel>(SoundChannel::Token{}, m_data, m_stream, startMs, loops, transform);
    engine.track(ch);
    if (!engine.start(ch)) return nullptr;
    return ch;
}

namespace sound {
void releaseClosedLoaders() { graveyard().clear(); }
}  // namespace sound

}  // namespace velmora::rt
