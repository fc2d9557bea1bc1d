#include "rt/automation/Driver.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "rt/app/Application.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt::automation {
namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

void collect(DisplayObject* node, std::string_view name, std::vector<DisplayObject*>& out) {
    if (node->name() == name) out.push_back(node);
    if (auto* c = node->asContainer())
        for (const auto& child : c->children()) collect(child.get(), name, out);
}

}  // namespace

Driver::Driver(Application& app) : m_app(app) {}

Stage& Driver::stage() { return m_app.stage(); }

void Driver::stepFrame() {
    auto& clock = Clock::instance();
    const double interval = m_app.frameIntervalMs() + m_carryMs;
    const auto ms = static_cast<std::int64_t>(std::floor(interval + 1e-9));  // 24 x 41.666.. = 1000
    m_carryMs = std::max(0.0, interval - static_cast<double>(ms));
    if (!clock.isVirtual()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    } else if (clock.realtimeHeld()) {
        // Never run ahead of real time while something real (a request) is under way.
        const auto now = std::chrono::steady_clock::now();
        if (!m_wasHeld) {
            m_realAnchor = now;
            m_clockAnchor = clock.nowMs();
        }
        const auto due = m_realAnchor + std::chrono::milliseconds(clock.nowMs() + ms - m_clockAnchor);
        if (due > now) std::this_thread::sleep_until(due);
    }
    m_wasHeld = clock.isVirtual() && clock.realtimeHeld();
    clock.advance(ms);
    FrameLoop::instance().runFrame();
}

void Driver::stepFrames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

void Driver::advance(std::int64_t ms) {
    const std::int64_t end = Clock::instance().nowMs() + ms;
    while (Clock::instance().nowMs() < end) stepFrame();
}

bool Driver::runUntil(const std::function<bool()>& cond, std::int64_t timeoutMs) {
    const std::int64_t end = Clock::instance().nowMs() + std::max<std::int64_t>(0, timeoutMs);
    for (;;) {
        if (cond()) return true;
        if (Clock::instance().nowMs() >= end) return false;
        stepFrame();
    }
}

DisplayObject* Driver::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const DisplayObjectContainer* at = &m_app.stage();
    DisplayObject* node = nullptr;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
        if (!at || part.empty()) return nullptr;
        auto child = at->getChildByName(part);
        if (!child) return nullptr;
        node = child.get();
        if (dot == std::string_view::npos) return node;
        at = node->asContainer();
        start = dot + 1;
    }
}

std::vector<DisplayObject*> Driver::findAll(std::string_view name) const {
    std::vector<DisplayObject*> out;
    for (const auto& child : m_app.stage().children()) collect(child.get(), name, out);
    return out;
}

std::optional<std::string> Driver::text(std::string_view path) const {
    auto* tf = dynamic_cast<TextField*>(find(path));
    if (!tf) return std::nullopt;
    return tf->text();
}

bool Driver::shown(const DisplayObject& node) {
    if (!node.stage()) return false;
    for (const DisplayObject* d = &node; d; d = d->parent())
        if (!d->visible()) return false;
    return true;
}

StepResult Driver::waitFor(std::string_view path, std::int64_t timeoutMs) {
    if (runUntil([&] { return find(path) != nullptr; }, timeoutMs)) return StepResult::success();
    return StepResult::failure("no node at path " + inQuotes(path) + " after " + std::to_string(timeoutMs) + " ms");
}

StepResult Driver::waitText(std::string_view path, const std::function<bool(const std::string&)>& test,
                            std::string_view expectation, std::int64_t timeoutMs) {
    const bool ok = runUntil(
        [&] {
            auto t = text(path);
            return t && test(*t);
        },
        timeoutMs);
    if (ok) return StepResult::success();
    if (!find(path)) return StepResult::failure("no node at path " + inQuotes(path));
    auto t = text(path);
    if (!t) return StepResult::failure("node " + inQuotes(path) + " is not a text field");
    return StepResult::failure("text of " + inQuotes(path) + " is " + inQuotes(*t) + ", expected " +
                               std::string(expectation) + " within " + std::to_string(timeoutMs) + " ms");
}

StepResult Driver::tap(std::string_view path) {
    DisplayObject* node = find(path);
    if (!node) return StepResult::failure("no node at path " + inQuotes(path));
    if (!shown(*node)) return StepResult::failure("node " + inQuotes(path) + " is not shown");
    const Rect b = node->getBounds(&m_app.stage());
    Point p = node->localToGlobal(Point(0, 0));
    if (b.width > 0 && b.height > 0) p = Point(b.x + b.width / 2, b.y + b.height / 2);
    // A player's tap there reaches the node itself, something inside it, or a container that
    // takes taps for it; anything else means the node is covered and the tap would be lost.
    const DisplayObject* hit = m_app.stage().hitTest(p.x, p.y);
    const auto* asContainer = node->asContainer();
    const bool reaches = hit && (hit == node || (asContainer && asContainer->contains(hit)) ||
                                 (hit->asContainer() && hit->asContainer()->contains(node)));
    if (!reaches) {
        const std::string by = hit ? (hit->name().empty() ? std::string("an unnamed node") : inQuotes(hit->name()))
                                   : std::string("nothing that takes the pointer");
        return StepResult::failure("node " + inQuotes(path) + " is covered at (" + std::to_string(std::lround(p.x)) +
                                   ", " + std::to_string(std::lround(p.y)) + ") by " + by);
    }
    return tapAt(p.x, p.y);
}

StepResult Driver::tapAt(double stageX, double stageY) {
    if (!std::isfinite(stageX) || !std::isfinite(stageY)) return StepResult::failure("tap point is not a number");
    Stage& s = m_app.stage();
    s.dispatchPointer(MouseEvent::MOUSE_MOVE, stageX, stageY);
    s.dispatchPointer(MouseEvent::MOUSE_DOWN, stageX, stageY);
    stepFrame();
    s.dispatchPointer(MouseEvent::MOUSE_UP, stageX, stageY);
    stepFrame();
    return StepResult::success();
}

StepResult Driver::drag(const std::vector<Point>& points, std::int64_t durationMs) {
    if (points.empty()) return StepResult::failure("a drag needs at least one point");
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return StepResult::failure("drag point is not a number");
    std::vector<double> along{0};
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
    const double total = along.back();
    auto at = [&](double share) {
        if (total <= 0) return points.back();
        const double d = share * total;
        std::size_t i = 1;
        while (i + 1 < points.size() && along[i] < d) ++i;
        const double seg = along[i] - along[i - 1];
        const double t = seg > 0 ? (d - along[i - 1]) / seg : 1;
        return Point(points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                     points[i - 1].y + (points[i].y - points[i - 1].y) * t);
    };
    Stage& s = m_app.stage();
    s.dispatchPointer(MouseEvent::MOUSE_MOVE, points.front().x, points.front().y);
    s.dispatchPointer(MouseEvent::MOUSE_DOWN, points.front().x, points.front().y);
    stepFrame();
    const int frames = std::max(1, static_cast<int>(std::lround(static_cast<double>(durationMs) / m_app.frameIntervalMs())));
    for (int f = 1; f <= frames; ++f) {
        const Point p = at(static_cast<double>(f) / frames);
        s.dispatchPointer(MouseEvent::MOUSE_MOVE, p.x, p.y);
        stepFrame();
    }
    s.dispatchPointer(MouseEvent::MOUSE_UP, points.back().x, points.back().y);
    stepFrame();
    return StepResult::success();
}

bool Driver::pressBack() {
    const bool unprevented = m_app.pressBack();
    stepFrame();
    return unprevented;
}

void Driver::shake() {
    Accelerometer::simulateShake();
    stepFrame();
}

StepResult Driver::typeText(std::string_view text, std::string_view path) {
    TextField* tf = nullptr;
    if (!path.empty()) {
        DisplayObject* node = find(path);
        if (!node) return StepResult::failure("no node at path " + inQuotes(path));
        tf = dynamic_cast<TextField*>(node);
        if (!tf || !tf->isInput()) return StepResult::failure("node " + inQuotes(path) + " is not an input text field");
        m_app.stage().setFocus(tf);
    } else {
        tf = dynamic_cast<TextField*>(m_app.stage().focus());
        if (!tf || !tf->isInput()) return StepResult::failure("no input text field has the focus");
    }
    tf->insertText(text);
    stepFrame();
    return StepResult::success();
}

StepResult Driver::screenshot(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Renderer& r = m_app.renderer();
    r.render(m_app.stage());
    if (!r.writePng(file)) return StepResult::failure("cannot write " + file.string());
    return StepResult::success();
}

}  // namespace velmora::rt::automation
