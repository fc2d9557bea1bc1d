#pragma once
#include <string>
#include <string_view>

#include "rt/text/StyledText.hpp"
#include "rt/text/TextFormat.hpp"

namespace velmora::rt {

// The small HTML subset of text fields, read into styled text and written back.
//
// Known tags: <b> <i> <u> <br> <p align="left|center|right|justify"> and
// <font color="#rrggbb" size="N|+N|-N" face="name" letterspacing="N">, in any letter case,
// attribute values quoted with ' or " or bare. Entities: &lt; &gt; &amp; &quot; &apos; &nbsp;
// and numeric references. Whatever is not one of these (other tags, a lone "<" or "&", a
// malformed tag) is kept as the literal text it is, so outside text can never turn into styling.
// A closing tag without its opener is dropped.
class HtmlText {
public:
    // Parses `html` (sanitised to valid UTF-8 first) starting from the complete format `base`.
    static StyledText parse(std::string_view html, const TextFormat& base);
    // The HTML form of `text`: one <p> per line, a <font> per change of face/size/colour, b/i/u.
    static std::string toHtml(const StyledText& text);
    // Escapes <, >, &, " and ' as entities.
    static std::string escape(std::string_view text);
};

}  // namespace velmora::rt
