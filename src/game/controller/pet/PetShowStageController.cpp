/*
 * Plays tweened showings of pet pictures on one clipped strip. Both kinds of showing start in
 * place, then deal pictures alternately into a left and a right queue; from two parade pets or one
 * material on, each step's tween completion starts the next step. A moving picture still sits in
 * one of the queues, so cleanup can find and destroy it. Completions compare their captured run
 * number with m_run, so steps of an ended showing stop there.
 */
#include "game/controller/pet/PetShowStageController.hpp"

#include "game/util/FormatUtil.hpp"
#include "org/core/BitmapReuse.hpp"
#include "rt/events/Event.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

using Pic = std::shared_ptr<BitmapReuse>;

std::shared_ptr<rt::Tween> moveX(const Pic& pic, double x, double delay, std::function<void()> done = {}) {
    rt::TweenVars vars;
    vars.set("x", x);
    vars.delay = delay;
    vars.onComplete = std::move(done);
    return rt::Tween::to(rt::TweenTarget::of(pic), 1, std::move(vars));
}

double centreX(const Pic& pic) { return PetShowStageController::WIDTH / 2 - pic->width() / 2; }

}  // namespace

// Missing artwork still leaves a usable strip: an empty clip stands in for the symbol, and a
// holder is added when pet_stage_DB is absent, so m_stage is never null afterwards.
PetShowStageController::PetShowStageController(Token) {
    if (rt::Library* lib = rt::Library::current())
        m_view = std::dynamic_pointer_cast<rt::MovieClip>(lib->createSymbol("PetShowStage_CP_view"));
    if (!m_view) m_view = std::make_shared<rt::MovieClip>();
    m_view->setName("PetShowStage_CP");
    m_stage = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_view->getChildByName("pet_stage_DB"));
    if (!m_stage) {
        auto holder = std::make_shared<rt::MovieClip>();
        holder->setName("pet_stage_DB");
        m_view->addChild(holder);
        m_stage = holder;
    }
    m_view->stop();
    m_view->setMouseEnabled(false);
    m_view->setMouseChildren(false);
    m_stage->setMouseEnabled(false);
    m_stage->setMouseChildren(false);
    // Clips the strip, so pictures parked at x = -width or x = 640 stay hidden until they slide
    // in.
    m_view->setScrollRect(rt::Rect(0, 0, WIDTH, HEIGHT));
}

PetShowStageController::~PetShowStageController() { cleanup(); }

std::string PetShowStageController::pictureName(const PetVO& pet) {
    return "m_" + FormatUtil::IDFromatChange(std::to_string(pet.id));
}

PetShowStageController::Pic PetShowStageController::makePicture(const PetVO& pet) {
    auto pic = std::make_shared<BitmapReuse>(pictureName(pet), true);
    m_stage->addChild(pic);
    return pic;
}

void PetShowStageController::place(const std::shared_ptr<rt::DisplayObjectContainer>& container, double x, double y) {
    // Callers show the stage while it is idle; one still running is taken down first, so the
    // strip never holds the pictures of two showings.
    if (!m_left.empty() || !m_right.empty() || m_chosen) cleanup();
    m_view->setX(x);
    m_view->setY(y);
    if (container) container->addChild(m_view);
    if (m_removedId) m_view->removeEventListener(m_removedId);
    m_removedId = m_view->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        // Only the strip's own removal ends the showing; the same event with another target, such
        // as a picture, is ignored.
        if (e.target() == m_view.get()) cleanup();
    });
}

void PetShowStageController::show(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                  const std::array<std::shared_ptr<PetVO>, 5>& team, double x, double y) {
    show(container, std::vector<std::shared_ptr<PetVO>>(team.begin(), team.end()), x, y);
}

void PetShowStageController::show(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                  const std::vector<std::shared_ptr<PetVO>>& pets, double x, double y) {
    place(container, x, y);
    int n = 0;
    // n counts filled slots only, so gaps do not upset the sides: {A, empty, B} puts A left and B
    // right.
    for (const auto& pet : pets) {
        if (!pet) continue;
        auto pic = makePicture(*pet);
        pic->setY(FLOOR - pic->height());
        if (n % 2 == 0) {
            pic->setX(-pic->width());
            m_left.push_back(pic);
        } else {
            pic->setX(WIDTH);
            m_right.push_back(pic);
        }
        ++n;
    }
    // The callers always give the leader; an empty team leaves the strip empty.
    if (n == 1) single();
    else if (n == 2) pairStep();
    else if (n >= 3) paradeStep(true, nullptr);
}

void PetShowStageController::single() { moveX(m_left.front(), centreX(m_left.front()), 0); }

// Widths 200 and 240 give together = 100: first stops at 100 and second at 300, touching, then
// they leave to 640 and -240. The queues are swapped up front because each picture ends opposite
// its start, where the next call expects it.
void PetShowStageController::pairStep() {
    if (m_left.empty() || m_right.empty()) return;
    Pic first = m_left.back(), second = m_right.back();
    m_left.pop_back();
    m_right.pop_back();
    m_left.push_back(second);
    m_right.push_back(first);
    const double together = (WIDTH - first->width() - second->width()) / 2;
    const unsigned run = m_run;
    moveX(second, together + first->width(), 0);
    // Only first carries the completion; both tweens share length and delay, so one callback
    // serves the pair.
    moveX(first, together, 0, [this, run, first, second] {
        if (run != m_run) return;
        moveX(second, -second->width(), 0);
        moveX(first, WIDTH, 0, [this, run] {
            if (run == m_run) pairStep();
        });
    });
}

// The picture taken to the centre is queued on the opposite side at once, because the next step
// sends it out there. With A, C left and B right: A enters from the left, B enters from the right
// as A leaves right, then C enters from the left as B leaves left.
void PetShowStageController::paradeStep(bool left, const Pic& previous) {
    auto& from = left ? m_left : m_right;
    auto& to = left ? m_right : m_left;
    if (from.empty()) return;
    Pic next = from.front();
    from.pop_front();
    to.push_back(next);
    if (previous) moveX(previous, left ? -previous->width() : WIDTH, 0.5);
    const unsigned run = m_run;
    moveX(next, centreX(next), 0.5, [this, run, left, next] {
        if (run == m_run) paradeStep(!left, next);
    });
}

void PetShowStageController::showCompound(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                          const std::shared_ptr<PetVO>& merged,
                                          const std::vector<std::shared_ptr<PetVO>>& materials, double x, double y) {
    place(container, x, y);
    m_chosenHeight = 0;
    if (merged) {
        m_chosen = makePicture(*merged);
        m_chosen->setX(centreX(m_chosen));
        m_chosen->setY(FLOOR - m_chosen->height());
        m_chosenHeight = m_chosen->height();
    }
    int n = 0;
    for (const auto& pet : materials) {
        if (!pet) continue;
        auto pic = makePicture(*pet);
        pic->setX(WIDTH / 2);
        // The aim point is half the merged picture's height above the floor: height 200 gives y =
        // 180, no merged pet gives 280. Scale 0 keeps a material unseen until its flight.
        pic->setY(FLOOR - m_chosenHeight / 2);
        pic->setScaleX(0);
        pic->setScaleY(0);
        (n % 2 == 0 ? m_left : m_right).push_back(pic);
        ++n;
    }
    if (n > 0) absorbLeft();
}

void PetShowStageController::fly(const Pic& pic, double fromX, void (PetShowStageController::*next)()) {
    pic->setX(fromX);
    pic->setY(0);
    pic->setScaleX(2);
    pic->setScaleY(2);
    pic->setAlpha(0);
    rt::TweenVars vars;
    vars.set("x", WIDTH / 2).set("y", FLOOR - m_chosenHeight / 2).set("scaleX", 0).set("scaleY", 0).set("alpha", 1);
    const unsigned run = m_run;
    vars.onComplete = [this, run, next] {
        if (run == m_run) (this->*next)();
    };
    rt::Tween::to(rt::TweenTarget::of(pic), 1, std::move(vars));
}

// Moving the front picture to the back repeats the materials without end: three of them fly as 0,
// 1, 2, 1, 0, 1.
void PetShowStageController::absorbLeft() {
    if (m_left.empty()) return;
    Pic pic = m_left.front();
    m_left.pop_front();
    m_left.push_back(pic);
    fly(pic, 0, &PetShowStageController::absorbRight);
}

void PetShowStageController::absorbRight() {
    // A single material leaves this side empty, so the left one flies again; the left side is
    // filled first, so this cannot recurse endlessly.
    if (m_right.empty()) {
        absorbLeft();
        return;
    }
    Pic pic = m_right.front();
    m_right.pop_front();
    m_right.push_back(pic);
    fly(pic, WIDTH, &PetShowStageController::absorbLeft);
}

void PetShowStageController::cleanup() {
    // Bumped before the teardown, so a completion firing meanwhile already finds its run outdated.
    ++m_run;
    // The listener goes before the view leaves its parent, or that removal would call cleanup
    // again.
    if (m_removedId && m_view) m_view->removeEventListener(m_removedId);
    m_removedId = 0;
    auto drop = [](const Pic& pic) {
        rt::Tween::killTweensOf(pic.get());
        if (auto* p = pic->parent()) p->removeChild(pic.get());
        pic->destroy();
    };
    for (const auto& pic : m_left) drop(pic);
    for (const auto& pic : m_right) drop(pic);
    m_left.clear();
    m_right.clear();
    if (m_chosen) drop(m_chosen);
    m_chosen.reset();
    if (m_view)
        if (auto* p = m_view->parent()) p->removeChild(m_view.get());
}

}  // namespace velmora
