#pragma once
// The stand-in server in this process on a free port with its call log, the client's facade
// pointed at it, and a new player registered and logged in through it — for tests that drive the
// client's controllers without the whole app. Link velmora_server_core.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Server.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

namespace velmora::testing {

class LocalServer {
public:
    using Pump = std::function<bool(const std::function<bool()>&)>;

    LocalServer() {
        m_sink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = ":memory:";
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
    }
    ~LocalServer() {
        m_server->stop();
        rt::setLogSink(m_sink);
    }

    int port() const { return m_port; }
    // The facade's endpoints on this server, English texts, an empty device store in memory.
    void connectClient() {
        const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/vmr";
        auto& g = GlobalManager::instance();
        g.loginURL_out = base + "/vmrLogin.au";
        g.dataURL_out = base + "/gamedata.py";
        GlobalManager::language = "EN";
        rt::DeviceStore::setCurrent(m_store);
    }
    // The calls of those names the server took, in order, each as "<name> <outcome>" (outcome "ok"
    // or "refused <id>").
    std::vector<std::string> calls(const std::vector<std::string>& names) {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& l : m_log)
            for (const auto& name : names)
                if (auto at = l.find(" " + name + " "); at != std::string::npos) {
                    const std::string rest = l.substr(at + 1);
                    out.push_back(rest.substr(0, rest.find(" call=")));
                }
        return out;
    }
    // The dictionaries, then a new player registered and logged in on the data endpoint; pump runs
    // the client until its condition holds.
    void newPlayer(const Pump& pump) {
        bool dict = false;
        PlayerController::getGameDict([&] { dict = true; });
        ASSERT_TRUE(pump([&] { return dict; }));
        auto& sim = ServerInterfaceManager::instance();
        WireValue account;
        sim.callLoginServer("quickRegist", {"ipad", "ios 5.0.1", std::string(48, 'm'), "1.0.0", "", "", "", ""},
                            [&](const WireValue& r) { account = r; });
        ASSERT_TRUE(pump([&] { return account.isArray(); }));
        PlayerData::accountID = account[0].toText();
        PlayerData::securitykey = account[1].toText();
        WireValue created;
        sim.callLoginServer("quickPlay", {"Mira", 0, 1, PlayerData::accountID, PlayerData::securitykey},
                            [&](const WireValue& r) { created = r; });
        ASSERT_TRUE(pump([&] { return created.isArray(); }));
        PlayerController::setPlayerDataByServer(created[3]);
        PlayerController::setPetInfoByServer(created[5]);
        PlayerData::appID = created[0].toText();
        PlayerData::key = created[2].toText();
        PlayerData::idArr = {PlayerData::appID, PlayerData::UID, PlayerData::key};
    }

private:
    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    rt::LogSink m_sink;
};

}  // namespace velmora::testing
