/*
 * Stores each node's transform and look, measures and hit-tests subtrees, and carries events along
 * the parent chain. A setter that changes something calls transformChanged() or invalidate(),
 * which mark the node and its ancestors and count the change at the root. Geometry rests on
 * contentToParent(): chained upwards it gives root space, while boundsUnder() and hitTestSubtree()
 * apply it on the way down. Listeners may rearrange the tree or destroy nodes, so event walks
 * first record their nodes and check each one before use.
 */
#include "rt/display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/RenderCache.hpp"

namespace velmora::rt {
namespace {

// Neither this counter nor the live list is locked, so display objects must not be created or
// destroyed on two threads at once.
std::uint64_t g_nextSerial = 1;

constexpr double kPi = 3.14159265358979323846;

// fmod keeps the sign and leaves a value in (-360, 360), so one turn at most remains to be
// corrected: 270 becomes -90 and -180 becomes 180. NaN and infinity become 0.
double normaliseDegrees(double deg) {
    if (!std::isfinite(deg)) return 0;
    deg = std::fmod(deg, 360.0);
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    return deg;
}

// One node of an event path: a strong reference when the node is shared-owned, and a liveness
// token for nodes that are not (a stage on the stack).
struct PathNode {
    DisplayObject* node = nullptr;
    DisplayObjectPtr keep;
    std::weak_ptr<bool> alive;
    bool held = false;  // the caller keeps it alive for the whole walk
    bool ok() const { return held || keep || !alive.expired(); }
};

// self() is null for a node that no shared_ptr owns. Only then is the token taken, so that the
// entry can still tell when its node is gone.
PathNode pathNode(DisplayObject* d) {
    PathNode n{d, d->self(), {}};
    if (!n.keep) n.alive = d->aliveToken();
    return n;
}

// The nodes of a subtree in drawing order (a node before its children), kept in place for the
// usual small subtrees (only the entries in use are built). The root is the caller's to keep
// alive.
class SubtreeNodes {
public:
    explicit SubtreeNodes(DisplayObject* root) {
        new (slot(0)) PathNode{root, nullptr, {}, true};
        m_count = 1;
        addChildren(root);
    }
    ~SubtreeNodes() {
        // m_count includes the entries in m_more, hence the cap: with 11 nodes, 8 are destroyed
        // here and 3 by the vector.
        for (std::size_t i = 0; i < std::min(m_count, kInline); ++i) slot(i)->~PathNode();
    }
    SubtreeNodes(const SubtreeNodes&) = delete;
    SubtreeNodes& operator=(const SubtreeNodes&) = delete;
    std::size_t size() const { return m_count; }
    PathNode& operator[](std::size_t i) { return i < kInline ? *slot(i) : m_more[i - kInline]; }

private:
    PathNode* slot(std::size_t i) { return std::launder(reinterpret_cast<PathNode*>(m_inline) + i); }
    void add(DisplayObject* d) {
        if (m_count < kInline)
            new (slot(m_count)) PathNode(pathNode(d));
        else
            m_more.push_back(pathNode(d));
        // Counted before the children are added, because the recursion takes m_count as its next
        // free slot.
        ++m_count;
        addChildren(d);
    }
    void addChildren(DisplayObject* d) {
        if (auto* c = d->asContainer())
            for (const auto& k : c->children()) add(k.get());
    }
    static constexpr std::size_t kInline = 8;
    alignas(PathNode) unsigned char m_inline[kInline * sizeof(PathNode)];
    std::vector<PathNode> m_more;
    std::size_t m_count = 0;
};

}  // namespace

DisplayObject::LiveList& DisplayObject::liveList() {
    static LiveList list;
    return list;
}

DisplayObject::DisplayObject() : m_serial(g_nextSerial++) {
    // Appended: the list stays in creation order (broadcast order).
    LiveList& l = liveList();
    m_livePrev = l.tail;
    if (l.tail)
        l.tail->m_liveNext = this;
    else
        l.head = this;
    l.tail = this;
    ++l.count;
}

DisplayObject::~DisplayObject() {
    LiveList& l = liveList();
    (m_livePrev ? m_livePrev->m_liveNext : l.head) = m_liveNext;
    (m_liveNext ? m_liveNext->m_livePrev : l.tail) = m_livePrev;
    --l.count;
}

// Defined here because destroying the previous cache needs the complete RenderCache type, which
// the header only declares.
void DisplayObject::setRenderCache(std::unique_ptr<RenderCache> cache) { m_cache = std::move(cache); }

// --- transform ---

void DisplayObject::transformChanged() {
    // m_contentVersion stays as it is: a move or fade leaves the node's own drawing the same, so a
    // picture kept for that version remains usable.
    m_changedSelf = true;
    if (m_parent) {
        m_parent->subtreeChanged();
    } else {
        // With a parent, marking starts one level up and this node's own m_dirty is left alone. A
        // root has nobody above it, so it marks itself and counts the change.
        m_dirty = true;
        m_changedBelow = true;
        ++m_treeVersion;
    }
}

void DisplayObject::setX(double v) {
    // Non-finite values are dropped before they can spread through the matrices, and an equal
    // value causes no redraw.
    if (!std::isfinite(v) || v == m_x) return;
    m_x = v;
    transformChanged();
}

void DisplayObject::setY(double v) {
    if (!std::isfinite(v) || v == m_y) return;
    m_y = v;
    transformChanged();
}

void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v) || v == m_scaleX) return;
    m_scaleX = v;
    transformChanged();
}

void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v) || v == m_scaleY) return;
    m_scaleY = v;
    transformChanged();
}

// The comparison follows normalising, so setting 370 on an object at 10 changes nothing. A
// non-finite angle sets 0, whereas the position and scale setters ignore such input.
void DisplayObject::setRotation(double degrees) {
    double r = normaliseDegrees(degrees);
    if (r == m_rotation) return;
    m_rotation = r;
    transformChanged();
}

Matrix DisplayObject::matrix() const {
    Matrix m;
    if (m_rotation == 0) {
        m = Matrix(m_scaleX, 0, 0, m_scaleY, m_x, m_y);
    } else {
        m.createBox(m_scaleX, m_scaleY, m_rotation * kPi / 180.0, m_x, m_y);
    }
    return m;
}

void DisplayObject::setMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    double rot = 0;
    // The angle is read from the x axis (a, b), or from the y axis when the first has collapsed to
    // zero length. For a=0, b=2, c=-2, d=0 both scales are 2 and the rotation is 90.
    if (sx != 0) {
        rot = std::atan2(m.b, m.a) * 180.0 / kPi;
    } else if (sy != 0) {
        rot = std::atan2(-m.c, m.d) * 180.0 / kPi;
    }
    // A mirror is always put on scaleY. A matrix made with scaleX -1 therefore reads back as
    // scaleX 1, scaleY -1 and rotation 180, which maps points the same way.
    if (m.determinant() < 0) sy = -sy;
    // Round-off from the trigonometry would otherwise leave e.g. 1e-15 rotations.
    auto clean = [](double v) { return std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v; };
    m_scaleX = clean(sx);
    m_scaleY = clean(sy);
    m_rotation = normaliseDegrees(clean(rot));
    m_x = m.tx;
    m_y = m.ty;
    transformChanged();
}

Matrix DisplayObject::contentToParent() const {
    Matrix m = matrix();
    if (m_scrollRect) {
        // The shift has to come before scale and rotation, as the rectangle is given in content
        // units. With its corner at (10, 20) and scale 2, content point (15, 20) lands at (x + 10,
        // y).
        Matrix shift(1, 0, 0, 1, -m_scrollRect->x, -m_scrollRect->y);
        shift.concat(m);
        return shift;
    }
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentToParent();
    // Matrices are appended from the inside out, and the root's own transform is included.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m.concat(p->contentToParent());
    return m;
}

double DisplayObject::width() const { return boundsUnder(contentToParent(), false).width; }
double DisplayObject::height() const { return boundsUnder(contentToParent(), false).height; }

// Unrotated: the matching scale is set so the size fits exactly. Turned: the scale of the local
// axis that contributes most to that extent is multiplied by the ratio (exact at quarter turns).
void DisplayObject::setWidth(double w) {
    if (!std::isfinite(w) || w < 0) return;
    if (m_rotation == 0) {
        // Measured without the current scale, so an object scaled to 0 can be widened again. A
        // local width of 50 and w = 100 give scale 2, and the sign is kept so that a mirrored
        // object stays mirrored.
        Rect local = boundsUnder(Matrix(), false);
        if (local.width <= 0) return;
        setScaleX((m_scaleX < 0 ? -1 : 1) * w / local.width);
        return;
    }
    double cur = width();
    if (cur <= 0) return;
    double rad = m_rotation * kPi / 180.0;
    // At 90 degrees the cosine is about 0 and the local y axis runs along the parent's x, so
    // scaleY is the one to change.
    if (std::abs(std::cos(rad)) >= std::abs(std::sin(rad)))
        setScaleX(m_scaleX * w / cur);
    else
        setScaleY(m_scaleY * w / cur);
}

// Works as setWidth() does with the axes exchanged: when turned, scaleY is changed near 0 and 180
// degrees and scaleX near quarter turns.
void DisplayObject::setHeight(double h) {
    if (!std::isfinite(h) || h < 0) return;
    if (m_rotation == 0) {
        Rect local = boundsUnder(Matrix(), false);
        if (local.height <= 0) return;
        setScaleY((m_scaleY < 0 ? -1 : 1) * h / local.height);
        return;
    }
    double cur = height();
    if (cur <= 0) return;
    double rad = m_rotation * kPi / 180.0;
    if (std::abs(std::cos(rad)) >= std::abs(std::sin(rad)))
        setScaleY(m_scaleY * h / cur);
    else
        setScaleX(m_scaleX * h / cur);
}

// --- appearance ---

void DisplayObject::setAlpha(double a) {
    // NaN would pass through clamp unchanged, so it is refused first; infinities simply clamp to 0
    // or 1.
    if (std::isnan(a)) return;
    a = std::clamp(a, 0.0, 1.0);
    if (a == m_alpha) return;
    m_alpha = a;
    transformChanged();
}

void DisplayObject::setVisible(bool v) {
    if (v == m_visible) return;
    m_visible = v;
    transformChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == m_colorTransform) return;
    m_colorTransform = ct;
    // Raised in addition to the content version that invalidate() raises, so a change of style can
    // be told from a change of drawing.
    ++m_styleVersion;
    invalidate();
}

void DisplayObject::setScrollRect(std::optional<Rect> r) {
    if (r == m_scrollRect) return;
    m_scrollRect = r;
    invalidate();
}

void DisplayObject::setFilters(std::vector<BitmapFilter> filters) {
    if (filters == m_filters) return;
    m_filters = std::move(filters);
    ++m_styleVersion;
    invalidate();
}

void DisplayObject::setCacheAsBitmap(bool on) {
    if (on == m_cacheAsBitmap) return;
    m_cacheAsBitmap = on;
    // Switching off frees the picture at once; switching on only sets the flag and builds nothing
    // here.
    if (!on) m_cache.reset();
    invalidate();
}

void DisplayObject::invalidate() {
    ++m_contentVersion;
    m_changedSelf = true;
    subtreeChanged();
}

void DisplayObject::subtreeChanged() {
    DisplayObject* p = this;
    for (;; p = p->m_parent) {
        p->m_dirty = true;
        p->m_changedBelow = true;
        // Leaves p on the root, where the version is counted. The climb does not stop at nodes
        // already marked, because the count must rise with every change.
        if (!p->m_parent) break;
    }
    ++p->m_treeVersion;
}

// --- tree ---

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* p = this;
    while (p->m_parent) p = p->m_parent;
    return p;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* p = this;
    while (p->m_parent) p = p->m_parent;
    return p;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* r = root();
    // The flag is checked first because the static_cast is valid only when the root really is a
    // Stage.
    return r->m_isStage ? static_cast<Stage*>(const_cast<DisplayObject*>(r)) : nullptr;
}

// --- geometry ---

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

Rect DisplayObject::boundsUnder(const Matrix& toSpace, bool visibleOnly) const {
    if (visibleOnly && !m_visible) return {};
    // The rectangle replaces the whole measurement: its full area counts even when the content is
    // smaller, and the children are not visited.
    if (m_scrollRect) return toSpace.transformRect(*m_scrollRect);
    Rect r;
    Rect own = contentBounds();
    if (!own.isEmpty()) r = toSpace.transformRect(own);
    if (const DisplayObjectContainer* c = asContainer()) {
        for (const auto& child : c->children()) {
            if (!child) continue;
            // The child's matrix comes first, then toSpace. Content boxes thus go straight into
            // the target space instead of being boxed again at each level, which would inflate
            // rotated bounds.
            Matrix m = child->contentToParent();
            m.concat(toSpace);
            r = r.unionWith(child->boundsUnder(m, visibleOnly));
        }
    }
    return r;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return boundsUnder(Matrix(), false);
    // Content space -> target content space. Both sides go through their roots; objects in
    // different trees are treated as sharing the root space.
    Matrix m = concatenatedMatrix();
    // When the target is the parent, the shared ancestors cancel out, provided they can be
    // inverted, and contentToParent() remains.
    m.concat(targetSpace->concatenatedMatrix().inverted());
    return boundsUnder(m, false);
}

bool DisplayObject::hitTestContent(double localX, double localY) const {
    return contentBounds().contains(localX, localY);
}

bool DisplayObject::hitTestSubtree(double localX, double localY) const {
    if (!m_visible) return false;
    // The point is in content space, before the scroll shift, just like the rectangle, so the two
    // compare directly.
    if (m_scrollRect && !m_scrollRect->contains(localX, localY)) return false;
    if (hitTestContent(localX, localY)) return true;
    if (const DisplayObjectContainer* c = asContainer()) {
        for (const auto& child : c->children()) {
            if (!child) continue;
            Point p = child->contentToParent().inverted().transformPoint({localX, localY});
            if (child->hitTestSubtree(p.x, p.y)) return true;
        }
    }
    return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (shapeFlag) {
        Point p = globalToLocal({stageX, stageY});
        return hitTestSubtree(p.x, p.y);
    }
    // Invisible nodes count here, since getBounds() includes them; the shape test above skips
    // them.
    return getBounds(root()).contains(stageX, stageY);
}

// --- events ---

bool DisplayObject::dispatchEvent(Event& event) {
    // Nobody on the path listens for this type: nothing to run, so the path is not built (tree
    // changes send added/removed events at a high rate).
    if (!dynamic_cast<MouseEvent*>(&event)) {
        // Mouse events do not take this shortcut, so their local and stage points are filled in
        // even when nobody listens.
        if (!heardOnPath(event.type())) {
            event.resetPropagation();
            event.setTarget(this);
            return !event.isDefaultPrevented();
        }
    }
    // For a shared-owned target this holds a strong reference, so `this` stays valid below even if
    // a listener drops the last other one.
    PathNode target = pathNode(this);
    std::vector<PathNode> ancestors;  // parent first, root last
    for (DisplayObject* p = m_parent; p; p = p->m_parent) ancestors.push_back(pathNode(p));

    event.resetPropagation();
    event.setTarget(this);
    if (auto* me = dynamic_cast<MouseEvent*>(&event)) {
        // Whichever point was given fixes the other. This is done once, for the target, and not
        // again for each node on the path.
        if (me->localFixed()) {
            Point sp = localToGlobal({me->localX(), me->localY()});
            me->setDerivedStagePoint(sp.x, sp.y);
        } else {
            Point lp = globalToLocal({me->stageX(), me->stageY()});
            me->setLocalPoint(lp.x, lp.y);
            me->setDerivedStagePoint(me->stageX(), me->stageY());
        }
    }

    // Capture: root down to the parent.
    event.setEventPhase(EventPhase::Capturing);
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.propagationStopped(); ++it) {
        if (!it->ok()) continue;
        event.setCurrentTarget(it->node);
        it->node->invokeListeners(event, true);
    }
    // Target.
    if (!event.propagationStopped() && target.ok()) {
        event.setEventPhase(EventPhase::AtTarget);
        event.setCurrentTarget(this);
        invokeListeners(event, false);
    }
    // Bubble: parent up to the root.
    if (event.bubbles()) {
        event.setEventPhase(EventPhase::Bubbling);
        for (auto& n : ancestors) {
            if (event.propagationStopped()) break;
            if (!n.ok()) continue;
            event.setCurrentTarget(n.node);
            n.node->invokeListeners(event, false);
        }
    }
    event.setCurrentTarget(nullptr);
    event.setEventPhase(EventPhase::None);
    return !event.isDefaultPrevented();
}

void DisplayObject::broadcastEvent(Event& event) {
    // No strong references: an object destroyed by an earlier listener is skipped, not kept alive
    // for one more call into listeners whose owners may be gone.
    std::vector<PathNode> listeners;
    // Collected before any call, because listeners may create or destroy objects and so relink the
    // list. Objects created meanwhile wait for the next broadcast.
    for (DisplayObject* obj = liveList().head; obj; obj = obj->m_liveNext)
        if (obj->hasEventListener(event.type(), false)) listeners.push_back({obj, nullptr, obj->aliveToken()});
    for (auto& n : listeners) {
        if (!n.ok()) continue;
        // The qualified call bypasses DisplayObject::dispatchEvent(), so no ancestor path is
        // walked.
        n.node->EventDispatcher::dispatchEvent(event);
    }
}

std::size_t DisplayObject::liveCount() { return liveList().count; }

// Ancestors matter even for events that do not bubble, because the capture phase passes through
// them.
bool DisplayObject::heardOnPath(std::string_view type) const {
    const std::uint64_t bit = typeBit(type);
    for (const DisplayObject* p = this; p; p = p->m_parent)
        if (p->listensFor(type, bit)) return true;
    return false;
}

void DisplayObject::dispatchIfHeard(const char* type, bool bubbles) {
    // An event nobody hears has no effect: it is not built.
    if (!heardOnPath(type)) return;
    Event e(type, bubbles);
    dispatchEvent(e);
}

void DisplayObject::drawContent(cairo_t*, const RenderState&) {}

// Called by the container that holds this object for the whole walk.
void DisplayObject::notifyAddedToStage() {
    // The nodes are fixed before any listener runs. A child added on stage during the walk is not
    // among them; addChildAt() notifies it itself, so it is not told twice.
    SubtreeNodes nodes(this);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PathNode& n = nodes[i];
        // A listener earlier in the walk may have taken this node off the stage again.
        if (!n.ok() || !n.node->stage()) continue;
        n.node->onAddedToStage();
        // Checked again because the hook may itself have removed or destroyed the node.
        if (!n.ok() || !n.node->stage()) continue;
        n.node->dispatchIfHeard(Event::ADDED_TO_STAGE, false);
    }
}

// removeChild() calls this before detaching, so stage() still answers inside the listeners. Being
// on the stage is therefore not tested, only whether the node still exists.
void DisplayObject::notifyRemovedFromStage() {
    SubtreeNodes nodes(this);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PathNode& n = nodes[i];
        if (!n.ok()) continue;
        n.node->onRemovedFromStage();
        if (!n.ok()) continue;
        n.node->dispatchIfHeard(Event::REMOVED_FROM_STAGE, false);
    }
}

}  // namespace velmora::rt
