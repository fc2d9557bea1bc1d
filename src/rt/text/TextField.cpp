/*
 * Keeps a rectangle of styled text whose content, Pango layout, size, selection and scroll have to
 * agree after an edit. Edits from code and from typing change m_content and then run
 * textChanged(), which feeds the layout and brings the rest back in line. Typed input enters
 * through insertText() and handleKey(), which clamp the selection and hand the change to
 * replaceSelection(), where CHANGE is dispatched. Focus and mouse events come in through
 * dispatchEvent(), which places the caret and keeps a pair of stage listeners in step with the
 * focus. Measurements go through syncLayout() first, because the layout holds its own copy of the
 * width and wrapping.
 */
#include "rt/text/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "rt/display/Stage.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/RenderState.hpp"
#include "rt/text/HtmlText.hpp"
#include "rt/text/Utf8.hpp"

namespace velmora::rt {

namespace {
// Space between the field edge and its text, on every side.
constexpr double kGutter = 2.0;
}  // namespace

TextField::TextField() : m_defaultFormat(TextFormat::fieldDefaults()) {
    m_content.assign("", m_defaultFormat);
    m_layout.setContent(m_content, false);
}

// The stage listeners capture this field by pointer, so they have to be gone before it is.
TextField::~TextField() { watchOutsideClicks(false); }

void TextField::onRemovedFromStage() { watchOutsideClicks(false); }

// Drops the current pair of listeners before adding a new one, so repeated calls with true never
// stack up. Switching on while off the stage leaves nothing watched.
void TextField::watchOutsideClicks(bool on) {
    if (m_watchStage) {
        // m_watchStage is a bare pointer; the token tells whether that stage still exists. With an
        // expired token the ids are simply forgotten.
        if (!m_watchAlive.expired()) {
            m_watchStage->removeEventListener(m_watchCapture);
            m_watchStage->removeEventListener(m_watchTarget);
        }
        m_watchStage = nullptr;
        m_watchAlive.reset();
    }
    Stage* s = on ? stage() : nullptr;
    if (!s) return;
    m_watchStage = s;
    m_watchAlive = s->aliveToken();
    auto onDown = [this](Event& e) {
        auto* hit = dynamic_cast<TextField*>(e.target());
        if (hit == this || (hit && hit->isInput())) return;  // that field takes the focus itself
        // Stage and focus are looked up at click time, so a focus that has already moved elsewhere
        // is left alone.
        if (Stage* st = stage(); st && st->focus() == this) st->setFocus(nullptr);
    };
    // Capture sees downs on anything inside the stage; the target listener downs on the stage itself.
    m_watchCapture = s->addEventListener(MouseEvent::MOUSE_DOWN, onDown, true);
    m_watchTarget = s->addEventListener(MouseEvent::MOUSE_DOWN, onDown, false);
}

// --- text ---

std::string TextField::text() const { return m_content.text(); }

// The caret and an empty selection go to the end of the new text, before textChanged() scrolls to
// them: "a\r\nb" is stored as three characters and leaves the caret at 3.
void TextField::setText(std::string_view text) {
    m_content.assign(utf8::normalizeNewlines(utf8::sanitize(text)), m_defaultFormat);
    m_caret = m_selBegin = m_selEnd = m_content.length();
    textChanged();
}

void TextField::appendText(std::string_view text) {
    const std::string s = utf8::normalizeNewlines(utf8::sanitize(text));
    // Past the end, formatAt() gives the last character's format, so appended text continues that
    // one and not m_defaultFormat. Caret and selection stay where they were.
    m_content.append(s, m_content.formatAt(m_content.length()));
    textChanged();
}

void TextField::replaceText(int beginIndex, int endIndex, std::string_view text) {
    const int len = m_content.length();
    beginIndex = std::clamp(beginIndex, 0, len);
    // The end is clamped to no less than the already clamped start, so a reversed range becomes an
    // insertion. With "abc", (5, 1) turns into (3, 3) and appends in the format of character 2.
    endIndex = std::clamp(endIndex, beginIndex, len);
    const TextFormat f = m_content.formatAt(beginIndex < len ? beginIndex : std::max(0, beginIndex - 1));
    m_content.replace(beginIndex, endIndex, utf8::normalizeNewlines(utf8::sanitize(text)), f);
    textChanged();
}

int TextField::length() const { return m_content.length(); }

std::string TextField::htmlText() const { return HtmlText::toHtml(m_content); }

void TextField::setHtmlText(std::string_view html) {
    m_content = HtmlText::parse(html, m_defaultFormat);
    m_caret = m_selBegin = m_selEnd = m_content.length();
    textChanged();
}

// --- formats ---

void TextField::setDefaultTextFormat(const TextFormat& format) { m_defaultFormat.apply(format); }

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    int b = beginIndex < 0 ? 0 : beginIndex;
    int e = endIndex;
    // A negative end depends on the start: (-1, -1) covers the whole text, (4, -1) the one
    // character [4, 5), and (-1, 3) the range [0, 3).
    if (e < 0) e = beginIndex < 0 ? m_content.length() : b + 1;
    m_content.applyFormat(format, b, e);
    // A format can change glyph widths and line heights, so this needs the same refresh as a
    // change of text.
    textChanged();
}

TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
    int b = beginIndex < 0 ? 0 : beginIndex;
    int e = endIndex;
    if (e < 0) e = beginIndex < 0 ? m_content.length() : b + 1;
    return m_content.formatOf(b, e);
}

// --- geometry ---

// Unrotated fields answer from their own size; rotated ones from their bounds in the parent.
double TextField::width() const { return rotation() == 0 ? m_width * std::fabs(scaleX()) : DisplayObject::width(); }

void TextField::setWidth(double w) {
    const double sx = std::fabs(scaleX());
    // The argument is in parent units while m_width is local: 300 at scaleX 2 stores 150. At scale
    // 0 the value is taken as it is, which avoids dividing by zero.
    const double local = std::max(0.0, sx > 0 ? w / sx : w);
    if (local == m_width) return;
    m_width = local;
    // An unwrapped auto-sized field goes back to its text width here; a wrapped one keeps the new
    // width and gets a new height.
    applyAutoSize();
    keepCaretInView();
    invalidate();
}

double TextField::height() const {
    return rotation() == 0 ? m_height * std::fabs(scaleY()) : DisplayObject::height();
}

void TextField::setHeight(double h) {
    const double sy = std::fabs(scaleY());
    const double local = std::max(0.0, sy > 0 ? h / sy : h);
    if (local == m_height) return;
    m_height = local;
    // With auto-sizing on, this puts the text's own height back in place of the one just set.
    applyAutoSize();
    invalidate();
}

// Cheap to call before each measurement, since the layout setters return early on unchanged
// values. Wrapping goes first because setAvailableWidth() looks at it to choose between a rebuild
// and a mere shift of lines. A width of 100 leaves 96 for the text.
void TextField::syncLayout() const {
    m_layout.setWordWrap(m_wordWrap);
    m_layout.setAvailableWidth(m_width - 2 * kGutter);
}

double TextField::textWidth() const {
    syncLayout();
    return m_layout.textWidth();
}

double TextField::textHeight() const {
    syncLayout();
    return m_layout.textHeight();
}

int TextField::numLines() const {
    syncLayout();
    return m_layout.numLines();
}

TextLineMetrics TextField::getLineMetrics(int lineIndex) const {
    syncLayout();
    return m_layout.lineMetrics(lineIndex);
}

void TextField::applyAutoSize() {
    if (m_autoSize == TextFieldAutoSize::NONE) return;
    syncLayout();
    if (!m_wordWrap) {
        const double newWidth = m_layout.textWidth() + 2 * kGutter;
        // The growth in parent units, with the sign of the scale. Going from 100 wide to 60 at
        // scale 1 gives -40, so CENTER moves x by +20 and RIGHT by +40, which holds the centre or
        // the right edge still.
        const double grow = (newWidth - m_width) * scaleX();
        if (m_autoSize == TextFieldAutoSize::CENTER) setX(x() - grow / 2.0);
        else if (m_autoSize == TextFieldAutoSize::RIGHT) setX(x() - grow);
        m_width = newWidth;
        // Centred and right-aligned lines are placed inside the available width, so the layout
        // must learn the new one.
        syncLayout();
    }
    m_height = m_layout.textHeight() + 2 * kGutter;
}

// --- settings ---

void TextField::setMultiline(bool v) { m_multiline = v; }

void TextField::setWordWrap(bool v) {
    if (v == m_wordWrap) return;
    m_wordWrap = v;
    applyAutoSize();
    keepCaretInView();
    invalidate();
}

void TextField::setAutoSize(TextFieldAutoSize v) {
    if (v == m_autoSize) return;
    m_autoSize = v;
    applyAutoSize();
    invalidate();
}

void TextField::setType(TextFieldType v) {
    if (v == m_type) return;
    m_type = v;
    // hasFocus() is true only with a stage present, so stage() can be used directly here.
    if (!isInput() && hasFocus()) stage()->setFocus(nullptr);
    keepCaretInView();
    invalidate();
}

void TextField::setRestrict(std::optional<std::string> pattern) {
    m_restrictSource = std::move(pattern);
    // Parsed from the member because the argument has been moved from. Text already in the field
    // is not checked again; the pattern is consulted in insertText().
    m_restrict = m_restrictSource ? TextRestrict::parse(*m_restrictSource) : TextRestrict();
}

void TextField::setDisplayAsPassword(bool v) {
    if (v == m_password) return;
    m_password = v;
    textChanged();
}

// --- caret and selection ---

void TextField::setSelection(int beginIndex, int endIndex) {
    const int len = m_content.length();
    beginIndex = std::clamp(beginIndex, 0, len);
    endIndex = std::clamp(endIndex, 0, len);
    // Keeps m_selBegin <= m_selEnd whatever the argument order. The caret ends up at the higher
    // index: (5, 2) selects [2, 5) with the caret at 5.
    if (endIndex < beginIndex) std::swap(beginIndex, endIndex);
    m_selBegin = beginIndex;
    m_selEnd = endIndex;
    m_caret = endIndex;
    keepCaretInView();
    if (hasFocus()) invalidate();
}

// Scrolls by the least amount that shows the caret. With room 96 and the caret at 130, the scroll
// becomes 34; moving the caret back to 20 then makes it 20. The final clamp takes up slack after
// deletions, and its extra 1 leaves space for the caret behind the last character. Wrapped and
// non-input fields always sit at 0.
void TextField::keepCaretInView() {
    const double before = m_scrollX;
    if (!isInput() || m_wordWrap) {
        m_scrollX = 0;
    } else {
        syncLayout();
        const double room = std::max(0.0, m_width - 2 * kGutter);
        const double caretX = m_layout.caretAt(m_caret).x;
        if (caretX - m_scrollX > room) m_scrollX = caretX - room;
        if (caretX - m_scrollX < 0) m_scrollX = caretX;
        // Never scroll further than the text needs.
        m_scrollX = std::clamp(m_scrollX, 0.0, std::max(0.0, m_layout.textWidth() + 1 - room));
    }
    if (m_scrollX != before) invalidate();
}

void TextField::clampSelection() {
    const int len = m_content.length();
    m_selBegin = std::clamp(m_selBegin, 0, len);
    // Uses the clamped m_selBegin as lower bound, so the order of these lines keeps the range
    // valid.
    m_selEnd = std::clamp(m_selEnd, m_selBegin, len);
    m_caret = std::clamp(m_caret, 0, len);
}

bool TextField::hasFocus() const {
    const Stage* s = stage();
    return s && s->focus() == this;
}

bool TextField::dispatchEvent(Event& event) {
    // Taken before the listeners run, because afterwards this object may no longer exist and its
    // members must not be touched.
    const auto alive = aliveToken();
    const std::string type = event.type();
    const bool result = DisplayObject::dispatchEvent(event);
    if (alive.expired()) return result;  // a listener destroyed this field
    if (type == FocusEvent::FOCUS_IN || type == FocusEvent::FOCUS_OUT) {
        // A listener may already have moved the focus on: watch only while really focused.
        watchOutsideClicks(hasFocus());
        invalidate();
    } else if (type == MouseEvent::MOUSE_DOWN && isInput()) {
        onMouseDown(event);
    }
    return result;
}

void TextField::onMouseDown(const Event& event) {
    // Focus comes before the selection, so that setSelection() finds the field focused and redraws
    // the caret.
    if (Stage* s = stage(); s && s->focus() != this) s->setFocus(this);
    if (const auto* me = dynamic_cast<const MouseEvent*>(&event)) {
        syncLayout();
        // Reverses the offsets used by drawContent(): with a scroll of 34, a click at local x 30
        // is at 62 in the layout.
        const int index = m_layout.indexAt(me->localX() - kGutter + m_scrollX, me->localY() - kGutter);
        setSelection(index, index);
    }
}

// --- typed input ---

void TextField::replaceSelection(std::string_view plain, bool fromUser) {
    // Expects a clamped selection. New text takes m_defaultFormat, whatever its neighbours look
    // like, and the caret lands behind it: [2, 5) replaced by "xy" leaves it at 4.
    m_content.replace(m_selBegin, m_selEnd, plain, m_defaultFormat);
    m_caret = m_selBegin + static_cast<int>(utf8::length(plain));
    m_selBegin = m_selEnd = m_caret;
    textChanged();
    if (fromUser) {
        Event change(Event::CHANGE, true, false);
        // Comes last: listeners see the finished state, and one that destroys the field leaves no
        // later member access here.
        dispatchEvent(change);
    }
}

void TextField::insertText(std::string_view utf8Text) {
    if (!isInput()) return;
    clampSelection();
    const std::string src = utf8::normalizeNewlines(utf8::sanitize(utf8Text));
    // Selected characters are about to go, so they free their room: with maxChars 5, length 5 and
    // 2 selected, 2 more fit. A room of -1 stands for no limit.
    const int kept = m_content.length() - (m_selEnd - m_selBegin);
    const int room = m_maxChars > 0 ? std::max(0, m_maxChars - kept) : -1;
    std::string accepted;
    int count = 0;
    for (std::size_t pos = 0; pos < src.size();) {
        const std::size_t start = pos;
        const char32_t cp = utf8::next(src, pos);
        // A line break is judged by m_multiline alone, other characters by the restriction.
        // Refused characters use up no room: "a1b2" with digits allowed and room 2 yields "12".
        if (cp == U'\n' ? !m_multiline : !m_restrict.allows(cp)) continue;
        if (room >= 0 && count >= room) break;
        accepted.append(src, start, pos - start);
        ++count;
    }
    // When nothing is accepted, the selected text survives and no CHANGE is sent.
    if (accepted.empty()) return;
    replaceSelection(accepted, true);
}

bool TextField::handleKey(int keyCode) {
    if (!isInput()) return false;
    clampSelection();
    const int len = m_content.length();
    const bool hasSelection = m_selEnd > m_selBegin;
    switch (keyCode) {
        case KEY_BACKSPACE:
            if (!hasSelection) {
                // At the start of the text the key still counts as handled, but nothing changes
                // and no CHANGE goes out. Delete does the same at the end.
                if (m_caret == 0) return true;
                m_selBegin = m_caret - 1;
                m_selEnd = m_caret;
            }
            replaceSelection("", true);
            return true;
        case KEY_DELETE:
            if (!hasSelection) {
                if (m_caret >= len) return true;
                m_selBegin = m_caret;
                m_selEnd = m_caret + 1;
            }
            replaceSelection("", true);
            return true;
        case KEY_LEFT:
            // A selection collapses to its left end without a further step. At index 0 the -1 is
            // clamped by setSelection().
            setSelection(hasSelection ? m_selBegin : m_caret - 1, hasSelection ? m_selBegin : m_caret - 1);
            return true;
        case KEY_RIGHT:
            setSelection(hasSelection ? m_selEnd : m_caret + 1, hasSelection ? m_selEnd : m_caret + 1);
            return true;
        case KEY_HOME:
            setSelection(0, 0);
            return true;
        case KEY_END:
            setSelection(len, len);
            return true;
        case KEY_ENTER:
            if (!m_multiline) return false;
            // A full field swallows Enter; selected characters count as free room, as in
            // insertText().
            if (m_maxChars > 0 && len - (m_selEnd - m_selBegin) >= m_maxChars) return true;
            replaceSelection("\n", true);
            return true;
        default:
            return false;
    }
}

// --- drawing ---

void TextField::textChanged() {
    // The order matters: measuring needs the new content, caretAt() needs a clamped caret, and the
    // scroll needs the width that auto-sizing settles.
    m_layout.setContent(m_content, m_password);
    clampSelection();
    applyAutoSize();
    keepCaretInView();
    invalidate();
}

void TextField::drawContent(cairo_t* cr, const RenderState& state) {
    syncLayout();
    cairo_save(cr);
    // The clip hides text scrolled or laid out beyond the field; the surrounding save and restore
    // keep it from affecting later drawing.
    cairo_rectangle(cr, 0, 0, m_width, m_height);
    cairo_clip(cr);
    m_layout.draw(cr, kGutter - m_scrollX, kGutter, state.alpha);
    if (isInput() && hasFocus()) {
        const TextLayout::Caret c = m_layout.caretAt(m_caret);
        const std::uint32_t rgb = m_defaultFormat.color.value_or(0);
        cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                              state.alpha);
        cairo_rectangle(cr, kGutter + c.x - m_scrollX, kGutter + c.y, 1.0, c.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

Rect TextField::contentBounds() const { return Rect(0, 0, m_width, m_height); }

bool TextField::hitTestContent(double localX, double localY) const {
    // Right and bottom edges are exclusive: in a field 100 wide, 99.9 hits and 100 does not.
    return localX >= 0 && localY >= 0 && localX < m_width && localY < m_height;
}

}  // namespace velmora::rt
