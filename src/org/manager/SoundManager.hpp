#pragma once
#include <map>
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "rt/data/Xml.hpp"

namespace velmora::rt {
class Sound;
class SoundChannel;
}  // namespace velmora::rt

namespace velmora {

class ILoader;

// Music and sound effects by name: streamed looping music, effects preloaded at start-up, the
// music and effects switches kept in the device store under "global".
class SoundManager : public Singleton<SoundManager>, public IManager {
public:
    explicit SoundManager(Token);

    // Reads the switches from the store ({"BGM":"1","SFX":"0"}); both stay on without a record,
    // and a switch whose key is missing stays on.
    void initialize() override;
    void saveSoundData() const;
    // Registers the music and effect rows of the sound list and queues one loader per effect on
    // load queue 1, then (re)starts the queue.
    void setupSound(const rt::XmlDocument& soundList);

    bool bgmEnabled() const { return m_bgmEnabled; }
    void setBgmEnabled(bool on);
    bool sfxEnabled() const { return m_sfxEnabled; }
    void setSfxEnabled(bool on);

    void playBGM(const std::string& name);
    void playSuccessBGM();
    const std::string& preBMG() const { return m_preBMG; }
    void restoreBMG();
    bool isPlaying(const std::string& name) const { return m_active.count(name) != 0; }
    void playSFX(const std::string& name, int repeat = 1, double startMs = 0);
    void stop(const std::string& name, double fadeSeconds = 0);
    void stopAll();
    void stopAllBGM();
    void switchAudio(bool on) { m_hasAudio = on; }
    // With audio and music on, plays the empty name: all music stops and no track is remembered.
    void checkPlayBGM();
    // The app's master volume, faded over the time in seconds (set at once for 0).
    void setGlobalVolume(double volume, double seconds = 0.2);
    // One active channel's volume or pan, faded over the time (set at once for 0); a pan set at
    // once keeps the channel's volume.
    void setVolume(const std::string& name, double volume, double seconds = 0.2);
    void setPan(const std::string& name, double pan, double seconds = 0.2);

    const std::string& currentBGM() const { return m_currentBGM; }
    // The channel recorded under the name (null when none).
    std::shared_ptr<rt::SoundChannel> channelOf(const std::string& name) const {
        auto it = m_active.find(name);
        return it == m_active.end() ? nullptr : it->second;
    }
    bool hasEffect(const std::string& name) const { return m_effects.count(name) != 0; }
    std::size_t registeredMusic() const { return m_musicFiles.size(); }
    std::size_t registeredEffects() const { return m_effectFiles.size(); }

private:
    void effectArrived(ILoader& loader, bool ok);
    void track(const std::string& name, const std::shared_ptr<rt::SoundChannel>& channel);

    bool m_hasAudio;
    bool m_bgmEnabled = true;
    bool m_sfxEnabled = true;
    std::string m_currentBGM;
    std::string m_preBMG;
    std::map<std::string, std::string> m_musicFiles;
    std::map<std::string, std::string> m_effectFiles;
    std::map<std::string, std::shared_ptr<rt::Sound>> m_effects;
    std::map<std::string, std::shared_ptr<rt::Sound>> m_streams;
    std::map<std::string, std::shared_ptr<rt::SoundChannel>> m_active;
};

}  // namespace velmora
