/*
 * Plays a user's input into an application and advances it frame by frame, so that a caller can
 * act and then look at the result. Paths go through resolve(), which splits them at the dots and
 * lets match() search the tree; pathOf() goes the other way. The input methods hand over a
 * pointer, key or text event and then call stepFrame(), the one place here where the clock moves
 * and a frame runs. The waits loop in runUntil(), so their timeouts count clock time, not real
 * time. The pacing anchors and the millisecond carry live on between frames.
 */
#include "rt/automation/Driver.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>
#include <typeinfo>

#include "rt/app/Application.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/NetworkManager.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt::automation {
namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A match does not end the descent, so a node nested inside another of the same name is found too,
// after its ancestor.
void collect(DisplayObject* node, std::string_view name, std::vector<DisplayObject*>& out) {
    if (node->name() == name) out.push_back(node);
    if (auto* c = node->asContainer())
        for (const auto& child : c->children()) collect(child.get(), name, out);
}

StepResult fail(std::string why) { return Error{Error::Code::Invalid, std::move(why)}; }

// "#n": the child at index n of its parent (how a path names a node its name cannot name).
std::optional<std::size_t> indexPart(std::string_view part) {
    // At most nine digits pass, so the value stays within an int when fits() casts it. "#12" gives
    // 12; "#" and "#1a" give nothing and are then compared as plain names.
    if (part.size() < 2 || part.front() != '#' || part.size() > 10) return std::nullopt;
    std::size_t n = 0;
    for (char ch : part.substr(1)) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(ch - '0');
    }
    return n;
}

// Whether one path part fits the node: "*" any node, "#n" the n-th child of its parent, anything
// else the instance name.
bool fits(const DisplayObject& node, std::string_view part) {
    if (part == "*") return true;
    if (const auto index = indexPart(part)) {
        // A node without a parent has no index and so fits no "#n".
        const DisplayObjectContainer* parent = node.parent();
        return parent && parent->getChildIndex(&node) == static_cast<int>(*index);
    }
    return node.name() == part;
}

// Whether the name can stand as a path part for its node: a part of its own ("." splits parts,
// "*", "**" and "#n" mean something else) that no sibling shares.
bool namesItAlone(const DisplayObject& node) {
    const std::string& name = node.name();
    if (name.empty() || name == "*" || name == "**" || name.find('.') != std::string::npos || indexPart(name))
        return false;
    // Needs a node that has a parent; pathOf() calls this only for such nodes.
    for (const auto& sibling : node.parent()->children())
        if (sibling.get() != &node && sibling->name() == name) return false;
    return true;
}

// Adds node to out (once) when it fits parts[i..]: parts[i] names node itself, the parts after
// it its descendants. Stops once out holds `limit` nodes; finds them in document order.
void match(DisplayObject* node, const std::vector<std::string_view>& parts, std::size_t i,
           std::vector<DisplayObject*>& out, std::size_t limit) {
    // resolve() passes a limit of 2: a second node already proves the path ambiguous, so the rest
    // of the tree need not be searched.
    if (out.size() >= limit) return;
    const std::string_view part = parts[i];
    const DisplayObjectContainer* c = node->asContainer();
    if (part == "**") {  // never the last part
        // Reading parts[i + 1] is in range only because resolve() refuses a path that ends in
        // "**".
        match(node, parts, i + 1, out, limit);  // no level at all
        // Passing i unchanged keeps "**" in force one level further down, so it can take in any
        // depth.
        if (c)
            for (const auto& child : c->children()) match(child.get(), parts, i, out, limit);
        return;
    }
    if (!fits(*node, part)) return;
    if (i + 1 == parts.size()) {
        // Two "**" can reach one node by different splits: in a tree a > a > b, "**.a.**.b"
        // arrives at b through either a. Without this check that single node would look ambiguous.
        if (std::find(out.begin(), out.end(), node) == out.end()) out.push_back(node);
    } else if (c) {
        for (const auto& child : c->children()) match(child.get(), parts, i + 1, out, limit);
    }
}

std::string className(const DisplayObject& node) {
    const char* raw = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with std::free. If
    // demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && nice ? std::string(nice.get()) : std::string(raw);
}

}  // namespace

// Only a reference is kept, so the application must outlive the driver.
Driver::Driver(Application& app) : m_app(app) {}

Stage& Driver::stage() { return m_app.stage(); }

void Driver::stepFrame() {
    auto& clock = Clock::instance();
    // The clock takes whole milliseconds, so the fraction is carried into the next frame. At 24
    // frames a second the steps are 41, 42 and 42 ms, which makes exactly 125 ms for three frames.
    const double interval = m_app.frameIntervalMs() + m_carryMs;
    // The tiny addend keeps a sum that rounding left just under a whole number, such as
    // 41.9999999999, from losing a millisecond. The carry can then come out slightly negative,
    // hence the max with 0 below.
    const auto ms = static_cast<std::int64_t>(std::floor(interval + 1e-9));  // 24 x 41.666.. = 1000
    m_carryMs = std::max(0.0, interval - static_cast<double>(ms));
    bool paced = false;  // whether the next held frame keeps this frame's pacing anchor
    if (!clock.isVirtual()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    } else if (clock.realtimeHeld()) {
        // Never run ahead of real time while something real (a request) is under way: the frame
        // waits until real time catches up with it, unless a load becomes ready first. That load
        // is then delivered in this frame, at a clock time no earlier than its real arrival, so
        // a quick reply costs its own latency rather than a whole frame.
        const auto now = std::chrono::steady_clock::now();
        // The anchors pair a real time with a clock time and stay put over a run of held frames.
        // Each due time is counted from that pair and not from the previous frame, so late
        // wake-ups do not add up.
        if (!m_wasHeld) {
            m_realAnchor = now;
            m_clockAnchor = clock.nowMs();
        }
        // With the clock anchored at 1000 and now at 1042, a 41 ms frame is due 83 ms after the
        // real anchor. If that moment has passed, the frame does not wait, and the anchors stay so
        // that later frames can catch up.
        const auto due = m_realAnchor + std::chrono::milliseconds(clock.nowMs() + ms - m_clockAnchor);
        paced = true;
        // Cut short, the clock runs ahead of real time by the rest of the frame: the next held
        // frame paces itself afresh.
        if (due > now && net::NetworkManager::instance().waitUntilReady(due)) paced = false;
    }
    // False after a frame that was not held or was cut short, which makes the next held frame take
    // new anchors.
    m_wasHeld = paced;
    // The clock moves first, so that the frame runs at its new time.
    clock.advance(ms);
    FrameLoop::instance().runFrame();
}

void Driver::stepFrames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

void Driver::advance(std::int64_t ms) {
    // Only whole frames are run, so the clock can end past the target: with steps of 41, 42 and 42
    // ms, advance(100) moves it by 125 ms.
    const std::int64_t end = Clock::instance().nowMs() + ms;
    while (Clock::instance().nowMs() < end) stepFrame();
}

bool Driver::runUntil(const std::function<bool()>& cond, std::int64_t timeoutMs) {
    // A negative timeout counts as 0.
    const std::int64_t end = Clock::instance().nowMs() + std::max<std::int64_t>(0, timeoutMs);
    for (;;) {
        // Testing before the deadline gives even a timeout of 0 one check, and lets the effect of
        // the last frame still count.
        if (cond()) return true;
        if (Clock::instance().nowMs() >= end) return false;
        stepFrame();
    }
}

Result<DisplayObject*> Driver::resolve(std::string_view path) const {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        const std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
        // An empty path gives one empty part and ends here too, so parts has at least one entry
        // after the loop and parts.back() is valid.
        if (part.empty()) return Error{Error::Code::Invalid, "path " + inQuotes(path) + " has an empty part"};
        // "**.**" says no more than "**".
        if (!(part == "**" && !parts.empty() && parts.back() == "**")) parts.push_back(part);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.back() == "**") return Error{Error::Code::Invalid, "path " + inQuotes(path) + " ends in \"**\""};
    std::vector<DisplayObject*> found;
    // The search begins below the stage, so no path names the stage itself. All branches share one
    // result list, which makes the limit of 2 hold for the whole tree.
    for (const auto& child : m_app.stage().children()) match(child.get(), parts, 0, found, 2);
    if (found.empty()) return Error{Error::Code::NotFound, "no node at path " + inQuotes(path)};
    if (found.size() > 1)
        return Error{Error::Code::Ambiguous, "path " + inQuotes(path) + " fits more than one node: " +
                                                 inQuotes(pathOf(*found[0])) + " and " + inQuotes(pathOf(*found[1]))};
    return found.front();
}

DisplayObject* Driver::find(std::string_view path) const { return resolve(path).valueOr(nullptr); }

std::string Driver::pathOf(const DisplayObject& node) {
    std::vector<std::string> names;
    // Climbs until a node has no parent; that top node adds no part, so the path of the stage is
    // an empty string. The parts are gathered leaf first and joined in reverse.
    for (const DisplayObject* d = &node; d->parent(); d = d->parent())
        names.push_back(namesItAlone(*d) ? d->name() : "#" + std::to_string(d->parent()->getChildIndex(d)));
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : ".") + *it;
    return out;
}

std::vector<DisplayObject*> Driver::findAll(std::string_view name) const {
    std::vector<DisplayObject*> out;
    for (const auto& child : m_app.stage().children()) collect(child.get(), name, out);
    return out;
}

std::optional<std::string> Driver::text(std::string_view path) const {
    // A missing node, an ambiguous path and a node of another type all end as null here;
    // waitText() tells them apart afterwards.
    auto* tf = dynamic_cast<TextField*>(find(path));
    if (!tf) return std::nullopt;
    return tf->text();
}

bool Driver::shown(const DisplayObject& node) {
    // A detached subtree can have all its visible flags set, so being on the stage is tested
    // separately.
    if (!node.stage()) return false;
    for (const DisplayObject* d = &node; d; d = d->parent())
        if (!d->visible()) return false;
    return true;
}

StepResult Driver::waitFor(std::string_view path, std::int64_t timeoutMs) {
    Result<DisplayObject*> at = resolve(path);
    // A path that fits two nodes will not get better by waiting.
    const auto settled = [&] {
        // Resolved anew at each check because frames can change the tree; the latest outcome stays
        // in at for the code after the wait.
        at = resolve(path);
        return at.ok() || at.error().code != Error::Code::NotFound;
    };
    // runUntil() also returns true when the path settled on an error, such as two fitting nodes,
    // so at.ok() is needed as well.
    if (runUntil(settled, timeoutMs) && at.ok()) return {};
    std::string why = at.error().code == Error::Code::NotFound
                          ? "no node at path " + inQuotes(path) + " after " + std::to_string(timeoutMs) + " ms"
                          : at.message();
    if (!m_outDir.empty()) {
        const auto file = m_outDir / "waitFor-failed.json";
        // If the tree cannot be written, the message just lacks this hint and the step still
        // reports its own error.
        if (writeTree(file).ok()) why += " (display tree in " + file.string() + ")";
    }
    return Error{at.error().code, std::move(why)};
}

StepResult Driver::waitText(std::string_view path, const std::function<bool(const std::string&)>& test,
                            std::string_view expectation, std::int64_t timeoutMs) {
    const bool ok = runUntil(
        [&] {
            // A node that is absent or not a text field counts as "not yet", so it is waited for
            // until the timeout.
            auto t = text(path);
            return t && test(*t);
        },
        timeoutMs);
    if (ok) return {};
    // Once time is up, the causes are sorted out in order: the path, the type of the node, then
    // the text it really has.
    const auto node = resolve(path);
    if (!node.ok()) return node.error();
    auto t = text(path);
    if (!t) return fail("node " + inQuotes(path) + " is not a text field");
    return Error{Error::Code::Timeout, "text of " + inQuotes(path) + " is " + inQuotes(*t) + ", expected " +
                                           std::string(expectation) + " within " + std::to_string(timeoutMs) + " ms"};
}

Point Driver::tapPoint(const DisplayObject& node) const {
    // The bounds are in stage coordinates: x 100, y 40, 60 wide and 20 high give the point (130,
    // 50). A node without area is aimed at by its own origin.
    const Rect b = node.getBounds(&m_app.stage());
    if (b.width > 0 && b.height > 0) return Point(b.x + b.width / 2, b.y + b.height / 2);
    return node.localToGlobal(Point(0, 0));
}

bool Driver::tapReaches(const DisplayObject& node, const Point& p, const DisplayObject** by) const {
    // A player's tap there reaches the node itself, something inside it, or a container that
    // takes taps for it; anything else means the node is covered and the tap would be lost.
    const DisplayObject* hit = m_app.stage().hitTest(p.x, p.y);
    // Set even when the tap reaches the node; null when the hit test finds nothing.
    if (by) *by = hit;
    const auto* asContainer = node.asContainer();
    return hit && (hit == &node || (asContainer && asContainer->contains(hit)) ||
                   (hit->asContainer() && hit->asContainer()->contains(&node)));
}

StepResult Driver::tap(std::string_view path) {
    const auto found = resolve(path);
    if (!found.ok()) return found.error();
    DisplayObject* node = *found;
    if (!shown(*node)) return fail("node " + inQuotes(path) + " is not shown");
    const Point p = tapPoint(*node);
    const DisplayObject* hit = nullptr;
    // The hit test runs before any event is sent, so a covered node fails without the tap landing
    // on whatever covers it.
    if (!tapReaches(*node, p, &hit)) {
        const std::string by = hit ? (hit->name().empty() ? std::string("an unnamed node") : inQuotes(hit->name()))
                                   : std::string("nothing that takes the pointer");
        return fail("node " + inQuotes(path) + " is covered at (" + std::to_string(std::lround(p.x)) + ", " +
                    std::to_string(std::lround(p.y)) + ") by " + by);
    }
    return tapAt(p.x, p.y);
}

StepResult Driver::tapAt(double stageX, double stageY) {
    if (!std::isfinite(stageX) || !std::isfinite(stageY)) return fail("tap point is not a number");
    Stage& s = m_app.stage();
    // The pointer moves to the point before pressing. The frame between press and release lets
    // per-frame code see the button down, and the last one lets the release take effect before the
    // caller's next step.
    s.dispatchPointer(MouseEvent::MOUSE_MOVE, stageX, stageY);
    s.dispatchPointer(MouseEvent::MOUSE_DOWN, stageX, stageY);
    stepFrame();
    s.dispatchPointer(MouseEvent::MOUSE_UP, stageX, stageY);
    stepFrame();
    return {};
}

StepResult Driver::drag(const std::vector<Point>& points, std::int64_t durationMs) {
    if (points.empty()) return fail("a drag needs at least one point");
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fail("drag point is not a number");
    // along[i] is the path length from the first point to points[i]. It lets the pointer move at
    // an even speed however the points are spaced.
    std::vector<double> along{0};
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
    const double total = along.back();
    auto at = [&](double share) {
        // Covers a single point and points that all coincide. With one point there is no along[1],
        // so the code below must not be reached.
        if (total <= 0) return points.back();
        const double d = share * total;
        // For (0,0), (30,0), (30,10) along is 0, 30, 40. A share of 0.5 gives d = 20, in the first
        // segment, and the point (20, 0); 0.875 gives d = 35, in the second, and (30, 5).
        std::size_t i = 1;
        while (i + 1 < points.size() && along[i] < d) ++i;
        const double seg = along[i] - along[i - 1];
        // Repeated points make a segment of length zero, which must not be divided by.
        const double t = seg > 0 ? (d - along[i - 1]) / seg : 1;
        return Point(points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                     points[i - 1].y + (points[i].y - points[i - 1].y) * t);
    };
    Stage& s = m_app.stage();
    s.dispatchPointer(MouseEvent::MOUSE_MOVE, points.front().x, points.front().y);
    s.dispatchPointer(MouseEvent::MOUSE_DOWN, points.front().x, points.front().y);
    stepFrame();
    // 500 ms at 24 frames a second makes 12 moves. A duration of 0 still makes one, straight to
    // the last point.
    const int frames = std::max(1, static_cast<int>(std::lround(static_cast<double>(durationMs) / m_app.frameIntervalMs())));
    for (int f = 1; f <= frames; ++f) {
        const Point p = at(static_cast<double>(f) / frames);
        s.dispatchPointer(MouseEvent::MOUSE_MOVE, p.x, p.y);
        stepFrame();
    }
    s.dispatchPointer(MouseEvent::MOUSE_UP, points.back().x, points.back().y);
    stepFrame();
    return {};
}

bool Driver::pressBack() {
    // The answer is taken before the frame runs, and the frame then lets the key's effects show.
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
        const auto found = resolve(path);
        if (!found.ok()) return found.error();
        DisplayObject* node = *found;
        tf = dynamic_cast<TextField*>(node);
        if (!tf || !tf->isInput()) return fail("node " + inQuotes(path) + " is not an input text field");
        // The focus is set and not put back, so a later call with an empty path looks to the
        // focused field.
        m_app.stage().setFocus(tf);
    } else {
        // With nothing focused the cast yields null, which the next check turns into an error.
        tf = dynamic_cast<TextField*>(m_app.stage().focus());
        if (!tf || !tf->isInput()) return fail("no input text field has the focus");
    }
    tf->insertText(text);
    stepFrame();
    return {};
}

StepResult Driver::screenshot(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code is not read: when the folder cannot be made, writing the file fails and is
    // reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Renderer& r = m_app.renderer();
    // Draws the stage as it stands, without moving the clock or running a frame.
    r.render(m_app.stage());
    if (!r.writePng(file)) return Error{Error::Code::Io, "cannot write " + file.string()};
    return {};
}

nlohmann::json Driver::displayTree() const {
    const Stage& stage = m_app.stage();
    nlohmann::json nodes = nlohmann::json::array();
    // A stack takes the place of recursion. Children are pushed last to first, so the first child
    // is popped first and the nodes come out in document order.
    std::vector<const DisplayObject*> todo;
    for (auto it = stage.children().rbegin(); it != stage.children().rend(); ++it) todo.push_back(it->get());
    while (!todo.empty()) {
        const DisplayObject* node = todo.back();
        todo.pop_back();
        const Rect b = node->getBounds(&stage);
        // Hidden nodes skip the hit test and are listed as not taking taps.
        const bool visible = shown(*node);
        nodes.push_back({{"path", pathOf(*node)},
                         {"class", className(*node)},
                         {"bounds", {b.x, b.y, b.width, b.height}},
                         {"visible", visible},
                         {"takesTaps", visible && tapReaches(*node, tapPoint(*node), nullptr)}});
        if (const auto* c = node->asContainer())
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) todo.push_back(it->get());
    }
    return {{"stage", {{"width", stage.stageWidth()}, {"height", stage.stageHeight()}}}, {"nodes", std::move(nodes)}};
}

StepResult Driver::writeTree(const std::filesystem::path& file) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Bytes that are not valid UTF-8, in a name for example, are replaced; the default handler
    // would throw.
    out << displayTree().dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so a late write error shows in the check that follows, as does a
    // failed open.
    out.close();
    if (!out) return Error{Error::Code::Io, "cannot write " + file.string()};
    return {};
}

}  // namespace velmora::rt::automation
