/*
 * Reads a symbol's JSON by recursive descent: parse enters parseClip, which hands each child to
 * parseChild, and that calls the text, shape and key readers or, for an inline clip, parseClip
 * again. Each step passes down a path string that grows with every key and index, so a failed
 * check can name its spot. Checks fail by throwing Fail, which abandons the whole walk, and parse
 * converts it into an Error; a caller therefore gets a complete definition or none. The readers
 * share no state, and frame counts travel down as arguments because children and keys are checked
 * against their clip.
 */
#include "rt/resources/SymbolParser.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

namespace velmora::rt {
namespace {

using nlohmann::json;

// Thrown inside the parser only; parse() turns it into an Error value.
struct Fail {
    // Counted from the symbol's root, which is the empty path; for a required key that is absent
    // it names where the key belongs.
    std::string path;
    std::string message;
};

// The root path is empty, so a first key gets no leading dot: "" and "frames" give "frames", while
// "children[0]" and "x" give "children[0].x".
std::string join(const std::string& base, const std::string& key) { return base.empty() ? key : base + "." + key; }
std::string index(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }

// Needs an object, since array iterators have no key; callers test is_object() first. A newly
// supported key must be added to the caller's list as well as read there, or files using it are
// refused.
void onlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) throw Fail{join(path, it.key()), "unknown key"};
    }
}

// Null means the key is absent. A key present with a JSON null still yields a pointer, so the
// reader that follows rejects it instead of keeping the default. The pointer refers into obj and
// is good only while obj lives unchanged.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

double number(const json& v, const std::string& path) {
    if (!v.is_number()) throw Fail{path, "expected a number"};
    double d = v.get<double>();
    // Whole and fractional JSON numbers both pass the type test; a json value filled in from code
    // can also hold NaN or infinity, which would slip through later comparisons such as "<= 0".
    if (!std::isfinite(d)) throw Fail{path, "expected a finite number"};
    return d;
}

int integer(const json& v, const std::string& path) {
    // Goes by how the number is stored, not by its value: 2 is accepted, but 2.0 is held as
    // floating point and refused.
    if (!v.is_number_integer()) throw Fail{path, "expected a whole number"};
    return v.get<int>();
}

bool boolean(const json& v, const std::string& path) {
    if (!v.is_boolean()) throw Fail{path, "expected true or false"};
    return v.get<bool>();
}

std::string string(const json& v, const std::string& path) {
    if (!v.is_string()) throw Fail{path, "expected a text"};
    return v.get<std::string>();
}

std::uint32_t color(const json& v, const std::string& path) {
    auto c = SymbolParser::parseColor(string(v, path));
    if (!c) throw Fail{path, "expected a colour \"#RRGGBB\""};
    return *c;
}

// Writes out only when the key is present, so the initialiser in the definition struct serves as
// the default. The reader gets the extended path, which keeps its error messages exact.
template <class T, class F>
void opt(const json& obj, const char* key, const std::string& path, T& out, F read) {
    if (const json* v = member(obj, key)) out = read(*v, join(path, key));
}

// Matching is exact and case-sensitive; on failure the options are joined into the message, as in
// "expected one of left, center, right".
std::string oneOf(const json& v, const std::string& path, std::initializer_list<const char*> options) {
    std::string s = string(v, path);
    for (const char* o : options)
        if (s == o) return s;
    std::string list;
    for (const char* o : options) list += std::string(list.empty() ? "" : ", ") + o;
    throw Fail{path, "expected one of " + list};
}

TextDef parseText(const json& t, const std::string& path) {
    if (!t.is_object()) throw Fail{path, "expected an object"};
    onlyKeys(t, path, {"w", "h", "font", "size", "color", "bold", "italic", "align", "leading", "wrap", "multiline",
                       "autoSize", "input", "password", "maxChars", "restrict", "selectable", "html", "value"});
    TextDef d;
    opt(t, "w", path, d.width, number);
    opt(t, "h", path, d.height, number);
    opt(t, "font", path, d.font, string);
    opt(t, "size", path, d.size, number);
    opt(t, "color", path, d.color, color);
    opt(t, "bold", path, d.bold, boolean);
    opt(t, "italic", path, d.italic, boolean);
    // Handled apart from opt because oneOf needs the list of options as a third argument.
    if (const json* v = member(t, "align")) d.align = oneOf(*v, join(path, "align"), {"left", "center", "right"});
    opt(t, "leading", path, d.leading, number);
    opt(t, "wrap", path, d.wordWrap, boolean);
    opt(t, "multiline", path, d.multiline, boolean);
    if (const json* v = member(t, "autoSize"))
        d.autoSize = oneOf(*v, join(path, "autoSize"), {"none", "left", "center", "right"});
    opt(t, "input", path, d.input, boolean);
    opt(t, "password", path, d.password, boolean);
    opt(t, "maxChars", path, d.maxChars, integer);
    if (const json* v = member(t, "restrict")) d.restrict = string(*v, join(path, "restrict"));
    opt(t, "selectable", path, d.selectable, boolean);
    opt(t, "html", path, d.html, boolean);
    opt(t, "value", path, d.value, string);
    // These range checks run after all fields are read, so they cover the defaults too, and a text
    // given as {} passes with 100 by 30 at size 20.
    if (d.width <= 0 || d.height <= 0) throw Fail{path, "a text field needs a positive w and h"};
    if (d.size <= 0) throw Fail{join(path, "size"), "expected a positive size"};
    if (d.maxChars < 0) throw Fail{join(path, "maxChars"), "expected 0 or more"};
    return d;
}

// Returns exactly four finite numbers, so callers may index 0 to 3 unchecked. x and y may be
// negative; a width or height of zero is accepted.
std::vector<double> box(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 4) throw Fail{path, "expected [x, y, w, h]"};
    std::vector<double> out;
    for (std::size_t i = 0; i < 4; ++i) out.push_back(number(v[i], index(path, i)));
    if (out[2] < 0 || out[3] < 0) throw Fail{path, "width and height must not be negative"};
    return out;
}

ShapeItemDef parseShapeItem(const json& s, const std::string& path) {
    if (!s.is_object()) throw Fail{path, "expected an object"};
    onlyKeys(s, path, {"rect", "ellipse", "polygon", "radius", "fill", "alpha", "line", "lineColor", "lineAlpha"});
    ShapeItemDef d;
    // Counts the content keys found, because kind already starts as Rect and cannot show whether
    // any was given.
    int kinds = 0;
    if (const json* v = member(s, "rect")) {
        auto b = box(*v, join(path, "rect"));
        d.kind = ShapeItemDef::Kind::Rect;
        d.x = b[0], d.y = b[1], d.w = b[2], d.h = b[3];
        ++kinds;
    }
    if (const json* v = member(s, "ellipse")) {
        auto b = box(*v, join(path, "ellipse"));
        d.kind = ShapeItemDef::Kind::Ellipse;
        d.x = b[0], d.y = b[1], d.w = b[2], d.h = b[3];
        ++kinds;
    }
    if (const json* v = member(s, "polygon")) {
        std::string p = join(path, "polygon");
        // Six numbers make three points, and an odd count would leave an x without its y: 6 and 8
        // values pass, 4 and 7 do not.
        if (!v->is_array() || v->size() < 6 || v->size() % 2 != 0)
            throw Fail{p, "expected at least three points [x0, y0, x1, y1, x2, y2, ...]"};
        d.kind = ShapeItemDef::Kind::Polygon;
        for (std::size_t i = 0; i < v->size(); ++i) d.points.push_back(number((*v)[i], index(p, i)));
        ++kinds;
    }
    if (kinds != 1) throw Fail{path, "a shape item needs exactly one of rect, ellipse, polygon"};
    // Must follow the shape keys, since it relies on the kind they set. A radius of 0 keeps a
    // plain Rect, so RoundRect always comes with a radius above zero.
    if (const json* v = member(s, "radius")) {
        if (d.kind != ShapeItemDef::Kind::Rect) throw Fail{join(path, "radius"), "only a rect has corners"};
        d.radius = number(*v, join(path, "radius"));
        if (d.radius < 0) throw Fail{join(path, "radius"), "must not be negative"};
        if (d.radius > 0) d.kind = ShapeItemDef::Kind::RoundRect;
    }
    if (const json* v = member(s, "fill")) d.fill = color(*v, join(path, "fill"));
    opt(s, "alpha", path, d.fillAlpha, number);
    opt(s, "line", path, d.lineWidth, number);
    opt(s, "lineColor", path, d.lineColor, color);
    opt(s, "lineAlpha", path, d.lineAlpha, number);
    // Tests whether a fill was given, not its value, so black "#000000" counts as a fill. Without
    // one, the default line width of 0 is refused because nothing would be drawn.
    if (!d.fill && d.lineWidth <= 0) throw Fail{path, "a shape item needs a fill or a line"};
    return d;
}

// Declared ahead because parseChild and parseClip call each other for inline clips.
std::shared_ptr<const ClipDef> parseClip(const json& c, const std::string& path);

// frames is the length of the clip that holds the child, not of the child's own clip. Whether the
// child exists on the frame is left to parseChild, which knows its from and to.
FrameKeyDef parseKey(const json& k, const std::string& path, int frames) {
    if (!k.is_object()) throw Fail{path, "expected an object"};
    onlyKeys(k, path, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha"});
    FrameKeyDef d;
    const json* f = member(k, "frame");
    // The frame is required: falling back on the struct's default of 1 would silently place the
    // key on the first frame.
    if (!f) throw Fail{join(path, "frame"), "missing"};
    d.frame = integer(*f, join(path, "frame"));
    if (d.frame < 1 || d.frame > frames)
        throw Fail{join(path, "frame"), "frame " + std::to_string(d.frame) + " is outside 1.." + std::to_string(frames)};
    // Leaves the optional unset for an absent key, which differs from a given 0: unset carries the
    // earlier key's value on, while 0 replaces it.
    auto num = [&](const char* key, std::optional<double>& out) {
        if (const json* v = member(k, key)) out = number(*v, join(path, key));
    };
    num("x", d.x);
    num("y", d.y);
    num("scaleX", d.scaleX);
    num("scaleY", d.scaleY);
    num("rotation", d.rotation);
    num("alpha", d.alpha);
    return d;
}

ChildDef parseChild(const json& c, const std::string& path, int frames) {
    if (!c.is_object()) throw Fail{path, "expected an object"};
    onlyKeys(c, path, {"name", "symbol", "clip", "picture", "w", "h", "smoothing", "text", "shape", "x", "y", "scaleX",
                       "scaleY", "rotation", "alpha", "visible", "mouseEnabled", "from", "to", "keys"});
    ChildDef d;
    opt(c, "name", path, d.name, string);
    // As with shape items, the count exposes both a child without content and one with two kinds,
    // which the kind field alone could not show.
    int kinds = 0;
    if (const json* v = member(c, "symbol")) {
        d.kind = ChildDef::Kind::Symbol;
        d.symbol = string(*v, join(path, "symbol"));
        if (d.symbol.empty()) throw Fail{join(path, "symbol"), "empty symbol name"};
        ++kinds;
    }
    if (const json* v = member(c, "clip")) {
        d.kind = ChildDef::Kind::Clip;
        // The inline clip has its own timeline, so its frame numbers are checked against its own
        // count and not against frames.
        d.clip = parseClip(*v, join(path, "clip"));
        ++kinds;
    }
    if (const json* v = member(c, "picture")) {
        d.kind = ChildDef::Kind::Picture;
        d.picture = string(*v, join(path, "picture"));
        if (d.picture.empty()) throw Fail{join(path, "picture"), "empty picture name"};
        ++kinds;
    }
    if (const json* v = member(c, "text")) {
        d.kind = ChildDef::Kind::Text;
        d.text = parseText(*v, join(path, "text"));
        ++kinds;
    }
    if (const json* v = member(c, "shape")) {
        d.kind = ChildDef::Kind::Shape;
        std::string p = join(path, "shape");
        if (!v->is_array() || v->empty()) throw Fail{p, "expected a list of shape items"};
        for (std::size_t i = 0; i < v->size(); ++i) d.shape.push_back(parseShapeItem((*v)[i], index(p, i)));
        ++kinds;
    }
    if (kinds != 1) throw Fail{path, "a child needs exactly one of symbol, clip, picture, text, shape"};
    // Presence alone counts, so even "smoothing": true, which equals the default, is refused on a
    // child that is not a picture.
    bool sized = member(c, "w") || member(c, "h") || member(c, "smoothing");
    if (sized && d.kind != ChildDef::Kind::Picture) throw Fail{path, "w, h and smoothing belong to picture children"};
    if (const json* v = member(c, "w")) d.pictureWidth = number(*v, join(path, "w"));
    if (const json* v = member(c, "h")) d.pictureHeight = number(*v, join(path, "h"));
    // Each side is checked only when given, so a picture may set just w or just h and leave the
    // other unset.
    if ((d.pictureWidth && *d.pictureWidth <= 0) || (d.pictureHeight && *d.pictureHeight <= 0))
        throw Fail{path, "a picture size must be positive"};
    if ((d.pictureWidth && *d.pictureWidth > 4096) || (d.pictureHeight && *d.pictureHeight > 4096))
        throw Fail{path, "a picture size must be at most 4096"};
    opt(c, "smoothing", path, d.smoothing, boolean);
    opt(c, "x", path, d.x, number);
    opt(c, "y", path, d.y, number);
    opt(c, "scaleX", path, d.scaleX, number);
    opt(c, "scaleY", path, d.scaleY, number);
    opt(c, "rotation", path, d.rotation, number);
    opt(c, "alpha", path, d.alpha, number);
    opt(c, "visible", path, d.visible, boolean);
    opt(c, "mouseEnabled", path, d.mouseEnabled, boolean);
    opt(c, "from", path, d.from, integer);
    if (const json* v = member(c, "to")) d.to = integer(*v, join(path, "to"));
    // last is used for the checks only; d.to stays unset when absent. In a 10-frame clip a child
    // with from 4 and no to spans 4..10, so a key on frame 3 is refused and one on frame 10
    // accepted.
    int last = d.to.value_or(frames);
    if (d.from < 1 || d.from > frames)
        throw Fail{join(path, "from"), "frame " + std::to_string(d.from) + " is outside 1.." + std::to_string(frames)};
    // Comparing last with from also rejects an empty span: from 5 with to 4 fails, while from 5
    // with to 5 gives a child that lives for one frame.
    if (last < d.from || last > frames)
        throw Fail{join(path, "to"), "frame " + std::to_string(last) + " is outside " + std::to_string(d.from) + ".." +
                                         std::to_string(frames)};
    if (const json* v = member(c, "keys")) {
        std::string p = join(path, "keys");
        if (!v->is_array()) throw Fail{p, "expected a list of frame keys"};
        // Duplicates are refused here because two keys for one frame would have no defined order
        // after the sort below.
        std::set<int> seen;
        for (std::size_t i = 0; i < v->size(); ++i) {
            FrameKeyDef k = parseKey((*v)[i], index(p, i), frames);
            if (k.frame < d.from || k.frame > last)
                throw Fail{join(index(p, i), "frame"), "the child does not exist on frame " + std::to_string(k.frame)};
            if (!seen.insert(k.frame).second)
                throw Fail{join(index(p, i), "frame"), "frame " + std::to_string(k.frame) + " has two keys"};
            d.keys.push_back(k);
        }
        // Keys may be listed in any order in the JSON, but the definition promises them by frame;
        // sorting waits until here so that errors above still quote the index from the source.
        std::sort(d.keys.begin(), d.keys.end(), [](const FrameKeyDef& a, const FrameKeyDef& b) { return a.frame < b.frame; });
    }
    return d;
}

std::shared_ptr<const ClipDef> parseClip(const json& c, const std::string& path) {
    if (!c.is_object()) throw Fail{path, "expected an object"};
    onlyKeys(c, path, {"frames", "labels", "stops", "children", "comment"});
    auto def = std::make_shared<ClipDef>();
    // Read before everything else, because labels, stops and children are all checked against this
    // count.
    opt(c, "frames", path, def->frames, integer);
    if (def->frames < 1) throw Fail{join(path, "frames"), "a clip has at least one frame"};
    if (const json* v = member(c, "labels")) {
        std::string p = join(path, "labels");
        if (!v->is_object()) throw Fail{p, "expected an object of label: frame"};
        // Enforces one label per frame, so a frame maps back to at most one name; the label map
        // itself would let two names share a frame.
        std::set<int> used;
        for (auto it = v->begin(); it != v->end(); ++it) {
            std::string kp = join(p, it.key());
            if (it.key().empty()) throw Fail{p, "empty label"};
            int f = integer(*it, kp);
            if (f < 1 || f > def->frames)
                throw Fail{kp, "frame " + std::to_string(f) + " is outside 1.." + std::to_string(def->frames)};
            if (!used.insert(f).second) throw Fail{kp, "frame " + std::to_string(f) + " already has a label"};
            def->labels[it.key()] = f;
        }
    }
    if (const json* v = member(c, "stops")) {
        std::string p = join(path, "stops");
        // "all" is expanded to one entry per frame, so 3 frames give 1, 2, 3, already ascending
        // and without repeats.
        if (v->is_string() && v->get<std::string>() == "all") {
            for (int f = 1; f <= def->frames; ++f) def->stops.push_back(f);
        } else {
            if (!v->is_array()) throw Fail{p, "expected a list of frames or \"all\""};
            for (std::size_t i = 0; i < v->size(); ++i) {
                int f = integer((*v)[i], index(p, i));
                if (f < 1 || f > def->frames)
                    throw Fail{index(p, i), "frame " + std::to_string(f) + " is outside 1.." + std::to_string(def->frames)};
                def->stops.push_back(f);
            }
            // unique drops only neighbouring repeats, hence the sort first: [3, 1, 3] becomes [1,
            // 3, 3] and then [1, 3].
            std::sort(def->stops.begin(), def->stops.end());
            def->stops.erase(std::unique(def->stops.begin(), def->stops.end()), def->stops.end());
        }
    }
    // Checked to be a text and then dropped; nothing of it reaches the definition.
    if (const json* v = member(c, "comment")) string(*v, join(path, "comment"));
    if (const json* v = member(c, "children")) {
        std::string p = join(path, "children");
        if (!v->is_array()) throw Fail{p, "expected a list of children"};
        // The order of the array is kept, as it is the stacking order of the children.
        for (std::size_t i = 0; i < v->size(); ++i) def->children.push_back(parseChild((*v)[i], index(p, i), def->frames));
    }
    return def;
}

}  // namespace

// Reduces each accepted form to six hex digits before one shared loop converts them. The length is
// tested first, so indexing text is within bounds even for an empty string.
std::optional<std::uint32_t> SymbolParser::parseColor(const std::string& text) {
    std::string hex;
    // The short form doubles each digit: "#F80" becomes "FF8800", not "0F0800".
    if (text.size() == 7 && text[0] == '#') hex = text.substr(1);
    else if (text.size() == 4 && text[0] == '#') hex = {text[1], text[1], text[2], text[2], text[3], text[3]};
    else if (text.size() == 8 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) hex = text.substr(2);
    else return std::nullopt;
    std::uint32_t v = 0;
    for (char ch : hex) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return std::nullopt;
        // Each digit shifts the earlier ones up by four bits, so "FF8800" ends as 0xFF8800; six
        // digits fill 24 bits and cannot overflow.
        v = (v << 4) | std::uint32_t(d);
    }
    return v;
}

SymbolParser::Result SymbolParser::parse(const json& symbol) {
    try {
        return parseClip(symbol, "");
    } catch (const Fail& f) {
        return Error{f.path, f.message};
    } catch (const json::exception& e) {
        // Covers errors raised by the JSON library itself, which carry no path of ours, so the
        // place is left empty.
        return Error{"", e.what()};
    }
}

}  // namespace velmora::rt
