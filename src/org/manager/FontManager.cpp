/*
 * Translates the font names that text fields ask for into fonts that can be drawn, and swaps plain
 * fields for bitmap ones. Embedded fonts must be added before initialize(), the only place that
 * loads them, while device names can be added at any time. Walking a container ends in
 * mapTextField() for each text field found, which tries the embedded names first and the device
 * names second.
 */
#include "org/manager/FontManager.hpp"

#include "org/core/AbcView.hpp"
#include "org/module/ui/common/component/TextFieldBitmap.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/text/FontFiles.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

rt::TextFormat& FontManager::defaultFormat() {
    static rt::TextFormat f;
    // The static flag makes this registration run once, on the first call.
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::keepValue("default text format", f, rt::TextFormat{});
    return f;
}

void FontManager::initialize() {
    rt::TextFormat& f = defaultFormat();
    // Assigned in place, since callers hold references to this one object.
    f = rt::TextFormat();
    f.align = rt::TextFormatAlign::CENTER;
    f.bold = false;
    f.font = "Arial";
    f.size = 24;
    f.color = 0xFF0000;
    // These entries overwrite a device font added earlier under the same key.
    for (const char* name : {"宋体", "SimSun", "黑体", "SimHei"}) m_deviceFonts[name] = "_sans";
    // Embedded fonts: the font class is the file "fonts/<class>.ttf" (or ".otf") of the asset
    // roots, registered with the text system; the key maps to the font's family name.
    for (const auto& [key, fontClass] : m_embeddedList) {
        std::optional<std::string> family;
        // The ".otf" file is also tried when a ".ttf" file exists but fails to register.
        for (const char* ext : {".ttf", ".otf"})
            if (auto file = rt::AssetRoots::resolve("fonts/" + fontClass + ext)) {
                family = rt::FontFiles::add(*file);
                if (family) break;
            }
        // The key then stays out of the embedded map, so a device font under the same key can
        // still serve it.
        if (!family) {
            rt::logWarn("font", "no embedded font " + fontClass + " for " + key);
            continue;
        }
        m_embeddedFonts[key] = *family;
    }
}

void FontManager::addFont(const std::string& fontClassName, const std::string& key) {
    m_embeddedList[key] = fontClassName;
}

void FontManager::addDeviceFont(const std::string& deviceFontName, const std::string& key) {
    m_deviceFonts[key] = deviceFontName;
}

void FontManager::mapTextField(rt::TextField* field, bool embedFonts) const {
    if (!field) return;
    rt::TextFormat current = field->defaultTextFormat();
    if (!current.font) return;
    std::string mapped;
    bool embed = false;
    if (auto e = m_embeddedFonts.find(*current.font); e != m_embeddedFonts.end()) {
        mapped = e->second;
        embed = embedFonts;
    } else if (auto d = m_deviceFonts.find(*current.font); d != m_deviceFonts.end()) {
        mapped = d->second;
    } else {
        return;
    }
    // Holds the font alone: it is merged into the default format for later text and applied to the
    // text already there.
    rt::TextFormat f;
    f.font = mapped;
    current.apply(f);
    field->setDefaultTextFormat(current);
    field->setTextFormat(f);
    // A device font turns embedding off even when the caller asked for it.
    field->setEmbedFonts(embed);
}

void FontManager::mapInstance(rt::DisplayObjectContainer& container) const {
    // A copy of the list, because the loop adds and removes children; it also keeps a replaced
    // field alive until the walk ends.
    const std::vector<rt::DisplayObjectPtr> children = container.children();
    for (const auto& child : children) {
        // Must come before the TextField test: a TextFieldBitmap is a TextField too and would be
        // copied again on every walk.
        if (auto* copy = dynamic_cast<TextFieldBitmap*>(child.get())) {
            mapTextField(copy);
            continue;
        }
        if (auto* field = dynamic_cast<rt::TextField*>(child.get())) {
            auto copy = std::make_shared<TextFieldBitmap>(*field);
            const int index = container.getChildIndex(field);
            // With the field at index 2, the copy takes 2 and pushes the field to 3; removing the
            // field leaves the copy in its place.
            container.addChildAt(copy, index);
            container.removeChild(field);
            if (auto* view = dynamic_cast<AbcView*>(&container))
                if (const auto* f = view->fieldTable().find(copy->name())) (void)f->set(*view, copy);
            mapTextField(copy.get());
            continue;
        }
        if (auto* inner = child->asContainer()) mapInstance(*inner);
    }
}

}  // namespace velmora
