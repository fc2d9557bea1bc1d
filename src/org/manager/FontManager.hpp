#pragma once
#include <map>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"
#include "rt/text/TextFormat.hpp"

namespace velmora::rt {
class TextField;
class DisplayObjectContainer;
}

namespace velmora {

// Owns the one shared default text format of code-built text fields and the font-name mapping.
class FontManager : public Singleton<FontManager>, public IManager {
public:
    explicit FontManager(Token) {}

    // The shared format object: callers change it in place and every later user sees the change.
    // Blank until initialize(); then centred, not bold, "Arial" 24, colour 0xFF0000.
    static rt::TextFormat& defaultFormat();

    void initialize() override;
    // Records an embedded font, registered at initialize from the asset file
    // "fonts/<fontClassName>.ttf" (or ".otf"); the key then maps to the font's family name.
    void addFont(const std::string& fontClassName, const std::string& key);
    void addDeviceFont(const std::string& deviceFontName, const std::string& key);
    // Gives the field the mapped font when its default font is a key of the embedded or device map.
    void mapTextField(rt::TextField* field, bool embedFonts = true) const;
    // Replaces every plain text field in the container's tree by a TextFieldBitmap copy at the
    // same place (and in the bound view field of the same name), then maps each field's font.
    void mapInstance(rt::DisplayObjectContainer& container) const;

    const std::map<std::string, std::string>& deviceFonts() const { return m_deviceFonts; }

private:
    std::map<std::string, std::string> m_deviceFonts;
    std::map<std::string, std::string> m_embeddedFonts;
    std::map<std::string, std::string> m_embeddedList;
};

}  // namespace velmora
