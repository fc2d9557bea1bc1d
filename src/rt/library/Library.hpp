#pragma once
#include <memory>
#include <string_view>

namespace velmora::rt {

class DisplayObject;
class BitmapData;

// The resource library the code looks symbols up in by linkage name ("Common_POP_view",
// "cover_bg"). Each lookup gives a fresh instance; unknown names give null. One library is
// current at a time (installed at start-up by the resource loader).
class Library {
public:
    virtual ~Library();
    virtual std::shared_ptr<DisplayObject> createSymbol(std::string_view name) = 0;
    virtual std::shared_ptr<BitmapData> picture(std::string_view name) = 0;
    virtual bool hasSymbol(std::string_view name) const = 0;

    // Null when none is installed.
    static Library* current();
    static std::shared_ptr<Library> currentShared();
    static void setCurrent(std::shared_ptr<Library> library);
};

}  // namespace velmora::rt
