/*
 * Plays music and effects by name and remembers which channel belongs to which name. The sound
 * list fills the name-to-file maps; effects are then loaded in advance through the loader queue,
 * while a music file is opened only when playBGM asks for it. Whatever starts goes through track,
 * which records the channel in m_active, and the stop, volume and pan calls find it there again.
 * The constructor has to run before sound loaders are queued, because it installs their factory,
 * and setupSound has to run before a name can be played.
 */
#include "org/manager/SoundManager.hpp"

#include <climits>

#include "game/controller/PlayerController.hpp"
#include "org/core/loader/AbcLoaderSound.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/LoaderManager.hpp"
#include "org/manager/SoundType.hpp"
#include "rt/base/Log.hpp"
#include "rt/sound/Sound.hpp"
#include "rt/sound/SoundChannel.hpp"
#include "rt/sound/SoundMixer.hpp"

namespace velmora {
namespace {
// A key missing from the record keeps the switch's default (on), so a record written without
// one of the switches does not silence the game.
bool switchOn(const nlohmann::json& record, const char* key) {
    // The stored values are strings: "1" gives true and "0" gives false. A number is on when it is
    // not zero. Text that std::stoi rejects throws, is caught and ends as off, as does a value of
    // another type, so only a missing key falls back to on.
    auto it = record.find(key);
    if (it == record.end()) return true;
    try {
        if (it->is_string()) return std::stoi(it->get<std::string>()) != 0;
        if (it->is_number()) return it->get<double>() != 0;
    } catch (const std::exception&) {
    }
    return false;
}
}  // namespace

// Installs the factory through which LoaderManager makes sound loaders, so the manager must exist
// before setupSound queues its effects.
SoundManager::SoundManager(Token) : m_hasAudio(rt::SoundMixer::hasAudio()) {
    LoaderManager::setSoundLoaderFactory(
        [](const std::string& url, std::shared_ptr<AbcResponder> responder, const std::string& name) {
            return std::make_shared<AbcLoaderSound>(url, std::move(responder), name);
        });
}

void SoundManager::initialize() {
    auto text = PlayerController::readObj("global");
    if (!text) return;
    // With exceptions turned off, a broken record comes back as a discarded value instead of
    // throwing; the switches then keep their defaults.
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return;
    m_bgmEnabled = switchOn(record, "BGM");
    m_sfxEnabled = switchOn(record, "SFX");
}

// The setters change only memory, so a new switch setting survives a restart only if this is
// called after them. It writes both switches as the "1" and "0" strings that switchOn reads.
void SoundManager::saveSoundData() const {
    PlayerController::storeObj("global", {{"BGM", m_bgmEnabled ? "1" : "0"}, {"SFX", m_sfxEnabled ? "1" : "0"}});
}

void SoundManager::setupSound(const rt::XmlDocument& soundList) {
    // Without audio no name is registered and no loader is queued, so no completion event comes
    // from here either.
    if (!m_hasAudio) return;
    pugi::xml_node root = soundList.root();
    for (auto& s : rt::xml::children(root.child("bgm"), "sound"))
        m_musicFiles[rt::xml::attribute(s, "name")] = rt::xml::attribute(s, "url");
    std::vector<std::pair<std::string, std::string>> effects;
    for (auto& s : rt::xml::children(root.child("sfx"), "sound")) {
        std::string name = rt::xml::attribute(s, "name");
        m_effectFiles[name] = rt::xml::attribute(s, "url");
        effects.emplace_back(name, m_effectFiles[name]);
    }
    // The loaders are registered only after all rows are read, and the queue is started once,
    // after the last registration.
    auto& lm = LoaderManager::instance();
    for (auto& [name, url] : effects) {
        lm.registerLoadQueueHandler(
            LoaderKind::Sound, url, [this](ILoader& l) { effectArrived(l, true); },
            // A missing or broken effect is skipped: start-up must not stall on it.
            [this](ILoader& l) { effectArrived(l, false); }, name);
    }
    lm.startLoadQueue();
}

// Both outcomes end in finishLoad, so a failed effect is still counted as done; the completion
// event goes out when finishLoad returns true. A failed effect gets no entry in m_effects, and
// playSFX then passes over it silently.
void SoundManager::effectArrived(ILoader& loader, bool ok) {
    if (ok) {
        m_effects[loader.name()] = loader.sound();
    } else {
        rt::logWarn("sound", "sound effect " + loader.name() + " (" + loader.url() + ") did not load; skipped");
    }
    if (LoaderManager::instance().finishLoad(loader)) AbcDispatcher::dispatchEvent(ComController_org::Asset_Complete_COM);
}

// Switching off leaves m_currentBGM as it was, so restoreBMG can start the same track after
// switching on again. Switching on plays nothing by itself.
void SoundManager::setBgmEnabled(bool on) {
    m_bgmEnabled = on;
    if (!on) stopAllBGM();
}

void SoundManager::setSfxEnabled(bool on) {
    m_sfxEnabled = on;
    if (on) return;
    // Only names registered as effects are stopped; music in the same map goes on. erase returns
    // the next iterator, which keeps the loop valid.
    for (auto it = m_active.begin(); it != m_active.end();) {
        if (m_effectFiles.count(it->first)) {
            if (it->second) it->second->stop();
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps one channel per name: playing a name again replaces the entry, and the earlier channel
// plays on without being reachable by name.
void SoundManager::track(const std::string& name, const std::shared_ptr<rt::SoundChannel>& channel) {
    if (!channel) return;
    m_active[name] = channel;
    // The listener belongs to the channel, so a shared pointer in it would keep the channel alive
    // through itself.
    std::weak_ptr<rt::SoundChannel> weak = channel;
    channel->addEventListener(rt::Event::SOUND_COMPLETE, [this, weak](rt::Event&) {
        auto ended = weak.lock();
        // Looks for the channel, not the name: when an older channel of a replayed name ends, the
        // newer one's entry must stay.
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            if (it->second == ended) {
                m_active.erase(it);
                break;
            }
        }
    });
}

// Records the name before anything else, so an unknown name still becomes the current one and
// silences the music. A track already playing is left alone rather than restarted. With music
// switched off nothing changes, not even the recorded name.
void SoundManager::playBGM(const std::string& name) {
    if (!m_hasAudio || !m_bgmEnabled) return;
    m_currentBGM = name;
    if (m_active.count(name)) return;
    stopAllBGM();
    auto file = m_musicFiles.find(name);
    if (file == m_musicFiles.end()) return;
    auto stream = std::make_shared<rt::Sound>();
    // Holds the stream while it loads, so that stop can close it. The listener removes it on
    // completion, but only if the entry is still this stream and not a later one under the same
    // name.
    m_streams[name] = stream;
    std::weak_ptr<rt::Sound> weak = stream;
    stream->addEventListener(rt::Event::COMPLETE, [this, name, weak](rt::Event&) {
        auto it = m_streams.find(name);
        if (it != m_streams.end() && it->second == weak.lock()) m_streams.erase(it);
    });
    stream->load(file->second, true);
    track(name, stream->play(0, INT_MAX));
}

// Notes the interrupted track before playBGM overwrites m_currentBGM. With "bgm_boss" playing,
// m_preBMG becomes "bgm_boss"; on a second call in a row the current track is already the success
// music, so "bgm_no_battle" is noted instead.
void SoundManager::playSuccessBGM() {
    m_preBMG = m_currentBGM == SoundType::bgm_buy_success ? SoundType::bgmNoBattle : m_currentBGM;
    playBGM(SoundType::bgm_buy_success);
}

void SoundManager::restoreBMG() {
    if (!m_currentBGM.empty()) playBGM(m_currentBGM);
}

void SoundManager::playSFX(const std::string& name, int repeat, double startMs) {
    if (!m_hasAudio || !m_sfxEnabled) return;
    auto it = m_effects.find(name);
    if (it == m_effects.end() || !it->second) return;
    track(name, it->second->play(startMs, repeat));
}

// The entry leaves m_active before the sound ends, so isPlaying is false at once even during a
// fade. The local copy keeps the channel alive for the call; 0.5 seconds becomes a fade of 500 ms.
void SoundManager::stop(const std::string& name, double fadeSeconds) {
    if (!m_hasAudio) return;
    if (auto s = m_streams.find(name); s != m_streams.end()) {
        s->second->close();
        m_streams.erase(s);
    }
    auto it = m_active.find(name);
    if (it == m_active.end()) return;
    auto channel = it->second;
    m_active.erase(it);
    if (!channel) return;
    if (fadeSeconds <= 0)
        channel->stop();
    else
        channel->fadeOut(fadeSeconds * 1000);
}

// Goes through the mixer, so it also reaches channels that track has replaced in m_active.
// m_currentBGM is kept.
void SoundManager::stopAll() {
    if (!m_hasAudio) return;
    rt::SoundMixer::stopAll();
    for (auto& [n, s] : m_streams) s->close();
    m_streams.clear();
    m_active.clear();
}

// Music is told apart by "bgm" in its name, not by m_musicFiles, so a track needs that text in its
// name to be stopped here. A stream still loading is closed along with its channel.
void SoundManager::stopAllBGM() {
    for (auto it = m_active.begin(); it != m_active.end();) {
        if (it->first.find("bgm") != std::string::npos) {
            if (it->second) it->second->stop();
            if (auto s = m_streams.find(it->first); s != m_streams.end()) {
                s->second->close();
                m_streams.erase(s);
            }
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundManager::checkPlayBGM() {
    if (m_hasAudio && m_bgmEnabled) playBGM("");
}

void SoundManager::setGlobalVolume(double volume, double seconds) {
    if (!m_hasAudio) return;
    // Starts from the present transform and changes the volume alone, so the other settings stay.
    // The same pattern serves setVolume and setPan.
    rt::SoundTransform t = rt::SoundMixer::soundTransform();
    t.volume = volume;
    if (seconds > 0)
        rt::SoundMixer::fadeTo(t, seconds * 1000);
    else
        rt::SoundMixer::setSoundTransform(t);
}

void SoundManager::setVolume(const std::string& name, double volume, double seconds) {
    // Returns null for a name that is not playing, and the call then does nothing; the volume is
    // not remembered for the next play.
    auto channel = channelOf(name);
    if (!m_hasAudio || !channel) return;
    rt::SoundTransform t = channel->soundTransform();
    t.volume = volume;
    if (seconds > 0)
        channel->fadeTo(t, seconds * 1000);
    else
        channel->setSoundTransform(t);
}

void SoundManager::setPan(const std::string& name, double pan, double seconds) {
    auto channel = channelOf(name);
    if (!m_hasAudio || !channel) return;
    rt::SoundTransform t = channel->soundTransform();
    t.pan = pan;
    if (seconds > 0)
        channel->fadeTo(t, seconds * 1000);
    else
        channel->setSoundTransform(t);
}

}  // namespace velmora
