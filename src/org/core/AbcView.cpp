/*
 * Fills a view from an editor-made layout by walking the class's field table and matching field
 * names to child names. bindView() moves the layout's children into the view, then leaves nested
 * fields to replaceClassAsAbcView(), which calls bindView() on each nested view and so recurses
 * down the tree. replaceByInstance() and replaceView() later swap bound objects for others while
 * keeping their place and look. Both an arrival on the stage and a completed swap lead to init()
 * through addStageEvent().
 */
#include "org/core/AbcView.hpp"

#include <algorithm>

#include "org/core/ButtonMovieClip.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

AbcView::AbcView() {
    // The view object itself takes no pointer input; its children do. (The runtime has no tab
    // navigation among children, so there is nothing to turn off for it.)
    setMouseEnabled(false);
    m_addedId = addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) { addStageEvent(&e); });
    m_removedId = addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) { removeStageEvent(&e); });
}

AbcView::~AbcView() = default;

const ViewFieldTable& AbcView::fieldTable() const {
    static const ViewFieldTable empty;
    return empty;
}

void AbcView::updata(const std::shared_ptr<IVO>& payload) { (void)payload; }

void AbcView::bindView(const std::shared_ptr<rt::DisplayObjectContainer>& clip, bool all) {
    removeChildren();
    if (!clip) return;
    const ViewFieldTable& table = fieldTable();

    // Fields to fill from the layout's children, with the object that takes each child's place.
    std::vector<std::pair<rt::DisplayObject*, rt::DisplayObjectPtr>> replaced;
    for (const auto& f : table.fields()) {
        if (f.kind == ViewFieldTable::Kind::Nested) continue;
        // Fields of kind Other are bound only on request. The recursion into nested views does not
        // pass the flag on, so there they stay unbound.
        if (f.kind == ViewFieldTable::Kind::Other && !all) continue;
        rt::DisplayObjectPtr child = clip->getChildByName(f.name);
        // Setting null keeps a repeated binding from leaving the earlier object in the field.
        if (!child) {
            (void)f.set(*this, nullptr);
            continue;
        }
        rt::DisplayObjectPtr bound = child;
        if (f.name.find("btn_") != std::string::npos) {
            auto wrapped = std::dynamic_pointer_cast<rt::MovieClip>(child);
            auto button = std::make_shared<ButtonMovieClip>(wrapped);
            // The wrapper takes over the position because it puts the clip at (0, 0) inside
            // itself: a child at (40, 25) gives a wrapper at (40, 25) and shows in the same spot.
            button->setX(child->x());
            button->setY(child->y());
            bound = button;
        }
        // A child the field refuses is not recorded in replaced, so it still moves over below, as
        // itself and without a wrapper.
        if (!f.set(*this, bound)) {
            rt::logWarn("view", "layout child \"" + f.name + "\" is not of the field's type");
            continue;
        }
        replaced.emplace_back(child.get(), bound);
    }

    // Every layout child moves over in the layout's order; bound ones as their field's object.
    const std::vector<rt::DisplayObjectPtr> children = clip->children();
    for (const auto& child : children) {
        clip->removeChild(child.get());
        auto it = std::find_if(replaced.begin(), replaced.end(), [&](const auto& p) { return p.first == child.get(); });
        addChild(it != replaced.end() ? it->second : child);
    }

    setX(clip->x());
    setY(clip->y());
    setScaleX(clip->scaleX());
    setScaleY(clip->scaleY());
    setRotation(clip->rotation());
    setColorTransform(clip->colorTransform());

    // Runs last since the nested sources are looked up among this view's own children, where the
    // loop above has just put them.
    replaceClassAsAbcView(*this);
}

void AbcView::replaceClassAsAbcView(rt::DisplayObjectContainer& clip) {
    for (const auto& f : fieldTable().fields()) {
        if (f.kind != ViewFieldTable::Kind::Nested || !f.nested) continue;
        auto source = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip.getChildByName(f.name));
        if (!source) continue;
        std::shared_ptr<AbcView> view = f.nested(*this);
        if (!view || view.get() == source.get()) continue;
        // Binding empties source, which itself stays in the view; the nested view is added on top
        // of it.
        view->bindView(source);
        view->setX(source->x());
        view->setY(source->y());
        view->setName(f.name);
        addChild(view);
    }
}

void AbcView::replaceByInstance(rt::DisplayObjectContainer& source) {
    for (const auto& f : fieldTable().fields()) {
        // The size check comes first because size() - 3 is unsigned and would wrap round for
        // shorter names. "confirm_DB" has 10 characters, so the compare starts at 7 and matches.
        if (f.name.size() < 3 || f.name.compare(f.name.size() - 3, 3, "_DB") != 0) continue;
        rt::DisplayObjectPtr current = f.get(*this);
        rt::DisplayObjectPtr other = source.getChildByName(f.name);
        if (current && other) replaceView(current, other);
    }
}

void AbcView::replaceView(const std::shared_ptr<rt::DisplayObject>& oldObj,
                          const std::shared_ptr<rt::DisplayObject>& newObj) {
    if (!oldObj || !newObj || oldObj == newObj) return;
    newObj->setMatrix(oldObj->matrix());
    newObj->setColorTransform(oldObj->colorTransform());
    auto* oldSprite = dynamic_cast<rt::Sprite*>(oldObj.get());
    auto* newSprite = dynamic_cast<rt::Sprite*>(newObj.get());
    if (oldSprite && newSprite) newSprite->setButtonMode(oldSprite->buttonMode());
    auto* oldButton = dynamic_cast<ButtonMovieClip*>(oldObj.get());
    auto* newButton = dynamic_cast<ButtonMovieClip*>(newObj.get());
    if (oldButton && newButton) {
        if (oldButton->button() && newButton->button()) {
            newButton->button()->setMatrix(oldButton->button()->matrix());
            newButton->button()->setColorTransform(oldButton->button()->colorTransform());
        }
        newButton->copyProperty(*oldButton);
    }
    newObj->setX(oldObj->x());
    newObj->setY(oldObj->y());
    if (rt::DisplayObjectContainer* parent = oldObj->parent()) {
        // The new object goes in at the old one's index before the old one is removed, so the
        // drawing order is kept: with index 2, the new one lands at 2 and the old one leaves from
        // 3.
        const int index = parent->getChildIndex(oldObj.get());
        parent->addChildAt(newObj, index);
        parent->removeChild(oldObj.get());
    }
    // The field is found by the old object's name; with a name that is not in the table, the swap
    // changes the display only.
    if (const auto* f = fieldTable().find(oldObj->name())) (void)f->set(*this, newObj);
    // Runs init() again without an arrival on the stage, so init() must stand being repeated, once
    // per swapped pair in replaceByInstance().
    addStageEvent(nullptr);
}

void AbcView::active() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

void AbcView::resting() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

double AbcView::getWidth() const { return width(); }

double AbcView::getHeight() const { return height(); }

std::vector<std::string> AbcView::getPropertyName(const AbcView& target, const std::optional<std::regex>& pattern) {
    std::vector<std::string> out;
    // regex_search matches anywhere in the name, so picking by suffix needs an anchor, as in _DB$.
    for (const auto& f : target.fieldTable().fields())
        if (!pattern || std::regex_search(f.name, *pattern)) out.push_back(f.name);
    return out;
}

void AbcView::addStageEvent(rt::Event* event) {
    (void)event;
    init();
}

void AbcView::removeStageEvent(rt::Event* event) { (void)event; }

}  // namespace velmora
