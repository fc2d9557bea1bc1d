#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rt/display/DisplayObject.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/text/StyledText.hpp"
#include "rt/text/TextFieldAutoSize.hpp"
#include "rt/text/TextFieldType.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/text/TextLayout.hpp"
#include "rt/text/TextRestrict.hpp"

namespace velmora::rt {

// A rectangle of styled text on the display tree, laid out by Pango.
//
// Character indices count Unicode code points. The field keeps a 2 px gutter on every side:
// textWidth/textHeight measure the text alone, an auto-sized field is 4 px larger. The Pango
// layout is built once and kept until the text, a format, the size or the wrapping changes, so
// a static field costs only its drawing each frame.
//
// Input fields (type INPUT) take focus on mouse down and receive typed text through
// insertText() and editing keys through handleKey(); both come from the app shell (SDL text
// input) or the automation driver. Typed text obeys restrict and maxChars and dispatches a
// bubbling Event::CHANGE; setting text from code dispatches nothing. A mouse down anywhere but
// on an input field takes the focus from a focused field (it gets FOCUS_OUT).
class TextField : public DisplayObject {
public:
    // Key codes understood by handleKey() (the same values as rt::Keyboard).
    static constexpr int KEY_BACKSPACE = static_cast<int>(Keyboard::BACKSPACE);
    static constexpr int KEY_ENTER = static_cast<int>(Keyboard::ENTER);
    static constexpr int KEY_END = 35;
    static constexpr int KEY_HOME = 36;
    static constexpr int KEY_LEFT = static_cast<int>(Keyboard::LEFT);
    static constexpr int KEY_RIGHT = static_cast<int>(Keyboard::RIGHT);
    static constexpr int KEY_DELETE = static_cast<int>(Keyboard::DELETE);

    TextField();
    ~TextField() override;

    // Plain text; "\r\n" and "\r" become "\n". Invalid UTF-8 becomes U+FFFD.
    std::string text() const;
    void setText(std::string_view text);
    void appendText(std::string_view text);
    // Replaces the characters [beginIndex, endIndex) with plain text in the format of the first replaced one.
    void replaceText(int beginIndex, int endIndex, std::string_view text);
    int length() const;

    // The HTML subset: <b> <i> <u> <br> <p align> <font color size face>, the usual entities and
    // numeric references. Anything else is shown as the text it is.
    std::string htmlText() const;
    void setHtmlText(std::string_view html);

    // The format given to newly set or typed text. Setting it changes no existing text.
    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the set fields of `format` to [beginIndex, endIndex); -1 means the start/end of the text.
    // With only beginIndex given, the one character at beginIndex.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
    // The format of [beginIndex, endIndex) (whole text by default); fields that vary are unset.
    TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;

    // The field rectangle (not a scale: the text is laid out again in the new size).
    double width() const override;
    void setWidth(double w) override;
    double height() const override;
    void setHeight(double h) override;

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // Metrics of one visual line (0-based); an out-of-range line gives a zeroed result.
    TextLineMetrics getLineMetrics(int lineIndex) const;

    bool multiline() const { return m_multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    TextFieldAutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(TextFieldAutoSize v);
    // Kept for callers that switch it: text is never selected with the pointer here; the caret,
    // setSelection() and typed input behave the same either way.
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    TextFieldType type() const { return m_type; }
    void setType(TextFieldType v);
    bool isInput() const { return m_type == TextFieldType::INPUT; }
    // Most characters typed input may hold; 0 means no limit. Text set by code is not cut.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int v) { m_maxChars = v < 0 ? 0 : v; }
    // Characters typed input accepts ("0-9", "a-zA-Z", "^ " ...); nullopt accepts everything and
    // an empty pattern accepts nothing.
    const std::optional<std::string>& restrict() const { return m_restrictSource; }
    void setRestrict(std::optional<std::string> pattern);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v);
    // Kept for callers that switch it; every font is drawn from the system fonts either way.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool v) { m_embedFonts = v; }

    // Caret and selection, in character indices.
    int caretIndex() const { return m_caret; }
    int selectionBeginIndex() const { return m_selBegin; }
    int selectionEndIndex() const { return m_selEnd; }
    void setSelection(int beginIndex, int endIndex);

    // Typed text from the app shell or the automation driver (input fields only): replaces the
    // selection, drops what restrict refuses, keeps within maxChars, drops line breaks unless
    // multiline, then dispatches Event::CHANGE when the text changed.
    void insertText(std::string_view utf8);
    // Editing keys (KEY_* above); Enter inserts a line break in multiline input fields.
    // Returns true when the key was handled.
    bool handleKey(int keyCode);

    // True while this field is the stage focus.
    bool hasFocus() const;
    // How far a single-line input field's text is scrolled left to keep the caret in view.
    double scrollX() const { return m_scrollX; }

    // Mouse down on an input field focuses it and places the caret; focus changes start and stop
    // watching for downs elsewhere. Done here, after the listeners, so that no listener removal
    // can switch it off.
    bool dispatchEvent(Event& event) override;
    using DisplayObject::dispatchEvent;

    // How many times the Pango layout was built (lets tests check that nothing is redone per frame).
    std::uint64_t layoutBuildCount() const { return m_layout.buildCount(); }

    void drawContent(cairo_t* cr, const RenderState& state) override;
    Rect contentBounds() const override;
    bool hitTestContent(double localX, double localY) const override;
    bool appliesAlpha() const override { return true; }

private:
    void textChanged();
    void applyAutoSize();
    void syncLayout() const;
    void clampSelection();
    void replaceSelection(std::string_view plain, bool fromUser);
    void onMouseDown(const Event& event);
    void keepCaretInView();
    // While focused: a mouse down anywhere else but on an input field takes the focus away.
    void watchOutsideClicks(bool on);

    StyledText m_content;
    TextFormat m_defaultFormat;
    mutable TextLayout m_layout;
    double m_width = 100.0;
    double m_height = 100.0;
    bool m_multiline = false;
    bool m_wordWrap = false;
    TextFieldAutoSize m_autoSize = TextFieldAutoSize::NONE;
    bool m_selectable = true;
    TextFieldType m_type = TextFieldType::DYNAMIC;
    int m_maxChars = 0;
    std::optional<std::string> m_restrictSource;
    TextRestrict m_restrict;
    bool m_password = false;
    bool m_embedFonts = false;
    int m_caret = 0;
    int m_selBegin = 0;
    int m_selEnd = 0;
    // Horizontal scroll of a single-line input field, so the caret stays in view.
    double m_scrollX = 0;
    Stage* m_watchStage = nullptr;
    std::weak_ptr<bool> m_watchAlive;
    ListenerId m_watchCapture = 0;
    ListenerId m_watchTarget = 0;

protected:
    void onRemovedFromStage() override;
};

}  // namespace velmora::rt
