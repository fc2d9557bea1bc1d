/*
 * Opens a real application window and checks both directions of its work: stage pixels going out
 * to the window surface, and SDL events coming in as stage events. Events pushed into SDL's queue
 * have no effect until the next runFrame, so each test pushes, runs a frame and then looks. A red
 * rectangle as large as the stage makes the shown area easy to tell from the black border.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/app/AppWindow.hpp"
#include "rt/app/Application.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/device/AccelerometerEvent.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora::rt;

namespace {

// Window mode on SDL's dummy video driver (set for every test): the window's pixels are ours to
// read back, and input is pushed into SDL's event queue.
class WindowTest : public ::testing::Test {
protected:
    // At scale 0.5 the stage of 640 x 960 opens as a window of 320 x 480. Where SDL cannot open a
    // window the test is skipped here, so no test body runs without one.
    void SetUp() override {
        AppOptions o;
        o.dataDir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-data" / "rt_window_test";
        o.windowScale = 0.5;
        m_app = std::make_unique<Application>(o);
        const auto opened = m_app->openWindow();
        m_open = opened.ok();
        if (!m_open) GTEST_SKIP() << "no SDL video: " << opened.message();
        auto fill = std::make_shared<Shape>();
        fill->graphics().beginFill(0xFF0000);
        fill->graphics().drawRect(0, 0, 640, 960);
        fill->graphics().endFill();
        m_app->stage().addChild(fill);
    }
    // The application is destroyed before the next test makes its own, since there is one current
    // application at a time.
    void TearDown() override { m_app.reset(); }

    SDL_Window* window() { return m_app->window()->sdlWindow(); }
    // The surface is fetched for each read because SDL gives up the old one when the window
    // changes size. Rows are pitch bytes apart, which can be more than width * 4, and the mask
    // drops the top byte, which holds no colour.
    std::uint32_t pixel(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window());
        return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4) &
               0xFFFFFF;
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // SDL keeps motion and button data in different members of the event union, so the position
    // has to go into the one that fits the type.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    void key(SDL_Keycode sym, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        push(e);
    }

    std::unique_ptr<Application> m_app;
    bool m_open = false;
};

TEST_F(WindowTest, ShowsTheStageScaledShowAllAtTheBottom) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
    FrameLoop::instance().runFrame();
    EXPECT_EQ(pixel(160, 240), 0xFF0000u);

    // Taller than the stage's shape: the stage sits at the bottom with a black band above.
    SDL_SetWindowSize(window(), 300, 600);
    // The size event is pushed by hand so that the next frame is certain to see the new size.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(resized);
    FrameLoop::instance().runFrame();
    // scale = min(300/640, 600/960) = 0.46875: the stage is 300x450 at y = 150
    EXPECT_EQ(pixel(150, 100), 0x000000u);
    // Ten pixels below the upper edge of the stage and ten above its lower edge, so the red must
    // fill the whole 450 rows between.
    EXPECT_EQ(pixel(150, 160), 0xFF0000u);
    EXPECT_EQ(pixel(150, 590), 0xFF0000u);
}

TEST_F(WindowTest, MouseBecomesTheStagePointerInStageUnits) {
    SDL_SetWindowSize(window(), 300, 600);
    std::vector<std::pair<double, double>> downs;
    int clicks = 0;
    m_app->stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        downs.emplace_back(m.stageX(), m.stageY());
    });
    m_app->stage().addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    // In stage units this is 150 / 0.46875 = 320 across and (375 - 150) / 0.46875 = 480 down; the
    // band of 150 above the stage is taken off first. Press and release in the same frame still
    // make one click.
    mouse(SDL_MOUSEBUTTONDOWN, 150, 375);  // the middle of the shown stage
    mouse(SDL_MOUSEBUTTONUP, 150, 375);
    FrameLoop::instance().runFrame();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0].first, 320, 1e-9);
    EXPECT_NEAR(downs[0].second, 480, 1e-9);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, EscapeIsBackFocusIsLifecycleSShakesTextGoesToTheField) {
    int backs = 0;
    m_app->stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        if (k.keyCode() != Keyboard::BACK) return;
        ++backs;
        // An unhandled back press might close the application, so the listener takes it and the
        // test can go on.
        k.preventDefault();
    });
    key(SDLK_ESCAPE);
    FrameLoop::instance().runFrame();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(m_app->quitting());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    FrameLoop::instance().runFrame();
    EXPECT_FALSE(m_app->active());
    EXPECT_EQ(m_app->stage().frameRate(), 4);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    FrameLoop::instance().runFrame();
    EXPECT_TRUE(m_app->active());
    EXPECT_EQ(m_app->stage().frameRate(), 24);

    Accelerometer sensor;
    int readings = 0;
    sensor.addEventListener(AccelerometerEvent::UPDATE, [&](Event&) { ++readings; });
    // With no text field in focus, the S key gives accelerometer readings in place of a real
    // shake.
    key(SDLK_s);
    FrameLoop::instance().runFrame();
    EXPECT_GT(readings, 0);

    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::INPUT);
    m_app->stage().addChild(field);
    m_app->stage().setFocus(field.get());
    FrameLoop::instance().runFrame();  // text input switches on for the focused field
    // The counter starts again so that the readings from the first S key do not count here.
    readings = 0;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is two characters but three bytes in UTF-8, so the backspace further down must
    // remove a whole character, not one byte.
    SDL_strlcpy(text.text.text, "sé", sizeof text.text.text);
    push(text);
    // Only the key event is pushed, without a text event, so the field's text must stay as it is.
    key(SDLK_s);  // typing an "s" into a field does not shake
    FrameLoop::instance().runFrame();
    EXPECT_EQ(field->text(), "sé");
    EXPECT_EQ(readings, 0);
    key(SDLK_BACKSPACE);
    FrameLoop::instance().runFrame();
    EXPECT_EQ(field->text(), "s");

    // Closing the window quits.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    FrameLoop::instance().runFrame();
    EXPECT_TRUE(m_app->quitting());
}

}  // namespace
