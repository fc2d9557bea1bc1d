/*
 * Reads the family name out of a font file through fontconfig, then adds the file to the
 * application fonts of the current configuration, and returns the name only when both steps
 * worked.
 */
#include "rt/text/FontFiles.hpp"

#include <fontconfig/fontconfig.h>

#include "rt/base/Log.hpp"

namespace velmora::rt {

std::optional<std::string> FontFiles::add(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(name, 0, nullptr, &count);
    if (!pattern) {
        logWarn("font", "not a font file: " + file.string());
        return std::nullopt;
    }
    std::optional<std::string> family;
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch && value)
        family = reinterpret_cast<const char*>(value);
    // The pattern owns the string behind value, so family must hold its own copy before the
    // pattern is destroyed.
    FcPatternDestroy(pattern);
    if (!family) return std::nullopt;
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), name)) {
        logWarn("font", "font file could not be registered: " + file.string());
        return std::nullopt;
    }
    return family;
}

}  // namespace velmora::rt
