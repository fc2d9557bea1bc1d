/*
 * Turns a small HTML subset into StyledText and back. parse walks the cleaned source once, gathers
 * characters in pending, and keeps a stack of open tags whose changes, laid over the root format
 * in order, give the current format. Pending text has to be flushed before that format changes, or
 * it would take the style of what follows. toHtml goes the other way: it cuts the text at newlines
 * and writes the part of each span that falls inside each line.
 */
#include "rt/text/HtmlText.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "rt/text/Utf8.hpp"

namespace velmora::rt {

namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Decodes an entity starting at text[pos] == '&'. On success appends the character and moves pos.
bool decodeEntity(std::string_view text, std::size_t& pos, std::string& out) {
    const std::size_t semi = text.find(';', pos);
    // The semicolon may stand at most 10 bytes after the ampersand. "&#x10FFFF;" has it at 9 and
    // fits; a longer run stays literal text.
    if (semi == std::string_view::npos || semi - pos > 10) return false;
    // Lower-casing here lets "&LT;" and "&#X41;" match too, so the code below tests only for a
    // small x.
    const std::string name = lower(text.substr(pos + 1, semi - pos - 1));
    char32_t cp = 0;
    if (name == "lt") cp = U'<';
    else if (name == "gt") cp = U'>';
    else if (name == "amp") cp = U'&';
    else if (name == "quot") cp = U'"';
    else if (name == "apos") cp = U'\'';
    else if (name == "nbsp") cp = 0xA0;
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        unsigned long value = 0;
        for (const char c : digits) {
            const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
            if (!ok) return false;
            const unsigned long d = std::isdigit(static_cast<unsigned char>(c)) ? static_cast<unsigned long>(c - '0')
                                                                                : static_cast<unsigned long>(std::tolower(c) - 'a' + 10);
            value = value * (hex ? 16 : 10) + d;
            if (value > 0x10FFFF) value = 0x110000;  // stays out of range without overflowing
        }
        // "&#0;" counts as an entity but gives the replacement character, as do numbers above
        // 0x10FFFF.
        cp = (value == 0 || value > 0x10FFFF) ? utf8::kReplacement : static_cast<char32_t>(value);
    } else {
        return false;
    }
    // Nothing is appended and pos is not moved before this point, so after a false return the
    // caller can still treat the ampersand as plain text.
    utf8::append(out, cp);
    pos = semi + 1;
    return true;
}

// Decodes attribute values. An ampersand that starts no entity is copied as it is, and decoded
// output is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
std::string decodeEntities(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '&' && decodeEntity(text, pos, out)) continue;
        out.push_back(text[pos++]);
    }
    return out;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attrs;
    std::size_t end = 0;  // one past '>'
};

// Reads a tag at text[pos] == '<'; nullopt when it is not a well-formed tag.
std::optional<Tag> readTag(std::string_view text, std::size_t pos) {
    Tag tag;
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && isNameChar(text[i])) ++i;
    // "< b" and "</>" end here for want of a name, and the caller then shows the "<" as text.
    if (i == nameStart) return std::nullopt;
    tag.name = lower(text.substr(nameStart, i - nameStart));
    for (;;) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        // The slash is not recorded in the Tag, so "<b/>" opens b just as "<b>" does.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
            tag.end = i + 2;
            return tag;
        }
        // A closing tag may hold only its name and spaces; with anything more it is not a tag.
        if (tag.closing) return std::nullopt;
        const std::size_t an = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        if (i == an) return std::nullopt;
        std::string attrName = lower(text.substr(an, i - an));
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Stays empty for an attribute without "=", which is still listed in attrs.
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size()) return std::nullopt;
            if (text[i] == '"' || text[i] == '\'') {
                const char q = text[i];
                // Only the same quote ends the value, so a ">" or the other kind of quote may
                // stand inside it.
                const std::size_t close = text.find(q, i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                value = decodeEntities(text.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const std::size_t vs = i;
                // A bare value that stops at a quote or "<" makes the next round find no attribute
                // name, which rejects the whole tag. A slash does not stop it: "size=12/>" yields
                // "12/", which parseNumber refuses.
                while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>' &&
                       text[i] != '<' && text[i] != '"' && text[i] != '\'')
                    ++i;
                value = decodeEntities(text.substr(vs, i - vs));
            }
        }
        tag.attrs.emplace_back(std::move(attrName), std::move(value));
    }
}

bool isKnown(const std::string& name) {
    return name == "b" || name == "i" || name == "u" || name == "br" || name == "p" || name == "font";
}

std::optional<std::uint32_t> parseColor(std::string_view v) {
    std::string s = lower(v);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && s[1] == 'x') s.erase(0, 2);
    // The short form doubles each digit: "#F80" becomes "ff8800" and so 0xFF8800.
    if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
    if (s.size() != 6) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
    }
    return value;
}

// The whole string must be a finite number: "12px", "inf" and an empty value give none. The copy
// is needed because strtod wants a terminated string.
std::optional<double> parseNumber(std::string_view v) {
    std::string s(v);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<TextFormatAlign> parseAlign(std::string_view v) {
    const std::string s = lower(v);
    if (s == "left") return TextFormatAlign::LEFT;
    if (s == "center" || s == "centre") return TextFormatAlign::CENTER;
    if (s == "right") return TextFormatAlign::RIGHT;
    if (s == "justify") return TextFormatAlign::JUSTIFY;
    return std::nullopt;
}

const char* alignName(TextFormatAlign a) {
    switch (a) {
        case TextFormatAlign::CENTER: return "center";
        case TextFormatAlign::RIGHT: return "right";
        case TextFormatAlign::JUSTIFY: return "justify";
        case TextFormatAlign::LEFT: break;
    }
    return "left";
}

// Whole numbers below 1e9 are written without a fraction, others with six significant digits: 12
// gives "12", 12.5 gives "12.5" and 1234.567 gives "1234.57".
std::string numberText(double v) {
    char buf[32];
    if (std::floor(v) == v && std::fabs(v) < 1e9) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct Open {
    std::string name;
    TextFormat delta;  // what this tag changes
};

}  // namespace

// Both quote kinds are escaped, so the result fits inside a quoted attribute as well as between
// tags. Other bytes pass unchanged, which keeps multi-byte characters whole.
std::string HtmlText::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

StyledText HtmlText::parse(std::string_view html, const TextFormat& base) {
    const std::string src = utf8::normalizeNewlines(utf8::sanitize(html));
    const TextFormat root = base.withDefaults(TextFormat::fieldDefaults());
    StyledText out;
    // Stores root as the format of the empty text, so a source that yields no characters still
    // reports it.
    out.assign("", root);
    std::vector<Open> stack;
    std::string pending;  // text in the current format not yet appended
    bool paragraphBreak = false;  // a </p> asks the next text or paragraph to start a new line
    TextFormat cur = root;
    // Rebuilds from root instead of undoing one change, because a closed tag may lie below others
    // on the stack. In "<b><i>x</b>y" the y is italic and no longer bold.
    auto recompute = [&]() {
        cur = root;
        for (const auto& o : stack) cur.apply(o.delta);
    };
    auto flush = [&]() {
        if (pending.empty()) return;
        out.append(pending, cur);
        pending.clear();
    };
    // Pending text comes after what is already in out, so it is looked at first. Empty text counts
    // as the start of a line, which is why a first <p> adds no newline.
    auto lastIsNewline = [&]() {
        if (!pending.empty()) return pending.back() == '\n';
        return out.text().empty() || out.text().back() == '\n';
    };
    auto addText = [&](std::string_view t) {
        if (t.empty()) return;
        // The break waits for more text, so a last </p> leaves no newline behind:
        // "<p>a</p><p>b</p>" gives "a", one newline, "b".
        if (paragraphBreak) {
            paragraphBreak = false;
            pending.push_back('\n');
        }
        pending.append(t);
    };

    std::size_t pos = 0;
    while (pos < src.size()) {
        const char c = src[pos];
        if (c == '&') {
            std::string decoded;
            if (decodeEntity(src, pos, decoded)) {
                // Decoded characters go straight to the text and are not read as markup:
                // "&lt;b&gt;" shows as "<b>" and opens nothing.
                addText(decoded);
                continue;
            }
            addText("&");
            ++pos;
            continue;
        }
        if (c != '<') {
            std::size_t next = src.find_first_of("<&", pos);
            if (next == std::string::npos) next = src.size();
            addText(std::string_view(src).substr(pos, next - pos));
            pos = next;
            continue;
        }
        const auto tag = readTag(src, pos);
        if (!tag || !isKnown(tag->name)) {
            // Not ours: shown as the characters it is.
            const std::size_t end = tag ? tag->end : pos + 1;
            // A well-formed unknown tag is taken whole. Otherwise only the "<" is taken and
            // reading goes on at the next byte, so "<<b>x" shows one "<" and then a bold x.
            addText(std::string_view(src).substr(pos, end - pos));
            pos = end;
            continue;
        }
        pos = tag->end;
        if (tag->name == "br") {
            if (!tag->closing) {
                // The waiting break and the <br> each count: "<p>a</p><br>b" puts two newlines
                // between a and b.
                if (paragraphBreak) pending.push_back('\n');
                paragraphBreak = false;
                pending.push_back('\n');
            }
            continue;
        }
        if (tag->closing) {
            // Searches from the top, so with nested tags of one name the innermost is closed.
            // Without a match the stack and the format stay as they are.
            for (std::size_t i = stack.size(); i-- > 0;) {
                if (stack[i].name == tag->name) {
                    flush();
                    // Tags opened inside the closed one keep their own changes.
                    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
                    recompute();
                    break;
                }
            }
            if (tag->name == "p") paragraphBreak = true;
            continue;
        }
        flush();
        TextFormat delta;
        if (tag->name == "b") delta.bold = true;
        else if (tag->name == "i") delta.italic = true;
        else if (tag->name == "u") delta.underline = true;
        else if (tag->name == "p") {
            // A paragraph starts on a new line; one after a closed paragraph always does, even an empty one.
            if (paragraphBreak || !lastIsNewline()) pending.push_back('\n');
            paragraphBreak = false;
            // Stores the newline in the format that held before this tag, as cur is not recomputed
            // until the tag is on the stack. "<p>a</p><p></p><p>b</p>" gives a, two newlines, b.
            flush();
            for (const auto& [k, v] : tag->attrs)
                if (k == "align")
                    if (auto a = parseAlign(v)) delta.align = *a;
        } else if (tag->name == "font") {
            for (const auto& [k, v] : tag->attrs) {
                if (k == "color") {
                    if (auto col = parseColor(v)) delta.color = *col;
                } else if (k == "size") {
                    if (auto n = parseNumber(v)) {
                        const bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
                        // strtod has already read the sign, so adding covers both directions. cur
                        // is still the enclosing format, so relative sizes build up: from 12, "+2"
                        // gives 14 and another "+2" inside it gives 16. The delta keeps the
                        // resulting size, not the step.
                        const double s = relative ? cur.size.value_or(12.0) + *n : *n;
                        delta.size = std::clamp(s, 1.0, 1000.0);
                    }
                } else if (k == "face") {
                    if (!v.empty()) delta.font = v;
                } else if (k == "letterspacing") {
                    if (auto n = parseNumber(v)) delta.letterSpacing = *n;
                }
            }
        }
        stack.push_back({tag->name, delta});
        recompute();
    }
    // Tags left open simply end with the source; a break still waiting adds nothing.
    flush();
    return out;
}

std::string HtmlText::toHtml(const StyledText& text) {
    const std::string& s = text.text();
    std::string out;
    // One paragraph per line; the paragraph takes the alignment of its first character.
    std::size_t lineStart = 0;
    // Runs at least once, so empty text gives one empty paragraph, and "a" with a newline after it
    // gives two.
    for (;;) {
        std::size_t lineEnd = s.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = s.size();
        const TextFormat pf = text.formatAt(text.charIndex(lineStart));
        out += "<p align=\"";
        out += alignName(pf.align.value_or(TextFormatAlign::LEFT));
        out += "\">";
        bool wrote = false;
        for (const auto& span : text.spans()) {
            const std::size_t b = std::max(span.begin, lineStart);
            const std::size_t e = std::min(span.end, lineEnd);
            if (b >= e) continue;
            wrote = true;
            const TextFormat& f = span.format;
            char color[16];
            // The mask keeps the number to six hex digits, so the text fits the buffer.
            std::snprintf(color, sizeof color, "#%06x", f.color.value_or(0) & 0xFFFFFFu);
            out += "<font face=\"" + escape(f.font.value_or("Arial")) + "\" size=\"" + numberText(f.size.value_or(12)) +
                   "\" color=\"" + color + "\"";
            if (f.letterSpacing.value_or(0) != 0) out += " letterspacing=\"" + numberText(*f.letterSpacing) + "\"";
            out += ">";
            if (f.bold.value_or(false)) out += "<b>";
            if (f.italic.value_or(false)) out += "<i>";
            if (f.underline.value_or(false)) out += "<u>";
            out += escape(std::string_view(s).substr(b, e - b));
            if (f.underline.value_or(false)) out += "</u>";
            if (f.italic.value_or(false)) out += "</i>";
            if (f.bold.value_or(false)) out += "</b>";
            out += "</font>";
        }
        // A line without characters still gets a font element, so its face, size and colour appear
        // in the HTML.
        if (!wrote) {
            char color[16];
            std::snprintf(color, sizeof color, "#%06x", pf.color.value_or(0) & 0xFFFFFFu);
            out += "<font face=\"" + escape(pf.font.value_or("Arial")) + "\" size=\"" +
                   numberText(pf.size.value_or(12)) + "\" color=\"" + color + "\"></font>";
        }
        out += "</p>";
        if (lineEnd >= s.size()) break;
        lineStart = lineEnd + 1;
    }
    return out;
}

}  // namespace velmora::rt
