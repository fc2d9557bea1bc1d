#pragma once

namespace velmora::rt {

// How a text field sizes itself to its text. NONE keeps the set size; LEFT keeps the left edge,
// CENTER the horizontal centre and RIGHT the right edge while the width follows the text (a
// word-wrapped field keeps its width and only grows or shrinks in height).
enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };

}  // namespace velmora::rt
