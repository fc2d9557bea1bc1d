#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/app/AppOptions.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {

class Stage;
class Renderer;
class AppWindow;

// The program shell: owns the stage, the renderer and (in window mode) the SDL window, applies
// the command line, wires the frame loop and dispatches the lifecycle events
// (Event::ACTIVATE, DEACTIVATE, EXITING) on itself and on the stage.
//
// Frame hooks it installs: due delays and timers (Timers), clip timelines (Timelines), the
// per-frame signal ENTER_FRAME to every listening display object (EnterFrame), tweens (Tweens)
// and, with a window, drawing and presenting the stage (Render). The window's input is read in
// the Input phase. In headless mode the clock is virtual and nothing is drawn until a screenshot
// is asked for.
class Application : public EventDispatcher {
public:
    explicit Application(AppOptions options);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* current();

    AppOptions& options() { return m_options; }
    const AppOptions& options() const { return m_options; }
    bool headless() const { return m_options.headless; }
    // --data-dir, else the per-user data directory. Created on start.
    std::filesystem::path dataDir() const { return m_dataDir; }

    Stage& stage() { return *m_stage; }
    std::shared_ptr<Stage> stageShared() const { return m_stage; }
    Renderer& renderer() { return *m_renderer; }

    // Opens the SDL window (window mode; run() does it too). False with the reason in error when
    // no window can be opened; true when it is open already.
    Result<void> openWindow();
    AppWindow* window() { return m_window.get(); }

    // Window mode: opens the window and runs frames until the window closes or quit() is called.
    // Headless: returns at once (scripts are run by the automation ScriptRunner). Returns the exit code.
    int run();
    // Ends run() after the current frame with the given code; dispatches EXITING once.
    void quit(int exitCode = 0);
    bool quitting() const { return m_quitting; }

    // Lifecycle: the frame rate goes to 24 when active and 4 in the background.
    void activate();
    void deactivate();
    bool active() const { return m_active; }

    // The device back key: a cancelable KEY_DOWN with Keyboard::BACK to the stage (its focus
    // first). Returns false when a listener prevented the default. Unprevented, the window
    // closes; headless runs only log it.
    bool pressBack();

    // Milliseconds per frame at the current frame rate.
    double frameIntervalMs() const;

private:
    void installFrameHooks();
    void dispatchLifecycle(const char* type);

    AppOptions m_options;
    std::filesystem::path m_dataDir;
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<AppWindow> m_window;
    std::vector<std::uint64_t> m_hooks;
    bool m_active = true;
    bool m_quitting = false;
    int m_exitCode = 0;
};

}  // namespace velmora::rt
