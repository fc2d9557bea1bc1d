#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::rt {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };

// A set of character and paragraph settings. Every field is optional: an unset field leaves the
// text's current value alone when the format is applied, and a format read back from a range of
// text leaves a field unset when the range mixes values.
//
// Sizes, leading and letter spacing are in stage pixels; colour is 0xRRGGBB.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextFormatAlign> align;
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    TextFormat() = default;
    TextFormat(std::string fontName, double fontSize, std::uint32_t fontColor, bool isBold = false,
               bool isItalic = false, bool isUnderline = false, TextFormatAlign alignment = TextFormatAlign::LEFT,
               double lineLeading = 0.0);

    // Overwrites this format's fields with every field that is set in `other`.
    void apply(const TextFormat& other);
    // This format with every unset field filled from `base` (fields set here win).
    TextFormat withDefaults(const TextFormat& base) const;
    // True when every field is set.
    bool complete() const;
    // Keeps only the fields whose value equals the one in `other` (used to read a mixed range).
    void intersect(const TextFormat& other);

    // Settings a new text field starts with: "Arial" 12 px black, left aligned, no leading.
    static TextFormat fieldDefaults();

    bool operator==(const TextFormat&) const = default;
};

}  // namespace velmora::rt
