#pragma once
// The stand-in server in this process on a free port with its call log (StandInServer), the
// client's facade pointed at it, and a new player registered and logged in through it — for
// tests that drive the client's controllers without the whole app. Link velmora_server_core.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/base/Log.hpp"
#include "rt/net/Network.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/StandInServer.hpp"

namespace velmora::testing {

class LocalServer : public StandInServer {
public:
    using Pump = std::function<bool(const std::function<bool()>&)>;

    LocalServer() { m_sink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {}); }
    ~LocalServer() {
        stop();
        rt::setLogSink(m_sink);
    }

    // Runs the network and the due timers until the condition holds; false after ms of real time.
    static bool pump(const std::function<bool()>& done, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            rt::net::pollNetwork();
            rt::Scheduler::instance().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The facade's endpoints on this server, English texts, an empty device store in memory.
    void connectClient() {
        const std::string base = "http://127.0.0.1:" + std::to_string(port()) + "/vmr";
        auto& g = GlobalManager::instance();
        g.loginURL_out = base + "/vmrLogin.au";
        g.dataURL_out = base + "/gamedata.py";
        g.verifyUrl = base + "/verify";
        g.lpRegisterUrl = base + "/register";
        GlobalManager::language = "EN";
        rt::DeviceStore::setCurrent(m_store);
    }
    // The device store connectClient() puts in place.
    const std::shared_ptr<rt::MemoryDeviceStore>& store() const { return m_store; }

    // The dictionaries, then a new player registered and logged in on the data endpoint; the pump
    // runs the client until its condition holds.
    void newPlayer(const Pump& run = [](const std::function<bool()>& done) { return pump(done); }) {
        bool dict = false;
        PlayerController::getGameDict([&] { dict = true; });
        ASSERT_TRUE(run([&] { return dict; })) << log();
        auto& sim = ServerInterfaceManager::instance();
        WireValue account;
        sim.callLoginServer("quickRegist", {"ipad", "ios 5.0.1", std::string(48, 'm'), "1.0.0", "", "", "", ""},
                            [&](const WireValue& r) { account = r; });
        ASSERT_TRUE(run([&] { return account.isArray(); })) << log();
        PlayerData::accountID = account[0].toText();
        PlayerData::securitykey = account[1].toText();
        WireValue created;
        sim.callLoginServer("quickPlay", {"Mira", 0, 1, PlayerData::accountID, PlayerData::securitykey},
                            [&](const WireValue& r) { created = r; });
        ASSERT_TRUE(run([&] { return created.isArray(); })) << log();
        PlayerController::setPlayerDataByServer(created[3]);
        PlayerController::setPetInfoByServer(created[5]);
        PlayerData::appID = created[0].toText();
        PlayerData::key = created[2].toText();
        PlayerData::idArr = {PlayerData::appID, PlayerData::UID, PlayerData::key};
    }

private:
    std::shared_ptr<rt::MemoryDeviceStore> m_store = std::make_shared<rt::MemoryDeviceStore>();
    rt::LogSink m_sink;
};

}  // namespace velmora::testing
