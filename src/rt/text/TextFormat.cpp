/*
 * Combines formats field by field, where an unset optional means no value is given: apply() and
 * withDefaults() fill fields in, while intersect() can only remove them.
 */
#include "rt/text/TextFormat.hpp"

namespace velmora::rt {

// Leaves letterSpacing unset, so a format built this way is not complete() until that field is
// filled.
TextFormat::TextFormat(std::string fontName, double fontSize, std::uint32_t fontColor, bool isBold, bool isItalic,
                       bool isUnderline, TextFormatAlign alignment, double lineLeading)
    : font(std::move(fontName)),
      size(fontSize),
      color(fontColor),
      bold(isBold),
      italic(isItalic),
      underline(isUnderline),
      align(alignment),
      leading(lineLeading) {}

namespace {
template <class T>
void take(std::optional<T>& dst, const std::optional<T>& src) {
    if (src) dst = src;
}
// An unset dst stays unset, so once a range has disagreed on a field, further spans cannot bring
// it back.
template <class T>
void keepEqual(std::optional<T>& dst, const std::optional<T>& other) {
    if (dst && (!other || *dst != *other)) dst.reset();
}
}  // namespace

void TextFormat::apply(const TextFormat& o) {
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(align, o.align);
    take(leading, o.leading);
    take(letterSpacing, o.letterSpacing);
}

TextFormat TextFormat::withDefaults(const TextFormat& base) const {
    TextFormat r = base;
    r.apply(*this);
    return r;
}

bool TextFormat::complete() const {
    // Tests presence and not value: bold set to false counts as set.
    return font && size && color && bold && italic && underline && align && leading && letterSpacing;
}

void TextFormat::intersect(const TextFormat& o) {
    keepEqual(font, o.font);
    keepEqual(size, o.size);
    keepEqual(color, o.color);
    keepEqual(bold, o.bold);
    keepEqual(italic, o.italic);
    keepEqual(underline, o.underline);
    keepEqual(align, o.align);
    keepEqual(leading, o.leading);
    keepEqual(letterSpacing, o.letterSpacing);
}

TextFormat TextFormat::fieldDefaults() {
    TextFormat f("Arial", 12.0, 0x000000);
    // The constructor has no parameter for this field, and without it the defaults would not be
    // complete().
    f.letterSpacing = 0.0;
    return f;
}

}  // namespace velmora::rt
