/*
 * Start-up runs as a chain of loader callbacks on queue 1. initialize queues just the config file;
 * onConfig registers the remaining files and moves the queue on, and onResource hands each parsed
 * document to its consumer by loader name. When the queue runs empty, an event on the dispatcher
 * leads to onComplete, which starts the registered managers. Addresses and mode flags are left in
 * GlobalManager for the rest of the program. A handler that neither advances nor finishes the
 * queue stops the chain at that point.
 */
#include "org/manager/InitManager.hpp"

#include <cstdlib>

#include "game/controller/PlayerController.hpp"
#include "game/data/BattleStoryData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/loader/ILoader.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/LoaderManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/ResourceType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/device/Ads.hpp"
#include "rt/device/SilentSwitch.hpp"

namespace velmora {
namespace {
// The platform locale as "ll-CC" ("ja_JP.UTF-8" -> "ja-JP").
std::string platformLocale() {
    // A preset name is returned as it stands, without the clean-up applied to the environment
    // values below.
    if (!InitManager::localeName.empty()) return InitManager::localeName;
    // The first variable that is set and not empty decides. A value such as "C" comes back
    // unchanged and, lacking "ja-JP", leads to English in initialize.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        if (auto dot = s.find('.'); dot != std::string::npos) s = s.substr(0, dot);
        for (char& c : s)
            if (c == '_') c = '-';
        return s;
    }
    return "en-US";
}

// True only when the whole value is a non-zero integer: "1" and "-2" are on, while "0", "true",
// "1x" and an empty value are off.
bool enabled(pugi::xml_node node) {
    std::string v = rt::xml::attribute(node, "enabled");
    if (v.empty()) return false;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    return end && *end == '\0' && n != 0;
}

// Gives nullopt after logging the reason, so callers decide how serious it is: onConfig stops the
// pass, onResource carries on with the next file.
std::optional<rt::XmlDocument> parse(ILoader& loader) {
    auto doc = rt::XmlDocument::parse(loader.bytes());
    if (!doc.ok()) {
        rt::logError("startup", loader.url() + " is not valid XML: " + doc.message());
        return std::nullopt;
    }
    return std::move(*doc);
}
}  // namespace

void InitManager::initialize() {
    m_complete = false;
    auto& g = GlobalManager::instance();
    // A language that is already set marks this pass as a language switch. The first pass always
    // fills it below, and m_isSwitch is not cleared again here.
    if (!GlobalManager::language.empty()) {
        m_isSwitch = true;
    } else {
        // A language remembered from an earlier run outranks the platform locale.
        auto cached = PlayerController::getCacheLanguage();
        if (cached && !cached->empty()) {
            GlobalManager::language = *cached;
        } else {
            GlobalManager::language =
                platformLocale().find("ja-JP") != std::string::npos ? Constants::Language_JP : Constants::Language_EN;
        }
    }
    PopUpManager::instance().initialize();
    Connecting_CP::showConnecting();
    // The listener is created once and kept, because onComplete must pass the same object to
    // removeEventListener. Later passes add it again.
    if (!m_completeListener) m_completeListener = AbcDispatcher::listener([this](const IVOPtr&) { onComplete(); });
    AbcDispatcher::addEventListener(ComController_org::Asset_Complete_COM, m_completeListener);
    auto& lm = LoaderManager::instance();
    // The other addresses are only known after the config is parsed, so this is the one file
    // registered before the queue starts.
    lm.registerLoadQueueHandler(LoaderKind::Text, g.configurl, [this](ILoader& l) { onConfig(l); });
    lm.startLoadQueue(1, 1);
}

void InitManager::onConfig(ILoader& loader) {
    auto& g = GlobalManager::instance();
    auto& lm = LoaderManager::instance();
    auto doc = parse(loader);
    // Without a readable config there is nothing to register, so the queue is not advanced and the
    // default fault handling takes over.
    if (!doc) {
        AbcResponder::defaultFault(loader);
        return;
    }
    pugi::xml_node root = doc->root();
    pugi::xml_node domain;
    // Japanese is chosen by the domain's name, any other language by using="1", whatever that
    // domain is called. The first match wins. With no match the node stays null and the attributes
    // read from it are empty.
    for (auto& d : rt::xml::children(root.child("domains"), "domain")) {
        if (GlobalManager::language == Constants::Language_JP) {
            if (rt::xml::attribute(d, "name") == "JP") {
                domain = d;
                break;
            }
        } else if (rt::xml::attribute(d, "using") == "1") {
            domain = d;
            break;
        }
    }
    GlobalManager::defaultDomain = rt::xml::attribute(domain, "name");
    GlobalManager::platformID = rt::xml::attribute(domain, "platformID");
    for (auto& r : rt::xml::children(domain, "resource")) {
        std::string name = rt::xml::attribute(r, "name");
        // On a language switch the sound document is left out, so setupSound does not run a second
        // time.
        if (m_isSwitch && name == ResourceType::sound) continue;
        LoaderKind kind = rt::xml::attribute(r, "isBinary") == "true" ? LoaderKind::Binary : LoaderKind::Text;
        // The name given here is what onResource later uses to pick the consumer. The empty braces
        // leave the fault handling to the default.
        lm.registerLoadQueueHandler(kind, rt::xml::attribute(r, "url"), [this](ILoader& l) { onResource(l); }, {},
                                    name);
    }
    g.verifyUrl = rt::xml::attribute(domain.child("verify"), "url");
    g.lpRegisterUrl = rt::xml::attribute(domain.child("lpRegister"), "url");
    if (pugi::xml_node dd = root.child("debugDevice")) g.debugDevice = rt::xml::attribute(dd, "uid");
    g.serverConfigUrl = rt::xml::attribute(root.child("servers"), "serverConfig");
    // Unlike the domain's files, this one has its own fault handler, which offers the player a
    // retry.
    lm.registerLoadQueueHandler(
        LoaderKind::Text, g.serverConfigUrl, [this](ILoader& l) { onResource(l); },
        [this](ILoader& l) { onServerConfigFault(l); }, ResourceType::serverConfig);
    // Has to follow the registrations above: it takes the config loader off the queue and starts
    // the next one, which must already be there.
    lm.loadNextInQueue(loader);
}

// A document that does not parse, or whose name matches none of the branches, is dropped, but its
// loader is still finished below. Otherwise one bad file would hold up the whole queue.
void InitManager::onResource(ILoader& loader) {
    auto doc = parse(loader);
    const std::string& name = loader.name();
    if (doc) {
        if (name == ResourceType::language) {
            // defaultDomain was set by onConfig before this file was registered, so the table
            // lands under the chosen domain.
            LanguageManager::instance().addLanguage(GlobalManager::defaultDomain, *doc);
        } else if (name == ResourceType::sound) {
            SoundManager::instance().setupSound(*doc);
        } else if (name == ResourceType::effect) {
            BlittingManager::instance().initEffects(*doc);
        } else if (name == ResourceType::battleStory) {
            BattleStoryData::instance().load(*doc);
        } else if (name == ResourceType::serverConfig) {
            readServerConfig(*doc);
        }
    }
    // finishLoad either starts the next file or answers true once nothing is left, so completion
    // is announced after the last one.
    if (LoaderManager::instance().finishLoad(loader)) AbcDispatcher::dispatchEvent(ComController_org::Asset_Complete_COM);
}

void InitManager::readServerConfig(const rt::XmlDocument& document) {
    auto& g = GlobalManager::instance();
    pugi::xml_node root = document.root();
    bool endpoints = false;
    // The first server marked using="1" supplies both endpoints; later ones are ignored.
    for (auto& s : rt::xml::children(root.child("servers"), "server")) {
        if (rt::xml::attribute(s, "using") == "1") {
            setServerUrl(rt::xml::attribute(s, "ip"), rt::xml::attribute(s, "port"));
            endpoints = true;
            break;
        }
    }
    // With no server in use the two endpoint addresses keep their previous values, while the
    // remaining settings are still read and the report is still sent.
    if (!endpoints) rt::logError("startup", "the server configuration names no server in use; no endpoints");
    g.imgUrlServer = rt::xml::attribute(root.child("imgUrlServer"), "serverName");
    g.reviewMode = enabled(root.child("reviewMode"));
    g.skipMode = enabled(root.child("skipMode"));
    g.debugMode = enabled(root.child("debugMode"));
    g.bbsUrl = rt::xml::attribute(root.child("bbs"), "url");
    // Android has its own element for the ad settings, but both variants fill the same three
    // fields.
    pugi::xml_node ads = root.child(GlobalManager::isAndroid ? "chartboostModeAndroid" : "chartboostMode");
    g.chartboostMode = enabled(ads);
    g.chartboostAppID = rt::xml::attribute(ads, "APPID");
    g.chartboostSignature = rt::xml::attribute(ads, "SIGNATURE");
    if (g.chartboostMode && rt::Ads::isSupported()) rt::Ads::startSession(g.chartboostAppID, g.chartboostSignature);
    g.forgetUrl = rt::xml::attribute(root.child("forget"), "url");
    // Comes last so that the endpoints from this document are in place before the login server is
    // called.
    sendReport();
}

// The values travel as a plain array without keys, so their order is part of the agreement with
// the server. An id "a" and version "1.0" make the first entry "a::1.0".
void InitManager::sendReport() {
    WireValue::Array args{
        GlobalManager::appID + "::" + GlobalManager::appVersion,
        PlayerData::DeviceUID(),
        PlayerData::UDID(),
        PlayerData::ADID(),
        PlayerData::IP(),
        PlayerData::MAC(),
        PlayerData::DeviceType(),
        PlayerData::DeviceVersion(),
    };
    ServerInterfaceManager::instance().callLoginServer("reportChannel", std::move(args));
}

// The waiting display is hidden while the message is up and shown again once the player answers.
// The retry uses the address onConfig stored, so the config itself is not loaded again.
void InitManager::onServerConfigFault(ILoader& loader) {
    Connecting_CP::hideConnecting();
    const ILoader* failed = &loader;
    MessageBox_CP::instance().show(LanguageManager::instance().getValueById("UI_0928_22"), [this, failed] {
        Connecting_CP::showConnecting();
        auto& lm = LoaderManager::instance();
        // The replacement is queued before loadNext is called, so that call finds it waiting.
        lm.registerLoadQueueHandler(
            LoaderKind::Text, GlobalManager::instance().serverConfigUrl, [this](ILoader& l) { onResource(l); },
            [this](ILoader& l) { onServerConfigFault(l); }, ResourceType::serverConfig);
        auto* queue = lm.getLoaderQueue(1);
        if (!queue) return;
        queue->removeLoaded(failed);
        queue->loadNext();
    });
}

void InitManager::onComplete() {
    // Managers start in the order they were registered. The pointers are not owned, so each
    // manager must live at least until this point.
    for (IManager* m : m_managers) m->initialize();
    if (auto* queue = LoaderManager::instance().getLoaderQueue(1)) queue->loadedGroup.clear();
    // Emptying the list means a later pass starts only managers registered since, not the same
    // ones twice.
    m_managers.clear();
    Connecting_CP::hideConnecting();
    // Called for its side effect: the first access creates the controller.
    PlayerController::instance();
    if (!GlobalManager::isAndroid) rt::SilentSwitch::apply();
    SoundManager::instance().playBGM(SoundType::bgmNoBattle);
    // initialize adds the listener again for the next pass; leaving it in place would keep this
    // pass's registration alive.
    AbcDispatcher::removeEventListener(ComController_org::Asset_Complete_COM, m_completeListener);
    GlobalManager::instance().showStats();
    m_complete = true;
    rt::logInfo("startup", "start-up complete");
}

// The path needs its leading slash and no trailing one. Host "h", port "80" and the default path
// give "h:80/vmr" ahead of each file name.
void InitManager::setServerUrl(const std::string& ip, const std::string& port, const std::string& path) {
    auto& g = GlobalManager::instance();
    g.dataURL_out = "http://" + ip + ":" + port + path + "/gamedata.py";
    g.loginURL_out = "http://" + ip + ":" + port + path + "/vmrLogin.au";
}

std::string InitManager::getServerLoginUrl() const { return GlobalManager::instance().loginURL_out; }
std::string InitManager::getServerDataUrl() const { return GlobalManager::instance().dataURL_out; }

}  // namespace velmora
