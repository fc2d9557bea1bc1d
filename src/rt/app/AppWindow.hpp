#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "rt/base/Result.hpp"

struct SDL_Window;
union SDL_Event;

namespace velmora::rt {

class Application;

// The SDL window of the window mode: resizable, shows the stage surface scaled "show all" with
// borders and bottom alignment (scaled by cairo straight into the window's own pixels, so no GPU
// driver is loaded and the process stays small), and turns SDL input into stage input: the left mouse button is
// the pointer, Escape is the back key, "S" shakes (outside text input), typed text goes to the
// focused input text field, focus lost/gained deactivates/activates, closing quits.
class AppWindow {
public:
    // Null (with the reason in error) when SDL cannot open a window.
    static Result<std::unique_ptr<AppWindow>> open(Application& app, double scale);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // Reads every pending SDL event (the frame loop's input phase).
    void pumpEvents();
    // Shows the surface (a 640x960 ARGB32 cairo image); repaints only when it or the window changed.
    void present(cairo_surface_t* surface, std::uint64_t version);
    SDL_Window* sdlWindow() const { return m_window; }

private:
    explicit AppWindow(Application& app);
    void handle(const SDL_Event& e);
    void pointer(const char* type, int windowX, int windowY);
    void key(const SDL_Event& e, bool down);
    void syncTextInput();

    Application& m_app;
    SDL_Window* m_window = nullptr;
    std::uint64_t m_shown = ~std::uint64_t{0};  // surface version on screen; ~0 forces a repaint
    bool m_textInput = false;
    bool m_sdlInit = false;
};

}  // namespace velmora::rt
