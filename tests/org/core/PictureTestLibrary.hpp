#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/library/Library.hpp"

namespace velmora::test {

// A resource library of a few named pictures (each lookup a fresh picture of one colour) and
// empty clips; it counts how many pictures it made.
class PictureTestLibrary : public rt::Library {
public:
    std::map<std::string, std::uint32_t> pictures{{"unknown_bg", 0xFF808080}, {"h_001", 0xFFFF0000}, {"h_002", 0xFF00FF00}};
    std::set<std::string> symbols{"Image_Loading", "Image_Error"};
    int made = 0;

    std::shared_ptr<rt::DisplayObject> createSymbol(std::string_view name) override {
        if (!symbols.count(std::string(name))) return nullptr;
        auto c = std::make_shared<rt::MovieClip>();
        c->setName(std::string(name));
        c->setTotalFrames(3);
        return c;
    }
    std::shared_ptr<rt::BitmapData> picture(std::string_view name) override {
        auto it = pictures.find(std::string(name));
        if (it == pictures.end()) return nullptr;
        ++made;
        return std::make_shared<rt::BitmapData>(8, 8, true, it->second);
    }
    bool hasSymbol(std::string_view name) const override { return symbols.count(std::string(name)) > 0; }
};

}  // namespace velmora::test
