#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::rt {

// Fonts that ship with the app. A font file added here is usable by its family name in text
// formats from then on (add fonts before the text that uses them is first laid out).
class FontFiles {
public:
    // Registers the font file with the font configuration. Returns the font's family name, or
    // none when the file is missing or is not a font.
    static std::optional<std::string> add(const std::filesystem::path& file);
};

}  // namespace velmora::rt
