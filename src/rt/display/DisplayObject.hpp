#pragma once
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display/BitmapFilter.hpp"
#include "rt/display/ColorTransform.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Rect.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
struct RenderState;
struct RenderCache;

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// A node of the display tree. Holds the local transform (x, y, scale, rotation), opacity,
// colour transform, clip rectangle and filters; containers own their children by shared_ptr
// and each child keeps a raw pointer to its parent.
//
// dispatchEvent runs the capture phase (root down to the parent), the target phase and, for
// bubbling events, the bubble phase back up; the path is fixed before the first listener runs
// and kept alive for the whole dispatch.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- transform ---
    double x() const { return m_x; }
    void setX(double v);
    double y() const { return m_y; }
    void setY(double v);
    double scaleX() const { return m_scaleX; }
    void setScaleX(double v);  // negative mirrors
    double scaleY() const { return m_scaleY; }
    void setScaleY(double v);
    double rotation() const { return m_rotation; }  // degrees, kept in (-180, 180]
    void setRotation(double degrees);
    // Local transform built from x, y, scale and rotation (scale, then rotation, then move).
    Matrix matrix() const;
    // Sets x, y, scale and rotation from the matrix (skew is not kept).
    void setMatrix(const Matrix& m);
    // Content space -> parent space: the scroll rectangle's shift (if any), then matrix().
    Matrix contentToParent() const;
    // Content space -> root space (the stage when on stage), every scroll rectangle included.
    Matrix concatenatedMatrix() const;

    // Width/height of the bounds in the parent's space; the setters change the scale to fit.
    virtual double width() const;
    virtual void setWidth(double w);
    virtual double height() const;
    virtual void setHeight(double h);

    // --- appearance ---
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    // Clip rectangle in local space: only that part is shown, moved so its corner is at (0, 0).
    const std::optional<Rect>& scrollRect() const { return m_scrollRect; }
    void setScrollRect(std::optional<Rect> r);
    const std::vector<BitmapFilter>& filters() const { return m_filters; }
    void setFilters(std::vector<BitmapFilter> filters);
    // Renders the subtree once into a cached picture that is reused until something inside changes.
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool on);

    // --- identity and tree ---
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    DisplayObjectContainer* parent() const { return m_parent; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost ancestor (this when it has no parent).
    DisplayObject* root();
    const DisplayObject* root() const;
    // Shared pointer to this object, or null when it is not owned by a shared_ptr.
    DisplayObjectPtr self() { return weak_from_this().lock(); }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

    // --- input ---
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool on) { m_mouseEnabled = on; }
    // Interactive objects can be the target of pointer events; hits on non-interactive ones
    // (shapes, bitmaps) go to their container.
    virtual bool isInteractive() const { return true; }

    // --- geometry ---
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Bounds of this subtree (own content and every child, invisible ones included) in the
    // space of targetSpace (null: this object's own space).
    Rect getBounds(const DisplayObject* targetSpace) const;
    // Bounds of the subtree under the transform `toSpace` (maps this object's local space).
    // visibleOnly skips invisible nodes; scroll rectangles clip.
    Rect boundsUnder(const Matrix& toSpace, bool visibleOnly) const;
    // Stage-space test: the bounds (shapeFlag false) or the drawn geometry (shapeFlag true).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Geometry test of the subtree at a point in this object's local space (ignores input flags;
    // honours visibility and scroll rectangles).
    bool hitTestSubtree(double localX, double localY) const;

    // --- events ---
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;
    // Dispatches at target on every live display object (on stage or not) that has a listener
    // for the event's type, in creation order; used for per-frame signals.
    static void broadcastEvent(Event& event);
    // Number of live display objects (tests, diagnostics).
    static std::size_t liveCount();

    // --- drawing hooks for subclasses ---
    // Draws own content in local coordinates (the renderer has applied the transform).
    virtual void drawContent(cairo_t* cr, const RenderState& state);
    // Local bounds of own content (children excluded).
    virtual Rect contentBounds() const { return {}; }
    // Local bounds of every pixel drawContent may touch (default: contentBounds()).
    virtual Rect paintBounds() const { return contentBounds(); }
    // True when own content covers the local point (default: inside contentBounds()).
    virtual bool hitTestContent(double localX, double localY) const;
    // True when drawContent applies state.alpha itself; otherwise the renderer groups the draw.
    virtual bool appliesAlpha() const { return false; }
    // Marks this object's drawing as changed; reaches every ancestor and the stage.
    void invalidate();
    // Increases with every invalidate(): the renderer keeps a picture of the drawing while it
    // stays the same.
    std::uint64_t contentVersion() const { return m_contentVersion; }

    // --- renderer bookkeeping ---
    bool isDirty() const { return m_dirty; }
    void clearDirty() { m_dirty = false; }
    // Counts changes anywhere in the tree below this object while it is a root (the renderer
    // compares it to skip unchanged frames; drawing into pictures does not reset it).
    std::uint64_t treeVersion() const { return m_treeVersion; }
    RenderCache* renderCache() const { return m_cache.get(); }
    void setRenderCache(std::unique_ptr<RenderCache> cache);
    // Increases with every change of filters or colour transform.
    std::uint64_t styleVersion() const { return m_styleVersion; }
    // Changes since the stage renderer last looked: this object's own look or place (or its place
    // in the stacking order), and anything at all in its subtree.
    bool changedSelf() const { return m_changedSelf; }
    bool changedBelow() const { return m_changedBelow; }
    void clearChanged() { m_changedSelf = m_changedBelow = false; }
    // Stage pixels the subtree covered when the stage was last drawn (the renderer keeps it).
    const Rect& drawnBounds() const { return m_drawnBounds; }
    void setDrawnBounds(const Rect& r) { m_drawnBounds = r; }

protected:
    // Called when this object arrives on / leaves the stage, before the matching event.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}
    // Called after a transform property changed.
    void transformChanged();

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    void notifyAddedToStage();
    void notifyRemovedFromStage();
    // Whether this object or an ancestor has a listener for the type (any phase).
    bool heardOnPath(std::string_view type) const;
    // Dispatches a plain event of the type when someone on the path listens for it.
    void dispatchIfHeard(const char* type, bool bubbles);
    // Every live display object in creation order (broadcast order), linked through the objects.
    struct LiveList {
        DisplayObject* head = nullptr;
        DisplayObject* tail = nullptr;
        std::size_t count = 0;
    };
    static LiveList& liveList();
    DisplayObject* m_livePrev = nullptr;
    DisplayObject* m_liveNext = nullptr;
    // Marks this object and its ancestors as having a change below (and dirty) and counts it at
    // the root.
    void subtreeChanged();

    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_cacheAsBitmap = false;
    bool m_dirty = true;
    bool m_changedSelf = true;
    bool m_changedBelow = true;
    bool m_isStage = false;
    ColorTransform m_colorTransform;
    std::optional<Rect> m_scrollRect;
    std::vector<BitmapFilter> m_filters;
    std::string m_name;
    DisplayObjectContainer* m_parent = nullptr;
    std::unique_ptr<RenderCache> m_cache;
    Rect m_drawnBounds;
    std::uint64_t m_styleVersion = 0;
    std::uint64_t m_contentVersion = 0;
    std::uint64_t m_treeVersion = 1;
    std::uint64_t m_serial = 0;
};

}  // namespace velmora::rt
