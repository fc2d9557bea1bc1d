#include "rt/app/DemoScene.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "rt/app/Application.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/device/AccelerometerEvent.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"
#include "rt/tween/TweenSequence.hpp"

namespace velmora::rt {
namespace {

std::shared_ptr<TextField> label(const std::string& name, const std::string& text, double size, std::uint32_t color,
                                 double x, double y, double w, bool bold = false) {
    auto tf = std::make_shared<TextField>();
    tf->setName(name);
    TextFormat f("Arial", size, color, bold);
    f.align = TextFormatAlign::CENTER;
    tf->setDefaultTextFormat(f);
    tf->setWidth(w);
    tf->setHeight(size * 1.6);
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    tf->setText(text);
    tf->setX(x);
    tf->setY(y);
    return tf;
}

std::shared_ptr<Shape> box(double w, double h, std::uint32_t color, double corner = 24) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawRoundRect(0, 0, w, h, corner);
    s->graphics().endFill();
    return s;
}

// A 12-frame clip: a bar keyed to turn a full circle, with a label at the half.
std::shared_ptr<MovieClip> spinner() {
    auto clip = std::make_shared<MovieClip>();
    clip->setName("spinner");
    clip->setTotalFrames(12);
    clip->addLabel("start", 1);
    clip->addLabel("half", 7);
    auto ring = std::make_shared<Shape>();
    ring->graphics().lineStyle(6, 0x6FD3FF);
    ring->graphics().drawCircle(0, 0, 56);
    clip->addTimelineChild(ring, 1, 0);
    auto bar = std::make_shared<Shape>();
    bar->setName("bar");
    bar->graphics().beginFill(0xFFD25A);
    bar->graphics().drawRoundRect(-8, -50, 16, 50, 8);
    bar->graphics().endFill();
    FrameKey first;
    first.frame = 1;
    first.rotation = 0;
    FrameKey last;
    last.frame = 12;
    last.rotation = 330;
    clip->addTimelineChild(bar, 1, 0, {first, last});
    return clip;
}

// A 6-frame clip whose three lamps each exist on two frames only.
std::shared_ptr<MovieClip> lights() {
    auto clip = std::make_shared<MovieClip>();
    clip->setName("lights");
    clip->setTotalFrames(6);
    const std::uint32_t colors[3] = {0xFF5A6E, 0x6EE07A, 0x5AA0FF};
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t color = colors[i];
        const double x = (i - 1) * 60.0;
        clip->addTimelineChild(
            [color, x, i]() -> DisplayObjectPtr {
                auto lamp = std::make_shared<Shape>();
                lamp->setName("lamp" + std::to_string(i + 1));
                lamp->graphics().beginFill(color);
                lamp->graphics().drawCircle(0, 0, 24);
                lamp->graphics().endFill();
                lamp->setX(x);
                return lamp;
            },
            i * 2 + 1, i * 2 + 2);
    }
    return clip;
}

struct DemoState {
    int taps = 0;
    int backs = 0;
    std::int64_t lastShakeMs = -100000;
    std::shared_ptr<Accelerometer> accelerometer;
    std::shared_ptr<TweenSequence> bounce;
};

}  // namespace

std::shared_ptr<Sprite> DemoScene::install(Application& app) {
    Stage& stage = app.stage();
    stage.setColor(0x141A2E);
    auto root = std::make_shared<Sprite>();
    root->setName("demo");
    stage.addChild(root);
    auto state = std::make_shared<DemoState>();

    auto panel = box(600, 880, 0x222C4A, 40);
    panel->setX(20);
    panel->setY(40);
    root->addChild(panel);
    root->addChild(label("title", "Velmora platform demo", 40, 0xFFFFFF, 20, 70, 600, true));
    root->addChild(label("japanese", "ペットと一緒にパズルバトル！", 30, 0xFFE08A, 20, 140, 600));

    auto spin = spinner();
    spin->setX(180);
    spin->setY(320);
    root->addChild(spin);
    auto lamps = lights();
    lamps->setX(460);
    lamps->setY(320);
    root->addChild(lamps);
    root->addChild(label("clips", "clips: a keyed timeline and frame-range children", 18, 0xB8C4E8, 20, 400, 600));

    // A ball that bounces forever on a looping tween sequence.
    auto ball = std::make_shared<Shape>();
    ball->setName("ball");
    ball->graphics().beginFill(0xFF8A3D);
    ball->graphics().drawCircle(0, 0, 22);
    ball->graphics().endFill();
    ball->setX(320);
    ball->setY(450);
    root->addChild(ball);
    state->bounce = TweenSequence::create(TweenTarget::of(ball), true);
    TweenVars down;
    down.set("y", 540).ease = ease::cubicInOut;
    TweenVars up;
    up.set("y", 450).ease = ease::cubicInOut;
    state->bounce->to(0.6, down).to(0.6, up);
    state->bounce->start();

    // Input field on a light box.
    auto inputBack = box(400, 48, 0xF2F4FA, 12);
    inputBack->setX(120);
    inputBack->setY(590);
    root->addChild(inputBack);
    auto input = std::make_shared<TextField>();
    input->setName("input");
    input->setType(TextFieldType::INPUT);
    input->setDefaultTextFormat(TextFormat("Arial", 26, 0x1B2340));
    input->setX(130);
    input->setY(596);
    input->setWidth(380);
    input->setHeight(40);
    input->setMaxChars(24);
    root->addChild(input);

    // The draggable block.
    auto handle = std::make_shared<Sprite>();
    handle->setName("handle");
    handle->addChild(box(120, 120, 0x9B6BFF));
    handle->addChild(label("caption", "Drag me", 22, 0xFFFFFF, 0, 44, 120, true));
    handle->setX(60);
    handle->setY(660);
    handle->setButtonMode(true);
    root->addChild(handle);
    std::weak_ptr<Sprite> weakHandle = handle;
    handle->addEventListener(MouseEvent::MOUSE_DOWN, [weakHandle](Event&) {
        if (auto h = weakHandle.lock()) h->startDrag(false, Rect(0, 0, 520, 840));
    });
    stage.addEventListener(MouseEvent::MOUSE_UP, [weakHandle](Event&) {
        if (auto h = weakHandle.lock()) h->stopDrag();
    });

    // The button counts taps and pops on each one.
    auto button = std::make_shared<Sprite>();
    button->setName("button");
    button->addChild(box(240, 80, 0x2EB67D, 30));
    button->addChild(label("caption", "Tap me", 30, 0xFFFFFF, 0, 18, 240, true));
    button->setX(340);
    button->setY(680);
    button->setMouseChildren(false);
    root->addChild(button);

    auto status = label("status", "Taps: 0", 26, 0xFFFFFF, 20, 830, 600);
    root->addChild(status);
    std::weak_ptr<TextField> weakStatus = status;
    std::weak_ptr<Sprite> weakButton = button;
    button->addEventListener(MouseEvent::CLICK, [state, weakStatus, weakButton](Event&) {
        ++state->taps;
        if (auto s = weakStatus.lock()) s->setText("Taps: " + std::to_string(state->taps));
        if (auto b = weakButton.lock()) {
            Tween::killTweensOf(b.get(), true);  // a pop still running ends first, so the rest size stays 1
            TweenVars pop;
            pop.set("scale", 1.15).ease = ease::elasticOut;
            Tween::from(TweenTarget::of(b), 0.6, pop);
        }
    });

    // Back: the first press is taken (and explained), the next one leaves.
    stage.addEventListener(KeyboardEvent::KEY_DOWN, [state, weakStatus](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        if (k.keyCode() != Keyboard::BACK) return;
        if (++state->backs == 1) {
            k.preventDefault();
            if (auto s = weakStatus.lock()) s->setText("Back pressed: press again to leave");
        }
    });

    // Shake: the whole scene shivers.
    state->accelerometer = std::make_shared<Accelerometer>();
    std::weak_ptr<Sprite> weakRoot = root;
    // The accelerometer belongs to the state: its listener holds the state weakly (no cycle).
    std::weak_ptr<DemoState> weakState = state;
    state->accelerometer->addEventListener(AccelerometerEvent::UPDATE, [weakState, weakStatus, weakRoot](Event& e) {
        auto alive = weakState.lock();
        if (!alive) return;
        auto& a = static_cast<AccelerometerEvent&>(e);
        if (std::abs(a.accelerationX()) < 1.5 && std::abs(a.accelerationY()) < 1.5) return;
        const std::int64_t now = Clock::instance().nowMs();
        if (now - alive->lastShakeMs < 500) return;
        alive->lastShakeMs = now;
        if (auto s = weakStatus.lock()) s->setText("Shaken!");
        if (auto r = weakRoot.lock()) {
            Tween::killTweensOf(r.get(), true);
            TweenVars shiver;
            shiver.set("x", 24).ease = ease::elasticOut;
            Tween::from(TweenTarget::of(r), 0.6, shiver);
        }
    });
    // The scene keeps its state alive through the listeners above; the root owns nothing else.
    return root;
}

}  // namespace velmora::rt
