#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::rt {

// The parsed form of a library symbol (see assets/library/README.md for the JSON it comes from).
// Definitions are immutable once loaded; every lookup builds a fresh display tree from them.

// Transform values of a child on one frame; unset fields keep the value of the previous key.
struct FrameKeyDef {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

struct TextDef {
    double width = 100;
    double height = 30;
    std::string font = "Arial";
    double size = 20;
    std::uint32_t color = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    std::string align = "left";  // left | center | right
    double leading = 0;
    bool wordWrap = false;
    bool multiline = false;
    std::string autoSize = "none";  // none | left | center | right
    bool input = false;
    bool password = false;
    int maxChars = 0;
    std::optional<std::string> restrict;
    bool selectable = false;
    bool html = false;
    std::string value;
};

// One vector primitive of a shape child.
struct ShapeItemDef {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0;
    double radius = 0;            // RoundRect corner radius
    std::vector<double> points;   // Polygon: x0 y0 x1 y1 ...
    std::optional<std::uint32_t> fill;
    double fillAlpha = 1;
    double lineWidth = 0;
    std::uint32_t lineColor = 0;
    double lineAlpha = 1;
};

struct ClipDef;

struct ChildDef {
    enum class Kind { Symbol, Clip, Picture, Text, Shape };
    Kind kind = Kind::Clip;
    std::string name;
    std::string symbol;                  // Kind::Symbol: linkage name of another symbol
    std::shared_ptr<const ClipDef> clip; // Kind::Clip: an inline clip
    std::string picture;                 // Kind::Picture: picture name
    std::optional<double> pictureWidth;  // drawn size of the picture (natural size when unset)
    std::optional<double> pictureHeight;
    bool smoothing = true;
    TextDef text;                        // Kind::Text
    std::vector<ShapeItemDef> shape;     // Kind::Shape
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    int from = 1;                        // first frame the child exists on
    std::optional<int> to;               // last frame (the clip's last frame when unset)
    std::vector<FrameKeyDef> keys;       // sorted by frame
};

struct ClipDef {
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<int> stops;  // frames carrying a stop mark, ascending
    std::vector<ChildDef> children;  // bottom to top
};

}  // namespace velmora::rt
