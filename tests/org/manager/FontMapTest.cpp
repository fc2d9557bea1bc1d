/*
 * Checks how font names used in a layout are mapped to real fonts and how a view's plain text
 * fields are swapped for TextFieldBitmap copies. Fonts are added first, initialize() comes next,
 * and only then are fields or views mapped. The manager is a singleton that neither test resets,
 * so the two tests use different font keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "org/core/PopUpBase.hpp"
#include "org/manager/FontManager.hpp"
#include "org/module/ui/common/component/TextFieldBitmap.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora;

namespace {
// A view with one bound field, needed to see whether the binding follows when the field object is
// replaced. Its table extends the base view's, so fields listed there stay in it.
class Labelled : public PopUpBase {
public:
    std::shared_ptr<rt::TextField> Txt_Title_EB;
    const ViewFieldTable& fieldTable() const override {
        static const ViewFieldTable table =
            ViewFieldTable::extend(PopUpBase::fieldTable()).field("Txt_Title_EB", &Labelled::Txt_Title_EB);
        return table;
    }
};

// The x of 7 is a marker: finding it on the copy shows that the position was carried over.
std::shared_ptr<rt::TextField> field(const std::string& name, const std::string& font, const std::string& text) {
    auto f = std::make_shared<rt::TextField>();
    f->setName(name);
    rt::TextFormat fmt;
    fmt.font = font;
    f->setDefaultTextFormat(fmt);
    f->setText(text);
    f->setX(7);
    return f;
}
}  // namespace

TEST(FontMap, MapInstanceReplacesEveryPlainFieldInPlaceAndMapsItsFont) {
    auto& fonts = FontManager::instance();
    fonts.addDeviceFont("Liberation Serif", "Title");
    fonts.initialize();

    auto view = std::make_shared<Labelled>();
    auto layout = std::make_shared<rt::MovieClip>();
    // Puts the label at index 1, between two siblings, so a copy added at the front or the end
    // would be noticed.
    layout->addChild(std::make_shared<rt::Sprite>());
    layout->addChild(field("Txt_Title_EB", "Title", "Hello"));
    auto box = std::make_shared<rt::Sprite>();
    box->addChild(field("inner", "Other", "deep"));
    layout->addChild(box);
    view->bindView(layout);
    // Keeps the replaced field alive so that its missing parent can be checked.
    auto original = view->Txt_Title_EB;

    fonts.mapInstance(*view);
    auto* copy = dynamic_cast<TextFieldBitmap*>(view->getChildAt(1).get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(view->getChildByName("Txt_Title_EB").get(), copy);
    EXPECT_EQ(view->Txt_Title_EB.get(), copy);  // the bound field now holds the copy
    EXPECT_EQ(original->parent(), nullptr);
    EXPECT_EQ(copy->text(), "Hello");
    EXPECT_DOUBLE_EQ(copy->x(), 7);
    EXPECT_EQ(copy->defaultTextFormat().font.value_or(""), "Liberation Serif");
    auto* deep = dynamic_cast<TextFieldBitmap*>(box->getChildAt(0).get());
    ASSERT_NE(deep, nullptr);  // nested containers are walked too
    EXPECT_EQ(deep->defaultTextFormat().font.value_or(""), "Other");  // not a mapped key: unchanged

    fonts.mapInstance(*view);  // copies stay as they are
    EXPECT_EQ(view->getChildAt(1).get(), copy);
}

TEST(FontMap, EmbeddedFontIsRegisteredFromItsFileAndMappedToItsFamily) {
    namespace fs = std::filesystem;
    const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(system)) GTEST_SKIP() << "no DejaVu Sans on this machine";
    // The process id keeps parallel runs out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("velmora_fonts_" + std::to_string(::getpid()));
    fs::create_directories(root / "fonts");
    fs::copy_file(system, root / "fonts" / "BodyFont.ttf", fs::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // initialize() runs.
    std::ofstream(root / "fonts" / "Broken.ttf") << "not a font";
    rt::AssetRoots::prepend(root);

    auto& fonts = FontManager::instance();
    fonts.addFont("BodyFont", "Body");
    fonts.addFont("Broken", "Bad");
    fonts.addFont("Missing", "Gone");
    fonts.initialize();

    auto body = field("a", "Body", "text");
    fonts.mapTextField(body.get());
    EXPECT_EQ(body->defaultTextFormat().font.value_or(""), "DejaVu Sans");  // the font's own name
    EXPECT_TRUE(body->embedFonts());
    // One file is not a font and the other does not exist; either way the key stays as the font
    // name and embedding stays off.
    for (const char* key : {"Bad", "Gone"}) {
        auto other = field("b", key, "text");
        fonts.mapTextField(other.get());
        EXPECT_EQ(other->defaultTextFormat().font.value_or(""), key);
        EXPECT_FALSE(other->embedFonts());
    }
    fs::remove_all(root);
}
