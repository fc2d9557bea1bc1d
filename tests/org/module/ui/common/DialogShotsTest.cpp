/*
 * Draws dialogs over the title screen and compares the result with pictures kept in the source
 * tree, one parameterised case per table entry. A case builds a DialogStage in the entry's
 * language, adds the title layout, calls the entry's show function, steps eight frames and renders
 * the stage to a PNG. The entry's name links the test name, the written file and the golden file,
 * so it has to be unique and a new entry needs a golden picture of the same name.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "support/GoldenPicture.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "DialogTestStage.hpp"
#include "org/data/enum/Message.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// The name becomes part of a gtest test name, which allows just letters, digits and underscores.
// The language picks both the text file and the title layout.
struct Shot {
    const char* name;
    const char* language;
    std::function<void(velmora::testing::DialogStage&)> show;
};

// Each dialog over the title screen, in both languages, after its opening motion.
const Shot kShots[] = {
    {"message_box_en", "EN", [](auto&) { MessageBox_CP::instance().show(Message::instance().CONNECT_FAIL); }},
    {"message_box_jp", "JP", [](auto&) { MessageBox_CP::instance().show(Message::instance().CONNECT_FAIL); }},
    {"confirm_en", "EN", [](auto&) { Confirm_CP::instance().show(Message::instance().DEL_CACHE); }},
    {"confirm_jp", "JP", [](auto&) { Confirm_CP::instance().show(Message::instance().DEL_CACHE); }},
    {"buy_confirm_en", "EN", [](auto&) { BuyConfirm_CP::instance().show(Message::instance().BUY_STAMINA, 1); }},
    {"buy_confirm_jp", "JP", [](auto&) { BuyConfirm_CP::instance().show(Message::instance().BUY_STAMINA, 1); }},
    {"notice_box_en", "EN",
     [](auto&) {
         NoticeBox_CP::instance().show(
             "<b>Welcome to Velmora!</b><br>The arena season ends on Sunday.<br><br>"
             "<font color=\"#F2C14E\">Double coins</font> in every dungeon this weekend.");
     }},
    {"notice_box_jp", "JP",
     [](auto&) {
         NoticeBox_CP::instance().show(
             "<b>ヴェルモラへようこそ！</b><br>アリーナのシーズンは日曜日に終わります。<br><br>"
             "今週末はすべてのダンジョンで<font color=\"#F2C14E\">コイン2倍</font>。");
     }},
    {"connecting_en", "EN", [](auto&) { Connecting_CP::showConnecting(); }},
    {"connecting_jp", "JP", [](auto&) { Connecting_CP::showConnecting(); }},
    {"back_bar_en", "EN",
     [](auto&) {
         // The bar is built by hand and not through a shared instance, so the layer's reference is
         // what keeps it alive after the lambda returns.
         auto bar = std::make_shared<BackBar_CP>();
         bar->setY(170);
         bar->Txt_name_EB->setText(LanguageManager::instance().getValueById("GUIDE_03"));
         GlobalManager::instance().popLayer1->addChild(bar);
     }},
    {"back_bar_jp", "JP",
     [](auto&) {
         auto bar = std::make_shared<BackBar_CP>();
         bar->setY(170);
         bar->Txt_name_EB->setText(LanguageManager::instance().getValueById("GUIDE_03"));
         GlobalManager::instance().popLayer1->addChild(bar);
     }},
    // The window that closes the training: one bilingual layout over the map's cover.
    {"tutorial_end_en", "EN", [](auto&) { GreenHand_POP::instance().show(); }},
    {"tutorial_end_jp", "JP", [](auto&) { GreenHand_POP::instance().show(); }},
};

class DialogShots : public ::testing::TestWithParam<Shot> {};

TEST_P(DialogShots, MatchesTheCommittedPicture) {
    const Shot& shot = GetParam();
    velmora::testing::DialogStage world(shot.language);
    // DialogStage does not drop Message, so it is dropped here, after the language is set and
    // before show() asks for a text. Otherwise texts built for an earlier case's language could
    // turn up in this picture.
    Message::destory();
    auto title =
        DialogParts::layout(std::string(shot.language) == "JP" ? "Game_Start_POP_JP_view" : "Game_Start_POP_view");
    // Added before the dialog is shown, so that what a shot puts on the same layer, such as the
    // back bar, lies above the title.
    GlobalManager::instance().popLayer1->addChild(title);
    shot.show(world);
    // Eight frames are 8 x 42 = 336 ms of virtual time; the dialog tests find the message box at
    // rest after six.
    world.frames(8);
    rt::Renderer renderer;
    renderer.render(*world.stage);

    const fs::path golden =
        fs::path(VELMORA_SOURCE_DIR) / "tests/org/module/ui/common/golden" / (std::string(shot.name) + ".png");
    const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "dialogs";
    fs::create_directories(outDir);
    const fs::path actual = outDir / (std::string(shot.name) + ".png");
    // Stops the case when writing fails, since a picture left in the folder by an earlier run
    // could otherwise be compared instead.
    ASSERT_TRUE(renderer.writePng(actual));
    test::expectMatchesGolden(actual, golden);
}

// The generator names cases after their shot, for example
// OverTheTitle/DialogShots.MatchesTheCommittedPicture/confirm_jp, which can be used as a test
// filter.
INSTANTIATE_TEST_SUITE_P(OverTheTitle, DialogShots, ::testing::ValuesIn(kShots),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
