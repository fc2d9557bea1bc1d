#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "rt/display/Sprite.hpp"
#include "rt/library/Library.hpp"

using namespace velmora::rt;

namespace {

// A library with one symbol, made fresh per lookup.
class OneSymbol : public Library {
public:
    std::shared_ptr<DisplayObject> createSymbol(std::string_view name) override {
        // Goes through hasSymbol, so the two methods cannot disagree about which names exist.
        if (!hasSymbol(name)) return nullptr;
        auto s = std::make_shared<Sprite>();
        s->setName("made");
        return s;
    }
    std::shared_ptr<BitmapData> picture(std::string_view) override { return nullptr; }
    bool hasSymbol(std::string_view name) const override { return name == "Common_POP_view"; }
};

TEST(Library, CurrentLibraryAnswersLookups) {
    Library::setCurrent(nullptr);
    EXPECT_EQ(Library::current(), nullptr);
    auto lib = std::make_shared<OneSymbol>();
    Library::setCurrent(lib);
    ASSERT_EQ(Library::current(), lib.get());
    EXPECT_EQ(Library::currentShared(), lib);
    auto a = Library::current()->createSymbol("Common_POP_view");
    auto b = Library::current()->createSymbol("Common_POP_view");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Library::current()->createSymbol("Nope_view"), nullptr);
    // Watches the library without owning it, so its lifetime shows once the local pointer is
    // reset.
    std::weak_ptr<Library> weak = lib;
    lib.reset();
    EXPECT_FALSE(weak.expired());  // the current library is kept alive by the slot
    Library::setCurrent(nullptr);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
