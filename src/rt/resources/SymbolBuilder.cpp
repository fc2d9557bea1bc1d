/*
 * Turns parsed clip definitions into live display objects. build() starts at depth 0, and
 * buildClip and buildChild then call each other down the tree, adding one to the depth at each
 * level so that nesting stays bounded. Symbols and pictures are not held here but fetched through
 * the two lookups given to the constructor. Some clips are built only when their frames come up,
 * so a copy of the builder can live on inside a timeline after the original is gone.
 */
#include "rt/resources/SymbolBuilder.hpp"

#include <cmath>

#include "rt/base/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/text/TextField.hpp"

namespace velmora::rt {
namespace {

// Any other string, an empty one included, falls back to left.
TextFormatAlign alignOf(const std::string& a) {
    if (a == "center") return TextFormatAlign::CENTER;
    if (a == "right") return TextFormatAlign::RIGHT;
    return TextFormatAlign::LEFT;
}

TextFieldAutoSize autoSizeOf(const std::string& a) {
    if (a == "left") return TextFieldAutoSize::LEFT;
    if (a == "center") return TextFieldAutoSize::CENTER;
    if (a == "right") return TextFieldAutoSize::RIGHT;
    return TextFieldAutoSize::NONE;
}

std::shared_ptr<TextField> makeText(const TextDef& d) {
    auto field = std::make_shared<TextField>();
    TextFormat format(d.font, d.size, d.color, d.bold, d.italic, false, alignOf(d.align), d.leading);
    field->setDefaultTextFormat(format);
    field->setWidth(d.width);
    field->setHeight(d.height);
    field->setMultiline(d.multiline);
    field->setWordWrap(d.wordWrap);
    field->setSelectable(d.selectable);
    field->setType(d.input ? TextFieldType::INPUT : TextFieldType::DYNAMIC);
    field->setDisplayAsPassword(d.password);
    field->setMaxChars(d.maxChars);
    // Without a restrict entry the field keeps its own setting.
    if (d.restrict) field->setRestrict(*d.restrict);
    if (d.html) field->setHtmlText(d.value);
    else field->setText(d.value);
    // Auto size last: it sizes the field to the text already in it.
    field->setAutoSize(autoSizeOf(d.autoSize));
    return field;
}

// The items share one Graphics and are drawn in list order.
std::shared_ptr<Shape> makeShape(const std::vector<ShapeItemDef>& items) {
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->graphics();
    for (const ShapeItemDef& it : items) {
        // The line style is set for each item, with or without a line, so that an outline does not
        // carry over to the next item.
        if (it.lineWidth > 0) g.lineStyle(it.lineWidth, it.lineColor, it.lineAlpha);
        else g.lineStyle(0);
        if (it.fill) g.beginFill(*it.fill, it.fillAlpha);
        switch (it.kind) {
            case ShapeItemDef::Kind::Rect: g.drawRect(it.x, it.y, it.w, it.h); break;
            case ShapeItemDef::Kind::RoundRect:
                // The definition holds a radius while the call is given the full corner width and
                // height: a radius of 5 is passed as 10.
                g.drawRoundRect(it.x, it.y, it.w, it.h, it.radius * 2, it.radius * 2);
                break;
            case ShapeItemDef::Kind::Ellipse: g.drawEllipse(it.x, it.y, it.w, it.h); break;
            case ShapeItemDef::Kind::Polygon:
                // Points are a flat list of x and y and must hold at least one pair. The list 0,
                // 0, 10, 0, 10, 5 draws to (10,0) and (10,5), then back to (0,0) to close the
                // outline.
                g.moveTo(it.points[0], it.points[1]);
                for (std::size_t i = 2; i + 1 < it.points.size(); i += 2) g.lineTo(it.points[i], it.points[i + 1]);
                g.lineTo(it.points[0], it.points[1]);
                break;
        }
        if (it.fill) g.endFill();
    }
    return shape;
}

std::vector<FrameKey> keysOf(const ChildDef& c) {
    std::vector<FrameKey> out;
    for (const FrameKeyDef& k : c.keys) {
        FrameKey fk;
        fk.frame = k.frame;
        fk.x = k.x;
        fk.y = k.y;
        fk.scaleX = k.scaleX;
        fk.scaleY = k.scaleY;
        fk.rotation = k.rotation;
        fk.alpha = k.alpha;
        out.push_back(fk);
    }
    return out;
}

}  // namespace

SymbolBuilder::SymbolBuilder(DefinitionLookup definitions, PictureLookup pictures)
    : m_definitions(std::move(definitions)), m_pictures(std::move(pictures)) {}

std::shared_ptr<MovieClip> SymbolBuilder::build(const std::shared_ptr<const ClipDef>& def) {
    return def ? buildClip(def, 0) : nullptr;
}

// Dereferences def without a test, so callers must pass a definition; build() and the Symbol case
// of buildChild check for null first.
std::shared_ptr<MovieClip> SymbolBuilder::buildClip(const std::shared_ptr<const ClipDef>& def, int depth) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(def->frames);
    for (const auto& [label, frame] : def->labels) clip->addLabel(label, frame);
    for (int f : def->stops) clip->addStopMark(f);
    for (std::size_t index = 0; index < def->children.size(); ++index) {
        const ChildDef& c = def->children[index];
        // Without an end frame the child stays to the last one. In a clip of 10 frames, a child
        // from 1 with no end covers the whole range and is built once, right away.
        int to = c.to.value_or(def->frames);
        bool wholeRange = c.from == 1 && to == def->frames;
        bool isClip = c.kind == ChildDef::Kind::Clip || c.kind == ChildDef::Kind::Symbol;
        // The factory runs after this call has returned, so it captures a copy of the builder, the
        // shared definition and an index; a reference to c could dangle. It also carries the
        // depth, which keeps the nesting limit in force for late children.
        if (!wholeRange && isClip) {
            // A clip that comes and goes with its frames starts afresh each time it appears.
            clip->addTimelineChild(
                [copy = *this, def, index, depth]() mutable { return copy.buildChild(def->children[index], depth + 1); },
                c.from, to, keysOf(c));
        } else if (auto obj = buildChild(c, depth + 1)) {
            // Pictures, texts and shapes come here even with a partial range, so one object serves
            // all its appearances. A child that could not be built is left out and its siblings
            // stay.
            clip->addTimelineChild(obj, c.from, to, keysOf(c));
        }
    }
    // Enter frame 1 again so that the children and stop marks of the first frame apply now.
    clip->gotoAndPlay(1);
    // gotoAndPlay leaves the clip playing, so a clip with one frame or a stop on frame 1 is halted
    // here. Testing only the front relies on the stops being in ascending order.
    if (def->frames == 1 || (!def->stops.empty() && def->stops.front() == 1)) clip->stop();
    return clip;
}

std::shared_ptr<DisplayObject> SymbolBuilder::buildChild(const ChildDef& c, int depth) {
    // Inline clips count as levels just like symbols. At the limit only this branch is dropped;
    // the rest of the tree is still built.
    if (depth > MAX_DEPTH) {
        logError("library", "symbol nesting deeper than " + std::to_string(MAX_DEPTH) + " levels is cut off");
        return nullptr;
    }
    std::shared_ptr<DisplayObject> obj;
    switch (c.kind) {
        case ChildDef::Kind::Symbol: {
            auto def = m_definitions(c.symbol);
            if (!def) {
                logError("library", "no symbol \"" + c.symbol + "\" for child \"" + c.name + "\"");
                return nullptr;
            }
            obj = buildClip(def, depth);
            break;
        }
        case ChildDef::Kind::Clip: obj = buildClip(c.clip, depth); break;
        case ChildDef::Kind::Picture: {
            // Sizes are rounded to whole pixels, so 99.6 asks for 100; 0 means that the side was
            // not given.
            int w = c.pictureWidth ? int(std::lround(*c.pictureWidth)) : 0;
            int h = c.pictureHeight ? int(std::lround(*c.pictureHeight)) : 0;
            auto pic = m_pictures(c.picture, w, h);
            auto bmp = std::make_shared<Bitmap>(pic, c.smoothing);
            // A picture that came in another size (a PNG, or the stand-by picture) is fitted.
            if (pic && pic->width() > 0 && pic->height() > 0) {
                // Only a side that was asked for is fitted. A picture 100 wide where 200 was asked
                // gets a scaleX of 2, and a child scaleX of 1.5 below turns that into 3.
                if (w > 0 && pic->width() != w) bmp->setScaleX(double(w) / pic->width());
                if (h > 0 && pic->height() != h) bmp->setScaleY(double(h) / pic->height());
            }
            obj = bmp;
            break;
        }
        case ChildDef::Kind::Text: obj = makeText(c.text); break;
        case ChildDef::Kind::Shape: obj = makeShape(c.shape); break;
    }
    if (!obj) return nullptr;
    obj->setName(c.name);
    obj->setX(c.x);
    obj->setY(c.y);
    // Scale multiplies any fitting scale set above.
    if (c.scaleX != 1) obj->setScaleX(obj->scaleX() * c.scaleX);
    if (c.scaleY != 1) obj->setScaleY(obj->scaleY() * c.scaleY);
    if (c.rotation != 0) obj->setRotation(c.rotation);
    obj->setAlpha(c.alpha);
    obj->setVisible(c.visible);
    obj->setMouseEnabled(c.mouseEnabled);
    return obj;
}

}  // namespace velmora::rt
