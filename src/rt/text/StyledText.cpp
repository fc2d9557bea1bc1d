/*
 * Keeps UTF-8 text with a list of spans that give the format of each byte range. Callers of the
 * editing methods count in characters, which are clamped and turned into byte offsets. The spans
 * stay in order and cover the text without gaps; replace and applyFormat build a new list, and
 * normalise then tidies it. While there is no text, m_emptyFormat stands in for the spans.
 */
#include "rt/text/StyledText.hpp"

#include <algorithm>

#include "rt/text/Utf8.hpp"

namespace velmora::rt {

StyledText::StyledText() : m_emptyFormat(TextFormat::fieldDefaults()) {}

int StyledText::clampIndex(int index) const { return std::clamp(index, 0, m_length); }

std::size_t StyledText::byteOffset(int index) const {
    return utf8::byteOffset(m_text, static_cast<std::size_t>(clampIndex(index)));
}

int StyledText::charIndex(std::size_t offset) const { return static_cast<int>(utf8::charIndex(m_text, offset)); }

void StyledText::assign(std::string_view text, const TextFormat& format) {
    const TextFormat full = format.withDefaults(TextFormat::fieldDefaults());
    m_text.assign(text);
    m_spans.clear();
    if (!m_text.empty()) m_spans.push_back({0, m_text.size(), full});
    m_emptyFormat = full;
    m_length = static_cast<int>(utf8::length(m_text));
}

void StyledText::append(std::string_view text, const TextFormat& format) {
    if (text.empty()) return;
    const TextFormat full = format.withDefaults(TextFormat::fieldDefaults());
    const std::size_t start = m_text.size();
    m_text.append(text);
    m_spans.push_back({start, m_text.size(), full});
    // Counts only the new piece, so appending does not recount the text before it.
    m_length += static_cast<int>(utf8::length(text));
    normalise();
}

void StyledText::replace(int begin, int end, std::string_view text, const TextFormat& format) {
    begin = clampIndex(begin);
    end = std::max(begin, clampIndex(end));
    // Both offsets refer to the old text and must be taken before m_text changes. A span reaching
    // past both ends of the range is used by both loops, and so is split around the new text.
    const std::size_t b0 = byteOffset(begin);
    const std::size_t b1 = byteOffset(end);
    const TextFormat full = format.withDefaults(TextFormat::fieldDefaults());
    const std::size_t delta = text.size();
    std::vector<StyledSpan> spans;
    spans.reserve(m_spans.size() + 2);
    for (const auto& s : m_spans) {
        if (s.begin < b0) spans.push_back({s.begin, std::min(s.end, b0), s.format});
    }
    if (!text.empty()) spans.push_back({b0, b0 + delta, full});
    for (const auto& s : m_spans) {
        if (s.end > b1) {
            const std::size_t from = std::max(s.begin, b1);
            // Moves the kept tail to its new place: when 4 bytes replace bytes 2 to 5, a part at 5
            // to 9 lands at 6 to 10.
            spans.push_back({from - b1 + b0 + delta, s.end - b1 + b0 + delta, s.format});
        }
    }
    m_text.replace(b0, b1 - b0, text);
    m_spans = std::move(spans);
    m_length = static_cast<int>(utf8::length(m_text));
    if (m_text.empty()) m_emptyFormat = full;
    normalise();
}

void StyledText::applyFormat(const TextFormat& format, int begin, int end) {
    if (m_text.empty()) {
        m_emptyFormat.apply(format);
        return;
    }
    begin = clampIndex(begin);
    end = std::max(begin, clampIndex(end));
    if (begin == end) return;
    const std::size_t b0 = byteOffset(begin);
    const std::size_t b1 = byteOffset(end);
    std::vector<StyledSpan> spans;
    spans.reserve(m_spans.size() + 2);
    for (const auto& s : m_spans) {
        if (s.end <= b0 || s.begin >= b1) {
            spans.push_back(s);
            continue;
        }
        // A span can fall into three parts: 0 to 10 with the range 3 to 6 gives 0 to 3, 3 to 6 and
        // 6 to 10, and only the middle one takes the change.
        if (s.begin < b0) spans.push_back({s.begin, b0, s.format});
        StyledSpan mid{std::max(s.begin, b0), std::min(s.end, b1), s.format};
        mid.format.apply(format);
        spans.push_back(mid);
        if (s.end > b1) spans.push_back({b1, s.end, s.format});
    }
    m_spans = std::move(spans);
    normalise();
}

TextFormat StyledText::formatOf(int begin, int end) const {
    begin = clampIndex(begin);
    end = std::max(begin, clampIndex(end));
    if (begin == end) return formatAt(begin);
    const std::size_t b0 = byteOffset(begin);
    const std::size_t b1 = byteOffset(end);
    bool first = true;
    TextFormat result;
    for (const auto& s : m_spans) {
        if (s.end <= b0 || s.begin >= b1) continue;
        if (first) {
            result = s.format;
            first = false;
        } else {
            result.intersect(s.format);
        }
    }
    return result;
}

TextFormat StyledText::formatAt(int index) const {
    if (m_spans.empty()) return m_emptyFormat;
    const std::size_t b = byteOffset(index);
    for (const auto& s : m_spans) {
        if (b >= s.begin && b < s.end) return s.format;
    }
    // The end of the text lies outside the half-open spans, so it takes the format of the last
    // one.
    return m_spans.back().format;
}

void StyledText::normalise() {
    std::vector<StyledSpan> out;
    out.reserve(m_spans.size());
    for (auto& s : m_spans) {
        if (s.end <= s.begin) continue;
        if (!out.empty() && out.back().end == s.begin && out.back().format == s.format) {
            out.back().end = s.end;
        } else {
            out.push_back(std::move(s));
        }
    }
    m_spans = std::move(out);
    // Left alone when no spans remain, so the format that replace set for emptied text survives.
    if (!m_spans.empty()) m_emptyFormat = m_spans.front().format;
}

}  // namespace velmora::rt
