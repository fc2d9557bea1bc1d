/*
 * Runs the start-up headless against an HTTP server on the loopback interface, then checks what
 * the managers hold afterwards. The fixture's server takes a free port, which is passed to
 * prepareStartup with a temporary data directory; the application launched on that directory then
 * fetches its remote configuration from the server, and the answer names the same port for the
 * later endpoints. Tests advance virtual time through the driver until InitManager reports
 * completion. The handlers run outside the test's thread, so what they record is shared state.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "game/controller/PlayerController.hpp"
#include "support/StartupConfig.hpp"
#include "game/data/BattleStoryData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "org/core/Main.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/LoaderManager.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
// A stand-in for the game server: the remote configuration and the login endpoint.
struct FakeServer {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    // Held by the login handler while it appends to calls and heads, and by seen() while it copies
    // calls.
    std::mutex mu;
    std::vector<std::string> calls;
    // One entry per request, whereas calls gets one per call inside the batch: a batch of two
    // calls adds two entries there and one here.
    std::vector<std::vector<std::string>> heads;
    // How many configuration requests are still to be refused with 503. With 1, the first request
    // fails and the second gets the document. Atomic, because the test sets it and the handler
    // counts it down on another thread.
    std::atomic<int> configFailures{0};
    std::string debugMode = "0";

    FakeServer() {
        http.Get("/vmr/serverConfig.xml", [this](const httplib::Request&, httplib::Response& res) {
            if (configFailures > 0) {
                --configFailures;
                res.status = 503;
                return;
            }
            // Two servers are listed, and the one with using="1" carries this server's own
            // address, so the endpoints checked later show which entry was picked.
            res.set_content("<config><servers><server using=\"0\" ip=\"10.0.0.1\" port=\"1\"/>"
                            "<server using=\"1\" ip=\"127.0.0.1\" port=\"" +
                                std::to_string(port) +
                                "\"/></servers><imgUrlServer serverName=\"http://img.local/\"/>"
                                "<debugMode enabled=\"" +
                                debugMode + "\"/><skipMode enabled=\"x\"/><bbs url=\"http://bbs.local\"/></config>",
                            "text/xml");
        });
        http.Post("/vmr/vmrLogin.au", [this](const httplib::Request& req, httplib::Response& res) {
            auto body = std::vector<std::uint8_t>(req.body.begin(), req.body.end());
            auto decoded = RpcBatchCodec::decodeRequest(body);
            WireValue::Array results;
            {
                std::lock_guard<std::mutex> lock(mu);
                // A call is recorded as its name and argument count, so reportChannel with eight
                // arguments becomes reportChannel:8. Each call also gets an empty array, so the
                // reply has as many results as the request had calls.
                for (auto& c : decoded.calls) {
                    calls.push_back(c.name + ":" + std::to_string(c.args.size()));
                    results.push_back(WireValue::array());
                }
                heads.push_back(decoded.head);
            }
            auto reply = RpcBatchCodec::encodeReply(results);
            res.set_content(std::string(reply->begin(), reply->end()), "application/octet-stream");
        });
        http.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // Bound before the thread starts, so the port is final by the time a handler or the
        // fixture reads it.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
    }
    // stop() ends the listening loop so that join() can return. The join is needed because the
    // handlers use members of this object, and destroying a thread that is still joinable
    // terminates the program.
    ~FakeServer() {
        http.stop();
        thread.join();
    }
    // Returns a copy made under the lock, so a test can poll it while requests are still arriving.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> lock(mu);
        return calls;
    }
};

class Startup : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests in one process share
    // the name, so TearDown has to remove the tree.
    fs::path dir = fs::temp_directory_path() / ("velmora_startup_" + std::to_string(::getpid()));
    // Lives as long as the fixture, not the application: a test may run TearDown and SetUp again
    // and still find the same port.
    FakeServer server;
    std::unique_ptr<rt::Application> app;
    std::unique_ptr<rt::automation::Driver> driver;

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        velmora::testing::prepareStartup(dir, server.port);
        // The indicator is reached without an instance, so its state outlasts an application; one
        // left showing by an earlier test would spoil the isShown() checks.
        Connecting_CP::hideConnecting();
    }
    // The driver was built on the application, so it goes first, and the directory goes once the
    // application is gone. Empty pointers and a missing directory are accepted, so this can also
    // run before a launch.
    void TearDown() override {
        driver.reset();
        app.reset();
        fs::remove_all(dir);
    }
    // Whatever start-up has to see, such as the locale, a stored language, a listener or an extra
    // file, must be in place before this call.
    void launch() {
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = dir;
        app = std::make_unique<rt::Application>(options);
        driver = std::make_unique<rt::automation::Driver>(*app);
        Main::start(*app);
    }
    // Returns false if the virtual time runs out first. exists() is asked before instance(), so
    // the condition does not touch the manager until start-up has made it.
    bool runUntilComplete(std::int64_t virtualMs = 20000) {
        return driver->runUntil([] { return InitManager::exists() && InitManager::instance().complete(); }, virtualMs);
    }
};
}  // namespace

TEST_F(Startup, LoadsEverythingAndReachesTheTitleScreen) {
    // Static, so a value set by another test would otherwise carry over.
    InitManager::localeName = "en-US";
    // Registered before start-up's own listener: sees the queue's loaded list in load order.
    std::vector<std::string> order;
    // The addresses are copied while the queue's loaded list is still filled; by the end of
    // start-up it is empty, as checked below.
    AbcDispatcher::addEventListener(ComController_org::Asset_Complete_COM, AbcDispatcher::listener([&](const IVOPtr&) {
        for (auto& l : LoaderManager::instance().getLoaderQueue(1)->loadedGroup) order.push_back(l->url());
    }));
    launch();
    // The title screen opens at once, under the connecting indicator.
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Game_Start_POP);
    EXPECT_TRUE(Connecting_CP::isShown());
    ASSERT_TRUE(runUntilComplete());

    // One file at a time: config.xml, the domain's resources in document order, the remote
    // configuration, then the 27 sound effects.
    ASSERT_EQ(order.size(), 6u + 27u);
    // The size check above has to be fatal: with fewer than six entries this slice would run past
    // the end.
    std::vector<std::string> first(order.begin(), order.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::string>{"config.xml", "xml/en.xml", "xml/sound.xml", "xml/effects_EN.xml",
                                               "xml/BattleStory.xml",
                                               "http://127.0.0.1:" + std::to_string(server.port) +
                                                   "/vmr/serverConfig.xml"}));
    // rfind from position 0 can match only at the very start, so this is a prefix test:
    // "sound/a.wav" gives 0, "x/sound/a.wav" gives npos.
    for (std::size_t i = 6; i < order.size(); ++i) EXPECT_EQ(order[i].rfind("sound/", 0), 0u) << order[i];

    auto& g = GlobalManager::instance();
    EXPECT_EQ(GlobalManager::language, "EN");
    EXPECT_EQ(GlobalManager::defaultDomain, "EN");
    EXPECT_EQ(g.dataURL_out, "http://127.0.0.1:" + std::to_string(server.port) + "/vmr/gamedata.py");
    EXPECT_EQ(g.loginURL_out, "http://127.0.0.1:" + std::to_string(server.port) + "/vmr/vmrLogin.au");
    EXPECT_EQ(g.imgUrlServer, "http://img.local/");
    EXPECT_FALSE(g.skipMode);  // a non-numeric value is off
    EXPECT_EQ(g.bbsUrl, "http://bbs.local");
    EXPECT_FALSE(g.verifyUrl.empty());
    // Every start-up file is in.
    EXPECT_FALSE(LanguageManager::instance().getValueById("UI_0928_22").empty());
    EXPECT_TRUE(BlittingManager::instance().hasDescription("GuideEffect"));
    EXPECT_TRUE(BattleStoryData::instance().hasDocument());
    EXPECT_EQ(SoundManager::instance().registeredEffects(), 27u);
    // Music is registered but not loaded by this queue: with these four files as well, order would
    // hold 37 entries, not 33.
    EXPECT_EQ(SoundManager::instance().registeredMusic(), 4u);
    EXPECT_EQ(FontManager::defaultFormat().size, 24);
    EXPECT_EQ(NotificationManager::instance().initializedCount(), 1);
    EXPECT_TRUE(PlayerController::exists());
    EXPECT_FALSE(Connecting_CP::isShown());
    EXPECT_TRUE(LoaderManager::instance().getLoaderQueue(1)->loadedGroup.empty());
    // The start-up report went to the login endpoint with the head of a player not logged in.
    ASSERT_TRUE(driver->runUntil([&] { return !server.seen().empty(); }, 5000));
    // The report is recorded on the server's side, so completed start-up alone does not prove it
    // has arrived; hence the wait before this.
    EXPECT_EQ(server.seen()[0], "reportChannel:8");
    EXPECT_EQ(server.heads[0], (std::vector<std::string>{"-1", "-1", "-1"}));
}

// A stored choice wins over the locale: ja-JP alone gives JP, but ja-JP with EN stored gives EN.
TEST_F(Startup, JapaneseLocaleAndCachedChoice) {
    struct Case {
        const char* locale;
        const char* cached;  // nullptr: none stored
        const char* language;
    } cases[] = {{"ja-JP", nullptr, "JP"}, {"ja-JP", "EN", "EN"}, {"en-US", nullptr, "EN"}};
    for (auto& c : cases) {
        // The framework has already run SetUp once, so the pair begins with TearDown. Each case
        // then starts with a newly prepared directory and no application from the case before.
        TearDown();
        SetUp();
        InitManager::localeName = c.locale;
        if (c.cached) PlayerController::storeObj("language", {{"curLanguage", c.cached}});
        launch();
        ASSERT_TRUE(runUntilComplete()) << c.locale;
        EXPECT_EQ(GlobalManager::language, c.language) << c.locale;
        EXPECT_EQ(GlobalManager::defaultDomain, c.language);
    }
}

TEST_F(Startup, RemoteConfigurationRetriesAfterTheMessage) {
    server.configFailures = 1;
    // A plain string that the handler reads on another thread, so it is set before launch() can
    // bring the first request.
    server.debugMode = "1";
    launch();
    ASSERT_TRUE(driver->runUntil(
        [] { return MessageBox_CP::exists() && MessageBox_CP::instance().hook().shownCount > 0; }, 20000));
    EXPECT_FALSE(InitManager::instance().complete());
    // The language file is loaded ahead of the remote configuration, so the message has its text
    // although start-up is not complete.
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, LanguageManager::instance().getValueById("UI_0928_22"));
    MessageBox_CP::instance().clickOk();  // retry
    ASSERT_TRUE(runUntilComplete());
    // Only the second answer carried the document, so this value shows that the retry was really
    // read.
    EXPECT_TRUE(GlobalManager::instance().debugMode);
    EXPECT_FALSE(GlobalManager::instance().dataURL_out.empty());
}

TEST_F(Startup, MissingSoundEffectIsSkipped) {
    // A sound list naming one effect file that does not exist: start-up still completes.
    fs::create_directories(dir / "xml");
    // The shipped list stays as it is; the altered copy goes into the data directory, which
    // TearDown removes.
    std::ifstream in(fs::path(VELMORA_SOURCE_DIR) / "assets" / "xml" / "sound.xml");
    std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto pos = list.find("<sfx>");
    ASSERT_NE(pos, std::string::npos);
    // 5 is the length of "<sfx>", so the new entry lands right behind the opening tag, ahead of
    // the effects that do exist.
    list.insert(pos + 5, "<sound name=\"se_missing\" url=\"sound/no_such_file.wav\"/>");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // launch().
    std::ofstream(dir / "xml" / "sound.xml") << list;
    launch();
    ASSERT_TRUE(runUntilComplete());
    EXPECT_FALSE(SoundManager::instance().hasEffect("se_missing"));
}

TEST(InitManagerUrls, EndpointsFromAddressAndPort) {
    InitManager::instance().setServerUrl("192.0.2.7", "8080");
    EXPECT_EQ(InitManager::instance().getServerDataUrl(), "http://192.0.2.7:8080/vmr/gamedata.py");
    EXPECT_EQ(InitManager::instance().getServerLoginUrl(), "http://192.0.2.7:8080/vmr/vmrLogin.au");
}
