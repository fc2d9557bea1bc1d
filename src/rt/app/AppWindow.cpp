#include "rt/app/AppWindow.hpp"

#include <SDL.h>

#include <cmath>

#include "rt/app/Application.hpp"
#include "rt/base/Log.hpp"
#include "rt/app/Viewport.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace velmora::rt {
namespace {

TextField* focusedInput(Stage& stage) {
    auto* tf = dynamic_cast<TextField*>(stage.focus());
    return tf && tf->isInput() ? tf : nullptr;
}

// SDL key -> the key code the stage's keyboard events carry (letters as upper-case ASCII).
std::uint32_t keyCodeOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<std::uint32_t>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<std::uint32_t>(k);
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keyboard::ENTER;
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_HOME: return static_cast<std::uint32_t>(TextField::KEY_HOME);
        case SDLK_END: return static_cast<std::uint32_t>(TextField::KEY_END);
        default: return k > 0 && k < 128 ? static_cast<std::uint32_t>(k) : 0;
    }
}

}  // namespace

AppWindow::AppWindow(Application& app) : m_app(app) {}

Result<std::unique_ptr<AppWindow>> AppWindow::open(Application& app, double scale) {
    std::unique_ptr<AppWindow> w(new AppWindow(app));
    // The window's pixels are written by cairo: keep SDL from backing them with an OpenGL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{Error::Code::Io, std::string("SDL video: ") + SDL_GetError()};
    }
    w->m_sdlInit = true;
    const Stage& stage = app.stage();
    const int width = static_cast<int>(std::lround(stage.stageWidth() * scale));
    const int height = static_cast<int>(std::lround(stage.stageHeight() * scale));
    w->m_window = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
    if (!w->m_window) {
        return Error{Error::Code::Io, std::string("SDL window: ") + SDL_GetError()};
    }
    SDL_StopTextInput();
    return w;
}

AppWindow::~AppWindow() {
    if (m_textInput) SDL_StopTextInput();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void AppWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    syncTextInput();
}

void AppWindow::syncTextInput() {
    const bool want = focusedInput(m_app.stage()) != nullptr;
    if (want == m_textInput) return;
    m_textInput = want;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void AppWindow::pointer(const char* type, int windowX, int windowY) {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    Stage& stage = m_app.stage();
    const Viewport v = Viewport::fit(w, h, stage.stageWidth(), stage.stageHeight(), stage.align() == StageAlign::Top);
    const Point p = v.toStage(windowX, windowY);
    stage.dispatchPointer(type, p.x, p.y);
}

void AppWindow::key(const SDL_Event& e, bool down) {
    Stage& stage = m_app.stage();
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        if (down && !e.key.repeat) m_app.pressBack();
        return;
    }
    const std::uint32_t code = keyCodeOf(sym);
    if (!down) {
        stage.dispatchKey(KeyboardEvent::KEY_UP, code);
        return;
    }
    const bool handled = !stage.dispatchKey(KeyboardEvent::KEY_DOWN, code);
    if (handled) return;
    if (TextField* tf = focusedInput(stage)) {
        tf->handleKey(static_cast<int>(code));  // printable characters arrive as text input
        return;
    }
    const bool plain = (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    if (sym == SDLK_s && plain && !e.key.repeat) Accelerometer::simulateShake();
}

void AppWindow::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: m_app.quit(0); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_app.activate();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_app.deactivate();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                m_shown = ~std::uint64_t{0};
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) pointer(MouseEvent::MOUSE_DOWN, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointer(MouseEvent::MOUSE_UP, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION: pointer(MouseEvent::MOUSE_MOVE, e.motion.x, e.motion.y); break;
        case SDL_KEYDOWN: key(e, true); break;
        case SDL_KEYUP: key(e, false); break;
        case SDL_TEXTINPUT:
            if (TextField* tf = focusedInput(m_app.stage())) tf->insertText(e.text.text);
            break;
        default: break;
    }
}

void AppWindow::present(cairo_surface_t* surface, std::uint64_t version) {
    if (!surface || version == m_shown) return;
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);  // remade by SDL after a resize
    if (!screen) return;
    const Stage& stage = m_app.stage();
    const Viewport v =
        Viewport::fit(screen->w, screen->h, stage.stageWidth(), stage.stageHeight(), stage.align() == StageAlign::Top);
    cairo_surface_flush(surface);
    const Uint32 fmt = screen->format->format;
    if (fmt == SDL_PIXELFORMAT_RGB888 || fmt == SDL_PIXELFORMAT_ARGB8888) {
        // Same layout as cairo's native-endian 32-bit pixels: scale straight into the window.
        if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
        cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(screen->pixels),
                                                                      CAIRO_FORMAT_RGB24, screen->w, screen->h,
                                                                      screen->pitch);
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_translate(cr, v.x, v.y);
        cairo_scale(cr, v.scale, v.scale);
        cairo_rectangle(cr, 0, 0, stage.stageWidth(), stage.stageHeight());
        cairo_clip(cr);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(target);
        if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    } else {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface),
            SDL_PIXELFORMAT_ARGB8888);
        if (!src) return;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_Rect dst{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                     static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};
        SDL_BlitScaled(src, nullptr, screen, &dst);
        SDL_FreeSurface(src);
    }
    SDL_UpdateWindowSurface(m_window);
    m_shown = version;
}

}  // namespace velmora::rt
