#include "rt/app/Application.hpp"
#include "rt/base/RunMode.hpp"

#include <chrono>
#include <system_error>
#include <thread>

#include "rt/app/AppWindow.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/base/Log.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora::rt {
namespace {
Application* g_current = nullptr;
}

Application* Application::current() { return g_current; }

Application::Application(AppOptions options) : m_options(std::move(options)) {
    if (g_current) logWarn("app", "a second Application replaces the current one");
    g_current = this;

    m_dataDir = m_options.dataDir ? *m_options.dataDir : DeviceKit::defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    if (ec) logWarn("app", "cannot create data dir " + m_dataDir.string() + ": " + ec.message());
    DeviceKit::configure(m_dataDir, m_options.deviceType, m_options.deviceModel);
    setRunMode(RunMode{m_options.headless, m_dataDir});

    // Earlier --assets directories win, and all of them win over the shipped assets.
    for (auto it = m_options.assets.rbegin(); it != m_options.assets.rend(); ++it) AssetRoots::prepend(*it);

    if (m_options.headless) Clock::instance().setVirtual(true);

    m_stage = std::make_shared<Stage>(640, 960);
    m_stage->setFrameRate(FrameLoop::kActiveFrameRate);
    FrameLoop::instance().setFrameRate(FrameLoop::kActiveFrameRate);
    m_renderer = std::make_unique<Renderer>(m_stage->stageWidth(), m_stage->stageHeight());
    installFrameHooks();
}

Application::~Application() {
    for (auto id : m_hooks) FrameLoop::instance().removeHook(id);
    m_window.reset();
    // Pending calls and tweens may point into the scene that goes away with us.
    Scheduler::instance().clear();
    Tween::killAll();
    m_stage.reset();
    if (m_options.headless) Clock::instance().setVirtual(false);
    if (g_current == this) {
        g_current = nullptr;
        clearRunMode();
    }
}

void Application::installFrameHooks() {
    auto& loop = FrameLoop::instance();
    using Phase = FrameLoop::Phase;
    m_hooks.push_back(loop.addHook(Phase::Input, [this] {
        // The game sets the rate on the stage; the loop follows it.
        FrameLoop::instance().setFrameRate(m_stage->frameRate());
        if (m_window) m_window->pumpEvents();
    }));
    m_hooks.push_back(loop.addHook(Phase::Timers, [] { Scheduler::instance().runDue(); }));
    m_hooks.push_back(loop.addHook(Phase::Timelines, [] { MovieClip::advanceAll(); }));
    m_hooks.push_back(loop.addHook(Phase::EnterFrame, [] {
        Event e(Event::ENTER_FRAME);
        DisplayObject::broadcastEvent(e);
    }));
    m_hooks.push_back(loop.addHook(Phase::Tweens, [] { Tween::updateAll(); }));
    m_hooks.push_back(loop.addHook(Phase::Render, [this] {
        if (!m_window) return;
        m_renderer->render(*m_stage);
        m_window->present(m_renderer->surface(), m_renderer->framesDrawn());
    }));
}

double Application::frameIntervalMs() const { return 1000.0 / FrameLoop::instance().frameRate(); }

Result<void> Application::openWindow() {
    if (m_window) return {};
    auto window = AppWindow::open(*this, m_options.windowScale);
    if (!window.ok()) return window.error();
    m_window = std::move(*window);
    return {};
}

int Application::run() {
    if (m_options.headless) {
        FrameLoop::instance().runFrame();
        return m_exitCode;
    }
    if (auto opened = openWindow(); !opened.ok()) {
        logError("app", "cannot open the window: " + opened.message());
        return 1;
    }
    using SteadyClock = std::chrono::steady_clock;
    auto next = SteadyClock::now();
    while (!m_quitting) {
        FrameLoop::instance().runFrame();
        next += std::chrono::microseconds(static_cast<std::int64_t>(frameIntervalMs() * 1000.0));
        const auto now = SteadyClock::now();
        if (next < now - std::chrono::milliseconds(250)) next = now;  // after a stall, do not rush to catch up
        std::this_thread::sleep_until(next);
    }
    m_window.reset();
    return m_exitCode;
}

void Application::quit(int exitCode) {
    if (m_quitting) return;
    m_quitting = true;
    m_exitCode = exitCode;
    dispatchLifecycle(Event::EXITING);
}

void Application::dispatchLifecycle(const char* type) {
    Event own(type);
    dispatchEvent(own);
    if (!m_stage) return;
    Event onStage(type);
    m_stage->dispatchEvent(onStage);
}

void Application::activate() {
    if (m_active) return;
    m_active = true;
    m_stage->setFrameRate(FrameLoop::kActiveFrameRate);
    FrameLoop::instance().setFrameRate(FrameLoop::kActiveFrameRate);
    dispatchLifecycle(Event::ACTIVATE);
}

void Application::deactivate() {
    if (!m_active) return;
    m_active = false;
    m_stage->setFrameRate(FrameLoop::kBackgroundFrameRate);
    FrameLoop::instance().setFrameRate(FrameLoop::kBackgroundFrameRate);
    dispatchLifecycle(Event::DEACTIVATE);
}

bool Application::pressBack() {
    const bool unprevented = m_stage->dispatchKey(KeyboardEvent::KEY_DOWN, Keyboard::BACK);
    m_stage->dispatchKey(KeyboardEvent::KEY_UP, Keyboard::BACK);
    if (unprevented) {
        if (m_options.headless)
            logInfo("app", "back key not handled (a device would leave the app)");
        else
            quit(0);
    }
    return unprevented;
}

}  // namespace velmora::rt
