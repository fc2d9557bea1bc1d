#pragma once
// The pieces of an end-to-end case: the stand-in server in this process on a free port with its
// call log, the headless client in a fresh data folder, the automation driver, waits and taps by
// path, screenshots compared with the committed pictures, and the walk of a new player from the
// title to the welcome window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Server.hpp"
#include "org/core/Main.hpp"
#include "org/manager/InitManager.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "support/GoldenPicture.hpp"
#include "support/StartupConfig.hpp"

namespace velmora::testing {

class E2EClient {
public:
    // Starts the server; `name` keeps the data folders of parallel cases apart.
    explicit E2EClient(const std::string& name) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = ":memory:";
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        m_dir = std::filesystem::temp_directory_path() / ("velmora_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
    }
    ~E2EClient() {
        m_driver.reset();
        m_app.reset();
        m_server->stop();
        std::filesystem::remove_all(m_dir);
    }

    int port() const { return m_port; }
    rt::automation::Driver& driver() { return *m_driver; }
    rt::Application& app() { return *m_app; }

    // The client in the language of the locale, run until its start-up has loaded everything.
    [[nodiscard]] bool start(const std::string& locale) {
        prepareStartup(m_dir, m_port);
        InitManager::localeName = locale;
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = m_dir;
        m_app = std::make_unique<rt::Application>(options);
        m_driver = std::make_unique<rt::automation::Driver>(*m_app);
        Main::start(*m_app);
        return m_driver->runUntil([] { return InitManager::instance().complete(); }, 20000);
    }

    std::string serverLog() {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& l : m_log) s += l + "\n";
        return s;
    }
    // How many log lines name the call.
    int served(const std::string& call) {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& l : m_log)
            if (l.find(" " + call) != std::string::npos) ++n;
        return n;
    }
    // Until the node at the path is on the stage and shown.
    [[nodiscard]] bool waitShown(const char* path, int ms = 10000) {
        return m_driver->runUntil(
            [&] {
                auto* node = m_driver->find(path);
                return node && rt::automation::Driver::shown(*node);
            },
            ms);
    }
    void tap(const char* path) {
        auto r = m_driver->tap(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
    }
    // Writes the stage to test-out/<folder>/<name>.png.
    std::filesystem::path shot(const std::string& folder, const std::string& name) {
        const auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-out" / folder;
        std::filesystem::create_directories(dir);
        const auto actual = dir / (name + ".png");
        EXPECT_TRUE(m_driver->screenshot(actual).ok());
        return actual;
    }
    // The same, compared with tests/e2e/golden/<name>.png.
    void compareShot(const std::string& folder, const std::string& name) {
        test::expectMatchesGolden(shot(folder, name),
                                  std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/e2e/golden" / (name + ".png"));
    }

    // A new player from the title: Start, the second first pet, the name, and the welcome
    // window closed (which opens the tutorial's map).
    void newPlayerThroughWelcome(const std::string& name) {
        ASSERT_TRUE(waitShown("**.Game_Start_POP.**.confirm_start_DB", 5000));
        tap("**.Game_Start_POP.**.confirm_start_DB");
        ASSERT_TRUE(waitShown("**.Pet_Selecting_POP", 10000)) << serverLog();
        tap("**.Pet_Selecting_POP.pet2_DB");
        tap("**.Pet_Selecting_POP.**.confirmleft_DB");
        ASSERT_TRUE(waitShown("**.Name_Input_POP", 5000));
        tap("**.nativeText");
        ASSERT_TRUE(m_driver->typeText(name).ok());
        m_driver->stepFrames(2);
        tap("**.Name_Input_POP.**.confirm_DB");
        ASSERT_TRUE(waitShown("**.Welcome_POP.**.close_DB", 15000)) << serverLog();
        m_driver->stepFrames(24);  // the window has grown to its size
        tap("**.Welcome_POP.**.close_DB");
    }

private:
    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    std::filesystem::path m_dir;
    std::unique_ptr<rt::Application> m_app;
    std::unique_ptr<rt::automation::Driver> m_driver;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

}  // namespace velmora::testing
