#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rt/text/TextFormat.hpp"

namespace velmora::rt {

// One stretch of text in one complete format; offsets are bytes into StyledText::text().
struct StyledSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextFormat format;
};

// Valid UTF-8 text ("\n" between lines) with complete formats on contiguous spans. The spans
// cover the whole text, are never empty and neighbours always differ. An empty text keeps the
// format that text typed into it would get. Public indices are code points.
class StyledText {
public:
    StyledText();

    const std::string& text() const { return m_text; }
    const std::vector<StyledSpan>& spans() const { return m_spans; }
    int length() const { return m_length; }
    bool empty() const { return m_text.empty(); }

    // Replaces everything with `text` (must be valid UTF-8) in `format` (filled up to complete).
    void assign(std::string_view text, const TextFormat& format);
    // Appends `text` (valid UTF-8) in `format` (filled up to complete).
    void append(std::string_view text, const TextFormat& format);
    // Replaces the characters [begin, end) with `text` in `format` (filled up to complete).
    void replace(int begin, int end, std::string_view text, const TextFormat& format);
    // Applies the set fields of `format` to the characters [begin, end); an empty text takes them
    // as its insertion format.
    void applyFormat(const TextFormat& format, int begin, int end);

    // The fields shared by every character of [begin, end); an empty range gives formatAt(begin).
    TextFormat formatOf(int begin, int end) const;
    // The complete format of the character at `index`; past the end, the last character's (or the
    // insertion format of an empty text).
    TextFormat formatAt(int index) const;

    std::size_t byteOffset(int index) const;
    int charIndex(std::size_t byteOffset) const;

private:
    void normalise();
    int clampIndex(int index) const;

    std::string m_text;
    std::vector<StyledSpan> m_spans;
    TextFormat m_emptyFormat;
    int m_length = 0;
};

}  // namespace velmora::rt
