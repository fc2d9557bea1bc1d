#pragma once
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/interfaces/IManager.hpp"
#include "rt/data/Xml.hpp"

namespace velmora {

class ILoader;

// The start-up sequence: picks the language, opens the title screen, loads config.xml, the
// domain's files and the remote server configuration one at a time through load queue 1, builds
// the endpoints, sends the start-up report and, when everything is in, starts the registered
// managers, creates the session controller and plays the menu music.
class InitManager : public Singleton<InitManager>, public IManager {
public:
    explicit InitManager(Token) {}

    void initialize() override;
    void registerManager(IManager* manager) { m_managers.push_back(manager); }
    void setServerUrl(const std::string& ip, const std::string& port, const std::string& path = "/vmr");
    std::string getServerLoginUrl() const;
    std::string getServerDataUrl() const;

    bool isSwitch() const { return m_isSwitch; }
    // True once the last start-up pass reached its end.
    bool complete() const { return m_complete; }
    // The platform's default locale name (as "ja-JP"); tests may replace it.
    static inline std::string localeName;

private:
    void onConfig(ILoader& loader);
    void onResource(ILoader& loader);
    void onServerConfigFault(ILoader& loader);
    void readServerConfig(const rt::XmlDocument& document);
    void sendReport();
    void onComplete();

    bool m_isSwitch = false;
    bool m_complete = false;
    std::vector<IManager*> m_managers;
    BusListener m_completeListener;
};

}  // namespace velmora
